#pragma once

// The colours of a control for its interaction states. A plain value with no operations.

#include <optional>

#include "foundation/color.h"

struct ColorsSet {
    std::optional<Color> state;     // at rest
    Color hover;                    // while the pointer is over the control
    Color click;                    // while the control is pressed
    std::optional<Color> disabled;  // while the control is disabled
};
