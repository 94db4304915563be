/*
 * Converts tagged text after giving an empty style to balanced tags that have none, and puts token
 * styles, colours and links on tags through the core's setters. The styles set on a bridge are
 * what a later conversion reads; the conversion itself leaves them alone. The default tag and the
 * interpolation switch live in function-local statics, so they are shared by every bridge and
 * exist from their first use.
 */
#include "design_tokens/styles/styled_text_bridge.h"

#include <QRegularExpression>
#include <QString>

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

AttributedString StyledTextBridge::convertString(std::string_view text) const {
    const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Captures only the name, so <a href="x"> gives "a". A closing tag never matches, because the
    // name cannot begin with a slash.
    static const QRegularExpression kStartTag(QStringLiteral("<([^\\s<>/&]+)[^<>]*>"));
    Styles withUnstyled = styles();
    bool added = false;
    for (const QRegularExpressionMatch& match : kStartTag.globalMatch(source)) {
        const QString name = match.captured(1);
        if (name.compare(QStringLiteral("br"), Qt::CaseInsensitive) == 0) continue;
        // Looks for the closing tag anywhere in the text, in any case; without one the tag gets no
        // style and its markup stays as written.
        if (!source.contains(QStringLiteral("</") + name + u'>', Qt::CaseInsensitive)) continue;
        bool styled = false;
        for (const auto& [tag, style] : withUnstyled) {
            // Searches the growing copy, so <x> followed by <X> adds a single entry.
            styled = styled || QString::fromStdString(style.name).compare(name, Qt::CaseInsensitive) == 0;
        }
        if (styled) continue;
        withUnstyled.try_emplace(name.toStdString(), Style{name.toStdString(), {}});
        added = true;
    }
    if (!added) return StyledTextBridgeCore::convertString(text);
    // The unstyled tags join a scratch copy only, so converting changes nothing.
    StyledTextBridgeCore scratch;
    // The default style has to be copied too, or text outside styled tags would lose its
    // attributes. Styles are moved, as the local copy is not used again.
    scratch.setDefaultStyle(defaultStyle());
    scratch.setStyles(std::move(withUnstyled));
    return scratch.convertString(text);
}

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
    // The kern follows the font, because setFont() may record a system font correction that
    // setKern() adds to its value. The resolved font, not the requested family, decides which of
    // the token's corrections applies.
    setKern(kernValue(figmaStyle, kern, std::nullopt, font.isSystemFont()), tag);
    return *this;
}

StyledTextBridge& StyledTextBridge::withLink(const QUrl& url, const std::string& tag) {
    setLink(url, tag);
    return *this;
}

void StyledTextBridge::apply(const FigmaTextStyleToken& figmaStyle, const FigmaColorToken* figmaColor,
                             const std::string& tag) {
    // Resolved once, so the font set on the tag and the system font test behind its kern cannot
    // disagree.
    const Font font = figmaStyle.textStyleData().font();
    setFont(font, tag);
    setKern(kernValue(figmaStyle, std::nullopt, std::nullopt, font.isSystemFont()), tag);
    if (figmaColor) setForegroundColor(figmaColor->nsColor(), tag);
}

}  // namespace vx_figma_styles
