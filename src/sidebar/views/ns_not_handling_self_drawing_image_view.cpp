/*
 * Paints the held image stretched over the whole view, while the image's own size serves only as
 * the size hint.
 */
#include "sidebar/views/ns_not_handling_self_drawing_image_view.h"

#include <QPainter>

NSNotHandlingSelfDrawingImageView::NSNotHandlingSelfDrawingImageView(QWidget* parent) : QWidget(parent) {}

QSize NSNotHandlingSelfDrawingImageView::sizeHint() const {
    return image_.isNull() ? QSize(0, 0) : image_.size().toSize();
}

void NSNotHandlingSelfDrawingImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull() || size().isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a 40x40 view at ratio 2 asks for 80x80.
    QImage rendered = image_.render(size() * ratio);
    rendered.setDevicePixelRatio(ratio);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), rendered);
}
