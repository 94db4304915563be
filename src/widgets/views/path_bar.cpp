/*
 * Lays out and paints a row of titled cells, and turns mouse clicks into cell indices. A cell's
 * size starts from its measured title and icon and is then corrected for the style; layout()
 * squeezes those widths into the widget and returns one frame and one title per cell, in cell
 * order. Painting and hit testing both call layout() afresh, so what is drawn and what is clicked
 * agree and no cached geometry can go stale. Changes to cells, style or font therefore just ask Qt
 * for new geometry or a repaint.
 */
#include "widgets/views/path_bar.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

constexpr double kPadding = 3;
constexpr double kIconSide = 16;
constexpr double kIconGap = 3;
constexpr double kMinTitleWidth = 40;  // a few characters and the ellipsis

// The explicit length keeps a title with an embedded NUL whole; bytes that are not valid UTF-8
// become replacement characters.
QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Titles are shown on one line as they are: a line feed would break the row.
QString oneLine(const std::string& title) {
    // Measuring, eliding and drawing all start from this text, so the widths match what is
    // painted. The replacement is one for one: "\r\n" shows as two symbols.
    QString text = qs(title);
    text.replace(QLatin1Char('\n'), QChar(0x2424));
    text.replace(QLatin1Char('\r'), QChar(0x2424));
    return text;
}

}  // namespace

PathBar::PathBar(QWidget* parent, PathCellStyle style) : QWidget(parent), style_(style) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathBar::setCellStyle(PathCellStyle style) {
    style_ = style;
    updateGeometry();
    update();
}

// The remembered press is an index into the old cells, so it is dropped with them; otherwise a
// release could report a cell that was not there when the button went down.
void PathBar::setPathComponentCells(std::vector<PathBarCell> cells) {
    cells_ = std::move(cells);
    pressed_ = -1;
    updateGeometry();
    update();
}

// Indices stay as they are, so a press in progress survives. A cell that had an image gets 19
// narrower (16 for the icon, 3 for the gap), hence the geometry update.
void PathBar::clearImages() {
    for (PathBarCell& cell : cells_) cell.image = Image();
    updateGeometry();
    update();
}

void PathBar::setTitleColor(const std::optional<Color>& color) {
    titleColor_ = color;
    update();
}

// The stored style is masked, not overwritten: an emphasised bar switched to the unsmoothable look
// answers normal, and answers emphasised again once it is switched away.
PathBarBackgroundStyle PathBar::backgroundStyle() const {
    return style_ == PathCellStyle::unsmoothableCustomSpacing ? PathBarBackgroundStyle::normal : backgroundStyle_;
}

void PathBar::setBackgroundStyle(PathBarBackgroundStyle style) {
    // A selected row would otherwise switch the tight unsmoothed look to its emphasised colours.
    if (style_ == PathCellStyle::unsmoothableCustomSpacing) return;
    backgroundStyle_ = style;
    update();
}

bool PathBar::unsmoothed() const {
    return style_ == PathCellStyle::pathComponent || style_ == PathCellStyle::unsmoothableCustomSpacing;
}

// Widths are rounded up so that a title is not elided for a fraction of a pixel. A title measuring
// 50.2 gives 51 + 6 = 57, or 76 with an icon; the height is that of the font or the icon,
// whichever is greater, plus 4.
QSizeF PathBar::baseCellSize(const PathBarCell& cell) const {
    const QFontMetricsF metrics(font());
    double width = 2 * kPadding + std::ceil(metrics.horizontalAdvance(oneLine(cell.title)));
    double height = std::ceil(metrics.height());
    if (!cell.image.isNull()) {
        width += kIconSide + kIconGap;
        height = std::max(height, kIconSide);
    }
    return {width, height + 4};
}

QSizeF PathBar::cellSize(const PathBarCell& cell) const {
    const QSizeF base = baseCellSize(cell);
    // From a base width of 57 the path-control look makes 58, the two tight looks 53 and the arrow
    // look 62. The arrow width is added to the first cell too, although it draws no arrow, so the
    // content of the cells starts at the same inset.
    switch (style_) {
        case PathCellStyle::pathComponent: return {base.width() + 1, base.height()};
        case PathCellStyle::customSpacing:
        case PathCellStyle::unsmoothableCustomSpacing:
            return {base.width() - kCustomOffset, base.height() + 4};
        case PathCellStyle::element: return {base.width() + kArrowWidth, base.height()};
    }
    return base;
}

bool PathBar::drawsArrow(int index) const {
    return style_ == PathCellStyle::element && index > 0 && index < static_cast<int>(cells_.size());
}

int PathBar::arrowCount() const {
    int count = 0;
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) count += drawsArrow(i) ? 1 : 0;
    return count;
}

