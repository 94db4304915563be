#include "VXCocoaPackage/painted/blured_view.h"

#include <QPainter>

#include "VXCocoaPackage/painted/blur.h"

VXBluredView::VXBluredView(QWidget* parent) : QWidget(parent) {}

void VXBluredView::setColor(Color color) {
    color_ = color;
    update();
}

void VXBluredView::setBlurRadius(double radius) {
    blurRadius_ = radius;
    update();
}

void VXBluredView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // What lies behind is drawn afresh each time: the views beneath may have changed since.
    if (!isWindow()) {
        QWidget& top = *window();
        const QImage behind = pictureOfWindow(top, QRect(mapTo(&top, QPoint()), size()), this);
        if (!behind.isNull()) painter.drawImage(QRectF(rect()), blurredImage(behind, blurRadius_));
    }
    painter.fillRect(rect(), color_.qColor());
}
