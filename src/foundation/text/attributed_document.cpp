/*
 * Copies an attributed string into a QTextDocument and answers questions about the laid-out text,
 * such as the character under a point or the boxes around a range. Each character of the string
 * takes one document position, block breaks and images included, so an index means the same in
 * both. The geometry queries first force a layout, then find or walk the lines and shift their
 * block-relative coordinates into the document's.
 */
#include "foundation/text/attributed_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// CR and LF each end a block, so a CR LF pair makes two; this keeps one position per character.
bool endsBlock(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

QTextBlockFormat blockFormat(const AttributedString& text, qsizetype index) {
    // The style at the block's first character decides for the whole block. The index equals the
    // text's length for an empty text or after a final break.
    const ParagraphStyle style = text.attributesAt(index).paragraphStyle.value_or(ParagraphStyle::defaultParagraphStyle());
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(style.alignment));
    // A fixed height wins; line spacing is looked at only without one.
    if (const std::optional<double> height = style.fixedLineHeight()) {
        format.setLineHeight(*height, QTextBlockFormat::FixedHeight);
    } else if (style.lineSpacing > 0) {
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    }
    return format;
}

// Line coordinates are relative to the block's layout, so origin has to be added to place them in
// the document.
struct LineAt {
    QTextBlock block;
    QTextLine line;
    QPointF origin;  // the block layout's position
};

// The line's top and height in the document: with a fixed line height, the line's share of its
// block (Qt places the text within it), else the line's own.
std::pair<double, double> lineBox(const LineAt& at) {
    const QTextBlockFormat format = at.block.blockFormat();
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight) {
        const double height = format.lineHeight();
        return {at.origin.y() + at.line.lineNumber() * height, height};
    }
    return {at.origin.y() + at.line.y(), at.line.height()};
}

// Layout is done lazily; asking for the size completes it, and without that blocks might have no
// lines yet.
void layOut(const QTextDocument& document) { document.documentLayout()->documentSize(); }

std::optional<LineAt> lineOf(const QTextDocument& document, qsizetype index) {
    layOut(document);
    const QTextBlock block = document.findBlock(static_cast<int>(index));
    if (!block.isValid() || !block.layout()) return std::nullopt;
    const QTextLine line = block.layout()->lineForTextPosition(static_cast<int>(index - block.position()));
    if (!line.isValid()) return std::nullopt;
    return LineAt{block, line, block.layout()->position()};
}

// Lines are visited in document order, which documentCharacterAt relies on when it keeps the last
// match.
template <class Visit>
void forEachLine(const QTextDocument& document, Visit visit) {
    layOut(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        for (int i = 0; i < layout->lineCount(); ++i) visit(LineAt{block, layout->lineAt(i), layout->position()});
    }
}

}  // namespace

void fillDocument(QTextDocument& document, const AttributedString& text) {
    document.clear();
    document.setUndoRedoEnabled(false);
    // With the default margin, all rectangles would be shifted away from the origin.
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    // A cleared document still has one block, which gets its format here; later blocks get theirs
    // when inserted.
    cursor.setBlockFormat(blockFormat(text, 0));
    const QString& chars = text.text();
    int images = 0;
    for (const AttributedString::Run& run : text.runs()) {
        const QTextCharFormat format = charFormat(run.attributes, document.defaultFont());
        // Marks the first character not yet inserted; flush inserts from there up to, but not
        // including, its argument.
        qsizetype from = run.start;
        auto flush = [&](qsizetype to) {
            if (to > from) cursor.insertText(chars.mid(from, to - from), format);
        };
        for (qsizetype i = run.start; i < run.start + run.length; ++i) {
            const QChar c = chars[i];
            if (endsBlock(c)) {
                flush(i);
                // The new block is styled by the character after the break: in "ab\ncd" the break
                // is at 2 and the style comes from 3.
                cursor.insertBlock(blockFormat(text, i + 1), format);
                from = i + 1;
            } else if (c == QChar::ObjectReplacementCharacter && run.attributes.attachment) {
                flush(i);
                const QImage& image = *run.attributes.attachment;
                // The running number gives each image its own resource name; a shared name would
                // make them show the same picture.
                const QString name = QStringLiteral("ordwell-attachment:%1").arg(++images);
                document.addResource(QTextDocument::ImageResource, QUrl(name), image);
                QTextImageFormat picture;
                // Merged before the name and size are set, so that the run's format cannot
                // override them.
                picture.merge(format);
                picture.setName(name);
                // Pixels are divided by the device ratio: 200 pixels at a ratio of 2 take up 100
                // units.
                picture.setWidth(image.width() / image.devicePixelRatio());
                picture.setHeight(image.height() / image.devicePixelRatio());
                cursor.insertImage(picture);
                from = i + 1;
            }
        }
        flush(run.start + run.length);
    }
}