// Works in three stages, each entered only while the row is too wide: elide titles down to
// kMinTitleWidth, fold leading cells, cut the last title. `widths` holds whole cells and
// `textWidths` just their title part, so padding, icon and arrow space are left alone when a title
// shrinks; `total` must follow each change to `widths`.
PathBar::Layout PathBar::layout() const {
    const QFontMetricsF metrics(font());
    Layout result;
    std::vector<double> widths;
    std::vector<double> textWidths;
    double total = 0;
    double height = 0;
    for (const PathBarCell& cell : cells_) {
        const QSizeF size = cellSize(cell);
        result.titles.push_back(oneLine(cell.title));
        widths.push_back(size.width());
        textWidths.push_back(std::ceil(metrics.horizontalAdvance(result.titles.back())));
        total += size.width();
        height = std::max(height, size.height());
    }
    // Shrinks the widest title (the last one only when no other can give) until the row fits.
    const double available = width();
    while (total > available && !cells_.empty()) {
        // The last cell stays out of the comparison and is taken only when no other title exceeds
        // the minimum. Of equally wide titles the first is chosen.
        int widest = -1;
        const int last = static_cast<int>(cells_.size()) - 1;
        for (int i = 0; i < last; ++i)
            if (textWidths[i] > kMinTitleWidth && (widest < 0 || textWidths[i] > textWidths[widest])) widest = i;
        if (widest < 0 && textWidths[last] > kMinTitleWidth) widest = last;
        if (widest < 0) break;
        // With a title of 100 and a row 30 too wide the target is 70 and the row fits after this
        // pass. With a row 90 too wide the target stops at 40, the title is no longer a candidate,
        // and the next pass turns to another. Either way the loop ends.
        const double target = std::max(kMinTitleWidth, textWidths[widest] - (total - available));
        // Elides the full title rather than the one already shortened, so ellipses do not pile up.
        const QString elided = metrics.elidedText(oneLine(cells_[widest].title),
                                                  widest == last ? Qt::ElideRight : Qt::ElideMiddle, target);
        const double newWidth = std::min(target, std::ceil(metrics.horizontalAdvance(elided)));
        const double saved = textWidths[widest] - newWidth;
        result.titles[widest] = elided;
        textWidths[widest] = newWidth;
        widths[widest] -= saved;
        total -= saved;
        if (saved <= 0) textWidths[widest] = kMinTitleWidth;  // cannot give more
    }
    // Still too wide with every title at its few characters: the leading cells fold into one
    // ellipsis, then the last title gives up its end, so nothing is drawn past the bar.
    const QString ellipsis(QChar(0x2026));
    const double ellipsisWidth = std::ceil(metrics.horizontalAdvance(ellipsis));
    const int last = static_cast<int>(cells_.size()) - 1;
    // The first cell keeps its padding and icon space and swaps its title for the ellipsis; the
    // following ones drop to width 0 with an empty title, one per pass until the row fits. The
    // entries stay in place, so indices still match cells_.
    for (int folded = 0; total > available && folded < last; ++folded) {
        const double width = folded == 0 ? widths[0] - textWidths[0] + ellipsisWidth : 0;
        total -= widths[folded] - width;
        widths[folded] = width;
        result.titles[folded] = folded == 0 ? ellipsis : QString();
    }
    if (total > available && last >= 0) {
        // The target stops at 0, where the title may vanish and just the cell's fixed space
        // remains.
        const double target = std::max(0.0, textWidths[last] - (total - available));
        result.titles[last] = metrics.elidedText(oneLine(cells_[last].title), Qt::ElideRight, target);
        const double saved = textWidths[last] - std::ceil(metrics.horizontalAdvance(result.titles[last]));
        widths[last] -= saved;
        total -= saved;
    }
    double x = 0;
    // Centres the row vertically: a row 18 high in a bar 24 high starts at y = 3. In a bar lower
    // than the row it starts at 0 instead of a negative offset.
    const double barHeight = std::max<double>(height, this->height());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        result.frames.emplace_back(x, (barHeight - height) / 2, widths[i], height);
        x += widths[i];
    }
    return result;
}

std::vector<QRectF> PathBar::cellFrames() const { return layout().frames; }
std::vector<QString> PathBar::drawnTitles() const { return layout().titles; }

// Frames include their edges, so a point on the border of two cells belongs to the left one. Cells
// folded to width 0 contain no point and cannot be hit.
int PathBar::cellIndexAt(const QPointF& point) const {
    const std::vector<QRectF> frames = cellFrames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].contains(point)) return static_cast<int>(i);
    return -1;
}

