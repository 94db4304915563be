#pragma once

// SeparatorView: a ColoredView in the footer stroke colour whose thickness follows the screen.
//
// - A fixed height stands for the height constraint: setHeightConstraint() makes the view that
//   many points high (a fraction paints a line that thick from the top edge of its whole-pixel
//   widget) and remembers the first value.
// - When it is shown or changes screens: a first value of exactly 0.5 becomes 1 on a screen of
//   pixel ratio exactly 1 and 0.5 on any other screen or without one. Other values, and a view
//   without a height, are left alone.

#include <optional>

#include "VXCocoaPackage/painted/colored_view.h"

class SeparatorView : public ColoredView {
    Q_OBJECT

public:
    explicit SeparatorView(QWidget* parent = nullptr);

    // None: no height is held, the colour fills the bounds.
    void setHeightConstraint(std::optional<double> constant);
    const std::optional<double>& heightConstant() const { return constant_; }
    const std::optional<double>& initialConstantValue() const { return initialConstantValue_; }
    // What a change of backing properties does, for a screen of `scale` (none: no screen).
    void backingPropertiesChanged(std::optional<double> scale);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyConstant(double constant);

    std::optional<double> constant_;
    std::optional<double> initialConstantValue_;
};
