/*
 * The blur is computed once for each content picture and stored, so a repaint or a resize only
 * stretches the stored result and lays the dim colour over it; a null picture leaves just the
 * dimming.
 */
#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"

#include <QPainter>

#include "VXCocoaPackage/painted/blur.h"

SheetBackdropView::SheetBackdropView(const QImage& content, QWidget* parent)
    : QWidget(parent), blurred_(blurredImage(content, kBlurRadius)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SheetBackdropView::setContent(const QImage& content) {
    blurred_ = blurredImage(content, kBlurRadius);
    update();
}

void SheetBackdropView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!blurred_.isNull()) painter.drawImage(QRectF(rect()), blurred_);
    painter.fillRect(rect(), kDimColor.qColor());
}
