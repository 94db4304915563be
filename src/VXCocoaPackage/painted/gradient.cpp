/*
 * Checks colour and location lists when a gradient is made and turns them into sorted Qt stops
 * when asked.
 */
#include "VXCocoaPackage/painted/gradient.h"

#include <algorithm>
#include <cmath>

std::optional<Gradient> Gradient::withColors(std::vector<Color> colors) {
    if (colors.size() < 2) return std::nullopt;
    std::vector<double> locations(colors.size());
    // Three colours give 0, 0.5 and 1; the size check above keeps the divisor at least 1.
    for (std::size_t i = 0; i < colors.size(); ++i) locations[i] = double(i) / double(colors.size() - 1);
    return Gradient(std::move(colors), std::move(locations));
}

std::optional<Gradient> Gradient::withColors(std::vector<Color> colors, std::vector<double> locations) {
    if (colors.size() < 2 || locations.size() != colors.size()) return std::nullopt;
    if (!std::all_of(locations.begin(), locations.end(), [](double l) { return std::isfinite(l); })) return std::nullopt;
    return Gradient(std::move(colors), std::move(locations));
}

QGradientStops Gradient::stops() const {
    QGradientStops stops;
    // Locations outside the range are pulled to its ends, -0.2 to 0 and 1.5 to 1, since Qt accepts
    // stops from 0 to 1.
    for (std::size_t i = 0; i < colors_.size(); ++i) stops.append({std::clamp(locations_[i], 0.0, 1.0), colors_[i].qColor()});
    // Qt wants the stops in order; equal locations keep the order they were given.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return stops;
}
