/*
 * Paints background, fill and border in that order, so that each covers the one before. Fill and
 * border share one outline, computed anew at each paint from the current size and the width
 * hairlineWidth() returns.
 */
#include "VXCocoaPackage/painted/bordered_view.h"

#include <QPainter>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/paint_scale.h"

// Inset by half the line width because a stroke is centred on its path: at 100 by 40 with width 2
// the rectangle is (1, 1, 98, 38) and the stroke just reaches the bounds.
QPainterPath borderedViewOutline(QSizeF size, double lineWidth, double cornerRadius) {
    // Always the rounded form: a radius of 0 gives square corners.
    return outlinePath(QRectF(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth),
                       cornerRadius);
}

BorderedView::BorderedView(QWidget* parent) : QWidget(parent) {}

void BorderedView::setBackgroundColor(std::optional<Color> color) {
    backgroundColor_ = color;
    update();
}

void BorderedView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void BorderedView::setBorderColor(std::optional<Color> color) {
    borderColor_ = color;
    update();
}

void BorderedView::setBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void BorderedView::setFillColor(std::optional<Color> color) {
    fillColor_ = color;
    update();
}

void BorderedView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this);
    QPainter& painter = paint.painter();
    // Drawn before the outline test, so it appears even when the outline is empty.
    if (backgroundColor_) painter.fillRect(rect(), backgroundColor_->qColor());
    const double w = hairlineWidth(borderWidth_, paintScale(&painter, this));
    const QPainterPath outline = borderedViewOutline(QSizeF(size()), w, cornerRadius_);
    if (outline.isEmpty()) return;
    if (fillColor_) painter.fillPath(outline, fillColor_->qColor());
    if (borderColor_) painter.strokePath(outline, QPen(borderColor_->qColor(), w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}
