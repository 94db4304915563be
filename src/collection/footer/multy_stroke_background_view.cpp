/*
 * Keeps a layer's bounds and shapes in step with the widget's rectangle, both when a layer arrives
 * and on each resize, so that painting only draws what is already laid out.
 */
#include "collection/footer/multy_stroke_background_view.h"

#include <QPainter>

MultyStrokeBackgroundView::MultyStrokeBackgroundView(QWidget* parent) : QWidget(parent) {}

MultyStrokeBackgroundView::~MultyStrokeBackgroundView() = default;

void MultyStrokeBackgroundView::setLayer(std::unique_ptr<MultyStrokeLayer> layer) {
    layer_ = std::move(layer);
    if (layer_) {
        layer_->setBounds(QRectF(rect()));
        layer_->layoutSublayers();
    }
    // Needed for a null layer too: the strokes of the previous one have to leave the screen.
    update();
}

void MultyStrokeBackgroundView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!layer_) return;
    layer_->setBounds(QRectF(rect()));
    layer_->layoutSublayers();
}

void MultyStrokeBackgroundView::paintEvent(QPaintEvent*) {
    if (!layer_) return;
    QPainter painter(this);
    layer_->paint(painter);
}
