/*
 * Splits the area's width between list and preview; a viewport narrower than outlineColumnMinWidth
 * gives the preview 0, not a negative width.
 */
#include "lists/files/two_columns_widths.h"

#include <algorithm>

#include "VXCocoaPackage/drawing/ui_constants.h"

TwoColumnsWidths twoColumnsWidths(double viewportWidth, double listWidth, bool listHidden) {
    if (listHidden) return {0, ORXUIConstants::previewMinWidth};
    return {listWidth, std::max(0.0, viewportWidth - ORXUIConstants::outlineColumnMinWidth)};
}