// Qt counts the final paragraph separator as a character; it is not part of the text.
qsizetype documentLength(const QTextDocument& document) { return std::max(document.characterCount() - 1, 0); }

QTextCharFormat documentFormatAt(const QTextDocument& document, qsizetype index) {
    const QTextBlock block = document.findBlock(static_cast<int>(index));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(static_cast<int>(index))) return it.fragment().charFormat();
    }
    // Reached when no fragment holds the index, as at a block's end or in an empty block.
    return block.charFormat();
}

QRectF documentUsedRect(const QTextDocument& document) {
    // Uniting with a null rectangle returns the other one, so the origin is not drawn into the
    // result.
    QRectF used;
    forEachLine(document, [&](const LineAt& at) {
        const auto [top, height] = lineBox(at);
        used |= QRectF(at.origin.x() + at.line.naturalTextRect().x(), top, at.line.naturalTextWidth(), height);
    });
    return used;
}

std::optional<qsizetype> documentCharacterAt(const QTextDocument& document, const QPointF& point) {
    std::optional<LineAt> hit;
    forEachLine(document, [&](const LineAt& at) {
        // The last line that starts above the point, else the first line.
        if (!hit || lineBox(at).first <= point.y()) hit = at;
    });
    if (!hit) return std::nullopt;
    // CursorOnCharacter picks the character under x, not the nearest gap between two. The result
    // is relative to the block.
    const int cursor = hit->line.xToCursor(point.x() - hit->origin.x(), QTextLine::CursorOnCharacter);
    return hit->block.position() + cursor;
}

QRectF documentGlyphRect(const QTextDocument& document, qsizetype index) {
    const std::optional<LineAt> at = lineOf(document, index);
    if (!at) return {};
    const int position = static_cast<int>(index - at->block.position());
    const int lineEnd = at->line.textStart() + at->line.textLength();
    const double x0 = at->line.cursorToX(position);
    // Clamped so that the last character of a line does not ask for an edge on the next line.
    const double x1 = at->line.cursorToX(std::min(position + 1, lineEnd));
    const double baseline = at->origin.y() + at->line.y() + at->line.ascent();
    const QTextCharFormat format = documentFormatAt(document, index);
    double above = 0;
    double below = 0;
    if (format.isImageFormat()) {
        // An image stands on the baseline, so nothing is added below it.
        above = format.toImageFormat().height();
    } else {
        const QFontMetricsF metrics(format.font());
        above = metrics.ascent();
        below = metrics.descent();
    }
    // In right-to-left text x1 lies left of x0, hence the minimum and the absolute width.
    return QRectF(at->origin.x() + std::min(x0, x1), baseline - above, std::abs(x1 - x0), above + below);
}

std::optional<DocumentLineRef> documentLineOf(const QTextDocument& document, qsizetype index) {
    if (index < 0 || index >= documentLength(document)) return std::nullopt;
    const std::optional<LineAt> at = lineOf(document, index);
    if (!at) return std::nullopt;
    return DocumentLineRef{at->block.blockNumber(), at->line.lineNumber()};
}

QPointF documentGlyphLocation(const QTextDocument& document, qsizetype index) {
    const std::optional<LineAt> at = lineOf(document, index);
    if (!at) return {};
    const double baseline = at->origin.y() + at->line.y() + at->line.ascent();
    // Both parts are relative to the line: x to its left edge, y as the baseline's depth below the
    // top of the line box.
    return QPointF(at->line.cursorToX(static_cast<int>(index - at->block.position())) - at->line.x(),
                   baseline - lineBox(*at).first);
}

std::vector<QRectF> documentEnclosingRects(const QTextDocument& document, qsizetype start, qsizetype length) {
    std::vector<QRectF> rects;
    const qsizetype end = start + std::max<qsizetype>(length, 0);
    forEachLine(document, [&](const LineAt& at) {
        const qsizetype lineStart = at.block.position() + at.line.textStart();
        // Clips the range to this line: 5 to 12 on a line covering 0 to 8 gives 5 to 8, and the
        // rest falls to the next line.
        const qsizetype a = std::max(start, lineStart);
        const qsizetype b = std::min(end, lineStart + at.line.textLength());
        if (b <= a) return;
        const double x0 = at.line.cursorToX(static_cast<int>(a - at.block.position()));
        const double x1 = at.line.cursorToX(static_cast<int>(b - at.block.position()));
        const auto [top, height] = lineBox(at);
        rects.emplace_back(at.origin.x() + std::min(x0, x1), top, std::abs(x1 - x0), height);
    });
    return rects;
}
