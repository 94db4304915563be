/*
 * Fills the footer's bounds with a path that is square at the top and rounded at the bottom;
 * without a background colour nothing is painted.
 */
#include "VXCommonCocoaControls/media_resources/vx_media_resources_footer_background_view.h"

#include <QPainter>

#include <algorithm>

QPainterPath bottomRoundedRectPath(QSizeF size, double radius) {
    QPainterPath path;
    if (size.width() <= 0 || size.height() <= 0) return path;
    // Half the shorter side is the limit, so the two arcs can meet but not overlap; a negative
    // radius becomes 0.
    const double r = std::clamp(radius, 0.0, std::min(size.width(), size.height()) / 2);
    const double w = size.width();
    const double h = size.height();
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, h - r);
    // Qt counts angles counterclockwise, so -90 turns clockwise: here from the right edge to the
    // bottom, and in the next arc from the bottom to the left edge.
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

void VXMediaResourcesFooterBackgroundView::paintEvent(QPaintEvent*) {
    if (!backgroundColor()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bottomRoundedRectPath(QSizeF(size()), cornerRadius()), backgroundColor()->qColor());
}
