// The outline list's selection: which changes it announces and which it swallows, keeping the
// selection over a reload, selecting nodes, the views of the selection, the check boxes, the
// hovered row and the keys.

#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include <unordered_set>

#include "collection/do_collection_controller.h"
#include "foundation/cached_settings.h"
#include "lists/outline/outline_list_controller.h"

namespace {

// A null row gives null, just as a row of another kind does, so callers can chain lookups without
// a check between them.
std::shared_ptr<OutlineListFileItem> asFile(const OutlineListItemPtr& row) {
    return std::dynamic_pointer_cast<OutlineListFileItem>(row);
}

std::shared_ptr<OutlineListGroupItem> asGroup(const OutlineListItemPtr& row) {
    return std::dynamic_pointer_cast<OutlineListGroupItem>(row);
}

}  // namespace

// ---- rows by number ----

OutlineListItemPtr OutlineListConrtoller::rowAt(int visibleRow) const {
    // Row numbers count what the view shows now, so the same number means another row once a group
    // above it opens or closes.
    const FolderOutlineView* outline = outlineView();
    return outline ? model_->itemAt(outline->indexForVisibleRow(visibleRow)) : nullptr;
}

// Null stands for two cases alike: no such row, and a row that is a group.
std::shared_ptr<OutlineListFileItem> OutlineListConrtoller::fileRowAt(int visibleRow) const {
    return asFile(rowAt(visibleRow));
}

// A selected index without a visible number is left out. The set also sorts, so callers can take
// the last element as the lowest selected row on screen.
std::set<std::int64_t> OutlineListConrtoller::selectedVisibleRows() const {
    std::set<std::int64_t> rows;
    const FolderOutlineView* outline = outlineView();
    if (!outline || !outline->selectionModel()) return rows;
    for (const QModelIndex& index : outline->selectionModel()->selectedRows()) {
        if (const int row = outline->visibleRow(index); row >= 0) rows.insert(row);
    }
    return rows;
}

// The current row wins if it is both selected and visible. Otherwise, as after the current row was
// deselected on its own, the bottommost selected row stands in, and -1 means there is none.
int OutlineListConrtoller::selectedRow() const {
    const FolderOutlineView* outline = outlineView();
    if (!outline || !outline->selectionModel()) return -1;
    const QModelIndex current = outline->currentIndex();
    if (current.isValid() && outline->selectionModel()->isSelected(current)) {
        if (const int row = outline->visibleRow(current); row >= 0) return row;
    }
    const std::set<std::int64_t> rows = selectedVisibleRows();
    return rows.empty() ? -1 : int(*rows.rbegin());
}

// Replaces the selection in one select() call, so the view reports one change however many rows
// there are. An empty set clears the selection and leaves the current index alone.
void OutlineListConrtoller::selectVisibleRows(const std::set<std::int64_t>& rows) {
    FolderOutlineView* outline = outlineView();
    if (!outline) return;
    QItemSelection selection;
    for (const std::int64_t row : rows) {
        const QModelIndex index = outline->indexForVisibleRow(int(row));
        if (index.isValid()) selection.select(index, index);
    }
    outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) {
        // NoUpdate moves the current row without touching the selection just made. Since
        // selectedRow() prefers the current row, the bottommost of the new rows becomes the one
        // that keys and Quick Look work from.
        outline->selectionModel()->setCurrentIndex(outline->indexForVisibleRow(int(*rows.rbegin())),
                                                   QItemSelectionModel::NoUpdate);
    }
}

// ---- notifications ----

void OutlineListConrtoller::outlineViewSelectionDidChange() {
    // The flag covers one notification and is spent here in either case. If that notification
    // comes later than kIgnoreSeconds after the mark, it counts as the user's: with a mark at 0, a
    // change at 0.2 is swallowed and one at 0.3 is handled.
    if (ignoreChangeSelectionNotification_) {
        ignoreChangeSelectionNotification_ = false;
        if (!lastIgnoreDate_ || clock_() - *lastIgnoreDate_ <= kIgnoreSeconds) return;
        lastIgnoreDate_.reset();
    }
    // The proxy hears of each change at once, while the listener waits for the timer.
    if (listProxyController_) listProxyController_->tableViewSelectionDidChange(ActiveControllerType::outline);
    requestSelectedRowsChanged();
}

