/*
 * Paints the whole widget in one flat colour, but only while it is layer-backed and has a colour;
 * both setters store their value and request a repaint.
 */
#include "VXCocoaPackage/drawing/layer_backed_colored_view.h"

#include <QPainter>

LayerBackedColoredView::LayerBackedColoredView(QWidget* parent) : QWidget(parent) {}

void LayerBackedColoredView::setLayerBacked(bool on) {
    layerBacked_ = on;
    update();
}

void LayerBackedColoredView::setColor(std::optional<Color> color) {
    color_ = std::move(color);
    update();
}

void LayerBackedColoredView::paintEvent(QPaintEvent*) {
    if (!layerBacked_ || !color_) return;
    QPainter painter(this);
    painter.fillRect(rect(), color_->qColor());
}
