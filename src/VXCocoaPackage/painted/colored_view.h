#pragma once

// ColoredView: a background (colour, gradient) and a border (colour, gradient ring) inside an
// optionally rounded outline; the base of most painted controls of the kit.
//
// - Every setter repaints; colours resolve when the view paints, so light and dark follow the
//   appearance through the ordinary repaint. Nothing is cached.
// - Only a background colour, a border colour or a border gradient make it paint: a view whose
//   sole paint is the background gradient paints nothing. A border-only view fills nothing.
// - A border width of exactly 0.5 is one device pixel (paint_scale.h); the outline lies half the
//   width inside the bounds, so the border never leaves the view.
// - A border gradient with a width above 0 paints the ring between the bounds and the bounds
//   inset by the width, and the outline is not stroked.

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

#include "VXCocoaPackage/painted/gradient.h"
#include "foundation/color.h"

// The outline of a ColoredView of `size` in y-up coordinates.
struct ColoredViewOutline {
    double lineWidth = 0;
    QRectF inner;          // the bounds moved in by half the line width
    bool rounded = false;  // a radius other than exactly 0
    QPainterPath path;
};
ColoredViewOutline coloredViewOutline(QSizeF size, double borderWidth, double cornerRadius, std::optional<double> scale);

class ColoredView : public QWidget {
    Q_OBJECT

public:
    explicit ColoredView(QWidget* parent = nullptr);

    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    const std::optional<Gradient>& backgroundGradient() const { return backgroundGradient_; }
    void setBackgroundGradient(std::optional<Gradient> gradient);
    double backgroundGradientAngle() const { return backgroundGradientAngle_; }
    void setBackgroundGradientAngle(double degrees);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color);
    const std::optional<Gradient>& borderGradient() const { return borderGradient_; }
    void setBorderGradient(std::optional<Gradient> gradient);
    double borderGradientAngle() const { return borderGradientAngle_; }
    void setBorderGradientAngle(double degrees);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Paints the view's background and border into the current context (y-up).
    void paintColoredView(QPainter& painter);
    // Paints `gradient` in the border ring `width` wide.
    virtual void drawBorderGradient(QPainter& painter, const Gradient& gradient, double width);

private:
    std::optional<Color> backgroundColor_;
    std::optional<Gradient> backgroundGradient_;
    double backgroundGradientAngle_ = 90;
    std::optional<Color> borderColor_;
    std::optional<Gradient> borderGradient_;
    double borderGradientAngle_ = 90;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
};
