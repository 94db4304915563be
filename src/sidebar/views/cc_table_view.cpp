/*
 * Handles presses, menus and selection for a one-column list on top of QTableView. A left press
 * asks the delegate whether the row may be selected, selects it through selectRowIndexes() and
 * then goes on to Qt, whose own selecting is switched off by selectionCommand(). A right press
 * goes through menuForEvent(), which may select the row first. The delegate is held weakly: once
 * it is gone, no row is a group row and every row can be selected.
 */
#include "sidebar/views/cc_table_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

CCTableView::CCTableView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab leaves the list for the next control, as in the desktops' lists; the arrows move in it.
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // One column as wide as the table, however narrow the sidebar is.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setShowGrid(false);
    setFrameShape(NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

int CCTableView::numberOfRows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

bool CCTableView::isGroupRow(int row) const {
    const auto delegate = tableDelegate();
    return delegate && delegate->tableViewIsGroupRow(*this, row).value_or(false);
}

QMenu* CCTableView::menuForEvent(QPoint viewportPoint) {
    const QModelIndex index = indexAt(viewportPoint);
    // A press below the rows gives -1: the selection stays as it is and the menu still shows.
    const int row = index.isValid() ? index.row() : -1;
    if (row >= 0 && isGroupRow(row)) return nullptr;
    if (row >= 0 && row < numberOfRows() && !selectionModel()->isRowSelected(row, rootIndex())) {
        selectRowIndexes({row}, false);
    }
    return menu_;
}

int CCTableView::selectedRow() const {
    if (!selectionModel()) return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), rootIndex())) return current.row();
    int last = -1;
    // Reached when the current index is not on a selected row, as it can move without the
    // selection following; the highest selected row is the answer then.
    for (const QModelIndex& index : selectionModel()->selectedRows()) last = std::max(last, index.row());
    return last;
}

void CCTableView::selectRowIndexes(const std::vector<int>& rows, bool extend) {
    if (!model() || !selectionModel()) return;
    QItemSelection selection;
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= numberOfRows()) continue;
        const QModelIndex index = model()->index(row, 0, rootIndex());
        selection.select(index, index);
        last = row;
    }
    // Without `extend`, a list with no valid row clears the selection.
    const auto command = (extend ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                         QItemSelectionModel::Rows;
    selectionModel()->select(selection, command);
    // NoUpdate moves the current row without touching the selection just made, so selectedRow()
    // finds the last row given.
    if (last >= 0) selectionModel()->setCurrentIndex(model()->index(last, 0, rootIndex()), QItemSelectionModel::NoUpdate);
}

QRect CCTableView::rectOfRow(int row) const {
    if (row < 0 || row >= numberOfRows()) return {};
    // Adding the scroll offset undoes the scrolling: a row at 60 seen at -40 after scrolling by
    // 100 gives 60 again.
    return {0, rowViewportPosition(row) + verticalOffset(), viewport()->width(), rowHeight(row)};
}

QItemSelectionModel::SelectionFlags CCTableView::selectionCommand(const QModelIndex&, const QEvent*) const {
    return QItemSelectionModel::NoUpdate;
}

void CCTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const auto delegate = tableDelegate();
            const bool selectable =
                !delegate || delegate->tableViewShouldSelectRow(*this, index.row()).value_or(true);
            // Done before Qt's handler, so whoever listens to its press signal already finds the
            // new selection.
            if (selectable) selectRowIndexes({index.row()}, false);
        }
    }
    QTableView::mousePressEvent(event);  // the press and click signals; it selects nothing itself
}

void CCTableView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* shown = menuForEvent(event->pos());
    if (shown) shown->popup(event->globalPos());
    // Accepted even without a menu, so the parent widget does not open its own.
    event->accept();
}
