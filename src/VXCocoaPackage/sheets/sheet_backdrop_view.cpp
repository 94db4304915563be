#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"

#include <QPainter>

#include <algorithm>

QImage blurredImage(const QImage& image, int radius) {
    if (image.isNull() || radius <= 1) return image;
    // Shrinking smoothly and growing back averages each pixel over about `radius` pixels; two
    // rounds hide the blocks a single one leaves.
    const QSize full = image.size();
    const QSize small(std::max(1, full.width() / radius), std::max(1, full.height() / radius));
    const QSize middle(std::max(1, full.width() * 2 / radius), std::max(1, full.height() * 2 / radius));
    QImage soft = image.scaled(middle, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(middle, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    soft.setDevicePixelRatio(image.devicePixelRatio());
    return soft;
}

SheetBackdropView::SheetBackdropView(const QImage& content, QWidget* parent)
    : QWidget(parent), blurred_(blurredImage(content, 12)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SheetBackdropView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!blurred_.isNull()) painter.drawImage(QRectF(rect()), blurred_);
    painter.fillRect(rect(), kDimColor.qColor());
}
