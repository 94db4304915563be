/*
 * Splits a text into paragraphs, elides each where the style asks for it, and stacks one
 * QTextLayout per paragraph downwards. The constructor passes a running y through layOut(), and
 * its final value is the total height. Eliding measures candidate texts on a single unwrapped line
 * with the same formats and fallback font as the final layout. Drawing and shadow shapes just read
 * the stored paragraphs, so the colours stay those resolved at construction.
 */
#include "foundation/text/attributed_text_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

bool endsParagraph(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

std::unique_ptr<QTextLayout> oneLineLayout(const AttributedString& text, const QFont& fallbackFont) {
    auto layout = std::make_unique<QTextLayout>(text.text(), fallbackFont);
    layout->setFormats(text.formats(fallbackFont));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // With wrapping off, the width only has to be too large to matter, since naturalTextWidth()
    // reports the extent of the text itself.
    if (line.isValid()) line.setLineWidth(1e9);
    layout->endLayout();
    return layout;
}

// The ellipsis takes the attributes of the character it stands beside.
AttributedString ellipsisBeside(const AttributedString& text, qsizetype index) {
    // Callers may pass -1 when nothing is kept or the length when the index lies past the end;
    // both land on a real character. The inner maximum keeps the upper bound at 0 for an empty
    // text, as std::clamp needs ordered bounds.
    const qsizetype at = std::clamp<qsizetype>(index, 0, std::max<qsizetype>(text.length() - 1, 0));
    return AttributedString(QStringLiteral("\u2026"), text.attributesAt(at));
}

}  // namespace

double attributedTextWidth(const AttributedString& text, const QFont& fallbackFont) {
    if (text.length() == 0) return 0;
    const auto layout = oneLineLayout(text, fallbackFont);
    // Only the first line is measured, so the text should be a single paragraph, as the
    // constructor's pieces are.
    return layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
}

AttributedString elidedAttributedText(const AttributedString& text, ParagraphStyle::LineBreakMode mode, double width,
                                      const QFont& fallbackFont) {
    using Mode = ParagraphStyle::LineBreakMode;
    if ((mode != Mode::byTruncatingHead && mode != Mode::byTruncatingTail && mode != Mode::byTruncatingMiddle) ||
        attributedTextWidth(text, fallbackFont) <= width) {
        return text;
    }
    const qsizetype n = text.length();
    // The text keeping `kept` of its characters, the rest replaced by the ellipsis.
    auto keeping = [&](qsizetype kept) {
        AttributedString out;
        if (mode == Mode::byTruncatingTail) {
            // "Drafts…", not "Drafts …".
            while (kept > 0 && text.text()[kept - 1].isSpace()) --kept;
            out = text.substring(0, kept);
            out.append(ellipsisBeside(text, kept - 1));
        } else if (mode == Mode::byTruncatingHead) {
            out = ellipsisBeside(text, n - kept);
            out.append(text.substring(n - kept, kept));
        } else {
            // The front gets the odd character: keeping 7 shows the first 4 and the last 3. The
            // ellipsis is styled like the first character left out.
            const qsizetype head = (kept + 1) / 2;
            out = text.substring(0, head);
            out.append(ellipsisBeside(text, head));
            out.append(text.substring(n - (kept - head), kept - head));
        }
        return out;
    };
    // The most characters that still fit (at least none: the ellipsis alone).
    qsizetype low = 0;
    // The whole text was already found too wide above, so at least one character has to go.
    qsizetype high = n - 1;
    // The search takes it that keeping more characters never makes the text narrower. Each step
    // lays out one candidate, so a text of 43 characters needs at most six.
    while (low < high) {
        // Rounding up is what ends the loop: with low 3 and high 4, rounding down would try 3
        // again and again.
        const qsizetype mid = (low + high + 1) / 2;
        if (attributedTextWidth(keeping(mid), fallbackFont) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return keeping(low);
}

AttributedTextLayout::AttributedTextLayout(const AttributedString& text, double width, const QFont& fallbackFont,
                                           Qt::LayoutDirection direction)
    : fallbackFont_(fallbackFont), direction_(direction) {
    std::vector<AttributedString> paragraphs;
    qsizetype start = 0;
    const QString& chars = text.text();
    // The extra step at the end closes the last paragraph. An empty text thus has one empty
    // paragraph, and "a\n" has two.
    for (qsizetype i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || endsParagraph(chars[i])) {
            paragraphs.push_back(text.substring(start, i - start));
            // "\r\n" ends one paragraph.
            if (i + 1 < chars.size() && chars[i] == u'\r' && chars[i + 1] == u'\n') ++i;
            // Runs after the skip over a line feed: in "a\r\nb" the index has moved to 2, so the
            // next paragraph starts at 3.
            start = i + 1;
        }
    }
    const bool bounded = std::isfinite(width);
    if (!bounded) {
        // Unbounded: as wide as the widest paragraph, so that alignment works within it.
        width = 0;
        for (const AttributedString& p : paragraphs) width = std::max(width, attributedTextWidth(p, fallbackFont));
        width = std::ceil(width);
    }
    // The first character's style governs all paragraphs; styles set further on in the text are
    // not looked at.
    const ParagraphStyle style = text.paragraphStyle();
    double y = 0;
    for (const AttributedString& p : paragraphs) layOut(p, style, width, bounded, y);
    size_.setHeight(y);
}

// Lays out one paragraph from y downwards, moves y past it and widens size_ to its longest line.
// Line positions are kept relative to the paragraph's top, which draw() and shadowShapes() add
// back.
void AttributedTextLayout::layOut(const AttributedString& paragraph, const ParagraphStyle& style, double width,
                                  bool bounded, double& y) {
    using Mode = ParagraphStyle::LineBreakMode;
    // Clipping neither wraps nor elides, so its line may run past the width. Without a bound
    // nothing wraps, as the width was taken from the widest paragraph.
    const bool wraps =
        bounded && (style.lineBreakMode == Mode::byWordWrapping || style.lineBreakMode == Mode::byCharWrapping);
    const AttributedString shown =
        bounded ? elidedAttributedText(paragraph, style.lineBreakMode, width, fallbackFont_) : paragraph;

    auto layout = std::make_unique<QTextLayout>(shown.text(), fallbackFont_);
    layout->setFormats(shown.formats(fallbackFont_));
    QTextOption option(qtAlignment(style.alignment));
    option.setTextDirection(direction_);
    option.setWrapMode(!wraps ? QTextOption::NoWrap
                       : style.lineBreakMode == Mode::byCharWrapping ? QTextOption::WrapAnywhere
                                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);

    const std::optional<double> fixed = style.fixedLineHeight();
    const double top = y;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width comes first because it fills the line, and the height depends on the
        // characters that landed on it. Leading must be switched on before the height is read, or
        // it would be missing there.
        line.setLineWidth(width);
        line.setLeadingIncluded(true);
        const double natural = line.height();
        const double box = fixed.value_or(natural);
        // Extra height goes above the text: a natural height of 16 in a box of 40 moves the line
        // down by 24. A box smaller than the line gives no shift, and the lines then overlap.
        line.setPosition(QPointF(0, y - top + std::max(0.0, box - natural)));
        y += box;
        size_.setWidth(std::max(size_.width(), line.naturalTextWidth()));
    }
    layout->endLayout();
    // The elided text is stored with its layout because shadowShapes() looks up glyphs by run
    // positions, which must count in the text as shown.
    paragraphs_.push_back({std::move(layout), top, shown});
}

