#include "diagram/volume_folder_protocol.h"

namespace {

class FolderRoot final : public VolumeFolderProtocol {
public:
    explicit FolderRoot(ItemRef<FolderSystemItem> folder) : folder_(std::move(folder)) {}

    FolderSystemItem* getParent() const override { return folder_->getParent(); }
    FolderSystemItem* getTopParent() const override { return folder_->getTopParent(); }
    std::string getFullPath() const override { return folder_->getFullPath(); }
    std::int64_t getOccSize() const override { return folder_->getOccSize(); }
    std::int64_t getChildrenCountedSize() const override { return folder_->getChildrenCountedSize(); }
    std::int64_t getWholeItemSize() const override { return folder_->getWholeItemSize(); }
    double getFullRatio() const override { return folder_->getFullRatio(); }
    std::int64_t getTheSize() const override { return folder_->getTheSize(); }
    bool getUseFreeSector() const override { return folder_->getUseFreeSector(); }
    void setUseFreeSector(bool flag) override { folder_->setUseFreeSector(flag); }
    std::int64_t getChildDepth() const override { return folder_->getChildDepth(); }
    bool isMaxSizesValid() const override { return folder_->isMaxSizesValid(); }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const override { return folder_->getMaxSizesByLevels(); }
    std::int64_t numberOfChildren() const override { return folder_->numberOfChildren(); }
    FileSystemItem* childAtIndex(std::uint64_t index) const override { return folder_->childAtIndex(index); }
    bool isVol() const override { return folder_->isVol(); }
    bool isNotScannedVolume() const override { return folder_->isNotScannedVolume(); }
    bool isNotScannedFolder() const override { return folder_->isNotScannedFolder(); }
    bool isScanned() const override { return folder_->isScanned(); }
    bool isCollected() const override { return folder_->isCollected(); }
    bool isSorted() const override { return folder_->isSorted(); }
    bool isTopCollected() const override { return folder_->isTopCollected(); }
    bool isHiddenFlag() const override { return folder_->isHiddenFlag(); }
    bool isTopHiddenFlag() const override { return folder_->isTopHiddenFlag(); }
    bool isTopTrashFlag() const override { return folder_->isTopTrashFlag(); }
    std::int64_t specialItemsSize(std::uint64_t& index) const override { return folder_->specialItemsSize(index); }
    DiagramItem getObject() const override { return DiagramItem(ItemRef<FileSystemItem>(folder_)); }
    FolderSystemItem* folderNode() const override { return folder_.get(); }
    std::shared_ptr<TopLevelItem> location() const override { return nullptr; }

private:
    ItemRef<FolderSystemItem> folder_;
};

class LocationRoot final : public VolumeFolderProtocol {
public:
    explicit LocationRoot(std::shared_ptr<TopLevelItem> location) : location_(std::move(location)) {}

    FolderSystemItem* getParent() const override { return nullptr; }
    FolderSystemItem* getTopParent() const override { return nullptr; }
    std::string getFullPath() const override { return location_->getFullPath(); }
    std::int64_t getOccSize() const override { return location_->getOccSize(); }
    std::int64_t getChildrenCountedSize() const override { return location_->getChildrenCountedSize(); }
    std::int64_t getWholeItemSize() const override { return location_->getWholeItemSize(); }
    double getFullRatio() const override { return location_->getFullRatio(); }
    std::int64_t getTheSize() const override { return location_->getTheSize(); }
    bool getUseFreeSector() const override { return location_->getUseFreeSector(); }
    void setUseFreeSector(bool flag) override { location_->setUseFreeSector(flag); }
    std::int64_t getChildDepth() const override { return location_->getChildDepth(); }
    bool isMaxSizesValid() const override { return location_->isMaxSizesValid(); }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const override { return location_->getMaxSizesByLevels(); }
    std::int64_t numberOfChildren() const override { return location_->numberOfChildren(); }
    FileSystemItem* childAtIndex(std::uint64_t index) const override { return location_->childAtIndex(index); }
    bool isVol() const override { return location_->isVol(); }
    bool isNotScannedVolume() const override { return location_->isNotScannedVolume(); }
    // A folder location until it has a scanned tree.
    bool isNotScannedFolder() const override { return location_->isFolder() && !location_->isScanned(); }
    bool isScanned() const override { return location_->isScanned(); }
    bool isCollected() const override { return location_->isCollected(); }
    bool isSorted() const override { return location_->isSorted(); }
    bool isTopCollected() const override { return location_->isTopCollected(); }
    bool isHiddenFlag() const override { return location_->isHiddenFlag(); }
    bool isTopHiddenFlag() const override { return location_->isTopHiddenFlag(); }
    bool isTopTrashFlag() const override { return location_->isTopTrashFlag(); }
    std::int64_t specialItemsSize(std::uint64_t& index) const override { return location_->specialItemsSize(index); }
    DiagramItem getObject() const override { return DiagramItem(location_); }
    FolderSystemItem* folderNode() const override { return nullptr; }
    std::shared_ptr<TopLevelItem> location() const override { return location_; }

private:
    std::shared_ptr<TopLevelItem> location_;
};

}  // namespace

std::shared_ptr<VolumeFolderProtocol> VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem> folder) {
    if (!folder) return nullptr;
    return std::make_shared<FolderRoot>(std::move(folder));
}

std::shared_ptr<VolumeFolderProtocol> VolumeFolderProtocol::forLocation(std::shared_ptr<TopLevelItem> location) {
    if (!location) return nullptr;
    return std::make_shared<LocationRoot>(std::move(location));
}

TreeLock* VolumeFolderProtocol::treeLock() const {
    FolderSystemItem* top = getTopParent();
    return top ? &top->totalSizeLock() : nullptr;
}
