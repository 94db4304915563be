/*
 * Paints a menu row's background and separator from the hover flag, the separator settings and the
 * selection held by the enclosing table. Mouse callbacks and tracking-area updates all pass
 * through one hover setter, which asks for a repaint only on a change. Selection isn't stored
 * here: each paint looks it up in the table, so a new selection shows at the row's next repaint.
 */
#include "widgets/menus/context_menu_default_row_view.h"

#include <QPainter>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_table_view.h"
#include "design_tokens/figma_color.h"
#include "widgets/menus/context_menu_default_items.h"
#include "widgets/views/older_core_views.h"

ContextMenuDefaultRowView::ContextMenuDefaultRowView(QWidget* parent) : ViewWithTrackingAreas(parent) {
    setObjectName(QString::fromStdString(ContextMenuDefaultDisplayItem::kRowViewIdentifier()));
}

void ContextMenuDefaultRowView::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

void ContextMenuDefaultRowView::setHasSeparator(bool has) {
    hasSeparator_ = has;
    update();
}

// Asks the nearest table among the ancestors, as the row need not be its direct child. A negative
// selected row means no selection, and a row outside a table is never selected.
bool ContextMenuDefaultRowView::isSelected() const {
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* table = qobject_cast<VXContextMenuTableView*>(ancestor)) {
            const int row = table->selectedRow();
            return row >= 0 && table->rowView(row) == this;
        }
    }
    return false;
}

ContextMenuDefaultRowView::RowState ContextMenuDefaultRowView::rowState() const {
    if (isSelected()) return RowState::click;
    return isHovered_ ? RowState::hover : RowState::normal;
}

// A 200 by 24 row gives (10, 1, 180, 22); a separator of width 1 moves that to (10, 0, 180, 22),
// the size unchanged.
QPainterPath ContextMenuDefaultRowView::backgroundPath() const {
    QRectF rect(QPointF(0, 0), QSizeF(size()));
    // The separator is drawn along the bottom edge; the background moves clear of it.
    if (hasSeparator_) rect.translate(0, -separatorWidth_);
    rect = rect.marginsRemoved(kInsets);
    QPainterPath path;
    path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    return path;
}

void ContextMenuDefaultRowView::setHovered(bool hovered) {
    if (hovered == isHovered_) return;
    isHovered_ = hovered;
    update();
}

void ContextMenuDefaultRowView::updateTrackingAreas() {
    ViewWithTrackingAreas::updateTrackingAreas();
    // The pointer can end up inside or outside without an enter or exit call, so hover is worked
    // out afresh here.
    setHovered(isMouseInView(this) && enabled_);
}

void ContextMenuDefaultRowView::mouseEntered() { setHovered(enabled_); }

void ContextMenuDefaultRowView::mouseExited() { setHovered(false); }

void ContextMenuDefaultRowView::mouseMoved() { setHovered(isMouseInView(this) && enabled_); }

void ContextMenuDefaultRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    FigmaColor token = FigmaColor::varContactmenuBg;
    switch (rowState()) {
        case RowState::click:
            token = FigmaColor::varContactmenuRowClick;
            break;
        case RowState::hover:
            token = FigmaColor::varContactmenuRowHover;
            break;
        case RowState::normal:
            break;
    }
    painter.fillPath(backgroundPath(), token.color().qColor());
    if (!hasSeparator_) return;
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    // The bottom of a QRectF is y plus height, so in a 24 high row a strip of width 1 covers 23 to
    // 24.
    painter.fillRect(QRectF(bounds.left(), bounds.bottom() - separatorWidth_, bounds.width(), separatorWidth_),
                     FigmaColor::varContactmenuSeparate.color().qColor());
    // The block gets the whole row's bounds, not the strip, and runs last, over the background and
    // the line.
    separatorDrawBlock_(bounds);
}
