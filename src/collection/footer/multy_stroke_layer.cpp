/*
 * Stored colours, line width and bounds become shapes in rebuild(), layoutSublayers() refits those
 * shapes, and paint() draws them in list order, so a later stroke lies over an earlier one.
 * Painting takes the width and colours from the shapes but the corner radius from the layer
 * itself.
 */
#include "collection/footer/multy_stroke_layer.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

QColor qColorOf(const Color::Components& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)); }

}  // namespace

void MultyStrokeLayer::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    rebuild();
}

QPainterPath MultyStrokeLayer::roundedPath() const {
    QPainterPath path;
    path.addRoundedRect(bounds_, cornerRadius_, cornerRadius_);
    return path;
}

void MultyStrokeLayer::rebuild() {
    strokeLayers_.clear();
    if (!strokeColors_) return;
    const Appearance appearance = resolvingAppearance();
    for (const Color& stroke : *strokeColors_) {
        ShapeLayer shape;
        shape.lineWidth = lineWidth_;
        // The list is empty only on the first pass, so the one fill goes under all the strokes and
        // never covers one.
        if (strokeLayers_.empty()) shape.fillColor = fillColor_.resolved(appearance);
        shape.strokeColor = stroke.resolved(appearance);
        shape.frame = bounds_;
        shape.path = roundedPath();
        strokeLayers_.push_back(std::move(shape));
    }
}

void MultyStrokeLayer::layoutSublayers() {
    for (ShapeLayer& shape : strokeLayers_) {
        shape.frame = bounds_;
        shape.path = roundedPath();
    }
}

void MultyStrokeLayer::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ShapeLayer& shape : strokeLayers_) {
        if (shape.fillColor) painter.fillPath(shape.path, qColorOf(*shape.fillColor));
        if (shape.lineWidth <= 0) continue;
        // A pen draws half its width to each side of the path. With bounds 0 to 40 and width 1 the
        // path runs from 0.5 to 39.5, and the stroke covers 0 to 1 at the edge.
        const double inset = shape.lineWidth / 2;
        const QRectF inner = shape.frame.adjusted(inset, inset, -inset, -inset);
        if (inner.width() <= 0 || inner.height() <= 0) continue;
        // Less by the same inset, so the stroke's outer edge keeps the set radius: 14 with width 2
        // gives 13 here.
        const double radius = std::max(0.0, cornerRadius_ - inset);
        QPen pen(qColorOf(shape.strokeColor), shape.lineWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, radius, radius);
    }
    painter.restore();
}
