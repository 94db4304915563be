#pragma once

// The whole pixels a frame of the hand-written layouts covers: each edge rounded on its own, so
// that neighbours stay flush whatever fractions a slide passes through.

#include <QRect>
#include <QRectF>

inline QRect pixelRect(const QRectF& rect) {
    const QPoint topLeft(qRound(rect.left()), qRound(rect.top()));
    const QPoint bottomRight(qRound(rect.right()), qRound(rect.bottom()));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}
