/*
 * Lays out the menu's rows as a vertical stack of child widgets and tracks the one selected row.
 * The delegate supplies counts, heights and widgets during reloadData(), which fills rows_; hit
 * testing, geometry and selection then work from that list until the next reload. Cells can be
 * built through makeView() from factories registered beforehand.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_table_view.h"

#include <QMouseEvent>

#include <cmath>

VXContextMenuTableView::VXContextMenuTableView(QWidget* parent) : QWidget(parent) {}

void VXContextMenuTableView::registerNib(VXContextMenuCellFactory factory, const std::string& identifier) {
    factories_[identifier] = std::move(factory);
}

// Null for an unknown identifier or an empty factory; otherwise the caller owns the new widget.
std::unique_ptr<QWidget> VXContextMenuTableView::makeView(const std::string& identifier) const {
    const auto found = factories_.find(identifier);
    if (found == factories_.end() || !found->second) return nullptr;
    return std::unique_ptr<QWidget>(found->second());
}

void VXContextMenuTableView::reloadData() {
    for (const Row& row : rows_) {
        row.rowView->hide();
        row.rowView->deleteLater();
    }
    rows_.clear();
    const int count = delegate_ ? std::max(0, delegate_->numberOfRows()) : 0;
    double top = 0;
    for (int i = 0; i < count; ++i) {
        Row row;
        // Negative heights count as 0, so tops never decrease: heights 24, 10 and 24 give tops 0,
        // 24 and 34.
        row.height = std::max(0.0, delegate_->heightOfRow(i));
        row.top = top;
        top += row.height;
        std::unique_ptr<QWidget> rowView = delegate_->rowViewForRow(i);
        // A plain widget stands in, because the layout uses rowView without a null check.
        if (!rowView) rowView = std::make_unique<QWidget>();
        row.rowView = rowView.release();
        row.rowView->setParent(this);
        if (std::unique_ptr<QWidget> cell = delegate_->viewForRow(*this, i)) {
            row.cell = cell.release();
            row.cell->setParent(row.rowView);
        }
        rows_.push_back(row);
    }
    // Dropped without telling the delegate, unlike in selectRow().
    if (selectedRow_ >= count) selectedRow_ = -1;
    layoutRows();
    // Children added to a parent that is already visible stay hidden until shown.
    for (const Row& row : rows_) {
        if (row.cell) row.cell->show();
        row.rowView->show();
    }
}

void VXContextMenuTableView::layoutRows() {
    for (const Row& row : rows_) {
        // Both edges are rounded rather than the height, so rows meet without gaps: two rows of
        // 22.5 span 0 to 23 and 23 to 45.
        const int top = int(std::lround(row.top));
        const int bottom = int(std::lround(row.top + row.height));
        row.rowView->setGeometry(0, top, width(), bottom - top);
        if (row.cell) row.cell->setGeometry(0, 0, width(), bottom - top);
    }
}

// Out-of-range rows clear the selection. Choosing the selected row again does not notify the
// delegate.
void VXContextMenuTableView::selectRow(int row) {
    if (row < -1 || row >= numberOfRows()) row = -1;
    if (row == selectedRow_) return;
    selectedRow_ = row;
    if (delegate_) delegate_->selectionDidChange(*this);
}

// Uses the unrounded edges, bottom excluded, so a row of height 0 is never hit.
int VXContextMenuTableView::rowAtPoint(QPointF point) const {
    if (point.x() < 0 || point.x() >= width()) return -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (point.y() >= rows_[i].top && point.y() < rows_[i].top + rows_[i].height) return int(i);
    }
    return -1;
}

QRectF VXContextMenuTableView::rectOfRow(int row) const {
    if (row < 0 || row >= numberOfRows()) return {};
    const Row& r = rows_[std::size_t(row)];
    return {0, r.top, double(width()), r.height};
}

QWidget* VXContextMenuTableView::rowView(int row) const {
    return row >= 0 && row < numberOfRows() ? rows_[std::size_t(row)].rowView : nullptr;
}

QWidget* VXContextMenuTableView::cellView(int row) const {
    return row >= 0 && row < numberOfRows() ? rows_[std::size_t(row)].cell : nullptr;
}

double VXContextMenuTableView::rowsHeight() const { return rows_.empty() ? 0 : rows_.back().top + rows_.back().height; }

// Other buttons are ignored so that the press can reach the parent widget.
void VXContextMenuTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const int row = rowAtPoint(event->position());
    if (row >= 0 && delegate_ && delegate_->shouldSelectRow(row)) selectRow(row);
}

void VXContextMenuTableView::resizeEvent(QResizeEvent*) { layoutRows(); }