void OutlineListConrtoller::requestSelectedRowsChanged() {
    // Starting a running timer begins its wait again, so a burst of changes ends in one call to
    // the listener.
    if (selectionTimer_) selectionTimer_->start();
}

void OutlineListConrtoller::seletedRowsChanged() {
    // The saver turns the unordered set of rows into an order with the newest first. Rows that are
    // new in the same update keep their screen order: with row 3 known, adding 1 and 4 together
    // gives 1, 4, 3.
    const std::vector<std::int64_t> order = selectionOrderSaver_.updateWithSelectedRowIndexes(selectedVisibleRows());
    OutlineListItems rows;
    for (const std::int64_t row : order) {
        if (OutlineListItemPtr item = rowAt(int(row))) rows.push_back(std::move(item));
    }
    if (const auto owner = listener()) owner->outlineListControllerDidSelectItems(*this, rows);
    // Quick Look follows selectedRow(), which need not be the first of the announced rows. A group
    // or an empty selection has no file, so the panel keeps what it shows.
    const auto file = fileRowAt(selectedRow());
    if (!file || !radialController_) return;
    if (file->systemItem()) {
        radialController_->openQuickLookInFinderIfVisible(file->systemItem());
    } else {
        radialController_->openQuickLookInFinderIfVisible(file->path());
    }
}

void OutlineListConrtoller::markSelectionChangeIgnored() {
    // With nothing selected, clearing sends no notification. A flag set then would stay behind and
    // swallow the user's next change.
    ignoreChangeSelectionNotification_ = hasSelection();
    if (ignoreChangeSelectionNotification_) lastIgnoreDate_ = clock_();
}

// ---- keeping the selection over a reload ----

OutlineListItemPtr OutlineListConrtoller::removalAnchor(const std::set<std::int64_t>& selected) const {
    // Finds the row to fall back on if the whole selection vanishes in a reload. It must run
    // before the reload, because it walks the old row numbers.
    if (selected.empty() || !collection_ || !outlineView()) return nullptr;
    const int rows = outlineView()->numberOfRows();
    // The search starts below the lowest selected row and goes down only: with rows 3 and 4
    // selected, row 5 is the first one tried. Rows the collection reports as removed are passed
    // over, since they will be gone too.
    for (int row = int(*selected.rbegin()) + 1; row < rows; ++row) {
        const OutlineListItemPtr item = rowAt(row);
        const auto* sub = dynamic_cast<const OutlineListSubItem*>(item.get());
        if (sub && !collection_->isFileWasRemovedAfterLastOperationAtPath(sub->path())) return item;
    }
    return nullptr;
}

void OutlineListConrtoller::reloadPreservingSelection(const std::function<void()>& reloadStep) {
    FolderOutlineView* outline = outlineView();
    if (!outline) return reloadStep();
    // A selected row was visible, so its group is open on screen. The group item's own flag is
    // brought in line before the step runs, so that it does not say closed for a group whose rows
    // must be found again.
    for (const OutlineListItemPtr& row : selectedItems()) {
        const auto group = asGroup(row->groupItem());
        if (group && !group->isExpanded()) group->setExpanded(true);
    }
    const std::set<std::int64_t> before = selectedVisibleRows();
    // The rows are kept as shared pointers, not numbers: the numbers may mean other rows after the
    // step, and the pointers keep the items alive until they are looked up.
    OutlineListItems kept;
    for (const std::int64_t row : before) kept.push_back(rowAt(int(row)));
    const OutlineListItemPtr anchor = removalAnchor(before);

    reloadStep();
    // Nothing selected before means nothing selected after; the fallback below must not pick a row
    // of its own accord.
    if (kept.empty()) return;

    std::set<std::int64_t> now;
    for (const OutlineListItemPtr& row : kept) {
        const int at = row ? outline->visibleRow(model_->indexOf(row.get())) : -1;
        if (at >= 0) now.insert(at);
    }
    // One survivor is enough to avoid the fallback. If the list has no rows left there is nothing
    // to fall back on, and the selection ends up empty.
    const bool fallback = now.empty() && outline->numberOfRows() > 0;
    if (fallback) {
        const int at = anchor ? outline->visibleRow(model_->indexOf(anchor.get())) : -1;
        // Say six rows lose two. If 3 and 4 go, the anchor was row 5 and is now row 3. If 4 and 5
        // go there is no anchor, and the last of the four remaining rows, again row 3, is taken.
        now.insert(at >= 0 ? at : outline->numberOfRows() - 1);
    }
    selectVisibleRows(now);
    selectionOrderSaver_.updateWithSelectedRowIndexes(before);
    // Surviving rows are no news to the others. A fallback row is a different selection, so it is
    // announced here with the same two calls a user's change makes.
    if (!fallback) return;
    if (listProxyController_) listProxyController_->tableViewSelectionDidChange(ActiveControllerType::outline);
    requestSelectedRowsChanged();
}

