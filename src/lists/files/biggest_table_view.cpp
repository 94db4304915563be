/*
 * Paints the row backgrounds and context menu outlines when the cell delegate asks for them, and
 * offers pointer events to the hover highlight before Qt's table handling. FileCellView::paint
 * calls drawRowBackground ahead of its content and drawContextMenuHighlightForRow after it. The
 * clicked row ties contextMenuEvent, the outline and contextMenuDidClose together, so whoever
 * shows the menu has to report its closing. Layout changes and scrolling both request new
 * accessibility elements.
 */
#include "lists/files/biggest_table_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>

#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "lists/files/file_cell_view.h"
#include "lists/outline/outline_cell_accessibility.h"
#include "lists/outline/context_menu_rows_highlighter.h"
#include "lists/outline/outline_cells.h"

BiggestTableView::BiggestTableView(QWidget* parent) : TableViewWithHighlight(parent) {
    setObjectName(QStringLiteral("filesList.files.table"));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lists' thin scroller, not the style's bar.
    setVerticalScrollBar(new ListCustomScroller(Qt::Vertical));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The cells paint the selection themselves; the style's own row fill stays out.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::AlternateBase, Qt::transparent);
    setPalette(palette);
    // Moves must arrive for the highlight controller to be made on the first of them.
    viewport()->setMouseTracking(true);
}

// The current row may lie outside the selection, for instance after a Ctrl-click deselected it, so
// it counts only if found among the selected rows. With rows 2, 5 and 9 selected, current row 5
// gives 5, while current row 7 gives 9, the highest.
int BiggestTableView::selectedRow() const {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return -1;
    const int current = currentIndex().row();
    return std::find(rows.begin(), rows.end(), current) != rows.end() ? current : rows.back();
}

std::vector<int> BiggestTableView::selectedRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // Qt returns the indexes by selection range, not by position; selectedRow also takes its
    // fallback from the end of this order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The timer has the table as its context, so destroying the table cancels it. The update then
// repaints the rows without the outline.
void BiggestTableView::contextMenuDidClose() {
    // The menu's command runs after the menu hid: the clicked row must still be there for it.
    QTimer::singleShot(0, this, [this] {
        clickedRow_ = -1;
        viewport()->update();
    });
}

void BiggestTableView::drawRowBackground(QPainter& painter, int row, const QRectF& rect, bool selected) const {
    OutlineListRowView rowView;
    // Passes null until a pointer event has made the controller, so painting a row does not create
    // one.
    rowView.configure(OutlineRowMode::common, row, hasHighlightController_ ? &const_cast<BiggestTableView*>(this)->highlightController() : nullptr);
    const QRectF bounds(0, rect.top(), viewport()->width(), rect.height());
    if (selected) {
        rowView.drawSelection(painter, bounds, hasFocus());
    } else {
        rowView.drawBackground(painter, bounds);
    }
}

void BiggestTableView::drawContextMenuHighlightForRow(QPainter& painter, int row, const QRectF& rect) const {
    if (clickedRow_ < 0 || !model()) return;
    const QModelIndex index = model()->index(row, 0);
    // A click inside the selection outlines the whole selection, a click outside it just the
    // clicked row. With rows 3, 4 and 7 selected, clicking 4 outlines all three; clicking 5
    // outlines 5 alone.
    const bool clickedInSelection = selectionModel() && selectionModel()->isRowSelected(clickedRow_, {});
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, {});
    if (row != clickedRow_ && !(clickedInSelection && selected)) return;
    const QRectF bounds(0, rect.top(), viewport()->width(), rect.height());
    TableViewContextMenuRowsHighlighter::drawContextMenuHighlight(index, *this, painter, bounds);
}

bool BiggestTableView::viewportEvent(QEvent* event) {
    const bool moveWithoutButtons =
        event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
    const bool tracked = event->type() == QEvent::Enter || event->type() == QEvent::Leave ||
                         event->type() == QEvent::MouseMove;
    if (tracked) {
        // Set before the call below makes the controller, because drawRowBackground and
        // clearHighlightingRow use it only when this flag is true.
        hasHighlightController_ = true;
        if (highlightController().viewportEvent(event, moveWithoutButtons)) return true;
    }
    return QTableView::viewportEvent(event);
}

void BiggestTableView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!contextMenuHandler_) return;
    // A menu opened from the keyboard has no clicked row, and rowAt also gives -1 below the last
    // row; neither case draws an outline. The row is set before the handler runs so that the
    // handler can read it.
    clickedRow_ = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos().y()) : -1;
    viewport()->update();
    contextMenuHandler_(event->globalPos());
}

// Replaces Qt's own drag, which would take its data from the model; without a handler no drag
// starts.
void BiggestTableView::startDrag(Qt::DropActions) {
    if (dragHandler_) dragHandler_();
}

void BiggestTableView::updateGeometries() {
    TableViewWithHighlight::updateGeometries();
    scheduleAccessibilityRefresh();
}

void BiggestTableView::scrollContentsBy(int dx, int dy) {
    TableViewWithHighlight::scrollContentsBy(dx, dy);
    scheduleAccessibilityRefresh();
}

void BiggestTableView::scheduleAccessibilityRefresh() {
    scheduleOutlineRowElementsRefresh(this, accessibilityRefreshPending_, [this] { refreshAccessibilityChildren(); });
}

void BiggestTableView::refreshAccessibilityChildren() {
    publishOutlineRowElements(*this, accessibilityElements_, [this](const QModelIndex& index, const QRectF& bounds) {
        std::vector<OutlineCellAccessibilityPart> parts;
        // Uses the look and geometry that painting uses, so the elements lie where the parts are
        // drawn. Another delegate yields no parts.
        if (auto* cell = qobject_cast<FileCellView*>(itemDelegateForIndex(index))) {
            const bool selected = selectionModel() && selectionModel()->isSelected(index);
            const FileCellLook look = cell->lookAt(index, selected);
            parts = accessibilityParts(look, fileCellGeometry(look, bounds));
        }
        return parts;
    });
}
