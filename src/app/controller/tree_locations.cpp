#include "app/controller/tree_locations.h"

#include <mutex>

#include "app/controller/rq_tree_controller.h"
#include "collection/folder_list_removal.h"
#include "diagram/radial_controller.h"
#include "platform/mount_watcher.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/cut_items.h"
#include "sidebar/folders/folder_items_controller.h"

namespace {

// A location's tree changes under its top folder's lock, which the diagram and the searches hold
// while they read it.
template <class F>
auto underTreeLock(const TopLevelItem& location, F&& change) {
    ItemRef<FolderSystemItem> root = location.scannedRoot();
    if (!root) return change();
    std::lock_guard guard(root->totalSizeLock());
    return change();
}

bool addToList(const FolderItemsController& list, const std::vector<CopiedFileItem>& files, const std::string& toFolder,
               std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    for (const auto& entry : list.getFoldersArray())
        changed |= underTreeLock(*entry, [&] { return entry->addFileItems(files, toFolder, resItems); });
    return changed;
}

}  // namespace

TreeLocations::TreeLocations(RQTreeController& owner) : owner_(owner) {}

TreeLocations::~TreeLocations() { periodicTimer_.cancel(); }

// ---- volumes and the sidebar ----

void TreeLocations::didMountVolume(const platform::Notification& notification) {
    std::optional<std::string> path = notification.value<std::string>(platform::kDevicePathKey);
    if (!path || !owner_.dirwalker()) return;
    owner_.dirwalker()->addVolumeAtPath(*path);
    fillVolumesTable(false);
}

void TreeLocations::didUnmountVolume(const platform::Notification& notification) {
    std::optional<std::string> path = notification.value<std::string>(platform::kDevicePathKey);
    CModel* model = owner_.dirwalker().get();
    if (!path || !model) return;
    const RQTreeController::Parts& parts = owner_.parts();
    const std::string selected = parts.volumesController->getSelectedVolume();
    if (model->startPath() == *path) owner_.stopAction();
    parts.rightPanel->volumeWasRemoved(*path);
    model->removeVolFromList(*path);
    parts.volumesController->volumesCountChanged(0, *path, nullptr);
    parts.volumesController->selectVolumeByNameOrAny(selected);
}

void TreeLocations::fillVolumesTable(bool scrollToSelection) {
    const RQTreeController::Parts& parts = owner_.parts();
    VolumesTableController& sidebar = *parts.volumesController;
    // Never empty: the selected path, else the one remembered from the last run, else home.
    const std::optional<std::string> selected = sidebar.getSelectedVolume();
    sidebar.resetVolumesArray();
    if (const auto& model = owner_.dirwalker()) {
        VolumesTableController::Locations volumes(model->getVolumesInfo().begin(), model->getVolumesInfo().end());
        sidebar.setVolumesArray(volumes, false);
    }
    sidebar.addFFolders(parts.favourites->getFoldersArray(), parts.recents->getFoldersArray());
    sidebar.reloadData(false);
    if (selected) {
        sidebar.selectVolumeByNameOrAny(*selected);
        if (scrollToSelection) sidebar.makeSelectedVolumeVisible();
    }
}

void TreeLocations::simpleUpdateVolumesInfo() {
    if (!owner_.dirwalker() || !owner_.dirwalker()->updateVolumesInfo()) return;
    fillVolumesTable(false);
    const RQTreeController::Parts& parts = owner_.parts();
    if (auto row = parts.volumesController->getObjectForSelectedRow()) parts.rightPanel->refreshItemInfoWithTopLevelItem(row);
    owner_.radialController().setNeedsDisplayRadialViewandSelection();
}

void TreeLocations::startPeriodicUpdates() {
    periodicTimer_ = platform::RunLoop::main().after(
        platform::Seconds(kFirstVolumesRefresh),
        owner_.whileAlive([](RQTreeController& self) { self.locations().periodicUpdateVolumesInfo(); }));
}

void TreeLocations::periodicUpdateVolumesInfo() {
    if (!owner_.isAmbryPresented()) simpleUpdateVolumesInfo();
    periodicTimer_ = platform::RunLoop::main().after(
        platform::Seconds(kVolumesRefreshInterval),
        owner_.whileAlive([](RQTreeController& self) { self.locations().periodicUpdateVolumesInfo(); }));
}

// ---- the folder lists ----

void TreeLocations::initPrefParameters() {
    const RQTreeController::Parts& parts = owner_.parts();
    handRemovalStepToFolderLists();
    if (!parts.favourites->initFromPreferences()) parts.favourites->initFolderListByDefault();
    if (!parts.recents->initFromPreferences()) parts.recents->initFolderListByDefault();
}

void TreeLocations::SavePrefParameters() {
    owner_.parts().favourites->saveToPreferences();
    owner_.parts().recents->saveToPreferences();
}

// The lists leave the removal code to us: the sidebar lies below it.
void TreeLocations::handRemovalStepToFolderLists() {
    auto step = [](const std::vector<std::string>& removedPaths, FolderItemsController::Locations& folders,
                   std::vector<ItemRef<FileSystemItem>>& resItems, const std::function<void()>& save) {
        const FolderListRemoval removal = updateFolderListAfterRemovingFiles(removedPaths, folders, resItems, save);
        return FolderItemsController::RemovalResult{removal.changed, removal.removedFolder};
    };
    owner_.parts().favourites->setRemovalStep(step);
    owner_.parts().recents->setRemovalStep(step);
}

