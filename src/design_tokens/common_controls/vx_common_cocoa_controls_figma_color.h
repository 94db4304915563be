#pragma once

// The shared controls package's common colour tokens: 61 names, held as a one-byte index (25 to
// 84, then 132) that is also the raw value of the token's case in every palette. A token has no
// colour by itself; a palette or a CommonFigmaColor (token and appearance) gives it one.
// Named in lower camel case: varPopupsPrivacyPolicy2TxtBody is `var_popups_privacy_policy2_txt_body`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class VXCommonCocoaControls_FigmaColor {
public:
    constexpr std::uint8_t index() const { return index_; }
    std::string_view name() const;
    // Every token once, by ascending index.
    static const std::vector<VXCommonCocoaControls_FigmaColor>& allCases();

    friend constexpr bool operator==(VXCommonCocoaControls_FigmaColor, VXCommonCocoaControls_FigmaColor) = default;

#include "design_tokens/common_controls/common_color_cases.inc"

private:
    constexpr explicit VXCommonCocoaControls_FigmaColor(std::uint8_t index) : index_(index) {}
    std::uint8_t index_;
};

#include "design_tokens/common_controls/common_color_values.inc"

template <>
struct std::hash<VXCommonCocoaControls_FigmaColor> {
    std::size_t operator()(VXCommonCocoaControls_FigmaColor token) const noexcept {
        return std::hash<std::uint8_t>{}(token.index());
    }
};
