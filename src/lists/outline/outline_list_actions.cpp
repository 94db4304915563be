// What starts from the outline list's rows: the answers to its file context menu, the main
// menu's file commands, dragging rows out, the info popover and the cells' open and scan actions.

#include <QTimer>

#include <unordered_set>

#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "collection/do_collection_controller.h"
#include "foundation/dragged_items.h"
#include "foundation/string_helpers.h"
#include "lists/outline/outline_list_controller.h"
#include "localization/settings_wording.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/tree/special_system_item.h"
#include "widgets/popovers/message_popover.h"

// ---- the context menu's rows ----

std::vector<bool> OutlineListConrtoller::areInTree(const std::vector<const OutlineListFileItem*>& rows) const {
    // The children go into a set once, so checking many rows costs one pass over the folder. The
    // set stays empty when the list has no folder or the folder has left its tree, and then each
    // row with a node answers false. The answers keep the order of `rows`, and callers pair them
    // up by index.
    const ItemRef<FolderSystemItem> folder = item();
    std::unordered_set<const FileSystemItem*> children;
    if (folder && isAttachedToTree(*folder)) {
        for (const FileSystemItem* child : folder->children()) children.insert(child);
    }
    std::vector<bool> inTree;
    // A row without a node cannot be looked up among the children and counts as in the tree.
    for (const OutlineListFileItem* row : rows) inTree.push_back(!row->systemItem() || children.contains(row->systemItem().get()));
    return inTree;
}

// The rows the context menu acts on: the selection if the clicked row belongs to it, otherwise the
// clicked row alone, and none for a click below the rows (-1). With rows 0 and 1 selected, a click
// on 1 gives both and a click on 3 gives row 3. The set puts them in ascending order, whatever
// order they were selected in.
std::vector<std::shared_ptr<OutlineListFileItem>> OutlineListConrtoller::targetRows() const {
    std::vector<std::shared_ptr<OutlineListFileItem>> rows;
    const FolderOutlineView* outline = outlineView();
    if (!outline) return rows;
    const int clicked = outline->clickedRow();
    std::set<std::int64_t> target = selectedVisibleRows();
    if (!target.contains(clicked)) target = clicked >= 0 ? std::set<std::int64_t>{clicked} : std::set<std::int64_t>{};
    for (const std::int64_t row : target) {
        // A group row gives null here and drops out of the target.
        if (auto file = fileRowAt(int(row))) rows.push_back(std::move(file));
    }
    std::vector<const OutlineListFileItem*> plain;
    for (const auto& row : rows) plain.push_back(row.get());
    const std::vector<bool> inTree = areInTree(plain);
    std::vector<std::shared_ptr<OutlineListFileItem>> live;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // `inTree` was worked out before any row is moved away, and one index serves both vectors.
        if (inTree[i]) live.push_back(std::move(rows[i]));
    }
    return live;
}

// The row for commands that take a single item: the selected row when the click fell inside the
// selection, otherwise the clicked row, which may be -1. It can also be a group row. With rows 0
// to 2 selected, group row 2 the last, and a click on row 1, the result is 2; `fileRowAt` then
// finds no file and the callers answer null.
int OutlineListConrtoller::lastSelectedRow() const {
    const FolderOutlineView* outline = outlineView();
    if (!outline) return -1;
    const int clicked = outline->clickedRow();
    return selectedVisibleRows().contains(clicked) ? selectedRow() : clicked;
}

bool OutlineListConrtoller::fileContextMenuControllerCanOpenMenu() {
    const FolderOutlineView* outline = outlineView();
    const auto clicked = outline ? fileRowAt(outline->clickedRow()) : nullptr;
    // The clicked row alone decides, not the selection. The tree check keeps the menu shut on a
    // row whose node was removed before the list reloaded.
    return outline && outline->isVisible() && clicked && isInTree(*clicked);
}

std::optional<FileMenuItems> OutlineListConrtoller::fileContextMenuControllerGetSelectedItems() {
    FileMenuItems items;
    for (const auto& row : targetRows()) {
        // Rows without a node are left out here but keep their place in the list of paths, so the
        // two answers can differ in length.
        if (row->systemItem()) items.push_back(row->systemItem());
    }
    return items;
}

std::optional<FileMenuPaths> OutlineListConrtoller::fileContextMenuControllerGetSelectedItemsPaths() {
    FileMenuPaths paths;
    for (const auto& row : targetRows()) paths.push_back(row->path());
    return paths;
}

