#pragma once

// The remove list's background: the sidebar's fill inside corners of radius 24 and a hairline
// border of the global token drawn as the panels' gradient border.

#include "VXCocoaPackage/plumbing/window_drag_views.h"

class RemoveListUnderBlurView : public NSViewWindowDraggable {
public:
    static constexpr double kCornerRadius = 24;
    static constexpr double kBorderWidth = 0.5;

    explicit RemoveListUnderBlurView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
