/*
 * Keeps styling as an ordered list of layers over one UTF-16 text and finds a character's
 * attributes by replaying the layers that cover it, oldest first. Edits clip their ranges to the
 * text or rebuild it from substring() and append(), so layers stay inside the text. runs()
 * flattens the layers into adjacent pieces, and both formats() and equality work on those pieces
 * instead of the layers. charFormat() then turns one piece's attributes into a Qt format.
 */
#include "foundation/text/attributed_string.h"

#include <QFontMetricsF>

#include <algorithm>
#include <set>

// The two limits are compared exactly: 40 and 40 give 40, while 30 and 40 give none. The test for
// more than 0 keeps the default pair of zeros from counting as a fixed height of 0.
std::optional<double> ParagraphStyle::fixedLineHeight() const {
    if (minimumLineHeight > 0 && minimumLineHeight == maximumLineHeight) return minimumLineHeight;
    return std::nullopt;
}

bool ParagraphStyle::truncates() const {
    return lineBreakMode == LineBreakMode::byTruncatingHead || lineBreakMode == LineBreakMode::byTruncatingTail ||
           lineBreakMode == LineBreakMode::byTruncatingMiddle;
}

void TextAttributes::addAttributes(const TextAttributes& top) {
    auto over = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    // A field added to TextAttributes needs its own line here, or later layers could not set it.
    // The defaulted equality, and empty() with it, pick up new fields by themselves.
    over(font, top.font);
    over(foregroundColor, top.foregroundColor);
    over(backgroundColor, top.backgroundColor);
    // A paragraph style is replaced whole, not field by field: a later style that sets just the
    // alignment also resets the line heights to that style's own values.
    over(paragraphStyle, top.paragraphStyle);
    over(link, top.link);
    over(cursor, top.cursor);
    over(shadow, top.shadow);
    over(kern, top.kern);
    over(baselineOffset, top.baselineOffset);
    over(strikethroughStyle, top.strikethroughStyle);
    over(underlineStyle, top.underlineStyle);
    over(attachment, top.attachment);
}

Qt::Alignment qtAlignment(ParagraphStyle::Alignment alignment) {
    switch (alignment) {
    // AlignAbsolute keeps left on the left in right-to-left text, where Qt would otherwise mirror
    // it. The leading alignment returned for natural lacks the flag because it should follow the
    // direction.
    case ParagraphStyle::Alignment::left: return Qt::AlignLeft | Qt::AlignAbsolute;
    case ParagraphStyle::Alignment::center: return Qt::AlignHCenter;
    case ParagraphStyle::Alignment::right: return Qt::AlignRight | Qt::AlignAbsolute;
    case ParagraphStyle::Alignment::justified: return Qt::AlignJustify;
    case ParagraphStyle::Alignment::natural: break;
    }
    return Qt::AlignLeading;
}

QTextCharFormat charFormat(const TextAttributes& attributes, const QFont& fallbackFont) {
    QTextCharFormat format;
    const QFont font = attributes.font ? attributes.font->qFont() : fallbackFont;
    // This writes all the font's properties, letter spacing, underline and strikeout among them,
    // so it has to come before the attributes below or it would overwrite them.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    if (attributes.kern) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(*attributes.kern);
    }
    if (attributes.baselineOffset && *attributes.baselineOffset != 0) {
        // The height must come from the same font the format carries, as Qt scales the percentage
        // by it. With a height of 24, an offset of 3 points becomes 12.5 per cent.
        const double height = QFontMetricsF(font).height();
        if (height > 0) format.setBaselineOffset(*attributes.baselineOffset / height * 100.0);
    }
    if (attributes.foregroundColor) format.setForeground(attributes.foregroundColor->qColor());
    if (attributes.backgroundColor) format.setBackground(attributes.backgroundColor->qColor());
    // Any style number but 0 gives the same plain underline. A 0 in a later layer therefore
    // switches off an underline set below it.
    if (attributes.underlineStyle && *attributes.underlineStyle != 0) format.setFontUnderline(true);
    if (attributes.strikethroughStyle && *attributes.strikethroughStyle != 0) format.setFontStrikeOut(true);
    if (attributes.link) {
        format.setAnchor(true);
        format.setAnchorHref(attributes.link->toString());
    }
    return format;
}

AttributedString::AttributedString(QString text, const TextAttributes& attributes) : text_(std::move(text)) {
    if (!attributes.empty()) addAttributes(attributes);
}

