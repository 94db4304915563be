/*
 * Paints a view in layers inside one outline. paintEvent() opens a y-up painter and
 * paintColoredView() adds the background colour, the background gradient over it, then one border,
 * either the gradient ring or the stroked colour. The geometry comes from coloredViewOutline(),
 * recomputed for each paint with the scale of the painter in use.
 */
#include "VXCocoaPackage/painted/colored_view.h"

#include <QPainter>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/paint_scale.h"

// At 100 by 40 with a resolved width of 4, inner is (2, 2, 96, 36), and a stroke 4 wide centred on
// its edge covers exactly the outer 4 units.
ColoredViewOutline coloredViewOutline(QSizeF size, double borderWidth, double cornerRadius, std::optional<double> scale) {
    ColoredViewOutline outline;
    outline.lineWidth = hairlineWidth(borderWidth, scale);
    const double w = outline.lineWidth;
    outline.inner = QRectF(w / 2, w / 2, size.width() - w, size.height() - w);
    outline.rounded = cornerRadius != 0;
    outline.path = outlinePath(outline.inner, outline.rounded ? cornerRadius : 0);
    return outline;
}

ColoredView::ColoredView(QWidget* parent) : QWidget(parent) {}

void ColoredView::setBackgroundColor(std::optional<Color> color) {
    backgroundColor_ = color;
    update();
}

void ColoredView::setBackgroundGradient(std::optional<Gradient> gradient) {
    backgroundGradient_ = std::move(gradient);
    update();
}

void ColoredView::setBackgroundGradientAngle(double degrees) {
    backgroundGradientAngle_ = degrees;
    update();
}

void ColoredView::setBorderColor(std::optional<Color> color) {
    borderColor_ = color;
    update();
}

void ColoredView::setBorderGradient(std::optional<Gradient> gradient) {
    borderGradient_ = std::move(gradient);
    update();
}

void ColoredView::setBorderGradientAngle(double degrees) {
    borderGradientAngle_ = degrees;
    update();
}

void ColoredView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void ColoredView::setBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void ColoredView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this);
    paintColoredView(paint.painter());
}

void ColoredView::paintColoredView(QPainter& painter) {
    if (!borderColor_ && !backgroundColor_ && !borderGradient_) return;
    const ColoredViewOutline outline =
        coloredViewOutline(QSizeF(size()), borderWidth_, cornerRadius_, paintScale(&painter, this));
    if (outline.path.isEmpty()) return;
    if (backgroundColor_) painter.fillPath(outline.path, backgroundColor_->qColor());
    if (backgroundGradient_) {
        // The gradient is drawn over a rectangle, so the clip gives it the outline's shape; save
        // and restore keep that clip off the border.
        painter.save();
        painter.setClipPath(outline.path, Qt::IntersectClip);
        drawGradientInRect(painter, backgroundGradient_->stops(), outline.inner, backgroundGradientAngle_);
        painter.restore();
    }
    // With a line width of 0 there is no ring, and a border colour, if set, is used instead.
    if (borderGradient_ && outline.lineWidth > 0) {
        drawBorderGradient(painter, *borderGradient_, outline.lineWidth);
        return;
    }
    if (borderColor_) {
        painter.strokePath(outline.path, QPen(borderColor_->qColor(), outline.lineWidth, Qt::SolidLine, Qt::FlatCap,
                                              Qt::MiterJoin));
    }
}

void ColoredView::drawBorderGradient(QPainter& painter, const Gradient& gradient, double width) {
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    const QPainterPath ring = ringPath(bounds, width, cornerRadius_);
    if (ring.isEmpty()) return;
    painter.save();
    // The gradient spans the full bounds and the clip lets only the ring through, so its colours
    // run across the whole view rather than along each side.
    painter.setClipPath(ring, Qt::IntersectClip);
    drawGradientInRect(painter, gradient.stops(), bounds, borderGradientAngle_);
    painter.restore();
}