// ---- selecting ----

void OutlineListConrtoller::select(const std::vector<ItemRef<FileSystemItem>>& items) {
    FolderOutlineView* outline = outlineView();
    if (!outline) return;
    std::vector<const FileSystemItem*> nodes;
    for (const ItemRef<FileSystemItem>& item : items) {
        // Null references are dropped here, so callers may pass them.
        if (item) nodes.push_back(item.get());
    }
    std::set<std::int64_t> rows;
    for (const OutlineListItemPtr& row : model_->structure().displayItems(nodes)) {
        int at = outline->visibleRow(model_->indexOf(row.get()));
        // A row without a visible number may sit in a closed group: the group is opened and the
        // number asked for again. A row that has no group in the model is skipped.
        if (at < 0) {
            const OutlineListItemPtr group = row->groupItem();
            const QModelIndex groupIndex = group ? model_->indexOf(group.get()) : QModelIndex();
            if (!groupIndex.isValid()) continue;
            outline->expand(groupIndex);
            at = outline->visibleRow(model_->indexOf(row.get()));
        }
        if (at >= 0) rows.insert(at);
    }
    // The order is recorded by hand, because the notification of this change is meant to be
    // swallowed and so would not lead to an update of the saver.
    selectionOrderSaver_.updateWithSelectedRowIndexes(rows);
    // Set before the selection changes, as the notification can arrive during selectVisibleRows().
    // It stays off if the rows are already selected, since no notification would come to spend it,
    // and if there are no rows, so that losing the selection is still heard.
    ignoreChangeSelectionNotification_ = !rows.empty() && rows != selectedVisibleRows();
    if (ignoreChangeSelectionNotification_) lastIgnoreDate_ = clock_();
    selectVisibleRows(rows);
}

void OutlineListConrtoller::deselectAll(bool notify) {
    // The mark has to come before the clearing: it looks at whether a selection exists, and the
    // notification may come from within clearSelection().
    if (!notify) markSelectionChangeIgnored();
    selectionOrderSaver_.reset();
    if (FolderOutlineView* outline = outlineView()) outline->clearSelection();
}

// ---- views of the selection ----

OutlineListItems OutlineListConrtoller::selectedItems() const {
    OutlineListItems rows;
    // Gives rows from top to bottom, groups included, not in the order they were selected.
    for (const std::int64_t row : selectedVisibleRows()) {
        if (OutlineListItemPtr item = rowAt(int(row))) rows.push_back(std::move(item));
    }
    return rows;
}

bool OutlineListConrtoller::hasSelection() const {
    const FolderOutlineView* outline = outlineView();
    return outline && outline->selectionModel() && outline->selectionModel()->hasSelection();
}

std::vector<ItemRef<FileSystemItem>> OutlineListConrtoller::selectedSystemItemsInSelectionOrder() const {
    std::vector<ItemRef<FileSystemItem>> nodes;
    // Reads the order last recorded by the saver, which trails the view until the timer has fired.
    // Groups and files without a node are left out.
    for (const std::int64_t row : selectionOrderSaver_.indexesForPreview()) {
        if (const auto file = fileRowAt(int(row)); file && file->systemItem()) nodes.push_back(file->systemItem());
    }
    return nodes;
}

