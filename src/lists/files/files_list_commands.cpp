// What starts from the files list's rows: the main menu's file commands, Space and Tab, the
// answers to its file context menu, the cells' boxes and folder links, the info popover and
// dragging rows out.

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>

#include "collection/do_collection_controller.h"
#include "foundation/dragged_items.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "lists/files/files_list_view_controller.h"
#include "lists/outline/outline_list_controller.h"
#include "widgets/popovers/message_popover.h"
#include "widgets/views/path_controls.h"

namespace {

// Dereferences the items without a test, so callers must leave out handles whose node went. The
// paths keep the order of the items.
std::vector<std::string> pathsOf(const FilesListItems& items) {
    std::vector<std::string> paths;
    for (const ItemRef<FileSystemItem>& item : items) paths.push_back(item->path());
    return paths;
}

}  // namespace

// ---- the main menu and keys ----

bool FilesListViewController::canPerformMainMenuAction(MainMenuActionType action, QAction*) {
    // Leans on the order of the enum: the three actions that performMainMenuAction handles must
    // keep the values 0 to 2, and an action inserted before them would shift the test. The table
    // must also have the focus, so that another list's selection is not acted on.
    return int(action) < 3 && isTableFirstResponder();
}

void FilesListViewController::performMainMenuAction(MainMenuActionType action) {
    const BiggestTableView* table = tableView();
    if (!radialController_ || !table) return;
    // A lambda, so the selection is walked just for the two actions that take several paths. Rows
    // whose node went are dropped here, as pathsOf needs live items.
    const auto selectedPaths = [&] {
        FilesListItems selected;
        for (int row : table->selectedRows()) {
            if (ItemRef<FileSystemItem> item = itemAt(row)) selected.push_back(std::move(item));
        }
        return pathsOf(selected);
    };
    switch (action) {
        case MainMenuActionType::showInFinder: radialController_->openFileItemsInFinder(selectedPaths()); break;
        case MainMenuActionType::quickLook:
            // Quick Look takes the one item at the table's selected row, not the whole selection.
            if (const ItemRef<FileSystemItem> item = itemAt(table->selectedRow())) {
                radialController_->openQuickLookInFinder(item->path());
            }
            break;
        case MainMenuActionType::showInformation: radialController_->openItemInfoInFinder(selectedPaths()); break;
        default: break;
    }
}

bool FilesListViewController::processKeyDownWith(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            // Without a table the row is -1, which names no item. Space counts as handled even
            // when nothing is opened, so the key does not travel on; other keys return false and
            // stay with the caller.
            if (const ItemRef<FileSystemItem> item = itemAt(tableView() ? tableView()->selectedRow() : -1);
                item && radialController_) {
                radialController_->openQuickLookInFinder(item);
            }
            return true;
        default: return false;
    }
}

void FilesListViewController::outlineViewDidChange(int) { updateHilitedItem(); }

// ---- the context menu's rows ----

std::vector<int> FilesListViewController::menuRows() const {
    const BiggestTableView* table = tableView();
    if (!table) return {};
    const int clicked = table->clickedRow();
    std::vector<int> rows = table->selectedRows();
    // A click outside the selection acts on the clicked row alone. With rows 0 and 2 selected, a
    // click on 3 gives {3} and a click on 2 gives {0, 2}. With no clicked row (-1) the result is
    // empty even if rows are selected, since -1 is not among them.
    if (std::find(rows.begin(), rows.end(), clicked) == rows.end()) rows = clicked >= 0 ? std::vector{clicked} : std::vector<int>{};
    return rows;
}

int FilesListViewController::lastSelectedRow() const {
    const std::vector<int> selected = tableView() ? tableView()->selectedRows() : std::vector<int>{};
    const int clicked = tableView() ? tableView()->clickedRow() : -1;
    // Follows the same rule as menuRows: a click inside the selection yields the table's selected
    // row, a click outside it the clicked row, and -1 when no row was clicked.
    return std::find(selected.begin(), selected.end(), clicked) != selected.end() ? tableView()->selectedRow() : clicked;
}

bool FilesListViewController::fileContextMenuControllerCanOpenMenu() {
    return isViewInWindow() && tableView()->clickedRow() >= 0;
}

// The returned optional holds a value on this path even when no row has a living item; the list is
// then empty. The paths getter and the open-folder command dereference it untested, so returning
// nullopt here would break both.
std::optional<FileMenuItems> FilesListViewController::fileContextMenuControllerGetSelectedItems() {
    FileMenuItems items;
    for (int row : menuRows()) {
        if (ItemRef<FileSystemItem> item = itemAt(row)) items.push_back(std::move(item));
    }
    return items;
}

std::optional<FileMenuPaths> FilesListViewController::fileContextMenuControllerGetSelectedItemsPaths() {
    return pathsOf(*fileContextMenuControllerGetSelectedItems());
}

ItemRef<FileSystemItem> FilesListViewController::fileContextMenuControllerGetLastSelectedItem() {
    return itemAt(lastSelectedRow());
}

std::optional<std::string> FilesListViewController::fileContextMenuControllerGetPathForLastSelectedItem() {
    // Looks the item up anew, since its node may have gone since the click; the caller then gets
    // no path.
    if (const ItemRef<FileSystemItem> item = itemAt(lastSelectedRow())) return item->path();
    return std::nullopt;
}

