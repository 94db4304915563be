#pragma once

// MultyStrokeLayer: what the footer paints behind each half. It is data first: N rounded strokes
// on one rectangle (its bounds), one "shape layer" per stroke colour, only the first of them
// filled; the background view (multy_stroke_background_view.h) paints them.
//
// - Colours are resolved when the shape layers are made (rebuild), under the calling thread's
//   resolving appearance, and stay so until the next rebuild: the owner rebuilds on each change
//   of appearance.
// - Setting the corner radius rebuilds; changing the line width, fill or stroke colours does not
//   (the owner rebuilds after them). Laying out again only moves the existing shapes to the
//   current bounds.
// - Widgets clip to their bounds, so the painter insets each stroke by half its width; the
//   shapes keep the path of the bounds.
// - Not copied: a copy would be a second layer of the same owner. Main thread only.

#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

#include "foundation/color.h"

class QPainter;

class MultyStrokeLayer {
public:
    struct ShapeLayer {
        double lineWidth = 0;
        std::optional<Color::Components> fillColor;  // the first shape only
        Color::Components strokeColor;
        QRectF frame;
        QPainterPath path;  // the rounded rectangle of the frame
    };

    MultyStrokeLayer() = default;
    MultyStrokeLayer(const MultyStrokeLayer&) = delete;
    MultyStrokeLayer& operator=(const MultyStrokeLayer&) = delete;

    const Color& fillColor() const { return fillColor_; }
    void setFillColor(const Color& color) { fillColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    const std::optional<std::vector<Color>>& strokeColors() const { return strokeColors_; }
    void setStrokeColors(std::optional<std::vector<Color>> colors) { strokeColors_ = std::move(colors); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    const QRectF& bounds() const { return bounds_; }
    void setBounds(const QRectF& bounds) { bounds_ = bounds; }

    const std::vector<ShapeLayer>& strokeLayers() const { return strokeLayers_; }

    // Drops the shapes and makes one per stroke colour, in order.
    void rebuild();
    // Every shape to the current bounds, none made.
    void layoutSublayers();
    void paint(QPainter& painter) const;

private:
    QPainterPath roundedPath() const;

    Color fillColor_;  // clear
    double lineWidth_ = 1.0;
    std::optional<std::vector<Color>> strokeColors_;
    double cornerRadius_ = 0;
    QRectF bounds_;
    std::vector<ShapeLayer> strokeLayers_;
};
