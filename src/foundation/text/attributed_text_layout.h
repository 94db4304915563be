#pragma once

// Attributed text laid out with QTextLayout for painting: what labels and buttons draw with.
//
// - Each paragraph (line feeds and Unicode line and paragraph separators end one) is laid out on
//   its own. Word and character wrapping wrap at the width; clipping and the truncating modes
//   keep one line per paragraph, and truncation elides the head, the middle or the tail with
//   "…" so that the line fits.
// - Alignment follows the first character's paragraph style; "natural" is the writing
//   direction's leading edge. A fixed line height puts each line's text at the bottom of a line
//   box of that height.
// - Colours resolve when the layout is made: make it while painting.

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <limits>
#include <memory>
#include <vector>

#include "foundation/text/attributed_string.h"

class QPainter;

class AttributedTextLayout {
public:
    static constexpr double unbounded = std::numeric_limits<double>::infinity();

    AttributedTextLayout(const AttributedString& text, double width = unbounded, const QFont& fallbackFont = QFont(),
                         Qt::LayoutDirection direction = Qt::LeftToRight);

    // The size the laid-out text covers (its widest line and the sum of its line heights).
    QSizeF size() const { return size_; }
    // The text as shown: paragraphs joined by line feeds, elided where they were truncated.
    QString shownText() const;
    int lineCount() const;
    void draw(QPainter& painter, const QPointF& topLeft) const;

    // The outlines of the glyphs that cast a shadow, one shape per distinct shadow, as draw()
    // would place them at `topLeft`; the painter of the view blurs and draws them first.
    struct ShadowShape {
        TextShadow shadow;
        QPainterPath shape;
    };
    std::vector<ShadowShape> shadowShapes(const QPointF& topLeft) const;

private:
    struct Paragraph {
        std::unique_ptr<QTextLayout> layout;
        double top = 0;
        AttributedString shown;
    };
    void layOut(const AttributedString& paragraph, const ParagraphStyle& style, double width, bool bounded, double& y);

    QFont fallbackFont_;
    Qt::LayoutDirection direction_;
    std::vector<Paragraph> paragraphs_;
    QSizeF size_;
};

// The natural width of one line of attributed text.
double attributedTextWidth(const AttributedString& text, const QFont& fallbackFont = QFont());
// `text` elided to fit `width` as the truncating mode says; unchanged when it fits or the mode
// does not truncate.
AttributedString elidedAttributedText(const AttributedString& text, ParagraphStyle::LineBreakMode mode, double width,
                                      const QFont& fallbackFont = QFont());
