/*
 * Shows a table of files and keeps the radial diagram, the preview and the context menu in step
 * with it. setDisplayData stores a root and its items, and reload passes them to the model and
 * restores the selection under a plan worked out from the old and new lists. A selection change
 * made in the table calls the registered callback at once and starts a zero-delay timer, whose
 * timeout sends the visible selected items to the radial controller and refreshes the preview.
 * While reload applies its own changes, applyingSelection_ mutes that path. Objects come from
 * create, because the wiring needs an owning shared_ptr.
 */
#include "lists/files/files_list_view_controller.h"

#include <QMenu>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/drawing/ui_constants.h"
#include "collection/do_collection_controller.h"
#include "foundation/cached_settings.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/popovers/message_popover.h"
#include "widgets/views/resize_separators.h"

namespace {

// A string_view need not end in a zero byte, so the length is passed explicitly.
QString fromId(std::string_view id) { return QString::fromUtf8(id.data(), qsizetype(id.size())); }

// Width in pixels of the resize strip along the right edge.
constexpr int kSeparator = 6;

}  // namespace

FilesListView::FilesListView(QWidget* parent)
    : QWidget(parent), tableView_(new BiggestTableView(this)), separator_(new ColumnResizeSeparator(this)) {
    // The strip overlaps the table, so it has to sit on top to be seen and to receive the mouse.
    separator_->raise();
}

void FilesListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table takes the full width and the strip covers its last pixels: at a width of 300 the
    // strip starts at x = 294.
    tableView_->setGeometry(rect());
    separator_->setGeometry(width() - kSeparator, 0, kSeparator, height());
}

// Two steps are needed because weak_from_this yields an empty pointer and shared_from_this throws
// until a shared_ptr owns the object, so wire cannot run from the constructor.
std::shared_ptr<FilesListViewController> FilesListViewController::create(MenuState::FolderTest isFolder) {
    auto list = std::make_shared<FilesListViewController>(Private{}, std::move(isFolder));
    list->wire();
    return list;
}

FilesListViewController::FilesListViewController(Private, MenuState::FolderTest isFolder)
    : menuController_(std::move(isFolder)), view_(new FilesListView) {
    // The model, delegate and timer are children of the view, so Qt deletes them along with it.
    model_ = new FilesListModel(view_);
    cell_ = new FileCellView(view_);
    selectionOnRadialTimer_ = new QTimer(view_);
    // Single-shot with a zero interval means the timeout comes once control is back in the event
    // loop. Several selection changes in one go restart the same timer and end in one update of
    // the radial.
    selectionOnRadialTimer_->setSingleShot(true);
    selectionOnRadialTimer_->setInterval(0);
}

FilesListViewController::~FilesListViewController() {
    closePopover();
    if (scanningState_) scanningState_->remove(this);
}

void FilesListViewController::wire() {
    BiggestTableView* table = view_->tableView();
    table->setModel(model_);
    table->setItemDelegate(cell_);
    // The callbacks below hold a weak pointer, so they do not keep the controller alive, and they
    // do nothing once it is gone.
    const std::weak_ptr<FilesListViewController> self = weak_from_this();
    cell_->setListener(self);
    table->setListener(shared_from_this());
    menuController_.setListener(self);
    QObject::connect(selectionOnRadialTimer_, &QTimer::timeout, view_, [self] {
        if (const auto list = self.lock()) list->setSelectionOnRadial();
    });
    // This has to follow setModel, which gives the table a new selection model; a connection made
    // earlier would stay on the old one.
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [self] {
        if (const auto list = self.lock()) list->tableViewSelectionDidChange();
    });
    // The clicked row is what the menu's commands act on: it goes when the menu hides, or at once
    // when no menu opened.
    QObject::connect(menuController_.menu(), &QMenu::aboutToHide, table, &BiggestTableView::contextMenuDidClose);
    table->setContextMenuHandler([self](const QPoint& global) {
        const auto list = self.lock();
        if (!list) return;
        list->menuController_.popup(global);
        if (list->tableView() && !list->menuController_.menu()->isVisible()) list->tableView()->contextMenuDidClose();
    });
    table->setDragHandler([self] {
        if (const auto list = self.lock()) list->startDrag();
    });

    ColumnResizeSeparator* separator = view_->columnResizeSeparator();
    followColumnWidth(*separator, *view_, ORXUIConstants::outlineColumnMinWidth);

    table->setObjectName(fromId(UIAccessibilityID::filesListTable));
    view_->setObjectName(fromId(UIAccessibilityID::filesListScrollView));
    separator->setObjectName(fromId(UIAccessibilityID::filesListColumnResizeView));
}

BiggestTableView* FilesListViewController::tableView() const { return view_ ? view_->tableView() : nullptr; }

double FilesListViewController::listWidth() const {
    const auto& constraint = view_->columnResizeSeparator()->constraint();
    return constraint ? constraint->constant : ORXUIConstants::outlineColumnMinWidth;
}

