/*
 * Paints a pill from the bottom up: the translucent fill chosen by style, the optional tint, then
 * a light rim. Setters store their value and request a repaint; the geometry comes from the base
 * class's frame.
 */
#include "VXCocoaPackage/layer_controls/hover_button/glass_effect_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Frosted white over light windows, smoky over dark ones; the clear style lets more through.
const Color kRegularGlass({1, 1, 1, 0.62}, {0.24, 0.24, 0.26, 0.62});
const Color kClearGlass({1, 1, 1, 0.28}, {0.3, 0.3, 0.32, 0.28});
const Color kGlassEdge({1, 1, 1, 0.7}, {1, 1, 1, 0.16});

}  // namespace

void GlassEffectView::setStyle(GlassMaterial style) {
    style_ = style;
    update();
}

void GlassEffectView::setTintColor(std::optional<Color> tint) {
    tint_ = tint;
    update();
}

void GlassEffectView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void GlassEffectView::paintUnderlay(QPainter& painter) {
    const QRectF frame = frameInButton();
    if (frame.isEmpty()) return;
    QPainterPath pill;
    pill.addRoundedRect(frame, cornerRadius_, cornerRadius_);
    painter.fillPath(pill, (style_ == GlassMaterial::clear ? kClearGlass : kRegularGlass).qColor());
    if (tint_) painter.fillPath(pill, tint_->qColor());
    // A stroke is centred on its path, so moving the path in by half the pen width keeps the rim
    // inside the frame, where the widget would otherwise clip it. The radius shrinks alike, but
    // not below 0.
    const QRectF edge = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath rim;
    rim.addRoundedRect(edge, std::max(0.0, cornerRadius_ - 0.5), std::max(0.0, cornerRadius_ - 0.5));
    painter.strokePath(rim, QPen(kGlassEdge.qColor(), 1));
}
