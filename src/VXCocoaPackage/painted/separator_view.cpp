/*
 * Paints a separator line, in a colour or a gradient, that may be thinner than a pixel. The
 * constraint's constant holds the exact thickness: applyHairlineRule rewrites it for the screen's
 * scale if it began as 0.5, applyConstant sizes the widget in whole pixels, and paintEvent draws
 * the exact thickness inside that.
 */
#include "VXCocoaPackage/painted/separator_view.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/paint_scale.h"

double separatorGradientAngle(QSizeF size) { return size.width() < size.height() ? 90 : 0; }

VXSeparatorView::VXSeparatorView(QWidget* parent) : QWidget(parent) {}

void VXSeparatorView::setColor(std::optional<Color> color) {
    color_ = color;
    if (color_) gradient_.reset();
    update();
}

void VXSeparatorView::setGradient(std::optional<Gradient> gradient) {
    gradient_ = std::move(gradient);
    if (gradient_) color_.reset();
    update();
}

void VXSeparatorView::setThicknessConstraint(Qt::Orientation attribute, double constant) {
    constraint_ = Constraint{attribute, constant};
    // Reopens the decision, so the next applyHairlineRule judges the new constant.
    found_ = false;
    hasHalfPointSizeOnRetina_ = false;
    applyConstant(constant);
}

std::optional<double> VXSeparatorView::thicknessConstant() const {
    if (!constraint_) return std::nullopt;
    return constraint_->constant;
}

void VXSeparatorView::findThicknessConstraint() {
    if (found_ || !constraint_) return;
    // Decided once, because applyConstant may replace 0.5 with 1.0, and a later look would miss
    // the hairline.
    found_ = true;
    hasHalfPointSizeOnRetina_ = constraint_->constant == 0.5;
}

void VXSeparatorView::applyHairlineRule(std::optional<double> scale) {
    findThicknessConstraint();
    if (hasHalfPointSizeOnRetina_ && constraint_) applyConstant(hairlineWidth(0.5, scale));
}

void VXSeparatorView::applyConstant(double constant) {
    constraint_->constant = constant;
    // 0.5 becomes 1 pixel; zero, negative, infinite or NaN constants become 0.
    const int pixels = std::isfinite(constant) && constant > 0 ? int(std::ceil(constant)) : 0;
    if (constraint_->attribute == Qt::Vertical) {
        setFixedHeight(pixels);
    } else {
        setFixedWidth(pixels);
    }
    update();
}

bool VXSeparatorView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The scale is read again here because showing or moving the window can change its screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) applyHairlineRule(widgetScale(this));
    return handled;
}

void VXSeparatorView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this);
    // y-up: the line lies along the top (or left) edge of its whole-pixel widget.
    QRectF line(QPointF(0, 0), QSizeF(size()));
    if (constraint_ && constraint_->constant > 0) {
        if (constraint_->attribute == Qt::Vertical) {
            const double thickness = std::min(line.height(), constraint_->constant);
            // Height 1 and thickness 0.5 give a line from 0.5 to 1, the top half.
            line = QRectF(0, line.height() - thickness, line.width(), thickness);
        } else {
            line.setWidth(std::min(line.width(), constraint_->constant));
        }
    }
    if (line.isEmpty()) return;
    if (color_) {
        paint.painter().fillRect(line, color_->qColor());
    } else if (gradient_) {
        // The angle comes from the line as drawn, not from the widget's size.
        drawGradientInRect(paint.painter(), gradient_->stops(), line, separatorGradientAngle(line.size()));
    }
}
