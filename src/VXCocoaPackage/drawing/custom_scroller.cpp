/*
 * Replaces the look of a Qt scroll bar with thin rounded bars while leaving its behaviour to Qt.
 * Painting asks the style where the slider is, flips that into y-up coordinates, passes it through
 * the virtual shape functions and fills what they return. Subclasses change the look by overriding
 * the shapes alone.
 */
#include "VXCocoaPackage/drawing/custom_scroller.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/views/flip.h"
#include "design_tokens/figma_color.h"

namespace {

bool isVertical(const QRectF& r) { return r.height() > r.width(); }

// The rounded bar `along` its length from `startInset` to `endInset` short of the ends.
QRectF centredBar(const QRectF& r, double startInset, double lengthInset) {
    // `lengthInset` is the total taken off both ends, so callers pass twice `startInset`: a slot
    // from 0 to 100 with 3 and 6 runs from 3 to 97.
    if (isVertical(r)) return QRectF((r.x() + r.width()) * 0.5 - 2, r.y() + startInset, 4, r.height() - lengthInset);
    return QRectF(r.x() + startInset, (r.y() + r.height()) * 0.5 - 2, r.width() - lengthInset, 4);
}

void fillBar(QPainter& painter, const QRectF& bar, const FigmaColor& token) {
    // Insets can use up a short bar, as a slot 5 long less 6, and a scroller without a slot hands
    // in a null rectangle; both end here.
    if (!(bar.width() > 0) || !(bar.height() > 0)) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(token.color().qColor());
    painter.drawRoundedRect(bar, 2, 2);
}

}  // namespace

QRectF customScrollerKnobRect(const QRectF& knob) { return centredBar(knob, 0, 0); }

QRectF listScrollerKnobRect(const QRectF& knob) {
    return isVertical(knob) ? centredBar(knob, 1, 2) : centredBar(knob, 2, 4);
}

QRectF listScrollerSlotRect(const QRectF& slot) {
    return isVertical(slot) ? centredBar(slot, 3, 6) : centredBar(slot, 4, 8);
}

CustomScroller::CustomScroller(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    // Without arrows the groove takes the full length. The minimum handle size keeps a knob that
    // can be grabbed when the content is very long.
    setStyleSheet(
        "QScrollBar { border: none; background: transparent; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
        "QScrollBar::handle { min-height: 16px; min-width: 16px; }");
    // Only the thickness is fixed; the length stays with the layout.
    if (orientation == Qt::Vertical) {
        setFixedWidth(kScrollerWidth);
    } else {
        setFixedHeight(kScrollerWidth);
    }
}

QRectF CustomScroller::knobRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Asking the style, rather than working out the position from the value, keeps the painted
    // knob where Qt tests for presses.
    const QRect knob = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return yUpRectToQt(QRectF(knob), height());
}

QRectF CustomScroller::slotRect() const { return QRectF(0, 0, width(), height()); }

void CustomScroller::paintEvent(QPaintEvent*) {
    ViewPaint paint(this);
    // The slot goes first so that the knob lies over it.
    fillBar(paint.painter(), slotShape(slotRect()), FigmaColor::varIconDropdownIconScrollLine1);
    // With an empty range there is nowhere to scroll, so no knob is drawn.
    if (maximum() > minimum()) {
        fillBar(paint.painter(), knobShape(knobRect()), FigmaColor::varIconDropdownIconScrollLine2);
    }
}