std::vector<ItemRef<FileSystemItem>> OutlineListConrtoller::selectedSystemItemsWithGroups() const {
    std::vector<ItemRef<FileSystemItem>> nodes;
    // A selected group stands for all its files, and one of them may be selected as well. The
    // paths already taken keep such a file at its first place: a group of wee and tiny, with tiny
    // selected after it, gives tiny, wee.
    std::unordered_set<std::string> taken;
    const auto take = [&](const OutlineListItemPtr& row) {
        const auto file = asFile(row);
        if (!file || !file->systemItem()) return;
        if (taken.insert(file->path()).second) nodes.push_back(file->systemItem());
    };
    for (const std::int64_t row : selectionOrderSaver_.indexesForPreview()) {
        const OutlineListItemPtr item = rowAt(int(row));
        if (asGroup(item)) {
            for (const OutlineListItemPtr& child : item->children()) take(child);
        } else {
            take(item);
        }
    }
    return nodes;
}

std::optional<std::vector<ItemRef<FileSystemItem>>> OutlineListConrtoller::selectedSystemItems(bool forAction) const {
    // Absent means nothing is selected. An empty list means there is a selection, but none of its
    // rows qualifies, such as a lone group.
    if (!hasSelection()) return std::nullopt;
    const bool hiddenAllowed = allowRemovingHiddenFiles();
    std::vector<ItemRef<FileSystemItem>> nodes;
    for (const OutlineListItemPtr& row : selectedItems()) {
        const auto file = asFile(row);
        if (!file || !file->systemItem()) continue;
        const FileSystemItem& node = *file->systemItem();
        // For an action, hidden nodes are dropped unless the setting allows them. Nodes whose
        // parent is already collected are dropped whatever the setting, as they go with the
        // parent.
        if (forAction && (((node.isHidden() || node.isTopHiddenFlag()) && !hiddenAllowed) || node.isParentCollected())) {
            continue;
        }
        nodes.push_back(file->systemItem());
    }
    return nodes;
}

// ---- check boxes ----

void OutlineListConrtoller::outlineCellDidChangeCheck(const QModelIndex& index, bool checked) {
    FolderOutlineView* outline = outlineView();
    const auto file = asFile(model_->itemAt(index));
    // A group, a file without a node or one outside the tree is ignored. Without a collection
    // nothing is marked, yet the rows still repaint.
    if (!outline || !file || !file->systemItem() || !isInTree(*file)) return;
    if (collection_) {
        if (checked) {
            collection_->addItemsToCollection({file->systemItem()});
        } else {
            collection_->removeFromCollectionItem(file->systemItem());
        }
    }
    // The cells read the marks when they paint: the row, its group and its neighbours repaint.
    reloadPreservingSelection([outline] { outline->viewport()->update(); });
}

// ---- groups ----

void OutlineListConrtoller::outlineViewItemWillCollapse(const QModelIndex& group) {
    FolderOutlineView* outline = outlineView();
    // The test for a selection matters: with none, the loop below would find no objection and the
    // group would become selected.
    if (!outline || !asGroup(model_->itemAt(group)) || !hasSelection()) return;
    for (const QModelIndex& index : outline->selectionModel()->selectedRows()) {
        // One selected row outside this group, the group's own row included, leaves the selection
        // as it is. Only when all of it is about to be hidden does it move to the group.
        if (index.parent() != group) return;
    }
    const int row = outline->visibleRow(group);
    if (row >= 0) selectVisibleRows({row});
}

