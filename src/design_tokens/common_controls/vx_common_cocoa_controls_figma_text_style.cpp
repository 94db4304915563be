/*
 * Keeps the styles in one table, built on first use, and answers the getters from it. A raw value
 * becomes a row number by subtracting the first raw value; isCase() guards that step for both
 * fromRaw(), which answers none, and row(), which stops the program. The enum, the table and
 * allCases() list the same styles in the same order, and a new style has to enter all three.
 */
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"

#include "design_tokens/unexpected_enum_case.h"

namespace {

using Style = VXCommonCocoaControlsFigmaTextStyle;
using W = FigmaFontWeight;

struct Row {
    std::string_view name;
    TextStyleData data;
    float systemCorrection;
    float namedCorrection;
};

TextStyleData sfProText(W weight, double size, float kern, double boilerplateWidth, double lineHeight) {
    return TextStyleData{"SF Pro Text", weight,  size, kern, boilerplateWidth, TextStyleData::TextCase::original,
                         lineHeight};
}

// Row 0 belongs to this raw value, so 10 lands on row 3, popups_privacy_policy2_title3.
constexpr Style::RawValue kFirst = 7;

const std::array<Row, 7>& rows() {
    // Only the order ties a row to its raw value: swapping two rows swaps their fonts and names
    // without a compile error.
    static const std::array<Row, 7> table = {{
        {"popups_privacy_policy_buttons_body3", sfProText(W::semibold, 14, 0.0f, 1070, 16), -0.005f, 0.0f},
        {"popups_privacy_policy_title3", sfProText(W::semibold, 24, 0.0f, 1835, 32), -1.1236f, 0.0f},
        {"popups_privacy_policy_subtitle2", sfProText(W::medium, 14, -0.23f, 1017, 20), -0.0082f, -0.0106f},
        {"popups_privacy_policy2_title3", sfProText(W::bold, 22, -0.26f, 1684, 27), -0.6466f, -0.0141f},
        {"popups_privacy_policy2_body3", sfProText(W::medium, 12, 0.0f, 901, 19), 0.0f, 0.0f},
        {"popups_privacy_policy2_footnote2", sfProText(W::regular, 11, 0.06f, 815, 13), 0.0f, -0.0052f},
        {"popups_privacy_policy2_subtitle2", sfProText(W::medium, 13, -0.2f, 946, 20), -0.0008f, -0.0072f},
    }};
    return table;
}

// The upper bound follows the table's size: 7 + 7 = 14 is the first value refused.
bool isCase(Style::RawValue raw) { return raw >= kFirst && raw < kFirst + static_cast<Style::RawValue>(rows().size()); }

const Row& row(Style::RawValue raw) {
    if (!isCase(raw)) unexpectedEnumCase("VXCommonCocoaControlsFigmaTextStyle", raw);
    return rows()[static_cast<std::size_t>(raw - kFirst)];
}

}  // namespace

std::optional<Style> Style::fromRaw(RawValue raw) {
    if (!isCase(raw)) return std::nullopt;
    return Style(static_cast<Case>(raw));
}

const std::array<Style, 7>& Style::allCases() {
    static const std::array<Style, 7> all = {
        popups_privacy_policy_buttons_body3, popups_privacy_policy_title3,  popups_privacy_policy_subtitle2,
        popups_privacy_policy2_title3,       popups_privacy_policy2_body3,  popups_privacy_policy2_footnote2,
        popups_privacy_policy2_subtitle2,
    };
    return all;
}

const TextStyleData& Style::textStyleData() const { return row(raw_).data; }
float Style::systemFontKernCorrection() const { return row(raw_).systemCorrection; }
float Style::namedFontKernCorrection() const { return row(raw_).namedCorrection; }
std::string_view Style::styleName() const { return row(raw_).name; }
