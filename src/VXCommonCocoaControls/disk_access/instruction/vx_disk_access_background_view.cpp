/*
 * Each paint takes the widest bitmap the picture holds, or has the picture rendered for this view
 * when it holds none, and lets the painter scale that to the view's rectangle, without keeping its
 * proportions.
 */
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_background_view.h"

#include <QPainter>

#include <algorithm>

VXDiskAccessBackgroundView::VXDiskAccessBackgroundView(QWidget* parent) : QWidget(parent) {}

void VXDiskAccessBackgroundView::setBackgroundImage(Image image) {
    backgroundImage_ = std::move(image);
    update();
}

void VXDiskAccessBackgroundView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (backgroundImage_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched whatever its size: the icon engine would not draw a small picture larger.
    const std::vector<QImage>& bitmaps = backgroundImage_.representations();
    // The render size is in device pixels: a 300 by 200 view on a screen of ratio 2 asks for 600
    // by 400. Among bitmaps of equal width the first is taken.
    const QImage source = bitmaps.empty() ? backgroundImage_.render((QSizeF(size()) * devicePixelRatioF()).toSize())
                                          : *std::max_element(bitmaps.begin(), bitmaps.end(), [](const QImage& a, const QImage& b) {
                                                return a.width() < b.width();
                                            });
    painter.drawImage(QRectF(rect()), source);
}
