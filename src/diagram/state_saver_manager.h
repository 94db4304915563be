#pragma once

// Where the user was in each location: the folder the diagram showed and what the lists had
// open and selected, kept in memory for the life of the main window so that coming back to a
// location (selecting it again, or the end of its rescan) shows the same place.
//
// - A state is keyed by the full path of the root of the item's tree (the item's own path when
//   it is a root), compared byte for byte. States are made on first use and never dropped.
// - States hold their items weakly (see volume_state_object.h): after a rescan the old tree
//   goes although `resetForRoot` keeps the active item.
// - Main thread only; no lock.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lists/volume_state_object.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/folder_system_item.h"

class VolumeState : public VolumeStateObject {
public:
    explicit VolumeState(std::string rootPath) : rootPath_(std::move(rootPath)) {}

    // The folder the diagram last showed as its centre; the key at first.
    const std::string& rootPath() const { return rootPath_; }
    void setRootPath(std::string path) { rootPath_ = std::move(path); }
    std::optional<std::string> longestPath() const override { return longestPath_; }
    void setLongestPath(std::optional<std::string> path) { longestPath_ = std::move(path); }
    std::vector<ItemRef<FileSystemItem>> selectedFiles() const override;
    void setSelectedFiles(const std::vector<ItemRef<FileSystemItem>>& items);
    ItemRef<FileSystemItem> activeItem() const override { return activeItem_.lock(); }
    void setActiveItem(const ItemRef<FileSystemItem>& item) override { activeItem_ = ItemWeakRef<FileSystemItem>(item); }
    // The folder the lists showed as the diagram's root; the end of a rescan shows it again.
    std::optional<std::string> digramRootPath() const override { return digramRootPath_; }
    void setDigramRootPath(std::optional<std::string> path) { digramRootPath_ = std::move(path); }

    void saveWithDigramRoot(const std::optional<std::string>& digramRoot, const std::optional<std::string>& longestPath,
                            const std::vector<ItemRef<FileSystemItem>>& selectedItems) override;

private:
    std::string rootPath_;
    std::optional<std::string> longestPath_;
    std::vector<ItemWeakRef<FileSystemItem>> selectedFiles_;
    ItemWeakRef<FileSystemItem> activeItem_;
    std::optional<std::string> digramRootPath_;
};

class StateSaverManager {
public:
    // What to show for a location: nothing, the location itself (never scanned) or a folder of
    // its scanned tree.
    using RestoredRoot = std::variant<std::monostate, std::shared_ptr<TopLevelItem>, ItemRef<FolderSystemItem>>;

    // The state of the item's location, made (with the key as its root path) when there is none;
    // none for no item.
    std::shared_ptr<VolumeState> getStateObjectForRoot(const FileSystemItem* item);
    // The diagram took `item` as its centre.
    void saveRoot(const FileSystemItem* item);
    // A new scan of the item's location: back to its root, the lists' path and selection
    // cleared; the active item stays. Nothing when the location has no state.
    void resetForRoot(const FileSystemItem* item);
    // The folder saved for the location when its scanned tree still has it, else the scanned
    // root; the location itself before its first scan.
    RestoredRoot restoreRootForTopLevelItem(const std::shared_ptr<TopLevelItem>& location) const;

    // The key of an item: the full path of the root of its tree.
    static std::string keyFor(const FileSystemItem& item);

private:
    std::map<std::string, std::shared_ptr<VolumeState>> volumesRootCache_;
};