QString AttributedTextLayout::shownText() const {
    QStringList parts;
    for (const Paragraph& p : paragraphs_) parts << p.layout->text();
    // Paragraphs are joined by a line feed whatever separated them before, so "a\r\nb" comes back
    // as "a\nb".
    return parts.join(u'\n');
}

int AttributedTextLayout::lineCount() const {
    int count = 0;
    for (const Paragraph& p : paragraphs_) count += p.layout->lineCount();
    return count;
}

void AttributedTextLayout::draw(QPainter& painter, const QPointF& topLeft) const {
    for (const Paragraph& p : paragraphs_) p.layout->draw(&painter, topLeft + QPointF(0, p.top));
}

// Gathers glyph outlines by shadow, in order of first appearance. Two runs that differ in colour
// but share a shadow give one shape. The shadow's offset and blur are not applied to the path;
// they stay in the entry for the caller.
std::vector<AttributedTextLayout::ShadowShape> AttributedTextLayout::shadowShapes(const QPointF& topLeft) const {
    std::vector<ShadowShape> out;
    for (const Paragraph& p : paragraphs_) {
        for (const AttributedString::Run& run : p.shown.runs()) {
            if (!run.attributes.shadow || run.length == 0) continue;
            QPainterPath glyphs;
            // A run may be spread over several wrapped lines, so each line is asked for its part
            // of the run.
            for (int i = 0; i < p.layout->lineCount(); ++i) {
                const QTextLine line = p.layout->lineAt(i);
                for (const QGlyphRun& glyphRun :
                     line.glyphRuns(static_cast<int>(run.start), static_cast<int>(run.length))) {
                    const QRawFont font = glyphRun.rawFont();
                    const QList<quint32> indexes = glyphRun.glyphIndexes();
                    const QList<QPointF> positions = glyphRun.positions();
                    for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g) {
                        glyphs.addPath(font.pathForGlyph(indexes[g]).translated(positions[g]));
                    }
                }
            }
            // Moves the outlines to where draw() puts the same glyphs for the same `topLeft`.
            glyphs.translate(topLeft + QPointF(0, p.top) + p.layout->position());
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const ShadowShape& s) { return s.shadow == *run.attributes.shadow; });
            if (same == out.end()) {
                out.push_back({*run.attributes.shadow, glyphs});
            } else {
                same->shape.addPath(glyphs);
            }
        }
    }
    return out;
}
