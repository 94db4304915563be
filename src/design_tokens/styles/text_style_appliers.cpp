/*
 * Turns a token into presentation values in two stages. textStyleApplier() resolves the font, asks
 * kernValue() for the kern that suits that font, and loads a new bridge's default tag with the
 * result. The button style and the attribute set take their kern from effectiveKern() instead,
 * which runs the token through a throwaway bridge so that the bridge's own correction is counted
 * too. The font is resolved again at each call, so the results follow the fonts manager's state at
 * that moment.
 */
#include "design_tokens/styles/text_style_appliers.h"

#include "design_tokens/styles/dummy_color.h"

namespace vx_figma_styles {

// Corrections are subtracted, so a negative one widens the text: a kern of 0.06 with a correction
// of -0.0052 gives 0.0652.
float kernValue(const FigmaTextStyleToken& token, std::optional<float> kern, std::optional<float> kernCorrection,
                bool isSystemFont) {
    if (kern) return *kern;
    const float base = token.textStyleData().kern.value_or(0.0f);
    // A given correction of 0 still counts as given and switches the token's own corrections off.
    if (kernCorrection) return base - *kernCorrection;
    return base - (isSystemFont ? token.systemFontKernCorrection() : token.namedFontKernCorrection());
}

ParagraphStyle makeParagraphStyle(ParagraphStyle::Alignment alignment, std::optional<double> lineHeight,
                                  ParagraphStyle::LineBreakMode lineBreakMode) {
    ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
    style.alignment = alignment;
    // Without a line height both limits stay as the default style has them; writing 0 instead
    // would lose a default that is not 0.
    if (lineHeight) {
        style.minimumLineHeight = *lineHeight;
        style.maximumLineHeight = *lineHeight;
    }
    style.lineBreakMode = lineBreakMode;
    return style;
}

std::shared_ptr<StyledTextBridge> textStyleApplier(const FigmaTextStyleToken& token, const Color& color,
                                                   ParagraphStyle::Alignment alignment,
                                                   ParagraphStyle::LineBreakMode lineBreakMode,
                                                   std::optional<float> kern, std::optional<double> lineHeight,
                                                   std::optional<float> kernCorrection) {
    const TextStyleData& data = token.textStyleData();
    // Resolved before the kern, because the choice between the system and the named correction
    // depends on the font really obtained, not on the family the style names.
    const Font font = data.font();
    const float appliedKern = kernValue(token, kern, kernCorrection, font.isSystemFont());
    auto bridge = std::make_shared<StyledTextBridge>();
    const std::string& tag = StyledTextBridge::DefaultTag();
    bridge->setParagraphStyle(makeParagraphStyle(alignment, lineHeight ? lineHeight : data.lineHeight, lineBreakMode),
                              tag);
    bridge->setFont(font, tag);
    bridge->setForegroundColor(color, tag);
    bridge->setKern(appliedKern, tag);
    return bridge;
}

std::shared_ptr<StyledTextBridge> textStyleApplier(const FigmaTextStyleToken& token, const FigmaColorToken& figmaColor,
                                                   ParagraphStyle::Alignment alignment,
                                                   ParagraphStyle::LineBreakMode lineBreakMode,
                                                   std::optional<float> kern, std::optional<double> lineHeight) {
    return textStyleApplier(token, figmaColor.nsColor(), alignment, lineBreakMode, kern, lineHeight, std::nullopt);
}

// The dummy colour only fills the colour argument; the kern read back does not depend on it.
// Reading from a bridge keeps this value equal to what styled text gets, with no second copy of
// the correction here.
float effectiveKern(const FigmaTextStyleToken& token) {
    StyledTextBridge scratch;
    const DummyColor dummy;
    scratch.apply(token, &dummy, StyledTextBridge::DefaultTag());
    return scratch.effectiveKern(StyledTextBridge::DefaultTag());
}

CustomButtonStyleModifierRef customButtonStyle(const FigmaTextStyleToken& token) {
    return compoundModifier({CustomButtonStyleDefaultModifier::font(token.textStyleData().font()),
                             CustomButtonStyleDefaultModifier::kern(effectiveKern(token))});
}

CustomButtonStyleModifierRef customButtonStyle(const FigmaColorToken& token) {
    return std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textColor(token.nsColor()));
}

TextAttributes textAttributes(const FigmaTextStyleToken& token) {
    TextAttributes attributes;
    attributes.font = token.textStyleData().font();
    // The test is on the style's own kern, not on the result: a style without one gets no kern
    // attribute even where its corrections would make the effective kern differ from 0.
    if (token.textStyleData().kern) attributes.kern = effectiveKern(token);
    return attributes;
}

}  // namespace vx_figma_styles