void FilesListViewController::setListWidth(double width) {
    ColumnResizeSeparator* separator = view_->columnResizeSeparator();
    // Starting from the existing constraint preserves its other fields; just the constant is
    // replaced.
    auto constraint = separator->constraint().value_or(LayoutConstraint{});
    constraint.constant = std::max(width, ORXUIConstants::outlineColumnMinWidth);
    separator->setConstraint(constraint);
    // The constraint keeps the fractional width while the widget gets the nearest whole pixel, so
    // 240.6 is stored as it is and shown as 241.
    view_->setFixedWidth(int(std::lround(constraint.constant)));
}

void FilesListViewController::setScanningState(std::shared_ptr<ScanningStateSource> observer) {
    // Leave the old source before the pointer is overwritten, or it would go on notifying this
    // controller. Passing null just stops observing, and currentScanningState then reports
    // notScanning.
    if (scanningState_) scanningState_->remove(this);
    scanningState_ = std::move(observer);
    if (scanningState_) scanningState_->add(weak_from_this());
    menuController_.setScanningState(scanningState_);
}

void FilesListViewController::setCollection(DoCollectionController* collection) {
    collection_ = collection;
    menuController_.setDoCollection(collection);
}

void FilesListViewController::setRadialController(ListsRadialController* controller) {
    radialController_ = controller;
    menuController_.setRadialController(controller);
}

void FilesListViewController::setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler) {
    menuController_.setShowInEnclosingFolderHandler(handler);
}

ScanningStateObserverState FilesListViewController::currentScanningState() const {
    return scanningState_ ? scanningState_->state() : ScanningStateObserverState::notScanning;
}

// The preview depends on the scanning state because an empty list counts as an empty root only
// when the selected location is not being scanned.
void FilesListViewController::scanningStateChanged(ScanningStateSource&) { updatePreview(); }

// For a widget with no parent, window() returns the widget itself, so a view that has not been
// placed anywhere is ruled out by the last test.
bool FilesListViewController::isViewInWindow() const { return view_ && view_->window() && view_->window() != view_; }

// ---- what is listed ----

ItemRef<FileSystemItem> FilesListViewController::itemAt(int row) const {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. Callers rely
    // on this and pass -1 for "no row" to get null back.
    if (row < 0 || std::size_t(row) >= items().size()) return nullptr;
    return items()[std::size_t(row)];
}

void FilesListViewController::setDisplayData(const ItemRef<FolderSystemItem>& root,
                                             std::shared_ptr<const FilesListItems> items, bool keepSelection) {
    if (!items) items = std::make_shared<FilesListItems>();
    // The swap is handed over as a callback so that reload can record the old rows and items
    // first. It runs before reload returns, which keeps the captured references valid.
    reload(keepSelection, [this, &root, &items] { displayData_ = {root, std::move(items)}; });
}

void FilesListViewController::reload(bool keepSelection) { reload(keepSelection, nullptr); }

// The order matters: selected rows, row count and items are read before update replaces the data,
// then the plan compares both states, and the model is reset last.
void FilesListViewController::reload(bool keepSelection, const std::function<void()>& update) {
    BiggestTableView* table = tableView();
    if (!table) return;
    const std::vector<int> selected = table->selectedRows();
    const int oldRowCount = model_->rowCount();
    // The shared list may change after this: the plan reads a copy of what was shown.
    const FilesListItems oldItems = items();
    if (update) update();
    WasRemovedTest wasRemoved;
    if (DoCollectionController* collection = collection_) {
        wasRemoved = [collection](const std::string& path) { return collection->isFileWasRemovedAfterLastOperationAtPath(path); };
    }
    const FilesListReloadPlan plan = planFilesListReload(keepSelection, {selected.begin(), selected.end()}, oldRowCount,
                                                         oldItems, items(), wasRemoved);
    // Selection signals raised from here until the flag is cleared are ignored by
    // tableViewSelectionDidChange. Listeners are told once, further down, and just when the plan
    // asks for it.
    applyingSelection_ = true;
    model_->reset(items());
    // The highlighted row number may now stand for another item, so the item is looked up again.
    updateHilitedItem();
    if (keepSelection) selectRows(plan.selection);
    applyingSelection_ = false;
    if (!plan.notify) return;
    if (onTableViewSelectionchange_) onTableViewSelectionchange_();
    updatePreview();
}

// Restores the selection by row number, not by item, so it suits a list whose order has not
// changed. The flag is cleared before selectRows, so a selection change made there is reported as
// usual, unlike in reload.
void FilesListViewController::reloadKeepingSelection() {
    BiggestTableView* table = tableView();
    if (!table) return;
    const std::vector<int> selected = table->selectedRows();
    applyingSelection_ = true;
    model_->reset(items());
    applyingSelection_ = false;
    selectRows({selected.begin(), selected.end()});
}

// Replaces the whole selection in one call; rows outside the model are skipped, and an empty set
// clears the selection.
void FilesListViewController::selectRows(const std::set<int>& rows) {
    BiggestTableView* table = tableView();
    QItemSelection selection;
    for (int row : rows) {
        if (row < 0 || row >= model_->rowCount()) continue;
        const QModelIndex index = model_->index(row, 0);
        selection.select(index, index);
    }
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!rows.empty() && *rows.begin() < model_->rowCount()) {
        // NoUpdate moves the current row without touching the selection just made. The set is
        // sorted, so for rows 2, 3 and 5 the current row becomes 5.
        table->selectionModel()->setCurrentIndex(model_->index(*rows.rbegin(), 0), QItemSelectionModel::NoUpdate);
    }
}

