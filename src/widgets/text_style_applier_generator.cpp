/*
 * Turns the application's text styles and colours into configured bridges, text attributes or a
 * button modifier. The three builder overloads all end in preset(), which fills the default tag of
 * a new bridge, while apply() changes one tag of a bridge the caller already has. The raw-value
 * forms first turn their numbers into typed styles and then call the typed functions.
 */
#include "widgets/text_style_applier_generator.h"

#include "design_tokens/styles/text_style_appliers.h"
#include "design_tokens/unexpected_enum_case.h"

namespace {

std::shared_ptr<StyledTextBridge> preset(const ParagraphStyle& paragraphStyle, const Font& font, const Color& color,
                                         std::optional<float> kern) {
    auto bridge = std::make_shared<StyledTextBridge>();
    const std::string& tag = StyledTextBridge::DefaultTag();
    bridge->setParagraphStyle(paragraphStyle, tag);
    bridge->setFont(font, tag);
    bridge->setForegroundColor(color, tag);
    // Without a kern the tag is left with just the correction that setFont() brings in for a
    // system font.
    if (kern) bridge->setKern(*kern, tag);
    return bridge;
}

FigmaTextStyle checkedStyle(FigmaTextStyle::RawValue raw) {
    if (const auto style = FigmaTextStyle::fromRaw(raw)) return *style;
    // This call doesn't return, which is why no return statement follows.
    unexpectedEnumCase("FigmaTextStyle", raw);
}

}  // namespace

std::shared_ptr<StyledTextBridge> TextStyleApplierGenerator::makeStyledTextBridge(
    FigmaTextStyle figmaStyle, FigmaColor figmaColor, Alignment alignment, LineBreakMode lineBreakMode,
    std::optional<float> kern) {
    // color() yields a Color, which selects the next overload instead of calling this one again.
    // The kern correction is left empty.
    return makeStyledTextBridge(figmaStyle, figmaColor.color(), alignment, lineBreakMode, kern);
}

std::shared_ptr<StyledTextBridge> TextStyleApplierGenerator::makeStyledTextBridge(
    FigmaTextStyle figmaStyle, const Color& color, Alignment alignment, LineBreakMode lineBreakMode,
    std::optional<float> kern, std::optional<float> kernCorrection) {
    return preset(figmaStyle.paragraphStyle(alignment, lineBreakMode), figmaStyle.textStyleData().font(), color,
                  appliedKern(figmaStyle, kern, kernCorrection));
}

std::shared_ptr<StyledTextBridge> TextStyleApplierGenerator::makeStyledTextBridge(
    const Color& color, const Font& font, std::optional<float> kern, std::optional<double> lineHeight,
    Alignment alignment, LineBreakMode lineBreakMode) {
    // The kern goes in unchanged: there is no text style here for appliedKern() to work from.
    return preset(vx_figma_styles::makeParagraphStyle(alignment, lineHeight, lineBreakMode), font, color, kern);
}

void apply(StyledTextBridge& bridge, FigmaTextStyle figmaStyle, std::optional<FigmaColor> figmaColor,
           const std::string& tag) {
    const AppTextStyleData& data = figmaStyle.textStyleData();
    bridge.setFont(data.font(), tag);
    // A style without a kern doesn't clear the tag's kern: after a style with one and then a style
    // without, the first kern is still in force.
    if (data.kern) bridge.setKern(*data.kern, tag);
    if (figmaColor) bridge.setForegroundColor(figmaColor->color(), tag);
}

void objcApply(StyledTextBridge& bridge, FigmaTextStyle::RawValue figmaStyle, FigmaColor::RawValue figmaColor,
               const std::string& tag) {
    // Both raw values are resolved before apply() touches the bridge.
    const FigmaTextStyle style = checkedStyle(figmaStyle);
    const std::optional<FigmaColor> color = FigmaColor::fromRaw(figmaColor);
    if (!color) unexpectedEnumCase("FigmaColor", figmaColor);
    apply(bridge, style, color, tag);
}

TextAttributes makeTextAttributes(FigmaTextStyle figmaStyle) {
    const AppTextStyleData& data = figmaStyle.textStyleData();
    // No bridge takes part, so the kern is the style's own, without a tracking correction, and
    // stays empty when the style has none.
    return TextAttributes{.font = data.font(), .kern = data.kern};
}

void appendComponentsWithStyle(TextAttributes& attributes, FigmaTextStyle::RawValue figmaStyle) {
    attributes.addAttributes(makeTextAttributes(checkedStyle(figmaStyle)));
}

CustomButtonStyleModifierRef makeButtonStyleModifier(FigmaTextStyle figmaStyle) {
    const AppTextStyleData& data = figmaStyle.textStyleData();
    const Font font = data.font();
    // A temporary bridge serves only to work out the kern: a system font of size 17 with a kern of
    // 1.0, for instance, gives 1.43. Reading data.kern directly would lose the correction.
    StyledTextBridge bridge;
    const std::string& tag = StyledTextBridge::DefaultTag();
    bridge.setFont(font, tag);
    if (data.kern) bridge.setKern(*data.kern, tag);
    return compoundModifier({CustomButtonStyleDefaultModifier::font(font),
                             CustomButtonStyleDefaultModifier::kern(bridge.effectiveKern(tag))});
}
