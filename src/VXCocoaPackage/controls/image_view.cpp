/*
 * Shows a single image in a widget, scaled down to fit and centred. The size hint follows the
 * image's size, and painting asks fittedRect for the target on every paint, so a resize needs no
 * stored layout.
 */
#include "VXCocoaPackage/controls/image_view.h"

#include <QPainter>

#include <cmath>

QRectF fittedRect(QSizeF content, const QRectF& frame) {
    // Bounding the frame by the content first is what prevents enlarging: 20 by 10 in a 100 by 100
    // frame stays 20 by 10, while 200 by 100 becomes 100 by 50.
    content.scale(frame.size().boundedTo(content), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), content);
    target.moveCenter(frame.center());
    return target;
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setImage(Image image) {
    image_ = std::move(image);
    // The size hint depends on the image, so layouts must be told to ask for it again.
    updateGeometry();
    update();
}

QSize ImageView::sizeHint() const {
    if (image_.isNull()) return {0, 0};
    return QSize(int(std::ceil(image_.size().width())), int(std::ceil(image_.size().height())));
}

void ImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    image_.draw(painter, fittedRect(image_.size(), QRectF(rect())));
}