void TreeLocations::doScanFolder(const std::string& path, bool start, ScanRequest::Source source) {
    // The path only: what is there now is looked at off the main thread when the start comes.
    const ScanRequest request = ScanRequest::unlookedAt(path, source);
    const RQTreeController::Parts& parts = owner_.parts();
    VolumesTableController& sidebar = *parts.volumesController;
    if (owner_.dirwalker()->getVolumeItemWithPath(request.path) || parts.favourites->getFolderItemByPath(request.path)) {
        sidebar.selectVolumeByNameOrAny(request.path);
    } else {
        if (!parts.recents->addFolderToList(request.path, true)) return;
        parts.recents->saveToPreferences();
        fillVolumesTable(false);
        sidebar.selectVolumeByNameOrAny(request.path);
        sidebar.makeSelectedVolumeVisible();
    }
    if (start) owner_.startScanOfPath(request.path, source);
}

void TreeLocations::addFoldersAndScanFirst(const std::vector<std::string>& paths, ScanRequest::Source source) {
    if (paths.empty()) return;
    for (std::size_t i = 1; i < paths.size(); ++i) doScanFolder(paths[i], false, source);
    const CModel& model = *owner_.dirwalker();
    const bool scanning = model.isScanning() && model.isScanning()->value();
    doScanFolder(paths.front(), !scanning, source);
}

void TreeLocations::addToFavoriteFolderWithPath(const std::string& path) {
    const RQTreeController::Parts& parts = owner_.parts();
    VolumesTableController& sidebar = *parts.volumesController;
    if (owner_.dirwalker()->getVolumeItemWithPath(path) || parts.favourites->getFolderItemByPath(path)) {
        sidebar.selectVolumeByName(path);
        sidebar.makeSelectedVolumeVisible();
        return;
    }
    std::shared_ptr<TopLevelItem> favourite;
    if (auto recent = parts.recents->getFolderItemByPath(path)) {
        parts.favourites->addFolderItemToList(recent);
        parts.recents->removeFolderItemFromList(recent);
        parts.recents->saveToPreferences();
        favourite = recent;
    } else {
        favourite = parts.favourites->addFolderToList(path, true);
    }
    if (!favourite) return;
    parts.favourites->saveToPreferences();
    fillVolumesTable(false);
    sidebar.selectVolumeByName(path);
    sidebar.makeSelectedVolumeVisible();
}

bool TreeLocations::isFolderAtPathInFavorite(const std::string& path) const {
    return static_cast<bool>(owner_.parts().favourites->getFolderItemByPath(path));
}

void TreeLocations::removeFolderFromFavoriteWithPath(const std::string& path) {
    const RQTreeController::Parts& parts = owner_.parts();
    FolderItemsController* list = nullptr;
    if (parts.recents->getFolderItemByPath(path))
        list = parts.recents.get();
    else if (parts.favourites->getFolderItemByPath(path))
        list = parts.favourites.get();
    if (!list) return;
    if (owner_.dirwalker() && owner_.dirwalker()->startPath() == path) owner_.stopAction();
    list->removeFolderFromList(path);
    list->saveToPreferences();
    fillVolumesTable(false);
}

bool TreeLocations::isSelectedRecentFolder() const {
    const RQTreeController::Parts& parts = owner_.parts();
    auto selected = parts.volumesController->getObjectForSelectedRow();
    return selected && selected->isFolder() && parts.recents->getIndexOfItem(selected).has_value();
}

// ---- after the collection's operations ----

template <class F>
void TreeLocations::forEachLocation(F&& visit) const {
    if (const auto& model = owner_.dirwalker())
        for (const auto& volume : model->getVolumesInfo()) visit(*volume);
    for (const auto& entry : owner_.parts().recents->getFoldersArray()) visit(*entry);
    for (const auto& entry : owner_.parts().favourites->getFoldersArray()) visit(*entry);
}

bool TreeLocations::updateAllAfterRemovingFiles(const std::vector<std::string>& paths,
                                                std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    if (const auto& model = owner_.dirwalker()) {
        for (const auto& volume : model->getVolumesInfo()) {
            std::vector<ItemRef<FileSystemItem>> dropped =
                underTreeLock(*volume, [&] { return volume->updateRemovingItemsByPaths(paths); });
            changed |= !dropped.empty();
            resItems.insert(resItems.end(), dropped.begin(), dropped.end());
        }
    }
    changed |= owner_.parts().recents->updateAllAfterRemovingFiles(paths, resItems);
    changed |= owner_.parts().favourites->updateAllAfterRemovingFiles(paths, resItems);
    if (!changed) return false;
    rebuildSidebarSoon();
    return true;
}

bool TreeLocations::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                                std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool changed = false;
    if (const auto& model = owner_.dirwalker()) {
        for (const auto& volume : model->getVolumesInfo())
            changed |= underTreeLock(*volume, [&] { return volume->addFileItems(files, toFolder, resItems); });
    }
    changed |= addToList(*owner_.parts().recents, files, toFolder, resItems);
    changed |= addToList(*owner_.parts().favourites, files, toFolder, resItems);
    if (changed) rebuildSidebarSoon();
    return changed;
}

void TreeLocations::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    forEachLocation([&](const TopLevelItem& location) {
        underTreeLock(location, [&] { location.updateAddedItemsToCollection(paths); });
    });
}

void TreeLocations::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    forEachLocation([&](const TopLevelItem& location) {
        underTreeLock(location, [&] { location.updateRemovedItemsInCollection(paths); });
    });
}

// An operation's completion may call these from within its own main-queue work, and several
// updates of one action share one rebuild.
void TreeLocations::rebuildSidebarSoon() {
    if (sidebarRebuildPosted_) return;
    sidebarRebuildPosted_ = true;
    platform::RunLoop::main().post(owner_.whileAlive([](RQTreeController& self) {
        self.locations().sidebarRebuildPosted_ = false;
        self.locations().fillVolumesTable(false);
    }));
}
