#include "foundation/text/styled_text_bridge_core.h"

#include "platform/tag_text_escape.h"
#include "platform/tagged_text_parser.h"

template <class Change>
void StyledTextBridgeCore::setAttribute(const std::string& tag, Change change) {
    if (tag.empty()) change(defaultStyle_.attributes);
    auto [entry, added] = styles_.try_emplace(tag, Style{tag, {}});
    change(entry->second.attributes);
}

void StyledTextBridgeCore::setFont(const Font& font, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.font = font; });
    if (!usesSystemFontInterpolation() || font.system != SystemFontKind::proportional) return;
    const std::optional<float> tracking = systemFontTracking(font.size);
    if (!tracking) return;
    interpolations_[tag] = -*tracking;
    applyKern(tag);
}

void StyledTextBridgeCore::setBaselineOffset(float offset, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.baselineOffset = offset; });
}

void StyledTextBridgeCore::setStrikethrough(const std::string& tag) {
    setAttribute(tag, [](TextAttributes& a) { a.strikethroughStyle = 1; });
}

void StyledTextBridgeCore::setForegroundColor(const Color& color, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.foregroundColor = color; });
}

void StyledTextBridgeCore::setBackgroundColor(const Color& color, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.backgroundColor = color; });
}

void StyledTextBridgeCore::setDefaultParagraphStyleWithAlignment(ParagraphStyle::Alignment alignment,
                                                                 const std::string& tag) {
    ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
    style.alignment = alignment;
    setParagraphStyle(style, tag);
}

void StyledTextBridgeCore::setParagraphStyle(const ParagraphStyle& style, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.paragraphStyle = style; });
}

void StyledTextBridgeCore::setLink(const QUrl& url, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.link = url; });
}

void StyledTextBridgeCore::setCursor(Qt::CursorShape cursor, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.cursor = cursor; });
}

void StyledTextBridgeCore::setShadow(const TextShadow& shadow, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.shadow = shadow; });
}

void StyledTextBridgeCore::setUnderlineStyle(int style, const std::string& tag) {
    setAttribute(tag, [&](TextAttributes& a) { a.underlineStyle = style; });
}

void StyledTextBridgeCore::setKern(float kern, const std::string& tag) {
    kernValues_[tag] = kern;
    applyKern(tag);
}

void StyledTextBridgeCore::applyKern(const std::string& tag) {
    const float kern = effectiveKern(tag);
    setAttribute(tag, [&](TextAttributes& a) { a.kern = kern; });
}

float StyledTextBridgeCore::effectiveKern(const std::string& tag) const {
    const auto kern = kernValues_.find(tag);
    const auto correction = interpolations_.find(tag);
    return (kern != kernValues_.end() ? kern->second : 0.0f) +
           (correction != interpolations_.end() ? correction->second : 0.0f);
}

AttributedString StyledTextBridgeCore::convertString(std::string_view text) const {
    platform::TaggedTextParser parser;
    for (const auto& [tag, style] : styles_) parser.addTag(QString::fromStdString(style.name));
    parser.addTransformer(QStringLiteral("br"), QStringLiteral("\n"));
    const platform::ParsedTaggedText parsed =
        parser.parse(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));

    AttributedString out(parsed.text, defaultStyle_.attributes);
    std::unordered_map<std::string, const Style*> byName;
    for (const auto& [tag, style] : styles_) byName.try_emplace(style.name, &style);
    for (const platform::TaggedRun& run : parsed.runs) {
        if (auto style = byName.find(run.name.toStdString()); style != byName.end()) {
            out.addAttributes(style->second->attributes, run.start, run.length);
        }
    }
    return out;
}

std::string StyledTextBridgeCore::prepareString(std::string_view text) { return platform::escapeTaggedText(text); }

std::optional<float> StyledTextBridgeCore::systemFontTracking(double size) {
    static const std::unordered_map<double, float> kTable = {
        {6, 0.24f},   {7, 0.23f},   {8, 0.21f},   {9, 0.17f},   {10, 0.12f},  {11, 0.06f},  {12, 0.00f},
        {13, -0.08f}, {14, -0.15f}, {15, -0.23f}, {16, -0.31f}, {17, -0.43f}, {18, -0.44f}, {19, -0.45f},
        {20, -0.45f}, {21, -0.36f}, {22, -0.26f}, {23, -0.10f}, {24, 0.07f},  {25, 0.15f},  {26, 0.22f},
        {27, 0.29f},  {28, 0.38f},  {29, 0.40f},  {30, 0.40f},  {31, 0.39f},  {32, 0.41f},  {33, 0.40f},
        {34, 0.40f},  {35, 0.38f},  {36, 0.37f},  {37, 0.36f},  {38, 0.37f},  {39, 0.38f},  {40, 0.37f},
        {41, 0.36f},  {42, 0.37f},  {43, 0.38f},  {44, 0.37f},  {45, 0.35f},  {46, 0.36f},  {47, 0.37f},
        {48, 0.35f},  {49, 0.33f},  {50, 0.34f},  {51, 0.35f},  {52, 0.31f},  {53, 0.33f},  {54, 0.32f},
        {56, 0.30f},  {58, 0.28f},  {60, 0.26f},  {62, 0.24f},  {64, 0.22f},  {66, 0.19f},  {68, 0.17f},
        {70, 0.14f},  {72, 0.14f},  {76, 0.07f},
    };
    if (auto found = kTable.find(size); found != kTable.end()) return found->second;
    return std::nullopt;
}