ItemRef<FileSystemItem> OutlineListConrtoller::fileContextMenuControllerGetLastSelectedItem() {
    const auto row = fileRowAt(lastSelectedRow());
    // `lastSelectedRow` does not go through `targetRows`, so the tree check has to be made again.
    return row && isInTree(*row) ? row->systemItem() : nullptr;
}

std::optional<std::string> OutlineListConrtoller::fileContextMenuControllerGetPathForLastSelectedItem() {
    const auto row = fileRowAt(lastSelectedRow());
    return row && isInTree(*row) ? std::optional(row->path()) : std::nullopt;
}

void OutlineListConrtoller::fileContextMenuControllerWillOpenMenu() {
    FolderOutlineView* outline = outlineView();
    // A highlight on the clicked row may stay; on another row it would mark something the menu
    // does not act on.
    if (outline && outline->clickedRow() != outline->highlightController().higlightedRow()) outline->stopHighlighting();
}

void OutlineListConrtoller::fileContextMenuControllerWantsToOpenFolder() {
    const auto rows = targetRows();
    if (rows.empty()) return;
    // The first target in row order is passed on, even when several rows are selected.
    if (const auto owner = listener()) owner->outlineListControllerWantsToOpenFolder(*this, rows.front());
}

void OutlineListConrtoller::outlineViewWantsContextMenu(const QPoint& globalPosition) {
    menuController_.popup(globalPosition);
    FolderOutlineView* outline = outlineView();
    // A menu that did not open never sends `aboutToHide`, the signal `setUp` ties to
    // `contextMenuDidClose`, so the view has to be told here.
    if (outline && !menuController_.menu()->isVisible()) outline->contextMenuDidClose();
}

// ---- the main menu ----

bool OutlineListConrtoller::canPerformMainMenuAction(MainMenuActionType action, QAction*) {
    const bool fileAction = action == MainMenuActionType::showInFinder || action == MainMenuActionType::quickLook ||
                            action == MainMenuActionType::showInformation;
    // These are the actions `performMainMenuAction` handles, and they are offered while the list
    // has the keyboard focus.
    return fileAction && isActive();
}

void OutlineListConrtoller::performMainMenuAction(MainMenuActionType action) {
    if (!radialController_) return;
    // Main menu commands go by the selection, not by a clicked row. The cast leaves out group
    // rows.
    const auto selectedPaths = [this] {
        std::vector<std::string> paths;
        for (const OutlineListItemPtr& row : selectedItems()) {
            if (const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(row)) paths.push_back(file->path());
        }
        return paths;
    };
    switch (action) {
        case MainMenuActionType::showInFinder:
            if (hasSelection()) radialController_->openFileItemsInFinder(selectedPaths());
            break;
        case MainMenuActionType::quickLook:
            // Quick look takes the one selected row, while the two other commands take the whole
            // selection.
            if (const auto file = fileRowAt(selectedRow())) radialController_->openQuickLookInFinder(file->path());
            break;
        case MainMenuActionType::showInformation:
            if (hasSelection()) radialController_->openItemInfoInFinder(selectedPaths());
            break;
        default: break;
    }
}

// ---- dragging ----

std::unique_ptr<QMimeData> OutlineListConrtoller::writeItems(const QModelIndexList& rows) {
    if (currentScanningState() == ScanningStateObserverState::scanningSelectedLocation) return nullptr;
    std::vector<std::shared_ptr<OutlineListFileItem>> files;
    for (const QModelIndex& index : rows) {
        auto file = std::dynamic_pointer_cast<OutlineListFileItem>(model_->itemAt(index));
        // One group row refuses the whole drag. A row whose node left the tree is merely left out
        // further down.
        if (!file) return nullptr;
        files.push_back(std::move(file));
    }
    std::vector<const OutlineListFileItem*> plain;
    for (const auto& file : files) plain.push_back(file.get());
    const std::vector<bool> inTree = areInTree(plain);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A pseudo-item's path is its parent's: dragged, it would carry the parent folder.
        const FileSystemItem* node = files[i]->systemItem().get();
        // The test for a node is needed beside `inTree`, which is true for a row without one.
        if (node && inTree[i] && !dynamic_cast<const SpecialSystemItem*>(node)) paths.push_back(node->getFullPath());
    }
    const QByteArray payload = dragged_items::encode(paths);
    // With no path left there is nothing to carry, so the answer is null and not an empty payload.
    if (payload.isEmpty()) return nullptr;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(dragged_items::kMimeType), payload);
    // The file manager takes the rows by their URLs.
    mime->setData(QStringLiteral("text/uri-list"), dragged_items::uriList(paths));
    return mime;
}

