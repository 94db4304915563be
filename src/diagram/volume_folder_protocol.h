#pragma once

// What can stand at the centre of the diagram: a folder or volume node of the size tree, or a
// location that has not been scanned yet. The two kinds answer the same questions here, so the
// diagram asks without knowing which it holds. A root holds its object strongly.
//
// The top node of a tree is the tree's lock object: lock `treeLock()` (the top parent's lock)
// while reading sizes by depth, child depths or children lists that a walk may change. A
// location has no tree and no lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "diagram/diagram_item.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/folder_system_item.h"

class VolumeFolderProtocol {
public:
    static std::shared_ptr<VolumeFolderProtocol> forFolder(ItemRef<FolderSystemItem> folder);
    static std::shared_ptr<VolumeFolderProtocol> forLocation(std::shared_ptr<TopLevelItem> location);
    virtual ~VolumeFolderProtocol() = default;

    virtual FolderSystemItem* getParent() const = 0;
    virtual FolderSystemItem* getTopParent() const = 0;
    virtual std::string getFullPath() const = 0;
    virtual std::int64_t getOccSize() const = 0;
    virtual std::int64_t getChildrenCountedSize() const = 0;
    virtual std::int64_t getWholeItemSize() const = 0;
    virtual double getFullRatio() const = 0;
    virtual std::int64_t getTheSize() const = 0;
    virtual bool getUseFreeSector() const = 0;
    virtual void setUseFreeSector(bool flag) = 0;
    virtual std::int64_t getChildDepth() const = 0;
    virtual bool isMaxSizesValid() const = 0;
    virtual std::optional<MaxSizesByLevels> getMaxSizesByLevels() const = 0;
    virtual std::int64_t numberOfChildren() const = 0;
    virtual FileSystemItem* childAtIndex(std::uint64_t index) const = 0;
    virtual bool isVol() const = 0;
    virtual bool isNotScannedVolume() const = 0;
    virtual bool isNotScannedFolder() const = 0;
    virtual bool isScanned() const = 0;
    virtual bool isCollected() const = 0;
    virtual bool isSorted() const = 0;
    virtual bool isTopCollected() const = 0;
    virtual bool isHiddenFlag() const = 0;
    virtual bool isTopHiddenFlag() const = 0;
    virtual bool isTopTrashFlag() const = 0;
    virtual std::int64_t specialItemsSize(std::uint64_t& index) const = 0;
    // The object the root stands for: the node, or the location itself.
    virtual DiagramItem getObject() const = 0;
    bool isMe(const DiagramItem& item) const { return item == getObject(); }

    // The node when the root is one, else none.
    virtual FolderSystemItem* folderNode() const = 0;
    // The location when the root is one, else none.
    virtual std::shared_ptr<TopLevelItem> location() const = 0;
    // The lock of the root's tree, none for a location.
    TreeLock* treeLock() const;
};