void OutlineListConrtoller::collapseGroup(const QModelIndex& group) {
    FolderOutlineView* outline = outlineView();
    if (!outline) return;
    // Must run before the collapse and before the deselection below; after those, nothing would
    // show that the whole selection lay in this group.
    outlineViewItemWillCollapse(group);
    outline->collapse(group);
    // A collapsed group's rows are no longer selected, as a table cannot show them.
    QItemSelection hidden;
    for (const QModelIndex& index : outline->selectionModel()->selectedRows()) {
        if (index.parent() == group) hidden.select(index, index);
    }
    // Reached with rows to remove when the selection was mixed: with row 0 and a row of the group
    // selected, row 0 alone stays.
    if (!hidden.isEmpty()) outline->selectionModel()->select(hidden, QItemSelectionModel::Deselect);
}

// ---- hovered row ----

void OutlineListConrtoller::outlineViewDidChange(int row) {
    // The view may report the same row many times as the pointer moves; only a change of row goes
    // on. A negative number means no row.
    if (row == highlightedRow_) return;
    highlightedRow_ = row;
    updateHighlightedItem();
}

void OutlineListConrtoller::updateHighlightedItem() {
    // The node is looked up afresh from the row number, so calling this after the rows have
    // changed picks up whatever now lies at that number.
    const auto file = fileRowAt(highlightedRow_);
    ItemRef<FileSystemItem> node = file ? file->systemItem() : nullptr;
    // Nodes are compared, not rows: moving from a group to empty space is null to null, and the
    // diagram is not told again.
    if (node == highlightedSystemItem_) return;
    highlightedSystemItem_ = std::move(node);
    if (radialController_) radialController_->setHiliteOnRadial(highlightedSystemItem_);
}

// ---- keys and focus ----

bool OutlineListConrtoller::processKeyDownWith(QKeyEvent* event) {
    FolderOutlineView* outline = outlineView();
    if (!outline || !event) return false;
    const int row = selectedRow();
    // Focus taken by a key says nothing of its reason: the neighbour announces its selection,
    // so the browser makes it the active column, with the path bar, the scroll and the diagram.
    const auto neighbour = [](OutlineListConrtoller* column) {
        if (!column) return;
        column->activate(true);
        // Activation can fail to take hold, and a column that is not active must not announce a
        // selection.
        if (column->isActive()) column->requestSelectedRowsChanged();
    };
    switch (event->key()) {
        case Qt::Key_Space:
            // Space on a group or with no selection shows nothing but still counts as handled.
            if (const auto file = fileRowAt(row); file && radialController_) {
                if (file->systemItem()) {
                    radialController_->openQuickLookInFinder(file->systemItem());
                } else {
                    radialController_->openQuickLookInFinder(file->path());
                }
            }
            return true;
        case Qt::Key_Left: {
            const QModelIndex index = outline->indexForVisibleRow(row);
            if (asGroup(model_->itemAt(index)) && outline->isExpanded(index)) {
                // Closing goes through collapseGroup() so that the selection is put right. Opening
                // hides no row, so the Right key can call the view directly.
                collapseGroup(index);
            } else {
                // Also taken from a file inside an open group: Left leaves the column there and
                // does not close the group.
                neighbour(prevColumn());
            }
            return true;
        }
        case Qt::Key_Right: {
            const QModelIndex index = outline->indexForVisibleRow(row);
            if (asGroup(model_->itemAt(index)) && !outline->isExpanded(index)) {
                outline->expand(index);
            } else {
                neighbour(nextColumn());
            }
            return true;
        }
        // The key is left to the caller, Tab included.
        default: return false;
    }
}

void OutlineListConrtoller::outlineBecomeFirstResponderOnMouseDownEvent(Qt::FocusReason reason) {
    FolderOutlineView* outline = outlineView();
    if (!outline || !outline->window()) return;
    const int row = selectedRow();
    if (row < 0) return;
    bool announce = false;
    switch (reason) {
        case Qt::MouseFocusReason:
            // A click on the row already selected changes no selection, so no notification would
            // follow; it is announced here. A click on another row announces itself through the
            // change it makes.
            announce = outline->visibleRowAt(outline->viewport()->mapFromGlobal(QCursor::pos())) == row;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: announce = true; break;
        // Focus given by code stays silent, which is why the Left and Right keys announce the
        // neighbour's selection themselves.
        default: break;
    }
    if (announce) requestSelectedRowsChanged();
}
