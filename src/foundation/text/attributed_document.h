#pragma once

// Attributed text in a read-only QTextDocument, and the layout queries the text views ask of it.
//
// - fillDocument keeps positions: a character of the text is the character at the same position
//   in the document (a line feed ends a block and counts one, as the block separator does).
// - Runs become character formats (foundation/text/attributed_string.h); the paragraph style of
//   a paragraph's first character becomes its block's alignment and fixed line height (or its
//   line spacing, added below each line); an attachment character becomes an image of the
//   image's logical size.
// - Colours are resolved while filling: fill again when the appearance changes.
// - Geometry is in document coordinates (y down, the document's origin at 0, 0), laid out at the
//   document's text width. Queries lay the document out first.

#include <QRectF>
#include <QTextCharFormat>
#include <QTextDocument>

#include <optional>
#include <vector>

#include "foundation/text/attributed_string.h"

void fillDocument(QTextDocument& document, const AttributedString& text);

// The text's length in the document (without the document's closing separator).
qsizetype documentLength(const QTextDocument& document);
QTextCharFormat documentFormatAt(const QTextDocument& document, qsizetype index);

// Where laid-out text lies: the union of the lines' text rectangles.
QRectF documentUsedRect(const QTextDocument& document);
// The character under a point: the line at its height (the nearest one above or below the
// text), then the character at its x; the text's length when the point lies past the last one.
std::optional<qsizetype> documentCharacterAt(const QTextDocument& document, const QPointF& point);
// The box of one character: its advance wide, from its font's ascent above the baseline to its
// descent below (an image: its height above the baseline). Leading is not in it.
QRectF documentGlyphRect(const QTextDocument& document, qsizetype index);

struct DocumentLineRef {
    int block = -1;
    int line = -1;
    bool operator==(const DocumentLineRef&) const = default;
};
// The line a character was laid out on; none past the text.
std::optional<DocumentLineRef> documentLineOf(const QTextDocument& document, qsizetype index);
// The baseline's distance from the top of the line of the character at `index`, and the
// character's x within that line.
QPointF documentGlyphLocation(const QTextDocument& document, qsizetype index);
// One rectangle per line piece of [start, start + length): the piece's width, the line's height
// (a fixed line height where the paragraph has one).
std::vector<QRectF> documentEnclosingRects(const QTextDocument& document, qsizetype start, qsizetype length);
