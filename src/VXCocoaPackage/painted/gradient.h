#pragma once

// A gradient made of colours that resolve when it draws (light or dark), with optional stops.
// It cannot be made from fewer than two colours, nor from locations that are not one finite
// value per colour: such a list would reach the painter mismatched, so it draws nothing instead.

#include <QGradientStops>

#include <optional>
#include <vector>

#include "foundation/color.h"

class Gradient {
public:
    // Evenly spaced colours, the first at 0 and the last at 1.
    static std::optional<Gradient> withColors(std::vector<Color> colors);
    // Colours at the given locations (0 to 1, one per colour).
    static std::optional<Gradient> withColors(std::vector<Color> colors, std::vector<double> locations);

    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<double>& locations() const { return locations_; }
    // The stops under the thread's resolving appearance; take them at paint time.
    QGradientStops stops() const;

private:
    Gradient(std::vector<Color> colors, std::vector<double> locations)
        : colors_(std::move(colors)), locations_(std::move(locations)) {}
    std::vector<Color> colors_;
    std::vector<double> locations_;
};
