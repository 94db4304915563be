/*
 * Holds the designed text styles as one static table and answers a style's queries from it. A
 * style carries just its raw value; styleName(), textStyleData() and kernCorrection() go through
 * row(), which checks the value and uses it as the index. paragraphStyle() and appliedKern() build
 * on those, while font() turns a row's size and weight into a system font. The row order therefore
 * has to match the enum in the header.
 */
#include "widgets/figma_text_style.h"

#include <utility>

#include "design_tokens/styles/text_style_appliers.h"
#include "design_tokens/unexpected_enum_case.h"

namespace {

using W = AppFigmaFontWeight;

// The correction stays outside AppTextStyleData, so comparing two data values ignores it.
struct Row {
    std::string_view name;
    AppTextStyleData data;
    float kernCorrection;
};

const char* const kText = "SF Pro Text";
const char* const kDisplay = "SF Pro Display";

// Row i belongs to the enum case with value i, so a style is added, moved or removed in both
// places, with kCount kept in step. A row too many fails to compile, but a missing one leaves an
// empty last row without an error. The data columns are family, weight, size, kern, sample width
// and line height: button_main is bold 16 with kern -0.31, width 1206 and line height 24.
const std::array<Row, FigmaTextStyle::kCount>& rows() {
    // Built on first use; references handed out by textStyleData() point into it and stay valid
    // until the program exits.
    static const std::array<Row, FigmaTextStyle::kCount> table = {{
        {"button_getpro", {kText, W::bold, 12, 0.0f, 940, 20}, 0.0f},
        {"button_main", {kText, W::bold, 16, -0.31f, 1206, 24}, 0.0f},
        {"button_second_title2", {kText, W::medium, 16, -0.31f, 1155, 24}, 0.0f},
        {"button_second_footnote2", {kText, W::medium, 13, -0.2f, 946, 16}, -0.0008f},
        {"button_secondary", {kText, W::semibold, 14, -0.2f, 1040, 24}, -0.0063f},
        {"button_small", {kText, W::bold, 13, -0.2f, 988, 16}, -0.0048f},
        {"largetitle3", {kDisplay, W::semibold, 24, 0.07f, 1640, 30}, 0.2377f},
        {"link_small2", {kText, W::regular, 12, 0.06f, 888, 13}, -0.0039f},
        {"link_small", {kText, W::medium, 13, 0.0f, 976, 16}, 0.0005f},
        {"popups_body1", {kText, W::bold, 13, -0.08f, 1006, 22}, 0.0f},
        {"popups_body2", {kText, W::medium, 13, -0.08f, 964, 22}, 0.0f},
        {"popups_button1", {kText, W::medium, 14, 0.0f, 1051, 24}, -0.0034f},
        {"popups_header1", {kText, W::medium, 14, 0.0f, 1051, 27}, -0.0034f},
        {"popups_header2", {kText, W::bold, 20, -0.08f, 1554, 18}, -0.268f},
        {"popups_headline", {kDisplay, W::bold, 24, 0.07f, 1692, 30}, 0.226f},
        {"popups_large4", {kText, W::bold, 18, -0.15f, 1387, 19}, -0.055f},
        {"popups_subtitle1", {kDisplay, W::medium, 14, -0.26f, 890, 27}, 0.8028f},
        {"popups_textbody_1", {kText, W::medium, 13, -0.2f, 946, 20}, -0.0008f},
        {"popups_title1", {kDisplay, W::semibold, 18, -0.26f, 1183, 27}, 0.9646f},
        {"subtitle1", {kText, W::regular, 16, -0.31f, 1125, 21}, 0.0f},
        {"text_caption1", {kText, W::bold, 12, -0.15f, 917, 11}, -0.0065f},
        {"text_error_bold", {kText, W::bold, 13, -0.18f, 991, 18}, -0.0047f},
        {"text_error_medium", {kText, W::medium, 13, -0.18f, 949, 18}, -0.0006f},
        {"text_largetitle4", {kText, W::bold, 18, 0.0f, 1409, 26}, -0.0507f},
        {"text_preferences", {kText, W::semibold, 14, 0.06f, 1079, 13}, -0.0046f},
        {"text_footnotes", {kText, W::regular, 11, 0.06f, 815, 10}, 0.0f},
        {"body1", {kText, W::regular, 14, -0.15f, 1003, 19}, 0.0f},
        {"body2", {kText, W::medium, 14, -0.15f, 1029, 19}, 0.0f},
        {"body3", {kText, W::semibold, 14, -0.08f, 1058, 18}, -0.0055f},
        {"body4", {kText, W::bold, 14, -0.31f, 1050, 24}, -0.0116f},
        {"callout", {kText, W::medium, 13, -0.18f, 949, 18}, -0.0006f},
        {"callout1", {kText, W::regular, 13, -0.18f, 925, 18}, -0.0004f},
        {"caption1", {kText, W::semibold, 11, 0.06f, 850, 13}, 0.0f},
        {"caption2", {kText, W::medium, 11, 0.06f, 835, 18}, 0.0011f},
        {"caption3", {kText, W::regular, 11, 0.06f, 815, 13}, 0.0f},
        {"footnote1", {kText, W::bold, 12, 0.0f, 940, 16}, 0.0f},
        {"footnote2", {kText, W::medium, 12, 0.0f, 901, 16}, 0.0f},
        {"footnote3", {kText, W::regular, 12, 0.0f, 879, 16}, 0.0f},
        {"headline", {kText, W::bold, 15, -0.23f, 1140, 20}, 0.0f},
        {"largetitle", {kDisplay, W::semibold, 28, 0.38f, 1958, 34}, 0.0f},
        {"small", {kText, W::bold, 10, -0.1109f, 767, 14}, -0.0129f},
        {"subheadline", {kText, W::bold, 13, -0.08f, 1006, 18}, 0.0f},
        {"title1", {kText, W::heavy, 24, 0.07f, 1953, 30}, -1.0187f},
        {"title2", {kText, W::semibold, 22, -0.26f, 1643, 27}, -0.6671f},
        {"title3", {kText, W::bold, 16, -0.31f, 1206, 24}, 0.0f},
        {"title4", {kText, W::medium, 16, -0.31f, 1155, 21}, 0.0f},
        {"title5", {kText, W::medium, 18, -0.08f, 1339, 18}, -0.0495f},
    }};
    return table;
}

const Row& row(FigmaTextStyle::RawValue raw) {
    // Checked before the cast below, which would turn -1 into a huge unsigned index.
    if (!FigmaTextStyle::fromRaw(raw)) unexpectedEnumCase("FigmaTextStyle", raw);
    return rows()[static_cast<std::size_t>(raw)];
}

}  // namespace

