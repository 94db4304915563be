#pragma once

// The kit's geometry is written with y growing upwards (y = 0 is the bottom edge), as the
// formulas are given; Qt counts y downwards from the top. A view flips once, where it draws:
//
//     QPainter painter(this);
//     painter.setTransform(yUpToQt(height()), true);   // from here on, y-up geometry draws as is
//
// Text and images drawn after the flip come out mirrored: draw them before it, or map their
// rectangles with yUpRectToQt.

#include <QRectF>
#include <QTransform>

// Maps y-up coordinates in a space `height` high to Qt's.
inline QTransform yUpToQt(qreal height) { return QTransform(1, 0, 0, -1, 0, height); }

// A y-up rectangle (origin at its bottom left) as the Qt rectangle it covers.
inline QRectF yUpRectToQt(const QRectF& rect, qreal height) {
    return QRectF(rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height());
}
