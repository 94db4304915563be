/*
 * Derives underline segments from the text's link runs and the document's line layout, then
 * strokes them after the text is drawn. paintEvent recomputes the segments on each paint, so
 * nothing is cached, but the setters only store their values and need a repaint to show.
 */
#include "VXCommonCocoaControls/text_views/vx_underlined_text_view.h"

#include <QPainter>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "foundation/text/attributed_document.h"

std::vector<QLineF> VXUnderlinedTextView::underlines() const {
    std::vector<QLineF> lines;
    const std::vector<AttributedString::Run> runs = attributedString().runs();
    const QString& text = attributedString().text();
    // The glyphs are drawn at the inset.
    const QPointF origin(textContainerInset().width(), textContainerInset().height());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::optional<QUrl> link = runs[i].attributes.link;
        if (!link) continue;
        // Saved before the loop below moves i: runs 0-4 and 4-9 with the same link give one range,
        // 0 to 9.
        const qsizetype start = runs[i].start;
        // One run of the link even where other attributes change inside it.
        while (i + 1 < runs.size() && runs[i + 1].attributes.link == link) ++i;
        const qsizetype end = runs[i].start + runs[i].length;
        // One piece per laid-out line; blanks ending a piece (where a line wraps) get no underline.
        for (qsizetype from = start; from < end;) {
            const std::optional<DocumentLineRef> line = documentLineOf(document(), from);
            // Starting one past `from` makes each round advance, even where no line is found.
            qsizetype to = from + 1;
            while (to < end && documentLineOf(document(), to) == line) ++to;
            qsizetype shown = to;
            while (shown > from && text[shown - 1].isSpace()) --shown;
            for (const QRectF& piece : documentEnclosingRects(document(), from, shown - from)) {
                // With the defaults, a piece whose bottom is 20 gets its stroke centred on 19.
                const double y = piece.bottom() - lineYOffset_ + strokeWidth_;
                lines.push_back(QLineF(piece.left(), y, piece.right(), y).translated(origin));
            }
            from = to;
        }
    }
    return lines;
}

void VXUnderlinedTextView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    QPainter& painter = paint.painter();
    paint.context().drawWithDisabledFontSmoothing([&] {
        drawText(painter);
        // Flat caps end the stroke at the piece's edges; Qt's default square cap would reach half
        // a stroke width beyond them.
        painter.setPen(QPen(strokeColor_.qColor(), strokeWidth_, Qt::SolidLine, Qt::FlatCap));
        for (const QLineF& line : underlines()) painter.drawLine(line);
    });
}
