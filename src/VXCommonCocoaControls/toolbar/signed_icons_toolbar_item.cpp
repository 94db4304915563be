/*
 * Two stateless helpers: a strict parser from identifier text to int, and the arithmetic that
 * decides when items no longer fit their stack.
 */
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"

#include <charconv>
#include <cmath>
#include <limits>

std::optional<int> toolBarItemIndex(const std::string& identifier) {
    const char* first = identifier.data();
    const char* last = first + identifier.size();
    bool negative = false;
    // The sign is consumed by hand because from_chars does not accept a leading plus.
    if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    // Digits only from here: from_chars would take a second sign.
    if (first == last || *first < '0' || *first > '9') return std::nullopt;
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    // "1a" stops at the letter, so end is not last and the result is none.
    if (error != std::errc() || end != last) return std::nullopt;
    // Negating after a wider parse lets the smallest int through, whose magnitude does not fit an
    // int.
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return int(value);
}

bool signedIconsToolBarNeedsProportionalFill(double superviewWidth, double leadingMargin, double stackWidth,
                                             double spacing, const std::vector<SignedIconsToolBarItemMeasure>& items) {
    // Layout widths are whole pixels here; a half-pixel difference still means "at the margins".
    if (std::abs(superviewWidth - (2 * leadingMargin + stackWidth)) > 0.5) return false;
    double needed = 0;
    for (const auto& item : items) needed += item.captionWidth + item.leading + item.trailing + 12;
    // Without the check, size() - 1 would wrap to a huge number for an empty list.
    if (!items.empty()) needed += spacing * double(items.size() - 1);
    return needed > stackWidth;
}