QRectF PathBar::titleRect(const QRectF& frame, const PathBarCell& cell) const {
    QRectF interior = frame;
    if (style_ == PathCellStyle::element) interior.adjust(kArrowWidth, 0, 0, 0);
    double left = interior.left() + kPadding + (cell.image.isNull() ? 0 : kIconSide + kIconGap);
    QRectF rect(left, interior.top(), std::max(0.0, interior.right() - kPadding - left), interior.height());
    // For a text 58 wide without an icon the base is 64 and the tight cell 60. The plain rectangle
    // would run from 3 to 57, too short for the text; adjusted, it runs from 0 to 58 and holds it
    // exactly.
    if (style_ == PathCellStyle::customSpacing || style_ == PathCellStyle::unsmoothableCustomSpacing) {
        // The tight cell is 4 narrower than its content: its title gets the width back, moved
        // left by half the offset (rounded away from zero) plus one, and down by 2.
        rect.adjust(-(std::round(kCustomOffset / 2) + 1), 2, kCustomOffset - (std::round(kCustomOffset / 2) + 1), 2);
    }
    return rect;
}

void PathBar::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    QPainter& painter = paint.painter();
    // Taken once for the whole pass, since each call measures and elides the titles again.
    const Layout cellsLayout = layout();
    // The title colour, when set, replaces this for the titles alone; the fallback chevron keeps
    // the palette's colour.
    const QColor textColor = palette().color(backgroundStyle() == PathBarBackgroundStyle::emphasized
                                                 ? QPalette::HighlightedText
                                                 : QPalette::WindowText);
    const Image arrow = namedImage("path_arrow");
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const QRectF frame = cellsLayout.frames[i];
        if (frame.width() <= 0) continue;  // folded into the ellipsis
        const PathBarCell& cell = cells_[i];
        if (drawsArrow(static_cast<int>(i))) {
            if (!arrow.isNull()) {
                const QSizeF size = arrow.size();
                arrow.draw(painter, QRectF(QPointF(frame.x() + (kArrowWidth - size.width()) / 2 + kPadding / 2,
                                                   frame.y() + (frame.height() - size.height()) * 0.5),
                                           size));
            } else {
                // Without the artwork, a small chevron of the text colour.
                QPainterPath chevron;
                // The centre lies 3 from the cell's left edge, so the chevron spans 1.5 to 4.5 and
                // stays within the 5 reserved for it.
                const double cx = frame.x() + kArrowWidth / 2 + 0.5;
                const double cy = frame.center().y();
                chevron.moveTo(cx - 1.5, cy - 3.5);
                chevron.lineTo(cx + 1.5, cy);
                chevron.lineTo(cx - 1.5, cy + 3.5);
                QColor arrowColor = textColor;
                arrowColor.setAlphaF(0.55);
                painter.setPen(QPen(arrowColor, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawPath(chevron);
            }
        }
        const QRectF interior = style_ == PathCellStyle::element ? frame.adjusted(kArrowWidth, 0, 0, 0) : frame;
        if (!cell.image.isNull())
            cell.image.draw(painter, QRectF(interior.left() + kPadding, interior.top() + (interior.height() - kIconSide) / 2,
                                            kIconSide, kIconSide));
        // Kept as a callable because the unsmoothed looks have to draw it inside the context's
        // font smoothing scope, while the others call it directly.
        auto drawTitle = [&] {
            painter.setFont(paint.context().textFont(font()));
            painter.setPen(titleColor_ ? titleColor_->qColor() : textColor);
            paint.context().drawText(titleRect(frame, cell), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                     cellsLayout.titles[i]);
        };
        if (unsmoothed())
            paint.context().drawWithDisabledFontSmoothing(drawTitle);
        else
            drawTitle();
    }
}

void PathBar::mousePressEvent(QMouseEvent* event) {
    // An ignored press travels on to the parent widget, which is how a bar that does not handle
    // clicks lets them through.
    if (!handlesClicks_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = cellIndexAt(event->position());
}

void PathBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!handlesClicks_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = cellIndexAt(event->position());
    // The test for pressed_ >= 0 matters: a press and a release both outside the cells would
    // otherwise compare equal at -1 and send a signal.
    const bool same = pressed_ >= 0 && index == pressed_;
    // Cleared before the signal, because a receiver may replace the cells or otherwise call back
    // into the bar.
    pressed_ = -1;
    if (same) emit pathPressed(index);
}

QMenu* PathBar::menuAt(const QPointF&) { return defaultMenu_; }

// Does not look at handlesClicks_: a bar that lets clicks through still opens a menu if it has
// one. popup() returns at once, so the menu has to outlive this call.
void PathBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = menuAt(event->pos());
    if (!menu) {
        event->ignore();
        return;
    }
    menu->popup(event->globalPos());
}

void PathBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

// Uses the full, unelided widths, so a bar of this width shows its titles whole. An empty bar
// still gets the height of one text line plus 4.
QSize PathBar::sizeHint() const {
    double width = 0;
    double height = QFontMetricsF(font()).height() + 4;
    for (const PathBarCell& cell : cells_) {
        const QSizeF size = cellSize(cell);
        width += size.width();
        height = std::max(height, size.height());
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// The zero width lets a layout squeeze the bar below its hint, which is when the eliding in
// layout() comes into play.
QSize PathBar::minimumSizeHint() const { return {0, sizeHint().height()}; }
