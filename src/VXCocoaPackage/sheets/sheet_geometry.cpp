/*
 * Plain rectangle arithmetic: frames flipped by toYUp() go into sheetOrigin(), and fromYUpOrigin()
 * turns the result into a Qt top left, rounded to whole pixels.
 */
#include "VXCocoaPackage/sheets/sheet_geometry.h"

#include <QRect>

#include <algorithm>
#include <cmath>

QPointF sheetOrigin(const SheetPlacement& p) {
    const double x = p.root.x() + (p.root.width() - p.sheet.width()) * 0.5;
    double y = p.root.y() + (p.root.height() - p.sheet.height()) * 0.5 + p.verticalOffset;
    const double t = p.transparentTitlebarHeight;
    if (t > 0) {
        y += 0.5 * t;
        if (p.visibleFrame) {
            const QRectF& v = *p.visibleFrame;
            y = std::max(y, v.top());  // top() of a y-up rect is its minimum y
            // With a 264 start, a 100 high sheet and t = 28, a frame ending at 330 gives 330 - 100
            // + 28 = 258. Being last, this limit wins over the bottom one.
            y = std::min(y, v.top() + v.height() - p.sheet.height() + t);
        }
    }
    return {x, y};
}

QRectF toYUp(const QRectF& rect) { return {rect.x(), -(rect.y() + rect.height()), rect.width(), rect.height()}; }

QRectF toYUp(const QRect& rect) { return toYUp(QRectF(rect)); }

QPoint fromYUpOrigin(QPointF origin, double height) {
    return {static_cast<int>(std::lround(origin.x())), static_cast<int>(std::lround(-(origin.y() + height)))};
}
