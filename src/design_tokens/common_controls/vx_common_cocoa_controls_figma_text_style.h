#pragma once

// The shared controls package's text styles, all in "SF Pro Text", each with its kern
// corrections for the system and the named font. Held as the raw value (7 to 13); fromRaw()
// gives none outside the table, and a value outside it reaching a getter is a programming error.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "design_tokens/styles/figma_text_style_token.h"

class VXCommonCocoaControlsFigmaTextStyle final : public FigmaTextStyleToken {
public:
    using RawValue = std::int64_t;
    enum Case : RawValue {
        popups_privacy_policy_buttons_body3 = 7,
        popups_privacy_policy_title3 = 8,
        popups_privacy_policy_subtitle2 = 9,
        popups_privacy_policy2_title3 = 10,
        popups_privacy_policy2_body3 = 11,
        popups_privacy_policy2_footnote2 = 12,
        popups_privacy_policy2_subtitle2 = 13,
    };

    constexpr VXCommonCocoaControlsFigmaTextStyle(Case value) : raw_(value) {}  // NOLINT(google-explicit-constructor)
    static std::optional<VXCommonCocoaControlsFigmaTextStyle> fromRaw(RawValue raw);
    constexpr RawValue rawValue() const { return raw_; }
    // Every style once, by raw value.
    static const std::array<VXCommonCocoaControlsFigmaTextStyle, 7>& allCases();

    const TextStyleData& textStyleData() const override;
    float systemFontKernCorrection() const override;
    float namedFontKernCorrection() const override;
    std::string_view styleName() const override;

    friend constexpr bool operator==(const VXCommonCocoaControlsFigmaTextStyle& a,
                                     const VXCommonCocoaControlsFigmaTextStyle& b) {
        return a.raw_ == b.raw_;
    }

private:
    // Only for tests of the programming-error stop.
    friend struct VXCommonCocoaControlsFigmaTextStyleTestAccess;
    constexpr explicit VXCommonCocoaControlsFigmaTextStyle(RawValue raw, int /*unchecked*/) : raw_(raw) {}
    RawValue raw_;
};
