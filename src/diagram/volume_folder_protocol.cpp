/*
 * Builds the two kinds of diagram root, one over a strong reference to a tree node and one over a
 * shared location. A template base passes the common questions to the held object, and each
 * subclass adds the answers that differ: parents, the unscanned-folder test and identity. The
 * factories turn an empty handle into a null root, so the forwarding calls can dereference without
 * a check. The lock is found through getTopParent, which is why a location ends up with none.
 */
#include "diagram/volume_folder_protocol.h"

namespace {

// What both kinds of root answer alike, straight from the object they hold.
template <class Held>
class ForwardingRoot : public VolumeFolderProtocol {
public:
    // The handle must not be empty, because each forwarder below dereferences it unchecked; the
    // factories are what guarantee this.
    explicit ForwardingRoot(Held held) : held_(std::move(held)) {}

    std::string getFullPath() const override { return held_->getFullPath(); }
    std::int64_t getOccSize() const override { return held_->getOccSize(); }
    std::int64_t getChildrenCountedSize() const override { return held_->getChildrenCountedSize(); }
    std::int64_t getWholeItemSize() const override { return held_->getWholeItemSize(); }
    double getFullRatio() const override { return held_->getFullRatio(); }
    std::int64_t getTheSize() const override { return held_->getTheSize(); }
    bool getUseFreeSector() const override { return held_->getUseFreeSector(); }
    // Writes through to the held object, so other holders of that object see the new flag too, not
    // just this root.
    void setUseFreeSector(bool flag) override { held_->setUseFreeSector(flag); }
    std::int64_t getChildDepth() const override { return held_->getChildDepth(); }
    bool isMaxSizesValid() const override { return held_->isMaxSizesValid(); }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const override { return held_->getMaxSizesByLevels(); }
    std::int64_t numberOfChildren() const override { return held_->numberOfChildren(); }
    FileSystemItem* childAtIndex(std::uint64_t index) const override { return held_->childAtIndex(index); }
    bool isVol() const override { return held_->isVol(); }
    bool isNotScannedVolume() const override { return held_->isNotScannedVolume(); }
    bool isScanned() const override { return held_->isScanned(); }
    bool isCollected() const override { return held_->isCollected(); }
    bool isSorted() const override { return held_->isSorted(); }
    bool isTopCollected() const override { return held_->isTopCollected(); }
    bool isHiddenFlag() const override { return held_->isHiddenFlag(); }
    bool isTopHiddenFlag() const override { return held_->isTopHiddenFlag(); }
    bool isTopTrashFlag() const override { return held_->isTopTrashFlag(); }
    // The index is handed on by reference, so whatever the held object writes into it reaches the
    // caller's variable.
    std::int64_t specialItemsSize(std::uint64_t& index) const override { return held_->specialItemsSize(index); }

protected:
    Held held_;
};

class FolderRoot final : public ForwardingRoot<ItemRef<FolderSystemItem>> {
public:
    using ForwardingRoot::ForwardingRoot;

    FolderSystemItem* getParent() const override { return held_->getParent(); }
    FolderSystemItem* getTopParent() const override { return held_->getTopParent(); }
    bool isNotScannedFolder() const override { return held_->isNotScannedFolder(); }
    // Widened to the base item type before wrapping; isMe compares against the value made here.
    DiagramItem getObject() const override { return DiagramItem(ItemRef<FileSystemItem>(held_)); }
    // A borrowed pointer: it is good only while this root or another owner keeps the node alive.
    FolderSystemItem* folderNode() const override { return held_.get(); }
    std::shared_ptr<TopLevelItem> location() const override { return nullptr; }
};

class LocationRoot final : public ForwardingRoot<std::shared_ptr<TopLevelItem>> {
public:
    using ForwardingRoot::ForwardingRoot;

    FolderSystemItem* getParent() const override { return nullptr; }
    // Null here is also what makes treeLock return null for a location.
    FolderSystemItem* getTopParent() const override { return nullptr; }
    // A folder location until it has a scanned tree.
    bool isNotScannedFolder() const override { return held_->isFolder() && !held_->isScanned(); }
    DiagramItem getObject() const override { return DiagramItem(held_); }
    FolderSystemItem* folderNode() const override { return nullptr; }
    std::shared_ptr<TopLevelItem> location() const override { return held_; }
};

}  // namespace

// An empty reference gives a null root rather than a root over nothing, so callers test the result
// before using it.
std::shared_ptr<VolumeFolderProtocol> VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem> folder) {
    if (!folder) return nullptr;
    return std::make_shared<FolderRoot>(std::move(folder));
}

std::shared_ptr<VolumeFolderProtocol> VolumeFolderProtocol::forLocation(std::shared_ptr<TopLevelItem> location) {
    if (!location) return nullptr;
    return std::make_shared<LocationRoot>(std::move(location));
}

// Looked up at each call, not stored. The lock lives inside the top node, so the pointer must not
// outlive the tree, and callers must handle null before locking.
TreeLock* VolumeFolderProtocol::treeLock() const {
    FolderSystemItem* top = getTopParent();
    return top ? &top->totalSizeLock() : nullptr;
}
