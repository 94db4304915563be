#include "design_tokens/styles/styled_text_bridge.h"

#include "design_tokens/styles/text_style_appliers.h"

namespace vx_figma_styles {

namespace {
std::string& defaultTagValue() {
    static std::string tag;
    return tag;
}
bool& interpolationSwitch() {
    static bool on = true;
    return on;
}
}  // namespace

const std::string& StyledTextBridge::DefaultTag() { return defaultTagValue(); }
void StyledTextBridge::setDefaultTag(std::string tag) { defaultTagValue() = std::move(tag); }
bool StyledTextBridge::useSystemFontInterpolation() { return interpolationSwitch(); }
void StyledTextBridge::setUseSystemFontInterpolation(bool on) { interpolationSwitch() = on; }

StyledTextBridge& StyledTextBridge::withTextStyle(const std::string& tag, const FigmaTextStyleToken& figmaStyle,
                                                  const FigmaColorToken& figmaColor,
                                                  ParagraphStyle::Alignment alignment,
                                                  ParagraphStyle::LineBreakMode lineBreakMode,
                                                  std::optional<float> kern) {
    const TextStyleData& data = figmaStyle.textStyleData();
    const Font font = data.font();
    setParagraphStyle(makeParagraphStyle(alignment, data.lineHeight, lineBreakMode), tag);
    setFont(font, tag);
    setForegroundColor(figmaColor.nsColor(), tag);
    setKern(kernValue(figmaStyle, kern, std::nullopt, font.isSystemFont()), tag);
    return *this;
}

StyledTextBridge& StyledTextBridge::withLink(const QUrl& url, const std::string& tag) {
    setLink(url, tag);
    return *this;
}

void StyledTextBridge::apply(const FigmaTextStyleToken& figmaStyle, const FigmaColorToken* figmaColor,
                             const std::string& tag) {
    const Font font = figmaStyle.textStyleData().font();
    setFont(font, tag);
    setKern(kernValue(figmaStyle, std::nullopt, std::nullopt, font.isSystemFont()), tag);
    if (figmaColor) setForegroundColor(figmaColor->nsColor(), tag);
}

}  // namespace vx_figma_styles
