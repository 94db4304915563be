#pragma once

// The application's designed text styles: 47 styles, raw values 0 to 46, each with its font
// family, design weight, size, line height, kern, the design's width of the sample text and a
// kern correction.
//
// - Fonts of these styles are always system fonts of the style's size and weight: the family
//   only picks the monospaced system font ("Azeret Mono") or the proportional one (any other).
// - Every style of the table has a kern and a line height; the data keeps them optional because
//   the builders and attributes treat a missing one apart.
// - fromRaw() gives none outside 0 to 46. Code that holds a bare raw value (the older core)
//   goes through the raw-value operations of text_style_applier_generator.h, where a value
//   outside the table is a programming error and stops the program.
// - Kerns and corrections are 32-bit floats. Interface thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/attributed_string.h"
#include "foundation/text/font.h"
#include "foundation/text/font_source.h"

enum class AppFigmaFontWeight { medium, bold, regular, light, semibold, heavy };

double platformWeight(AppFigmaFontWeight weight);

struct AppTextStyleData {
    std::string name;
    AppFigmaFontWeight weight = AppFigmaFontWeight::regular;
    double size = 0;
    std::optional<float> kern;
    double boilerplateWidth = 0;
    std::optional<double> lineHeight;

    Font font(const FontSource& source = *FontSource::installed()) const;

    bool operator==(const AppTextStyleData&) const = default;
};

class FigmaTextStyle {
public:
    using RawValue = std::int64_t;
    static constexpr RawValue kCount = 47;
    enum Case : RawValue {
        button_getpro, button_main, button_second_title2, button_second_footnote2, button_secondary,
        button_small, largetitle3, link_small2, link_small, popups_body1, popups_body2, popups_button1,
        popups_header1, popups_header2, popups_headline, popups_large4, popups_subtitle1,
        popups_textbody_1, popups_title1, subtitle1, text_caption1, text_error_bold, text_error_medium,
        text_largetitle4, text_preferences, text_footnotes, body1, body2, body3, body4, callout,
        callout1, caption1, caption2, caption3, footnote1, footnote2, footnote3, headline, largetitle,
        small, subheadline, title1, title2, title3, title4, title5,
    };

    constexpr FigmaTextStyle(Case value) : raw_(value) {}  // NOLINT(google-explicit-constructor)
    static constexpr std::optional<FigmaTextStyle> fromRaw(RawValue raw) {
        if (raw < 0 || raw >= kCount) return std::nullopt;
        return FigmaTextStyle(static_cast<Case>(raw));
    }
    constexpr RawValue rawValue() const { return raw_; }
    // Every style once, by raw value.
    static const std::array<FigmaTextStyle, kCount>& allCases();

    std::string_view styleName() const;
    const AppTextStyleData& textStyleData() const;
    float kernCorrection() const;
    // The style's line height with the alignment and line-break mode.
    ParagraphStyle paragraphStyle(ParagraphStyle::Alignment alignment = ParagraphStyle::Alignment::left,
                                  ParagraphStyle::LineBreakMode lineBreakMode =
                                      ParagraphStyle::LineBreakMode::byTruncatingTail) const;

    friend constexpr bool operator==(FigmaTextStyle, FigmaTextStyle) = default;

private:
    RawValue raw_;
};

template <>
struct std::hash<FigmaTextStyle> {
    std::size_t operator()(FigmaTextStyle style) const noexcept {
        return std::hash<FigmaTextStyle::RawValue>{}(style.rawValue());
    }
};

// A given kern wins; else the style's kern (0 when it has none) minus the given correction, or
// minus the style's own correction when none is given.
float appliedKern(FigmaTextStyle style, std::optional<float> kern = std::nullopt,
                  std::optional<float> kernCorrection = std::nullopt);
