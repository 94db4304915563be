// The main window controller's menu commands, and the scanned trees, the folder lists and the
// collected marks brought up to date after the collection's operations.

#include <algorithm>
#include <mutex>

#include "app/controller/rq_tree_controller.h"
#include "collection/folder_list_removal.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "scan/report/results_report.h"
#include "scan/tree/cut_items.h"
#include "sidebar/folders/folder_items_controller.h"

namespace {

// A location's tree changes under its top folder's lock, which the diagram and the searches hold
// while they read it.
template <class F>
auto underTreeLock(const TopLevelItem& location, F&& change) {
    // The lock belongs to the root, so the reference is a local declared before the guard: locals
    // end in reverse order, and the mutex is released before the reference goes.
    ItemRef<FolderSystemItem> root = location.scannedRoot();
    // A location without a scanned tree has no lock to take, yet its change still runs and its
    // result is still returned.
    if (!root) return change();
    std::lock_guard guard(root->totalSizeLock());
    return change();
}

// Answers whether at least one entry took the files. Each entry's lock is taken and released
// before the next one's, so this loop never holds two tree locks at once.
bool addToList(const FolderItemsController& list, const std::vector<CopiedFileItem>& files, const std::string& toFolder,
               std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    // The or-assignment always evaluates its right side; a short-circuiting "||" would skip the
    // remaining entries after the first that changed.
    for (const auto& entry : list.getFoldersArray())
        changed |= underTreeLock(*entry, [&] { return entry->addFileItems(files, toFolder, resItems); });
    return changed;
}

}  // namespace

// The lists leave the removal code to us: the sidebar lies below it.
void RQTreeController::handRemovalStepToFolderLists() {
    // The step captures nothing, so the lists may keep it without tying themselves to the
    // controller's lifetime. It only passes the arguments on and reduces the removal's result to
    // the two fields that the lists' own result type takes.
    auto step = [](const std::vector<std::string>& removedPaths, FolderItemsController::Locations& folders,
              std::vector<ItemRef<FileSystemItem>>& resItems, const std::function<void()>& save) {
        const FolderListRemoval removal = updateFolderListAfterRemovingFiles(removedPaths, folders, resItems, save);
        return FolderItemsController::RemovalResult{removal.changed, removal.removedFolder};
    };
    parts_.favourites->setRemovalStep(step);
    parts_.recents->setRemovalStep(step);
}

// Visits the volumes, the recents and then the favourites, without taking a lock itself. A folder
// that stands in both lists is visited once for each entry, so a visitor has to bear repetition.
template <class F>
void RQTreeController::forEachLocation(F&& visit) const {
    if (dirwalker_)
        for (const auto& volume : dirwalker_->getVolumesInfo()) visit(*volume);
    for (const auto& entry : parts_.recents->getFoldersArray()) visit(*entry);
    for (const auto& entry : parts_.favourites->getFoldersArray()) visit(*entry);
}

// Appends to `resItems` without clearing it, so one vector can gather the items of several calls.
bool RQTreeController::updateAllAfterRemovingFiles(const std::vector<std::string>& paths,
                                                   std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    if (dirwalker_) {
        for (const auto& volume : dirwalker_->getVolumesInfo()) {
            std::vector<ItemRef<FileSystemItem>> dropped =
                underTreeLock(*volume, [&] { return volume->updateRemovingItemsByPaths(paths); });
            // A volume reports its change only through the items it dropped, so a non-empty answer
            // is what counts as changed here.
            changed |= !dropped.empty();
            resItems.insert(resItems.end(), dropped.begin(), dropped.end());
        }
    }
    // Both lists are asked even when a volume has already changed, since the same path can lie in
    // several trees and lists.
    changed |= parts_.recents->updateAllAfterRemovingFiles(paths, resItems);
    changed |= parts_.favourites->updateAllAfterRemovingFiles(paths, resItems);
    if (!changed) return false;
    rebuildSidebarSoon();
    return true;
}

bool RQTreeController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                                   std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    if (dirwalker_) {
        // Unlike the removal, `addFileItems` appends to `resItems` itself and answers a bool, so
        // nothing is left to copy after the lock.
        for (const auto& volume : dirwalker_->getVolumesInfo())
            changed |= underTreeLock(*volume, [&] { return volume->addFileItems(files, toFolder, resItems); });
    }
    changed |= addToList(*parts_.recents, files, toFolder, resItems);
    changed |= addToList(*parts_.favourites, files, toFolder, resItems);
    if (changed) rebuildSidebarSoon();
    return changed;
}

void RQTreeController::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    // With no paths the call ends before it takes any tree's lock. The marks do not ask for a
    // sidebar rebuild either.
    if (paths.empty()) return;
    forEachLocation([&](const TopLevelItem& location) {
        underTreeLock(location, [&] { location.updateAddedItemsToCollection(paths); });
    });
}

void RQTreeController::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    forEachLocation([&](const TopLevelItem& location) {
        underTreeLock(location, [&] { location.updateRemovedItemsInCollection(paths); });
    });
}

// An operation's completion may call these from within its own main-queue work, and several
// updates of one action share one rebuild.
void RQTreeController::rebuildSidebarSoon() {
    // Two removals before the main queue runs show the effect: the first sets the flag and posts,
    // the second returns here, and the table is filled once.
    if (sidebarRebuildPosted_) return;
    sidebarRebuildPosted_ = true;
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    platform::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) {
            // Cleared before the fill, so a change reported during the fill posts a new rebuild
            // instead of being swallowed by the flag.
            self->sidebarRebuildPosted_ = false;
            self->fillVolumesTable(false);
        }
    });
}

// ---- menu commands ----

void RQTreeController::fillMenuState(MainMenuState& state) const {
    state.scanRunning = isProcessing();
    state.reviewWindowVisible = isReviewWindowVisible();
    // A caller may reuse one state, so the former entry goes first; with nothing selected the
    // state then says so.
    state.selected.reset();
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    if (!selected) return;
    MainMenuState::Entry entry;
    entry.kind = selected->isVol()            ? MainMenuState::EntryKind::volume
                 : isSelectedRecentFolder()   ? MainMenuState::EntryKind::recent
                                              : MainMenuState::EntryKind::favourite;
    entry.path = selected->getFullPath();
    entry.displayName = selected->getDisplayName();
    entry.isScanned = selected->isScanned();
    entry.scanningState = static_cast<int>(selected->scanningState());
    // Without a scan the optional is empty, which equals no string, so the flag comes out false
    // without a separate check.
    entry.isBeingScanned = getProcessingVol() == entry.path;
    state.selected = std::move(entry);
}

void RQTreeController::generateResultsReport() {
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    if (!selected || !selected->scannedRoot()) return;
    auto report = std::make_shared<ResultsReport>();
    report->configureWithRoot(selected->scannedRoot().get());
    // The writer leaves nothing under the chosen name when it fails; the user hears why.
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    report->saveWithShouldOpen(false, true, [weak](const BaseReport::SaveResult& result) {
        // The save can end after the controller is gone; the failure is then dropped, as there is
        // no window left to tell.
        auto self = weak.lock();
        if (self && result.isFailed()) self->accessAlerts_->showReportNotSaved(result.error().localizedDescription());
    });
}