double platformWeight(AppFigmaFontWeight weight) {
    switch (weight) {
    case W::medium: return font_weight::medium;
    case W::bold: return font_weight::bold;
    case W::regular: return font_weight::regular;
    case W::light: return font_weight::light;
    case W::semibold: return font_weight::semibold;
    case W::heavy: return font_weight::heavy;
    }
    // Reached just for a value outside the enum. With no default label, compilers can warn about
    // an enumerator left out of the switch.
    return font_weight::regular;
}

Font AppTextStyleData::font(const FontSource& source) const {
    // No row of the table names Azeret Mono, so table styles ask for the proportional font:
    // largetitle3 passes 24, semibold and false.
    return source.systemFont(size, platformWeight(weight), name == "Azeret Mono");
}

const std::array<FigmaTextStyle, FigmaTextStyle::kCount>& FigmaTextStyle::allCases() {
    // FigmaTextStyle has no default constructor, so the array cannot be created first and filled
    // in a loop; the index pack builds its 47 elements in place, from 0 to 46.
    static const auto all = []<std::size_t... raw>(std::index_sequence<raw...>) {
        return std::array<FigmaTextStyle, kCount>{FigmaTextStyle(static_cast<Case>(raw))...};
    }(std::make_index_sequence<kCount>());
    return all;
}

std::string_view FigmaTextStyle::styleName() const { return row(raw_).name; }
const AppTextStyleData& FigmaTextStyle::textStyleData() const { return row(raw_).data; }
float FigmaTextStyle::kernCorrection() const { return row(raw_).kernCorrection; }

ParagraphStyle FigmaTextStyle::paragraphStyle(ParagraphStyle::Alignment alignment,
                                              ParagraphStyle::LineBreakMode lineBreakMode) const {
    return vx_figma_styles::makeParagraphStyle(alignment, textStyleData().lineHeight, lineBreakMode);
}

float appliedKern(FigmaTextStyle style, std::optional<float> kern, std::optional<float> kernCorrection) {
    if (kern) return *kern;
    // The correction is subtracted, so a negative one widens the text: button_secondary gives -0.2
    // + 0.0063 = -0.1937, while popups_title1 gives -0.26 - 0.9646 = -1.2246. Passing a correction
    // of 0 yields the bare kern, which is not the same as passing none.
    return style.textStyleData().kern.value_or(0.0f) - kernCorrection.value_or(style.kernCorrection());
}