AttributedString AttributedString::fromUtf8(std::string_view text, const TextAttributes& attributes) {
    return AttributedString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), attributes);
}

AttributedString AttributedString::withAttachment(const QImage& image) {
    TextAttributes attributes;
    attributes.attachment = image;
    return AttributedString(QString(QChar::ObjectReplacementCharacter), attributes);
}

void AttributedString::addAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length) {
    const qsizetype from = std::clamp<qsizetype>(start, 0, text_.size());
    // The end is reckoned from the start as given, not as clamped: start -2 with length 5 covers
    // the first three characters. Using `from` as the lower bound keeps the range from turning
    // negative.
    const qsizetype to = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), from, text_.size());
    // Styling an empty text stores nothing, so text appended later does not take on those
    // attributes.
    if (to > from && !attributes.empty()) layers_.push_back({from, to - from, attributes});
}

TextAttributes AttributedString::attributesAt(qsizetype index) const {
    TextAttributes out;
    for (const Layer& layer : layers_) {
        if (index >= layer.start && index < layer.start + layer.length) out.addAttributes(layer.attributes);
    }
    return out;
}

std::vector<AttributedString::Run> AttributedString::runs() const {
    // Between two neighbouring cuts no layer starts or ends, so the attributes at the first
    // character hold for the whole piece. Layers over [0, 6), [2, 4) and [3, 6) cut at 0, 2, 3, 4
    // and 6, which makes four pieces.
    std::set<qsizetype> cuts{0, text_.size()};
    for (const Layer& layer : layers_) {
        cuts.insert(layer.start);
        cuts.insert(layer.start + layer.length);
    }
    std::vector<Run> out;
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        const qsizetype start = *it;
        const qsizetype end = *std::next(it);
        TextAttributes attributes = attributesAt(start);
        // Different layers can add up to the same attributes. Merging such neighbours makes the
        // runs independent of how the text was put together, which operator== relies on.
        if (!out.empty() && out.back().attributes == attributes) {
            out.back().length += end - start;
        } else {
            out.push_back({start, end - start, std::move(attributes)});
        }
    }
    if (out.empty()) out.push_back({0, 0, {}});
    return out;
}

AttributedString AttributedString::substring(qsizetype start, qsizetype length) const {
    const qsizetype from = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype to = std::clamp<qsizetype>(start + length, from, text_.size());
    AttributedString out(text_.mid(from, to - from));
    for (const Layer& layer : layers_) {
        // Each layer is cut to the part taken and moved to the new origin: a layer over [3, 6)
        // becomes [2, 3) in substring(1, 3). Layers are copied in order, so the same ones still
        // win.
        const qsizetype a = std::max(layer.start, from);
        const qsizetype b = std::min(layer.start + layer.length, to);
        if (b > a) out.addAttributes(layer.attributes, a - from, b - a);
    }
    return out;
}

void AttributedString::append(const AttributedString& other) {
    const qsizetype offset = text_.size();
    text_ += other.text_;
    for (const Layer& layer : other.layers_) layers_.push_back({layer.start + offset, layer.length, layer.attributes});
}

void AttributedString::replace(qsizetype start, qsizetype length, const AttributedString& with) {
    const qsizetype from = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype to = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), from, text_.size());
    // The result is built aside and assigned last, so `with` may be this very string. Inserted
    // text keeps its own attributes and takes none from its neighbours.
    AttributedString out = substring(0, from);
    out.append(with);
    out.append(substring(to, text_.size() - to));
    *this = std::move(out);
}

ParagraphStyle AttributedString::paragraphStyle() const {
    return attributesAt(0).paragraphStyle.value_or(ParagraphStyle::defaultParagraphStyle());
}

QList<QTextLayout::FormatRange> AttributedString::formats(const QFont& fallbackFont) const {
    QList<QTextLayout::FormatRange> out;
    for (const Run& run : runs()) {
        if (run.length == 0) continue;
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(run.start);
        range.length = static_cast<int>(run.length);
        range.format = charFormat(run.attributes, fallbackFont);
        out.push_back(range);
    }
    return out;
}

bool AttributedString::operator==(const AttributedString& other) const {
    if (text_ != other.text_) return false;
    const auto mine = runs();
    const auto theirs = other.runs();
    // The four-iterator form also compares the number of runs, so lists of different lengths are
    // unequal.
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), [](const Run& a, const Run& b) {
        return a.start == b.start && a.length == b.length && a.attributes == b.attributes;
    });
}
