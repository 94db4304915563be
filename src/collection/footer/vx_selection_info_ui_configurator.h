#pragma once

// The look of a selection footer, handed to its presenter once when it is made: the text styles of
// the numbers, units and labels, the frame of the two halves' backgrounds, the separator between
// them and the fourteen layout lengths (points).

#include <memory>
#include <optional>
#include <vector>

#include "foundation/color.h"
#include "foundation/text/attributed_string_generator.h"

struct VXSelectionInfoUISeparatorConfigurator {
    std::optional<Color> color;
    double leadingDistance = 0;  // from the right half's leading edge
    double topDistance = 0;      // from the top and from the bottom
};

struct VXSelectionInfoUILayoutConfigurator {
    double distanceBetweenViews = 0;  // spacing of the two halves
    double leftCounterMinWidth = 0;   // minimum width of the size group
    double rightCounterMinWidth = 0;  // minimum width of the count group
    double leftContainerMinWidth = 0;
    double rightContainerMinWidth = 0;
    double leftCounterTrailingDistance = 0;
    double rightCounterTrailingDistance = 0;
    double leftContainerInfoDistance = 0;  // value to unit and to label, size half
    double rightContainerInfoDistance = 0;
    // Vertical offsets from the centre, y down (negative: above it).
    double valueCenterPosition = 0;
    double metrixCenterPosition = 0;
    double stateCenterPosition = 0;
    double leftCounterLeading = 0;
    double rightCounterLeading = 0;
};

struct VXSelectionInfoUIConfigurator {
    using Style = std::shared_ptr<const AttributedStringGenerator>;

    Style valueStyle;
    // For counts of 10 and more, when present.
    Style alternativeValueStyle;
    Style metrixStyle;
    Style stateStyle;
    double borderWidth = 0;
    Color fillColor;
    double cornerRadius = 0;
    // One rounded stroke per colour, the first one filled; none: no strokes and no fill.
    std::optional<std::vector<Color>> strokeColors;
    // Kept with the look; the strokes draw the border.
    Color borderColor;
    std::optional<VXSelectionInfoUISeparatorConfigurator> separatorConfigurator;
    VXSelectionInfoUILayoutConfigurator layoutConfigurator;
};
