/*
 * Turns the viewport's pointer events into one highlighted row number, repaints the rows that
 * change and passes the new row through the delegate to the listener. The table is both the
 * controller's view and its delegate, and creates the controller on first use. Row numbers go
 * through the delegate where there is one, so hit testing, repainting and reporting share one
 * numbering. Key presses take a separate path, through the listener before the table.
 */
#include "widgets/views/table_view_with_highlight.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "design_tokens/figma_color.h"

QModelIndex TableViewHighlightControllerDelegate::highlightIndexForRow(const QAbstractItemView& view, int row) const {
    if (!view.model() || row < 0) return {};
    return view.model()->index(row, 0, view.rootIndex());
}

int TableViewHighlightControllerDelegate::highlightRowCount(const QAbstractItemView& view) const {
    return view.model() ? view.model()->rowCount(view.rootIndex()) : 0;
}

TableViewHighlightController::TableViewHighlightController(QAbstractItemView* tableView,
                                                           TableViewHighlightControllerDelegate* delegate)
    : tableView_(tableView), delegate_(delegate) {}

// The bounds are checked before the view is asked, so a point outside the viewport gives -1 even
// if a partly scrolled row extends there.
int TableViewHighlightController::rowAt(const QPointF& viewportPoint) const {
    if (!tableView_ || !tableView_->viewport()->rect().contains(viewportPoint.toPoint())) return -1;
    const QModelIndex index = tableView_->indexAt(viewportPoint.toPoint());
    if (!index.isValid()) return -1;
    return delegate_ ? delegate_->highlightRowForIndex(index) : index.row();
}

void TableViewHighlightController::redrawRow(int row) const {
    if (!tableView_ || !tableView_->model() || row < 0) return;
    const int rows = delegate_ ? delegate_->highlightRowCount(*tableView_)
                               : tableView_->model()->rowCount(tableView_->rootIndex());
    // The old row may no longer exist once the model has shrunk: with row 4 highlighted and three
    // rows left, there is nothing to repaint.
    if (row >= rows) return;
    const QModelIndex index = delegate_ ? delegate_->highlightIndexForRow(*tableView_, row)
                                        : tableView_->model()->index(row, 0, tableView_->rootIndex());
    const QRect rect = tableView_->visualRect(index);
    // The index's rectangle covers column 0 alone, so the update spans the viewport's width to
    // include the other columns.
    tableView_->viewport()->update(QRect(0, rect.top(), tableView_->viewport()->width(), rect.height()));
}

// The new row is stored before anything else, so the repaint and a delegate reading the controller
// both see it. Going from 2 to 3 repaints both, clearing one fill and drawing the other.
void TableViewHighlightController::setHiglightedRow(int row) {
    if (row == higlightedRow_) return;
    const int old = higlightedRow_;
    higlightedRow_ = row;
    redrawRow(old);
    redrawRow(row);
    if (delegate_) delegate_->highlightedRowDidChange(*this, row);
}

void TableViewHighlightController::updateTrackingArea() {
    if (tableView_) tableView_->viewport()->setMouseTracking(true);
}

void TableViewHighlightController::updateHiglightedRow() {
    // A widget without a parent is its own window(), so isWindow() is the test that detects a
    // table not placed inside another window.
    if (!tableView_ || !tableView_->window() || tableView_->isWindow()) return;
    setHiglightedRow(rowAt(tableView_->viewport()->mapFromGlobal(QCursor::pos())));
}

bool TableViewHighlightController::mouseEntered(const QPointF& viewportPoint) {
    setHiglightedRow(rowAt(viewportPoint));
    return true;
}

bool TableViewHighlightController::mouseExited() {
    setHiglightedRow(-1);
    return true;
}

// Over the viewport but below the last row the result is still true, with the row set to -1.
// Outside the viewport, where moves can arrive while a button is held, the row is cleared too but
// the result is false.
bool TableViewHighlightController::mouseMoved(const QPointF& viewportPoint) {
    if (tableView_ && tableView_->viewport()->rect().contains(viewportPoint.toPoint())) {
        setHiglightedRow(rowAt(viewportPoint));
        return true;
    }
    setHiglightedRow(-1);
    return false;
}

bool TableViewHighlightController::viewportEvent(QEvent* event, bool takeMoves) {
    switch (event->type()) {
        case QEvent::Enter: return mouseEntered(static_cast<QEnterEvent*>(event)->position());
        case QEvent::Leave: return mouseExited();
        // mouseMoved stands first in the condition so that the highlight follows the pointer even
        // when takeMoves is false.
        case QEvent::MouseMove: return mouseMoved(static_cast<QMouseEvent*>(event)->position()) && takeMoves;
        default: return false;
    }
}

// A row at y 20, 100 wide and 20 high, gives x 4.25, y 20.25, width 91.5 and height 19. The left
// edge is fixed and does not depend on the row rectangle's x.
QRectF TableViewHighlightController::highlightRect(const QRectF& rowRect) {
    return {4.25, rowRect.y() + 0.25, rowRect.width() - 8.5, rowRect.height() - 1};
}

void TableViewHighlightController::drawHighlight(QPainter& painter, int row, const QRectF& rect) const {
    // The first check keeps a row of -1 from matching the "none" value of -1.
    if (higlightedRow_ < 0 || row != higlightedRow_) return;
    QPainterPath path;
    path.addRoundedRect(highlightRect(rect), 8, 8);
    // Saving and restoring keeps the antialiasing hint from affecting what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, FigmaColor::varCentalsidebarRowHover.color().qColor());
    painter.restore();
}

TableViewWithHighlight::TableViewWithHighlight(QWidget* parent) : QTableView(parent) {
    // Tab leaves the list for the next control, as in the desktops' lists; the arrows move in it.
    setTabKeyNavigation(false);
}

TableViewWithHighlight::~TableViewWithHighlight() = default;

// Creating the controller also turns on mouse tracking; without it Qt reports moves only while a
// button is held.
TableViewHighlightController& TableViewWithHighlight::highlightController() {
    if (!controller_) {
        controller_ = std::make_unique<TableViewHighlightController>(this, this);
        controller_->updateTrackingArea();
    }
    return *controller_;
}

void TableViewWithHighlight::highlightedRowDidChange(TableViewHighlightController&, int row) {
    // The locked shared_ptr keeps the listener alive during the call, and a listener that is
    // already gone is skipped.
    if (const auto current = listener()) current->outlineViewDidChange(row);
}

void TableViewWithHighlight::keyPressEvent(QKeyEvent* event) {
    const auto current = listener();
    if (!current) {
        event->accept();  // dropped: without an owner the table does not move its selection
        return;
    }
    if (current->processKeyDownWith(event)) return;
    QTableView::keyPressEvent(event);
}

// Enter and leave end here once the controller has taken them; everything else goes on to the
// table.
bool TableViewWithHighlight::viewportEvent(QEvent* event) {
    // The table still hears moves (drags, its own hover).
    if (highlightController().viewportEvent(event, false)) return true;
    return QTableView::viewportEvent(event);
}
