/*
 * Routes paint events through the public updateLayer, so a repaint and a direct call run the same
 * closure.
 */
#include "VXCocoaPackage/painted/update_layer_handling_view.h"

VXUpdateLayerHandlingView::VXUpdateLayerHandlingView(QWidget* parent) : QWidget(parent) {}

void VXUpdateLayerHandlingView::updateLayer() {
    if (onUpdateLayer_) onUpdateLayer_();
}

void VXUpdateLayerHandlingView::paintEvent(QPaintEvent*) { updateLayer(); }