void FilesListViewController::fileContextMenuControllerWillOpenMenu() {
    BiggestTableView* table = tableView();
    // A hover highlight left on another row would compete with the row the menu is for, so it is
    // cleared unless both are the same. The highlight controller is made lazily, hence the
    // question whether there is one.
    if (table && table->hasHighlightController() && table->clickedRow() != table->highlightedRow()) {
        table->clearHighlightingRow();
    }
}

void FilesListViewController::fileContextMenuControllerWantsToOpenFolder() {
    const FileMenuItems items = *fileContextMenuControllerGetSelectedItems();
    // Of several rows the first living item decides the folder to go to.
    if (!items.empty() && goToFolderHandler_) goToFolderHandler_->goToFolderWithPath(items.front()->path(), false);
}

// ---- the cells ----

void FilesListViewController::fileCellViewDidChangeSelection(int row, bool checked) {
    const ItemRef<FileSystemItem> item = itemAt(row);
    if (!item || !collection_) return;
    if (checked) {
        collection_->addItemsToCollection({item});
    } else {
        collection_->removeFromCollectionItem(item);
    }
}

void FilesListViewController::fileCellViewOnGoToFolder(int, const std::string& path) {
    if (goToFolderHandler_) goToFolderHandler_->goToFolderWithPath(path, false);
}

void FilesListViewController::fileCellViewDidPressInfo(int row, const QRectF& button) {
    BiggestTableView* table = tableView();
    const ItemRef<FileSystemItem> item = itemAt(row);
    if (!table || !item) return;
    // A node without a lock reason can be collected and has nothing to explain, so the call ends
    // here and leaves an open popover as it is.
    const std::optional<SelectionLockReason> reason = selectionLockReason(*item);
    if (!reason) return;
    std::unique_ptr<MessagePopoverController> popover = lockReasonPopover(*reason, showPreferences_);
    if (!popover) return;
    showPopoverForCell(row, std::move(popover), placePopoverAnchor(popoverAnchor_, table->viewport(), button));
}

// Hides the popover before letting go of its controller, and sets the row to -1 so that the next
// press on the same row opens a popover again instead of counting as a second press.
void FilesListViewController::closePopover() {
    if (infoButtonPopoverController_) infoButtonPopoverController_->hideHint();
    infoButtonPopoverController_.reset();
    popoverCellIndex_ = -1;
}

void FilesListViewController::showPopoverForCell(int row, std::unique_ptr<MessagePopoverController> popover,
                                                 QWidget* relative) {
    // The order of these tests matters. A missing popover or anchor closes what is open, a row
    // outside the model changes nothing, and a second press on the row whose popover is still open
    // closes it. The row alone would not do for that last test, as the popover may have been
    // hidden meanwhile.
    if (!popover || !relative) return closePopover();
    if (row < 0 || row >= model_->rowCount()) return;
    if (row == popoverCellIndex_ && isPopoverOpen(infoButtonPopoverController_.get())) return closePopover();
    popoverCellIndex_ = row;
    const std::weak_ptr<FilesListViewController> self = weak_from_this();
    // The callback holds the list weakly: it does not keep the list alive, and it gets no
    // controller once the list went.
    showInfoPopover(infoButtonPopoverController_, std::move(popover), relative, radialController_, [self] {
        const auto list = self.lock();
        return list ? list->radialController_ : nullptr;
    });
}

// ---- dragging ----

std::unique_ptr<QMimeData> FilesListViewController::writeRows(const std::vector<int>& rows) {
    if (radialController_ && radialController_->isSelectedScanningRoot()) return nullptr;
    // The rows may come in the order they were selected, but the paths are written in list order:
    // rows {3, 0} give the path of row 0 first.
    std::vector<int> ascending = rows;
    std::sort(ascending.begin(), ascending.end());
    std::vector<std::string> paths;
    for (int row : ascending) {
        const ItemRef<FileSystemItem> item = itemAt(row);
        if (item && !item->isHiddenFlag()) paths.push_back(item->getFullPath());
    }
    // Null refuses the drag, so a selection of nothing but hidden or vanished nodes does not start
    // an empty one.
    if (paths.empty()) return nullptr;
    auto mime = std::make_unique<QMimeData>();
    if (!dragged_items::write(*mime, paths)) return nullptr;
    return mime;
}

void FilesListViewController::draggingSessionWillBegin() {
    if (collection_) collection_->setIsDragging(true);
}

void FilesListViewController::draggingSessionEnded() {
    if (collection_) collection_->setIsDragging(false);
}

void FilesListViewController::startDrag() {
    BiggestTableView* table = tableView();
    if (!table) return;
    std::unique_ptr<QMimeData> mime = writeRows(table->selectedRows());
    if (!mime) return;
    auto* drag = new QDrag(table);
    // The drag takes over the data, hence the release.
    drag->setMimeData(mime.release());
    // The list may go while the drag runs (a rescan empties it): hold it weakly.
    const std::weak_ptr<FilesListViewController> self = weak_from_this();
    // The collection must know of the drag before exec, which returns only when the drag has
    // ended.
    draggingSessionWillBegin();
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (const auto list = self.lock()) list->draggingSessionEnded();
}
