#pragma once

// The application's colour tokens: 1081 named colours of the design, raw values 0 to 1080.
//
// - A token is its raw value and nothing more; the table (generated from figma_color.tsv) gives
//   each raw value a name and an eight-digit RRGGBBAA fallback. Raw values 0 to 535 are the
//   "legacy_" twins of the others; views use only the others.
// - A token's colour is the main bundle's catalogue colour named "vx_figma_<name>", else its
//   fallback through colorWithHexString (cached there by text). Nothing is cached here: each
//   request asks the catalogue again. See color_catalog.h. The application's catalogue holds each
//   token in both looks: the fallback (the design's colour) as the dark one, and a light one
//   that derive_light_colors.py chose from the token's role in its name.
// - fromRaw() checks the range and gives none outside it. FigmaColor::color(raw) is the lookup
//   for code that holds a bare integer (the older core): a value outside 0 to 1080 there is a
//   programming error and stops the program.
// - The tokens are also named, in lower camel case: FigmaColor::varHeaderBg is
//   `var_header_bg` (791).
// - This table does not conform to the design package's token protocols (styles/).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "foundation/color.h"

class FigmaColor {
public:
    using RawValue = std::int64_t;
    static constexpr RawValue kCount = 1081;

    static constexpr std::optional<FigmaColor> fromRaw(RawValue raw) {
        if (raw < 0 || raw >= kCount) return std::nullopt;
        return FigmaColor(raw);
    }
    constexpr RawValue rawValue() const { return raw_; }

    // "vx_figma_" and the name.
    std::string_view assetName() const;
    std::string_view name() const;
    std::string_view fallback() const;

    // Never none.
    Color color() const { return color(raw_); }
    // The colour of a bare raw value; stops the program outside 0 to 1080.
    static Color color(RawValue raw);

    friend constexpr bool operator==(FigmaColor, FigmaColor) = default;

#include "design_tokens/figma_color_cases.inc"

private:
    constexpr explicit FigmaColor(RawValue raw) : raw_(raw) {}
    RawValue raw_;
};

#include "design_tokens/figma_color_values.inc"

template <>
struct std::hash<FigmaColor> {
    std::size_t operator()(FigmaColor token) const noexcept { return std::hash<FigmaColor::RawValue>{}(token.rawValue()); }
};
