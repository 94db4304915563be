#pragma once

// How views use an application text style (figma_text_style.h): a new styled-text bridge preset
// for DefaultTag(), a style set on one tag of an existing bridge, the attributes of a style, and
// the button style modifier of a style.
//
// - The builders hand the bridge appliedKern() (the style's kern minus its correction); apply(),
//   the attributes and the button modifier hand it the style's own kern, uncorrected. The bridge
//   adds its system-font tracking correction on top in every case.
// - The raw-value forms serve the older core: a raw value outside its table stops the program.
// - Interface thread only; nothing is cached.

#include <memory>
#include <optional>
#include <string>

#include "design_tokens/figma_color.h"
#include "foundation/color.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/font.h"
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "widgets/figma_text_style.h"
#include "widgets/styled_text_bridge.h"

// The bridges are the callers' AttributedStringGenerator; each configures DefaultTag() with the
// paragraph style, font, foreground colour and kern, in that order.
class TextStyleApplierGenerator {
public:
    using Alignment = ParagraphStyle::Alignment;
    using LineBreakMode = ParagraphStyle::LineBreakMode;

    TextStyleApplierGenerator() = delete;

    // The token's colour; appliedKern() of the given kern.
    static std::shared_ptr<StyledTextBridge> makeStyledTextBridge(
        FigmaTextStyle figmaStyle, FigmaColor figmaColor, Alignment alignment = Alignment::left,
        LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail, std::optional<float> kern = std::nullopt);
    // A ready colour; appliedKern() of the given kern and correction.
    static std::shared_ptr<StyledTextBridge> makeStyledTextBridge(
        FigmaTextStyle figmaStyle, const Color& color, Alignment alignment = Alignment::left,
        LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail, std::optional<float> kern = std::nullopt,
        std::optional<float> kernCorrection = std::nullopt);
    // A ready colour and font; the kern only when one is given.
    static std::shared_ptr<StyledTextBridge> makeStyledTextBridge(
        const Color& color, const Font& font, std::optional<float> kern = std::nullopt,
        std::optional<double> lineHeight = std::nullopt, Alignment alignment = Alignment::left,
        LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail);
};

// The style's font and its own kern on `tag`; the token's colour when one is given, else the tag
// keeps its colour. No paragraph style.
void apply(StyledTextBridge& bridge, FigmaTextStyle figmaStyle, std::optional<FigmaColor> figmaColor = std::nullopt,
           const std::string& tag = StyledTextBridge::DefaultTag());
// apply() with raw values and a required colour token.
void objcApply(StyledTextBridge& bridge, FigmaTextStyle::RawValue figmaStyle, FigmaColor::RawValue figmaColor,
               const std::string& tag);

// The style's font and, when it has one, its own kern.
TextAttributes makeTextAttributes(FigmaTextStyle figmaStyle);
// makeTextAttributes() of a raw style stored into `attributes`, replacing what it sets.
void appendComponentsWithStyle(TextAttributes& attributes, FigmaTextStyle::RawValue figmaStyle);

// The style's font, then the kern a bridge gives DefaultTag() after that font and the style's
// own kern: the button's kern includes the system font's tracking correction for the size.
CustomButtonStyleModifierRef makeButtonStyleModifier(FigmaTextStyle figmaStyle);
