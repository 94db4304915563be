/*
 * Takes plain and bold system fonts from whichever FontSource is installed at the time of the
 * call, and turns off smoothing on the current graphics context.
 */
#include "VXCocoaPackage/drawing/ow_font.h"

#include "VXCocoaPackage/painted/graphics_context.h"
#include "foundation/text/font_source.h"

Font OWFontWithSize(float size) { return FontSource::installed()->systemFont(double(size), font_weight::regular); }

Font OWBoldFontWithSize(float size) { return FontSource::installed()->systemFont(double(size), font_weight::bold); }

void prepareCurrentContextForTextDraw() {
    if (GraphicsContext* context = GraphicsContext::current()) context->setAllowsFontSmoothing(false);
}
