#pragma once

// A button background: a fill and a border, each a paint, in a rectangle with an optional corner
// radius; the paints of a button's four looks.
//
// - ButtonBackgroundDrawer::draw draws into the current graphics context (graphics_context.h);
//   without one it draws nothing. The context's state is restored before it returns.
// - Geometry is the caller's: a y-up painter (flip.h) gives angle 90 its bottom-to-top run.
// - A border narrower than 1 is raised to 1 below scale 2 (and when the scale is unknown), so a
//   0.5 border is a hairline only at two device pixels per point.
// - A gradient paint whose locations are not one per colour, or of fewer than two colours, draws
//   nothing; the rest of the background still draws.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "VXCocoaPackage/painted/gradient.h"
#include "foundation/color.h"

// One paint: a plain colour, a gradient of colours, or a gradient made elsewhere; angles in
// degrees (0 runs from the min-x edge to the max-x edge, 90 from min-y to max-y).
struct ButtonPaintStyle {
    struct ColorPaint {
        Color color;
    };
    struct GradientPaint {
        std::vector<Color> colors;
        std::optional<std::vector<double>> locations;
        double angle = 0;
    };
    struct NSGradientPaint {
        std::optional<Gradient> gradient;
        double angle = 0;
    };
    std::variant<ColorPaint, GradientPaint, NSGradientPaint> paint;

    static ButtonPaintStyle color(Color color) { return {ColorPaint{color}}; }
    static ButtonPaintStyle gradient(std::vector<Color> colors, std::optional<std::vector<double>> locations,
                                     double angle) {
        return {GradientPaint{std::move(colors), std::move(locations), angle}};
    }
    static ButtonPaintStyle nsGradient(std::optional<Gradient> gradient, double angle) {
        return {NSGradientPaint{std::move(gradient), angle}};
    }
};

// The paints of a button's looks: normal (`state`), hovered, pressed (`click`), disabled.
struct ButtonPaintSet {
    std::optional<ButtonPaintStyle> state;
    std::optional<ButtonPaintStyle> hover;
    std::optional<ButtonPaintStyle> click;
    std::optional<ButtonPaintStyle> disabled;

    static ButtonPaintSet all(const std::optional<ButtonPaintStyle>& paint) { return {paint, paint, paint, paint}; }
};

// Gradient end points for `degrees` over `rect`: through the centre, half the width and height out.
std::pair<QPointF, QPointF> gradientEndPoints(double degrees, const QRectF& rect);
// The border's line width at `scale` (none: no context).
double buttonBorderWidth(double borderWidth, std::optional<double> scale);
// The rectangle a colour border strokes and its corner radius (rounded only for a radius above 0).
struct ButtonBorderStroke {
    QRectF rect;
    double radius = 0;
    bool rounded = false;
};
ButtonBorderStroke buttonBorderStroke(const QRectF& rect, double lineWidth, double cornerRadius);
// The gradient made from a paint, or none when it cannot be made (or the paint is a colour).
std::optional<Gradient> paintGradient(const ButtonPaintStyle& paint);

// The kit's drawing protocol; nothing draws through it but the drawer itself.
class StateDrawable {
public:
    virtual ~StateDrawable() = default;
    virtual void draw(const QRectF& rect) const = 0;
};

class ButtonBackgroundDrawer : public StateDrawable {
public:
    ButtonBackgroundDrawer(double cornerRadius, double borderWidth, std::optional<ButtonPaintStyle> fill,
                           std::optional<ButtonPaintStyle> border)
        : cornerRadius_(cornerRadius), borderWidth_(borderWidth), fill_(std::move(fill)), border_(std::move(border)) {}

    double cornerRadius() const { return cornerRadius_; }
    double borderWidth() const { return borderWidth_; }
    const std::optional<ButtonPaintStyle>& fill() const { return fill_; }
    const std::optional<ButtonPaintStyle>& border() const { return border_; }

    void draw(const QRectF& rect) const override;

private:
    double cornerRadius_;
    double borderWidth_;
    std::optional<ButtonPaintStyle> fill_;
    std::optional<ButtonPaintStyle> border_;
};
