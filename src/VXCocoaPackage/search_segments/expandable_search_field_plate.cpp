/*
 * Draws the plate from stored state: each setter records a value and schedules a repaint, and
 * paintEvent reads them all afresh. setFrame also sizes the widget, and fillRect maps the frame
 * back into it for painting. The border arithmetic sits in free functions that need no widget, so
 * it can be checked by itself.
 */
#include "VXCocoaPackage/search_segments/expandable_search_field_plate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/painted/paint_scale.h"
#include "VXCocoaPackage/search_segments/pixel_rect.h"

namespace {

QPainterPath roundedOrPlain(const QRectF& rect, double radius, bool rounded) {
    QPainterPath path;
    if (rounded) {
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

}  // namespace

double plateBorderLineWidth(double borderWidth, std::optional<double> screenScale) {
    // A width of 0.5 becomes 1 at scale 1 but stays 0.5 at scale 2. A width of 0 would also become
    // 1 at scale 1, so paintEvent must rule that out beforehand.
    if (borderWidth >= 1 || !screenScale || *screenScale > 1) return borderWidth;
    return 1;
}

PlateBorder plateBorder(const QRectF& fill, double cornerRadius, double borderWidth, std::optional<double> screenScale) {
    PlateBorder border;
    border.lineWidth = plateBorderLineWidth(borderWidth, screenScale);
    const double half = border.lineWidth * 0.5;
    border.rect = fill.adjusted(-half, -half, half, half);
    border.radius = cornerRadius + half;
    border.rounded = border.radius > 0;
    return border;
}

VXExpandableSearchFieldPlate::VXExpandableSearchFieldPlate(QWidget* parent) : NSHoveredView(parent) {}

void VXExpandableSearchFieldPlate::setFillColor(std::optional<Color> color) {
    fillColor_ = color;
    update();
}

void VXExpandableSearchFieldPlate::setBorderColor(std::optional<Color> color) {
    borderColor_ = color;
    update();
}

void VXExpandableSearchFieldPlate::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void VXExpandableSearchFieldPlate::setBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void VXExpandableSearchFieldPlate::setFrame(const QRectF& frame, double outset) {
    frame_ = frame;
    outset_ = outset;
    setGeometry(pixelRect(frame.adjusted(-outset, -outset, outset, outset)));
    update();
}

QRectF VXExpandableSearchFieldPlate::fillRect() const {
    // The widget's corner is rounded to whole pixels, so the real geometry is subtracted, not the
    // outset: a fractional frame keeps its exact place.
    return frame_.translated(-QPointF(geometry().topLeft()));
}

void VXExpandableSearchFieldPlate::viewDidMoveToWindow() {
    NSHoveredView::viewDidMoveToWindow();
    setTrackingEnable(true);
}

void VXExpandableSearchFieldPlate::mousePressEvent(QMouseEvent* event) {
    NSHoveredView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (onMouseDown_) onMouseDown_();
}

void VXExpandableSearchFieldPlate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF fill = fillRect();
    if (fillColor_) painter.fillPath(roundedOrPlain(fill, cornerRadius_, cornerRadius_ > 0), fillColor_->qColor());
    if (!borderColor_ || !(borderWidth_ > 0)) return;
    const PlateBorder border = plateBorder(fill, cornerRadius_, borderWidth_, widgetScale(this));
    // The stroke is centred on a path half a line outside the fill, so its inner edge meets the
    // fill without covering it.
    painter.strokePath(roundedOrPlain(border.rect, border.radius, border.rounded),
                       QPen(borderColor_->qColor(), border.lineWidth));
}
