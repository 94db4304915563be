#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

QImage blurredImage(const QImage& image, int radius) {
    if (image.isNull() || radius <= 1) return image;
    // The blur fades into the transparency around its source, so the source gets a margin of
    // itself stretched (close to its own edge colours) and the margin is cut off afterwards.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int margin = radius * 2;
    QImage padded(plain.width() + 2 * margin, plain.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&padded);
        painter.drawImage(padded.rect(), plain);
        painter.drawImage(margin, margin, plain);
    }
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(padded));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage soft(plain.size(), QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter painter(&soft);
        scene.render(&painter, QRectF(soft.rect()), QRectF(QPointF(margin, margin), QSizeF(plain.size())));
    }
    soft.setDevicePixelRatio(image.devicePixelRatio());
    return soft;
}

SheetBackdropView::SheetBackdropView(const QImage& content, QWidget* parent)
    : QWidget(parent), blurred_(blurredImage(content, 24)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SheetBackdropView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!blurred_.isNull()) painter.drawImage(QRectF(rect()), blurred_);
    painter.fillRect(rect(), kDimColor.qColor());
}
