#include "VXCocoaPackage/painted/blured_view.h"

#include <QPainter>

VXBluredView::VXBluredView(QWidget* parent) : QWidget(parent) {}

void VXBluredView::setColor(Color color) {
    color_ = color;
    update();
}

void VXBluredView::setBlurRadius(double radius) { blurRadius_ = radius; }

void VXBluredView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_.qColor());
}
