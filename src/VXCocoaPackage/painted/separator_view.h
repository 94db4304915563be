#pragma once

// VXSeparatorView: a thin line painted with a colour or, when no colour is set, a gradient
// (assigning one clears the other; assigning none leaves the other).
//
// - Its thickness is the constant of its own thickness constraint, height or width. Widgets are
//   whole pixels: the view is ceil(constant) thick and paints a line of the constant's thickness
//   from its top (or left) edge, so a 0.5 line is one device pixel of a 1-pixel widget at scale 2.
// - A constraint whose first constant was 0.5 follows the hairline rule each time the view is
//   shown or changes screens: 0.5 above scale 1, 1.0 otherwise. Without a constraint the line
//   fills the bounds and the view is never resized.
// - A gradient runs at 90 degrees (bottom to top) when the line is narrower than tall, else at 0.

#include <QSizeF>
#include <QWidget>

#include <optional>

#include "VXCocoaPackage/painted/gradient.h"
#include "foundation/color.h"

double separatorGradientAngle(QSizeF size);

class VXSeparatorView : public QWidget {
    Q_OBJECT

public:
    explicit VXSeparatorView(QWidget* parent = nullptr);

    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color);
    const std::optional<Gradient>& gradient() const { return gradient_; }
    void setGradient(std::optional<Gradient> gradient);

    // The view's own equality constraint on its height (Qt::Vertical) or width.
    void setThicknessConstraint(Qt::Orientation attribute, double constant);
    std::optional<double> thicknessConstant() const;
    // What showing or a screen change does, for the screen's scale (none: unknown).
    void applyHairlineRule(std::optional<double> scale);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Constraint {
        Qt::Orientation attribute;
        double constant;
    };
    void findThicknessConstraint();
    void applyConstant(double constant);

    std::optional<Color> color_;
    std::optional<Gradient> gradient_;
    std::optional<Constraint> constraint_;
    bool found_ = false;
    bool hasHalfPointSizeOnRetina_ = false;
};
