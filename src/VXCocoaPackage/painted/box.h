#pragma once

// VXBox: a box (a BorderedView with the box's default 1-point border) whose border stays one
// device pixel wide when it was first 0.5: the width first seen is kept, and each time the box
// is shown or its window changes screens a kept 0.5 becomes 0.5 or 1.0 by the hairline rule.
// A later width set by a caller is overwritten then only when the first one was 0.5.

#include <optional>

#include "VXCocoaPackage/painted/bordered_view.h"

class VXBox : public BorderedView {
    Q_OBJECT

public:
    explicit VXBox(QWidget* parent = nullptr);

    // What showing or a screen change does, for the screen's scale (none: unknown).
    void applyHairlineRule(std::optional<double> scale);

protected:
    bool event(QEvent* event) override;

private:
    std::optional<double> originalBorderWidth_;
};
