#include "diagram/views/disc_shadow.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

#include "VXCocoaPackage/painted/shadow_blur.h"

void DiscShadow::paint(QPainter& painter, QPointF centre, double radius, const QColor& color, double blur,
                       QPointF offset) {
    if (!(radius > 0) || !std::isfinite(radius) || color.alpha() == 0) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double half = radius + 3 * blur + std::max(std::abs(offset.x()), std::abs(offset.y())) + 1;
    if (image_.isNull() || radius != radius_ || blur != blur_ || color != color_ || offset != offset_ ||
        ratio != ratio_) {
        const int side = static_cast<int>(std::ceil(2 * half * ratio));
        image_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::transparent);
        QPainter into(&image_);
        into.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QPointF(half, half), radius, radius);
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, 2 * half, 2 * half));
        outside = outside.subtracted(disc);
        paintShadow(into, disc, outside, QRectF(0, 0, 2 * half, 2 * half), color, blur, offset);
        radius_ = radius;
        blur_ = blur;
        color_ = color;
        offset_ = offset;
        ratio_ = ratio;
        ++renders_;
    }
    painter.drawImage(QPointF(centre.x() - half, centre.y() - half), image_);
}

void paintStrokeShadow(QPainter& painter, const QPainterPath& outline, double lineWidth, const QColor& color,
                       double blur) {
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath shape = stroker.createStroke(outline);
    const QRectF area = shape.boundingRect().adjusted(-3 * blur, -3 * blur, 3 * blur, 3 * blur);
    QPainterPath clip;
    clip.addRect(area);
    paintShadow(painter, shape, clip, area, color, blur, QPointF());
}
