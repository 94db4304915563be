/*
 * Adds to a folder node what only the root of a volume knows: disk sizes, the largest sizes per
 * level and a link to the purgeable-space item. The maxima are either filled by a whole pass or
 * all zero, and that state decides whether later passes may update them in place.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "scan/tree/folder_system_item.h"

// The root of the size tree of a scanned volume.
class VolumeSystemItem : public FolderSystemItem {
public:
    static ItemRef<VolumeSystemItem> initWithPath(std::string_view path, std::int64_t diskSize,
                                                  std::int64_t diskFSze);
    VolumeSystemItem(Key key, std::string_view path, std::int64_t diskSize,
                     std::int64_t diskFSze);

    // Stored as given and read at each call, so the occupied size and the ratio follow at once
    // without a new pass.
    void setVolSize(std::int64_t bytes) { nVolSize_ = bytes; }
    void setVolFreeSize(std::int64_t bytes) { nVolFreeSize_ = bytes; }
    std::int64_t getVolSize() const { return nVolSize_; }
    std::int64_t getVolFreeSize() const { return nVolFreeSize_; }

    bool isVol() const override { return true; }
    bool isNotScannedVolume() const override { return false; }
    bool isNotScannedFolder() const override { return false; }
    std::int64_t getWholeItemSize() const override { return nVolSize_; }
    std::int64_t getOccSize() const override;
    double getFullRatio() const override;
    bool getUseFreeSector() const override { return bUseFreeSector_; }
    void setUseFreeSector(bool flag) override { bUseFreeSector_ = flag; }
    std::int64_t getTheSize() const override;

    void addChild(const ItemRef<FileSystemItem>& item) override;
    void removeChild(const FileSystemItem* item) override;
    void removeChildAndRecalc(const FileSystemItem* item) override;
    void replaceChild(const FileSystemItem* oldChild,
                      const ItemRef<FileSystemItem>& newChild) override;

    // A volume root has no cut items.
    ItemRef<FileSystemItem> createOrGetCutItem() override { return {}; }
    // Empty like the one above, so callers must check the result before using it.
    ItemRef<FileSystemItem> createDuplicatedCutItemForParent(FolderSystemItem*,
                                                             std::string_view) const override {
        return {};
    }

    std::int64_t calctotalsizeex() override;
    std::int64_t calctotalsize() override;
    std::int64_t calcStaleTotalSizeEx() override;
    // Level 0 stands for the whole array: zero there means cleared, or a tree that summed to
    // nothing.
    bool isMaxSizesValid() const override { return maxSizesByLevels_[0] > 0; }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const override {
        return maxSizesByLevels_;
    }
    void initSizesByLevels() override { maxSizesByLevels_.fill(0); }
    // Cleared maxima are not raised. A single raise at level 0 would make them look valid, and
    // `calcStaleTotalSizeEx` would then skip the whole pass that refills the other levels.
    void raiseKeptMaxSize(std::int64_t level, std::int64_t size) override {
        if (isMaxSizesValid()) raiseMaxSize(maxSizesByLevels_, level, size);
    }

    // A non-owning link to the purgeable-space pseudo-item while the root holds it.
    FileSystemItem* purgeableSpaceItem() const { return purgeableSpaceItem_; }
    // Stores the pointer without checking that the item is a child; `removeChild` and
    // `replaceChild` reset it when that item leaves.
    void setPurgeableSpaceItem(FileSystemItem* item) { purgeableSpaceItem_ = item; }

protected:
    ORDWELL_SCAN_NODE_SIZE(VolumeSystemItem)

private:
    std::int64_t nVolSize_;
    std::int64_t nVolFreeSize_;
    // When set, `getTheSize` answers the whole volume, free space included.
    bool bUseFreeSector_ = false;
    MaxSizesByLevels maxSizesByLevels_{};
    FileSystemItem* purgeableSpaceItem_ = nullptr;
};
