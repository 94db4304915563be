/*
 * Paints an image as a stencil in two colours, split at the mask rectangle. Each paint works out
 * the device pixel size of the bounds, and paintInBothColours then asks for one tinted copy per
 * colour, drawn under its own clip. Nothing is cached, so a new image, colour or mask rectangle
 * takes effect with the next paint.
 */
#include "VXCocoaPackage/controls/masked_image_view.h"

#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/painted/paint_scale.h"

QImage tintedCopy(const Image& image, QSize pixelSize, const QColor& color) {
    QImage copy(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and both later steps blend with what is there, so it
    // has to be cleared first.
    copy.fill(Qt::transparent);
    QPainter painter(&copy);
    // Stretched: the icon hands out its best bitmap up to the size, which is then scaled to it.
    QImage source = image.icon().pixmap(pixelSize, 1.0).toImage();
    if (source.size() != pixelSize) source = source.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QPoint(0, 0), source);
    // SourceAtop keeps the alpha already in the copy: a white pixel at alpha 128 under opaque red
    // becomes red at alpha 128, and empty pixels stay empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(copy.rect(), color);
    return copy;
}

VXMaskedImageView::VXMaskedImageView(QWidget* parent) : ImageView(parent), VXMaskedView(this) {}

void VXMaskedImageView::resizeEvent(QResizeEvent* event) {
    ImageView::resizeEvent(event);
    // The observer hears only the mask view's events, so a resize of this view has to fetch the
    // frame itself.
    followMaskView();
}

void VXMaskedImageView::paintEvent(QPaintEvent* event) {
    if (image().isNull() || width() <= 0 || height() <= 0) {
        ImageView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const double scale = paintScale(&painter, this).value_or(1);
    // Rounded up so that a fraction never loses a pixel: 15 points at scale 1.5 give 23 pixels,
    // not 22.
    const QSize pixels(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
    const QRectF bounds(rect());
    paintInBothColours(painter, [&](const QColor& color) { painter.drawImage(bounds, tintedCopy(image(), pixels, color)); });
}
