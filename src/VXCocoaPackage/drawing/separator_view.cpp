/*
 * Holds a separator's height as a fractional constant and paints it at that thickness inside a
 * whole-pixel widget. The first value set is kept apart from the current one, so show and
 * screen-change events can switch the current value repeatedly without losing what was asked for.
 */
#include "VXCocoaPackage/drawing/separator_view.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/paint_scale.h"
#include "design_tokens/figma_color.h"

SeparatorView::SeparatorView(QWidget* parent) : ColoredView(parent) {
    setBackgroundColor(FigmaColor::varFooterStroke.color());
}

void SeparatorView::setHeightConstraint(std::optional<double> constant) {
    initialConstantValue_ = constant;
    constant_ = constant;
    if (constant) applyConstant(*constant);
}

void SeparatorView::applyConstant(double constant) {
    constant_ = constant;
    // Widget heights are whole pixels: 0.5 gives a 1-pixel widget of which paintEvent fills the
    // top half. A negative constant gives height 0.
    setFixedHeight(std::max(0, int(std::ceil(constant))));
    update();
}

void SeparatorView::backingPropertiesChanged(std::optional<double> scale) {
    // Compares the initial value, as constant_ may already be 1 from an earlier screen and could
    // then never return to 0.5.
    if (!constant_ || initialConstantValue_ != 0.5) return;
    applyConstant(scale && *scale == 1 ? 1.0 : 0.5);
}

bool SeparatorView::event(QEvent* event) {
    const bool handled = ColoredView::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
        backingPropertiesChanged(widgetScale(this));
    }
    return handled;
}

void SeparatorView::paintEvent(QPaintEvent* event) {
    if (!constant_) {
        ColoredView::paintEvent(event);
        return;
    }
    const double thickness = std::min<double>(height(), *constant_);
    if (!(thickness > 0) || !backgroundColor()) return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), thickness), backgroundColor()->qColor());
}
