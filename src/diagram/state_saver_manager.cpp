/*
 * Remembers, per scanned tree, which folder was shown and what was selected, and finds that folder
 * again in a later tree. States are keyed by the path of the topmost folder, so every item of a
 * tree leads to the same state. Folders are kept as paths and selected files as weak handles, so a
 * saved state doesn't keep the selected items alive.
 */
#include "diagram/state_saver_manager.h"

std::vector<ItemRef<FileSystemItem>> VolumeState::selectedFiles() const {
    std::vector<ItemRef<FileSystemItem>> alive;
    alive.reserve(selectedFiles_.size());
    for (const ItemWeakRef<FileSystemItem>& handle : selectedFiles_) {
        // Locking and testing in one step keeps the item alive for the result; handles whose item
        // is gone are left out.
        if (ItemRef<FileSystemItem> item = handle.lock()) alive.push_back(std::move(item));
    }
    return alive;
}

void VolumeState::setSelectedFiles(const std::vector<ItemRef<FileSystemItem>>& items) {
    selectedFiles_.clear();
    selectedFiles_.reserve(items.size());
    for (const ItemRef<FileSystemItem>& item : items) {
        if (item) selectedFiles_.emplace_back(item);
    }
}

void VolumeState::saveWithDigramRoot(const std::optional<std::string>& digramRoot,
                                     const std::optional<std::string>& longestPath,
                                     const std::vector<ItemRef<FileSystemItem>>& selectedItems) {
    setDigramRootPath(digramRoot);
    setLongestPath(longestPath);
    setSelectedFiles(selectedItems);
}

std::string StateSaverManager::keyFor(const FileSystemItem& item) {
    FolderSystemItem* parent = item.getParent();
    // An item without a parent is its own top.
    return parent ? parent->getTopParent()->getFullPath() : item.getFullPath();
}

std::shared_ptr<VolumeState> StateSaverManager::getStateObjectForRoot(const FileSystemItem* item) {
    if (!item) return nullptr;
    std::string key = keyFor(*item);
    auto it = volumesRootCache_.find(key);
    if (it == volumesRootCache_.end()) {
        // Made on first request, which is why saving needs no separate setup.
        it = volumesRootCache_.emplace(key, std::make_shared<VolumeState>(key)).first;
    }
    return it->second;
}

void StateSaverManager::saveRoot(const FileSystemItem* item) {
    if (!item) return;
    getStateObjectForRoot(item)->setRootPath(item->getFullPath());
}

void StateSaverManager::resetForRoot(const FileSystemItem* item) {
    if (!item) return;
    const std::string key = keyFor(*item);
    auto it = volumesRootCache_.find(key);
    if (it == volumesRootCache_.end()) return;
    VolumeState& state = *it->second;
    // Both paths go back to the top of the tree. The state object itself stays, so those who share
    // it see the reset.
    state.setRootPath(key);
    state.setDigramRootPath(key);
    state.setLongestPath(std::nullopt);
    state.setSelectedFiles({});
}

StateSaverManager::RestoredRoot StateSaverManager::restoreRootForTopLevelItem(
    const std::shared_ptr<TopLevelItem>& location) const {
    if (!location) return std::monostate{};
    ItemRef<FolderSystemItem> root = location->scannedRoot();
    // Nothing scanned yet: the location itself is the answer, not a folder.
    if (!root) return location;
    auto it = volumesRootCache_.find(root->getFullPath());
    if (it != volumesRootCache_.end()) {
        // A lookup that makes no folders: a path the new tree lacks must not grow into it.
        if (ItemRef<FolderSystemItem> saved = root->getFolderItemByFolderPath(it->second->rootPath(), false, false)) {
            return saved;
        }
    }
    // Reached without a state, or when the saved folder is not in this tree.
    return root;
}
