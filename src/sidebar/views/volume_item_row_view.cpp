/*
 * Supplies one shared identifier string, built on the first call.
 */
#include "sidebar/views/volume_item_row_view.h"

const QString& VolumeItemRowView::identifier() {
    static const QString name = QStringLiteral("VolumeItemRowView");
    return name;
}