bool FilesListViewController::hasSelection() const {
    const BiggestTableView* table = tableView();
    return table && !table->selectedRows().empty();
}

void FilesListViewController::updateHilitedItem() {
    const BiggestTableView* table = tableView();
    const int row = table && table->hasHighlightController() ? const_cast<BiggestTableView*>(table)->highlightedRow() : -1;
    ItemRef<FileSystemItem> item = itemAt(row);
    // Stops here when the item is unchanged, so the radial controller hears about real changes
    // only. With no highlighted row the item is null, which is passed on once to clear the
    // highlight.
    if (item == hilitedItem_) return;
    hilitedItem_ = std::move(item);
    if (radialController_) radialController_->setHiliteOnRadial(hilitedItem_);
}

// ---- selection ----

FilesListItems FilesListViewController::selectedVisibleItems() const {
    FilesListItems selected;
    if (const BiggestTableView* table = tableView()) {
        for (int row : table->selectedRows()) {
            if (ItemRef<FileSystemItem> item = itemAt(row); item && !item->isHidden()) selected.push_back(std::move(item));
        }
    }
    return selected;
}

FilesListItems FilesListViewController::selectedItems(bool skippingHidden) const {
    FilesListItems selected;
    const BiggestTableView* table = tableView();
    if (!table) return selected;
    // Hidden items are dropped when the caller asks for it and allowRemovingHiddenFiles() is
    // false; if that setting is on, the argument has no effect. Items with a collected parent are
    // left out in either case.
    const bool skipHidden = skippingHidden && !allowRemovingHiddenFiles();
    for (int row : table->selectedRows()) {
        ItemRef<FileSystemItem> item = itemAt(row);
        if (!item || item->isParentCollected()) continue;
        if (skipHidden && (item->isHidden() || item->isTopHiddenFlag())) continue;
        selected.push_back(std::move(item));
    }
    return selected;
}

void FilesListViewController::activate(bool makeFirstResponder) {
    BiggestTableView* table = tableView();
    if (makeFirstResponder && table) {
        table->setFocus(Qt::OtherFocusReason);
        if (!hasSelection() && hasItems()) selectRows({0});
    }
    // Selecting the first row above may have started the timer; this call does the work
    // immediately and stops it.
    setSelectionOnRadial();
}

bool FilesListViewController::isTableFirstResponder() const {
    const BiggestTableView* table = tableView();
    return table && table->hasFocus();
}

// The callback runs at once, while the radial waits for the timer. An emptied selection also
// refreshes the preview right away instead of leaving the old items up until the timeout.
void FilesListViewController::tableViewSelectionDidChange() {
    if (applyingSelection_) return;
    if (onTableViewSelectionchange_) onTableViewSelectionchange_();
    selectionOnRadialTimer_->start();
    if (!hasSelection()) updatePreview();
}

bool FilesListViewController::isSelectionOnRadialPending() const { return selectionOnRadialTimer_->isActive(); }

void FilesListViewController::setSelectionOnRadial() {
    // Cancels a pending timeout, which would otherwise repeat the same update.
    selectionOnRadialTimer_->stop();
    if (radialController_) {
        radialController_->diagramSelection().followList(selectedVisibleItems(), this);
        if (const ItemRef<FileSystemItem> item = itemAt(tableView() ? tableView()->selectedRow() : -1)) {
            radialController_->openQuickLookInFinderIfVisible(item);
        }
    }
    updatePreview();
}

// Decides in order: no root hides the preview, an empty root gets its own display if that is
// enabled, no valid selected row hides it, and otherwise the selected items are shown.
void FilesListViewController::updatePreview() {
    if (!view_ || !view_->parentWidget() || !previewStateManager_) return;
    const ItemRef<FolderSystemItem>& root = displayData_.root;
    if (!root) return previewStateManager_->showPreview(false, {});
    if (canShowPreviewForEmptyRoot_) {
        const bool empty =
            items().empty() && currentScanningState() != ScanningStateObserverState::scanningSelectedLocation;
        // Called with false as well, so an earlier empty-root state is withdrawn once items appear
        // or a scan of the location starts.
        previewStateManager_->setEmptyRoot(empty, root);
        if (empty) return;
    }
    const BiggestTableView* table = tableView();
    if (!itemAt(table->selectedRow())) return previewStateManager_->showPreview(false, {});
    const std::vector<int> rows = table->selectedRows();
    std::set<std::int64_t> indexes(rows.begin(), rows.end());
    FilesListItems preview;
    // The preview follows the order in which selectionStateSaver_ returns the rows, which need not
    // be table order. Rows without an item are dropped.
    for (const std::int64_t row : selectionStateSaver_.updateWithSelectedRowIndexes(indexes)) {
        if (ItemRef<FileSystemItem> item = itemAt(int(row))) preview.push_back(std::move(item));
    }
    previewStateManager_->showPreview(true, preview);
}
