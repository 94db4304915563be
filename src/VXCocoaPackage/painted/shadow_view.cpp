/*
 * Works out where a shape's shadow is cast and where it may show, caches that, and paints it
 * through paintShadow. Setters that affect the geometry, and a resize, go through
 * updateShadowPath, which calls the path closure again; the colour and opacity setters only ask
 * for a repaint. paintEvent reads the cached geometry and does not run the closure.
 */
#include "VXCocoaPackage/painted/shadow_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/shadow_blur.h"

// With radius 4 and offset (1, -3) the spread is 4 + 3 = 7, so the frame reaches 21 beyond the
// bounds on each side.
ShadowGeometry shadowGeometry(const QRectF& bounds, double radius, QSizeF offset, bool innerShadow,
                              const QPainterPath& shape) {
    ShadowGeometry geometry;
    geometry.spread = radius + std::max(std::abs(offset.width()), std::abs(offset.height()));
    // A non-finite spread would give the frame non-finite coordinates; with 0 the frame equals the
    // bounds.
    if (!std::isfinite(geometry.spread)) geometry.spread = 0;
    const double grow = 3 * geometry.spread;
    geometry.frame = bounds.adjusted(-grow, -grow, grow, grow);
    // The reversed shape cuts a hole out of the frame under the non-zero rule.
    QPainterPath ring;
    ring.setFillRule(Qt::WindingFill);
    ring.addRect(geometry.frame);
    // Inside a shape wound like addRect's rectangle the count is 1 - 1 = 0, which leaves the hole;
    // a shape wound the other way would count 2 and be filled.
    ring.addPath(shape.toReversed());
    if (innerShadow) {
        geometry.mask = shape;
        geometry.shadow = ring;
    } else {
        geometry.mask = ring;
        geometry.shadow = shape;
    }
    return geometry;
}

VXShadowView::VXShadowView(QWidget* parent) : QWidget(parent) { updateShadowPath(); }

void VXShadowView::setShadowColor(std::optional<QColor> color) {
    shadowColor_ = color;
    update();
}

void VXShadowView::setShadowRadius(double radius) {
    shadowRadius_ = radius;
    updateShadowPath();
}

void VXShadowView::setShadowOffset(QSizeF offset) {
    shadowOffset_ = offset;
    updateShadowPath();
}

void VXShadowView::setShadowOpacity(float opacity) {
    shadowOpacity_ = opacity;
    update();
}

void VXShadowView::setIsInnerShadow(bool inner) {
    isInnerShadow_ = inner;
    updateShadowPath();
}

void VXShadowView::setBuildShadowPathBlock(BuildShadowPath block) {
    buildShadowPathBlock_ = std::move(block);
    updateShadowPath();
}

void VXShadowView::updateShadowPath() {
    update();
    geometry_.reset();
    if (!buildShadowPathBlock_) return;
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    geometry_ = shadowGeometry(bounds, shadowRadius_, shadowOffset_, isInnerShadow_, buildShadowPathBlock_(bounds));
}

void VXShadowView::resizeEvent(QResizeEvent*) { updateShadowPath(); }

void VXShadowView::paintEvent(QPaintEvent*) {
    if (!geometry_ || !shadowColor_) return;
    ViewPaint paint(this);
    QColor color = *shadowColor_;
    // The opacity scales the colour's own alpha: 0.5 at opacity 0.5 paints at 0.25. The clamp
    // keeps the product within 0 to 1.
    color.setAlphaF(color.alphaF() * std::clamp(double(shadowOpacity_), 0.0, 1.0));
    paintShadow(paint.painter(), geometry_->shadow, geometry_->mask, QRectF(QPointF(0, 0), QSizeF(size())), color,
                shadowRadius_, QPointF(shadowOffset_.width(), shadowOffset_.height()));
}
