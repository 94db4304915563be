/*
 * Draws the image fitted into the widget at the stored opacity, and asks for a repaint only when
 * that value changes.
 */
#include "search/views/faded_image_view.h"

#include <QPainter>

void FadedImageView::setAlphaValue(double alpha) {
    if (alphaValue_ == alpha) return;
    alphaValue_ = alpha;
    update();
}

void FadedImageView::paintEvent(QPaintEvent*) {
    if (image().isNull() || alphaValue_ <= 0) return;
    QPainter painter(this);
    painter.setOpacity(alphaValue_);
    image().draw(painter, fittedRect(image().size(), QRectF(rect())));
}
