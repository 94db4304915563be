/*
 * Fills one rounded, inset rectangle with a colour. The setters here store a value and request a
 * repaint; paintEvent builds the outline afresh from the current size, insets and radius, then
 * fills it at the view's opacity.
 */
#include "VXCocoaPackage/drawing/vx_colored_view.h"

#include <algorithm>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"

QPainterPath vxColoredViewShape(QSizeF size, const EdgeInsets& inset, double cornerRadius) {
    // The y origin is the bottom inset because the shape is y-up. Size 100 by 40 with insets of 10
    // gives 80 by 20, so the radius is at most 10.
    const QRectF shape(inset.left, inset.bottom, size.width() - inset.left - inset.right,
                       size.height() - inset.top - inset.bottom);
    if (!(shape.width() > 0) || !(shape.height() > 0)) return {};
    return outlinePath(shape, std::min({cornerRadius, shape.width() / 2, shape.height() / 2}));
}

VXColoredView::VXColoredView(QWidget* parent) : QWidget(parent) {}

void VXColoredView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void VXColoredView::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void VXColoredView::setColor(std::optional<Color> color) {
    color_ = std::move(color);
    update();
}

void VXColoredView::paintEvent(QPaintEvent*) {
    if (!color_) return;
    const QPainterPath shape = vxColoredViewShape(size(), inset_, cornerRadius_);
    if (shape.isEmpty()) return;
    ViewPaint paint(this);
    paint.painter().setOpacity(opacity_);
    paint.painter().fillPath(shape, color_->qColor());
}