void OutlineListConrtoller::draggingSessionWillBegin() {
    // Each true here needs its false from `draggingSessionEnded`, or the collection goes on as if
    // the drag had not finished.
    if (collection_) collection_->setIsDragging(true);
}

void OutlineListConrtoller::draggingSessionEnded() {
    if (collection_) collection_->setIsDragging(false);
}

// ---- the info popover ----

void OutlineListConrtoller::outlineCellDidPressInfo(const QModelIndex& index, const QRectF& button) {
    FolderOutlineView* outline = outlineView();
    const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(model_->itemAt(index));
    if (!outline || !file) return;
    const SelectionAvailabilityType availability = file->selectionLockReason();
    // No reason means the row may be collected, so there is nothing to explain.
    if (!availability.reason) return;
    // A pseudo-item has no reason of its own to tell, but a folder the walk left out has.
    const auto* row = dynamic_cast<const OutlineListSubItem*>(file.get());
    std::unique_ptr<MessagePopoverController> popover =
        row && row->isLeftOutFolder()
            ? MessagePopoverController::createPopover(VolumeContentContainerLocalizable::leftOutFolderInfoMessage())
            : lockReasonPopover(*availability.reason, showPreferences_);
    // Returning here leaves a popover that is open for another row as it is.
    if (!popover) return;
    showPopoverForCell(index, std::move(popover), placePopoverAnchor(popoverAnchor_, outline->viewport(), button));
}

void OutlineListConrtoller::closePopover() {
    // The popover is hidden while its controller still exists. The index of -1 matches no row, so
    // the next press opens a popover.
    if (infoButtonPopoverController_) infoButtonPopoverController_->hideHint();
    infoButtonPopoverController_.reset();
    popoverCellIndex_ = -1;
}

void OutlineListConrtoller::showPopoverForCell(const QModelIndex& index, std::unique_ptr<MessagePopoverController> popover,
                                               QWidget* relative) {
    FolderOutlineView* outline = outlineView();
    // A call that lacks a part is a request to close. A row that is out of range or not shown,
    // checked next, leaves the open popover alone.
    if (!outline || !index.isValid() || !popover || !relative) return closePopover();
    const int row = outline->visibleRow(index);
    if (row < 0 || row >= outline->numberOfRows()) return;
    // Both halves matter: a popover that closed by itself leaves its row number behind, and a
    // press on that row must then open a new one.
    if (row == popoverCellIndex_ && isPopoverOpen(infoButtonPopoverController_.get())) return closePopover();
    popoverCellIndex_ = row;
    const std::weak_ptr<OutlineListConrtoller> self = weak_from_this();
    // The diagram is looked up when the popover closes, not now, so one that was replaced
    // meanwhile is not called, and a list that is gone gives null.
    showInfoPopover(infoButtonPopoverController_, std::move(popover), relative, radialController_, [self] {
        const auto list = self.lock();
        return list ? list->radialController_ : nullptr;
    });
}

// ---- the cells' actions ----

void OutlineListConrtoller::outlineCellDidRequestOpen(const QModelIndex& index) {
    const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(model_->itemAt(index));
    if (!file || !isInTree(*file)) return;
    // A row with a node is opened by the owner if it is a folder, and does nothing if it is a
    // file. A row without a node starts a scan instead.
    if (file->systemItem()) {
        if (!file->isFolder()) return;
        // After the click that asked for it.
        const std::weak_ptr<OutlineListConrtoller> self = weak_from_this();
        // The lambda holds the row itself, which a reload may drop from the model before the timer
        // fires. The list is held weakly, and with `view_` as context the call is dropped if the
        // view goes first.
        QTimer::singleShot(0, view_, [self, file] {
            const auto list = self.lock();
            if (!list) return;
            if (const auto owner = list->listener()) owner->outlineListControllerWantsToOpenFolder(*list, file);
        });
        return;
    }
    if (currentScanningState() == ScanningStateObserverState::scanningSelectedLocation || !radialController_) return;
    // A file cannot be scanned as a folder, so for one at /r/a/x the scan starts at /r/a.
    const std::string folder =
        file->isFolder() ? file->path() : StringExtension::deletingLastPathComponent(file->path());
    if (!folder.empty()) radialController_->startScanFolder(folder);
}

void OutlineListConrtoller::outlineCellDidRequestScan(const QModelIndex& index) {
    const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(model_->itemAt(index));
    // The row's own path is scanned as it stands, without the step up to the parent that
    // `outlineCellDidRequestOpen` makes.
    if (file && isInTree(*file) && radialController_) radialController_->startScanFolder(file->path());
}
