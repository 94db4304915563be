#pragma once

// Ownership of size-tree nodes (read before holding a node anywhere):
// (Long: the handles, the node and its file-like subclasses share inline code and the node's
// memory form, and every user of one needs the others.)
//
// - Every node carries an intrusive reference count. Hold a node with `ItemRef<T>`; a raw
//   `T*` is a borrowed reference, valid only while someone else holds the node. Nodes are
//   made only by their static factories (`initWithPathSize...`), which answer an `ItemRef`.
// - A folder holds its children through that count. The parent link (`getParent`) does not
//   own. When a folder lets a child go (removal, replacement, giving up its list) while the
//   child's link still names it, the child starts to hold its parent, so the paths of a node
//   that other holders keep stay valid; when a folder itself is destroyed, the links of the
//   children it still held are cleared.
// - Holders that must not keep a node alive (views, rows that only point) hold an
//   `ItemWeakRef<T>`; `lock()` answers the node while it lives and an empty ref afterwards.
//   Weak handles live in a side table consulted only for nodes that ever had one, so the
//   common node pays nothing for them.
// - Names are the file system's bytes, kept as given and compared byte for byte.
// - Tree changes run on the main thread (walkers make nodes on their own threads, unlinked);
//   totals and children lists are guarded by the tree's recursive lock
//   (`FolderSystemItem::totalSizeLock`), which readers on other threads take too.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/item_reach.h"

class FileSystemItem;
class FolderSystemItem;

// A counted, owning handle on a node.
template <class T>
class ItemRef {
public:
    ItemRef() noexcept = default;
    ItemRef(std::nullptr_t) noexcept {}
    // Takes a further reference on a node that someone already holds.
    explicit ItemRef(T* item) noexcept : item_(item) { retain(); }
    ItemRef(const ItemRef& other) noexcept : item_(other.item_) { retain(); }
    ItemRef(ItemRef&& other) noexcept : item_(std::exchange(other.item_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ItemRef(const ItemRef<U>& other) noexcept : item_(other.get()) { retain(); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ItemRef(ItemRef<U>&& other) noexcept : item_(other.detach()) {}
    ~ItemRef() { reset(); }

    ItemRef& operator=(ItemRef other) noexcept {
        std::swap(item_, other.item_);
        return *this;
    }

    // Wraps a node whose one reference the caller hands over (a new node).
    static ItemRef adopt(T* item) noexcept {
        ItemRef ref;
        ref.item_ = item;
        return ref;
    }

    T* get() const noexcept { return item_; }
    T* operator->() const noexcept { return item_; }
    T& operator*() const noexcept { return *item_; }
    explicit operator bool() const noexcept { return item_ != nullptr; }
    void reset() noexcept;
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(item_, nullptr); }

    friend bool operator==(const ItemRef& a, const ItemRef& b) noexcept { return a.item_ == b.item_; }
    friend bool operator==(const ItemRef& a, const T* b) noexcept { return a.item_ == b; }
    friend bool operator==(const ItemRef& a, std::nullptr_t) noexcept { return a.item_ == nullptr; }

private:
    void retain() noexcept;
    T* item_ = nullptr;
};

// The node as `U` when it is one, else empty.
template <class U, class T>
ItemRef<U> itemCast(const ItemRef<T>& ref) {
    return ItemRef<U>(dynamic_cast<U*>(ref.get()));
}

namespace scan_detail {
struct WeakAnchor;
std::shared_ptr<WeakAnchor> weakAnchorFor(FileSystemItem* item);
ItemRef<FileSystemItem> lockWeakAnchor(const std::shared_ptr<WeakAnchor>& anchor);
}  // namespace scan_detail

// A handle that does not keep its node alive and reads empty once the node is gone.
template <class T>
class ItemWeakRef {
public:
    ItemWeakRef() = default;
    explicit ItemWeakRef(T* item);
    ItemWeakRef(const ItemRef<T>& item) : ItemWeakRef(item.get()) {}
    ItemRef<T> lock() const;
    bool expired() const { return !lock(); }

private:
    std::shared_ptr<scan_detail::WeakAnchor> anchor_;
};

// The biggest-files list: nodes ordered by total size, largest first, at most 100.
using BiggestFilesArray = std::vector<ItemRef<FileSystemItem>>;
inline constexpr std::size_t kBiggestFilesLimit = 100;

// The largest total at each depth 0 (the root) to 13.
inline constexpr std::size_t kMaxSizeLevels = 14;
using MaxSizesByLevels = std::array<std::int64_t, kMaxSizeLevels>;

namespace scan_detail {
// Where the placement form of a node's operator new puts the node's name.
struct NameSlot {
    std::string_view name;
    std::size_t* blockBytes;  // set by operator new, read by its placement delete
};
class ItemKey;
}  // namespace scan_detail

// Every node class states its own size with this, so that its memory goes back to the
// right place; the factories check it.
#define ORDWELL_SCAN_NODE_SIZE(Class) \
    std::size_t objectSize() const noexcept override { return sizeof(Class); }

// One file of a scan, and the base of every node of the size tree.
class FileSystemItem {
public:
    // The constructor key: only the factories of the node classes make one.
    class Key {
        Key() = default;
        friend class FileSystemItem;
    };

    // Flags byte (`mntimeCode`).
    static constexpr std::uint8_t kTimeCodeMask = 0x0F;
    static constexpr std::uint8_t kCollectedBit = 0x10;
    static constexpr std::uint8_t kHiddenBit = 0x20;
    static constexpr std::uint8_t kTrashBit = 0x40;
    static constexpr std::uint8_t kSortedBit = 0x80;

    // Joins the parent's children when a parent is given.
    static ItemRef<FileSystemItem> initWithPathSize(std::string_view name, FolderSystemItem* parent,
                                                    std::int64_t itemsize, std::uint8_t timeCode,
                                                    bool hidden, bool isCloud);
    // Sets the parent link without joining (walkers link their nodes later).
    static ItemRef<FileSystemItem> initWithPathSizeNoParent(std::string_view name,
                                                            FolderSystemItem* parent,
                                                            std::int64_t itemsize,
                                                            std::uint8_t timeCode, bool hidden,
                                                            bool isCloud);

    FileSystemItem(Key, std::string_view name, FolderSystemItem* parent, std::int64_t itemsize,
                   std::uint8_t timeCode, bool hidden, bool isCloud);
    FileSystemItem(const FileSystemItem&) = delete;
    FileSystemItem& operator=(const FileSystemItem&) = delete;

    // Flags.
    std::uint8_t getTimeCode() const { return mntimeCode_ & kTimeCodeMask; }
    std::uint8_t flagsByte() const { return mntimeCode_; }
    void setCollected(bool flag) { setBit(kCollectedBit, flag); }
    bool isCollected() const { return (mntimeCode_ & kCollectedBit) != 0; }
    void setSorted(bool flag) { setSorted(flag, false); }
    void setSorted(bool flag, bool recurcive);
    bool isSorted() const { return (mntimeCode_ & kSortedBit) != 0; }
    bool isParentCollected() const;
    bool isTopCollected() const;
    void setHiddenFlag(bool flag) { setBit(kHiddenBit, flag); }
    bool isHiddenFlag() const { return (mntimeCode_ & kHiddenBit) != 0; }
    bool isTopHiddenFlag() const;
    void setTrashFlag(bool flag) { setBit(kTrashBit, flag); }
    bool isTrashFlag() const { return (mntimeCode_ & kTrashBit) != 0; }
    bool isTopTrashFlag() const;

    // Names and paths. The view stays valid until the name changes or the node goes.
    std::string_view relativePath() const;
    virtual std::int64_t getWholeItemSize() const { return gettotalsize(); }
    virtual std::int64_t gettotalsize() const { return mnselfsize_; }
    // gettotalsize() for a thread that holds the tree's lock, or that its holder waits for (a
    // folder's own read takes the lock, which would keep such a helper waiting).
    virtual std::int64_t heldTotalSize() const { return gettotalsize(); }
    virtual std::int64_t calctotalsize();
    // A file node's size (a folder recomputes its own from its children).
    void setFileSize(std::int64_t bytes) { mnselfsize_ = bytes; }
    std::string fullPath() const;
    virtual std::string getFullPath() const { return fullPath(); }
    std::string path() const { return fullPath(); }
    std::string name() const;
    FolderSystemItem* getParent() const { return parent_; }
    void setParent(FolderSystemItem* parent);

    // What the node is.
    virtual bool isHidden() const { return false; }
    virtual bool isDir() const { return false; }
    virtual bool isPack() const { return false; }
    virtual bool isVol() const { return false; }
    virtual bool isFileVaultDir() const { return false; }
    virtual bool isUnscanned() const { return false; }
    virtual bool isInaccessible() const { return false; }
    virtual bool isPurgeable() const { return false; }
    virtual bool isCutItem() const { return false; }
    virtual std::optional<std::string> getDesc() const { return std::nullopt; }

    virtual std::int64_t numberOfChildren() const { return 0; }
    virtual FileSystemItem* childAtIndex(std::uint64_t index) const { return nullptr; }
    virtual void addFileSize(std::int64_t bytes) {}
    virtual void addFileSizeForAll(std::int64_t bytes);
    virtual std::int64_t getChildDepth() const { return 0; }
    virtual std::int64_t calcChildDepth() const { return 0; }
    virtual void SetitsLeafPackage() {}
    virtual void setdrawkoef(double koef) {}
    virtual double getdrawkoef() const { return 1.0; }

    // Cut items (cut_items.h). The shrinking placeholder that stands in for this node when it
    // is removed, or none (a hidden group); a cut item answers itself.
    virtual ItemRef<FileSystemItem> createOrGetCutItem();
    // Turns a cut item back into an ordinary node; false for ordinary nodes.
    virtual bool replaceToSuperItem() { return false; }
    // The growing placeholder of a copy of this node under `parent` named `name`, or none.
    virtual ItemRef<FileSystemItem> createDuplicatedCutItemForParent(FolderSystemItem* parent,
                                                                     std::string_view name) const;
    // A plain copy of this node joined to `parent` as its last child.
    virtual ItemRef<FileSystemItem> addDuplicateToParent(FolderSystemItem* parent) const;

    virtual std::int64_t calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                                   std::int64_t curLevel);
    // The recompute that descends only into folders marked stale
    // (`FolderSystemItem::markTotalsStale`); with maxima, raises them like
    // calcTotalSizeWithMaxSizes. A node that is not a folder recomputes whole.
    virtual std::int64_t calcStaleTotalSize(MaxSizesByLevels* maxSizes, std::int64_t curLevel);
    virtual bool insert2BiggestFilesArrayWithCheck_Added(BiggestFilesArray& list);
    virtual bool insert2BiggestFilesArray(BiggestFilesArray& list);
    virtual void fillBiggestFilesArray(BiggestFilesArray& list) {}
    virtual void sortChildrenBySize(bool force) {}
    virtual void insertChildSorting(const ItemRef<FileSystemItem>& item) {}

    // Path lookups (tree_lookup.cpp): one step of a lookup by path components at `offset`;
    // the answer tells whether this branch decided it, `resItem` the node it found (or none).
    virtual bool findItemByPathComponents(const std::vector<std::string>& components,
                                          std::size_t offset, FileSystemItem*& resItem);
    virtual bool findFolderItemByPathComponents(const std::vector<std::string>& components,
                                                std::size_t offset, FolderSystemItem*& resItem,
                                                bool searchInHiddenFolders, bool createIfNotExist);
    // Collected marks, given the full paths of the collected items.
    virtual void updateAddedItemsToCollection(const std::vector<std::string>& paths);
    virtual void updateRemovedItemsInCollection(const std::vector<std::string>& paths);
    virtual void cleanCollected();

    bool isCloudStored() const { return (bits_ & kCloudBit) != 0; }
    void setIsCloudStored(bool flag) { setBits(kCloudBit, flag); }
    bool accessDenied() const { return (bits_ & kAccessDeniedBit) != 0; }
    void setAccessDenied(bool flag) { setBits(kAccessDeniedBit, flag); }

    // Identity as the walk saw it. Each node keeps its inode (0: not recorded); device and
    // mount id are kept once, by the root of the walk, in a side table.
    std::uint64_t inode() const { return inode_; }
    void setInode(std::uint64_t inode) { inode_ = inode; }
    // Main thread, before a walk that records this root's mount from its own thread starts:
    // then that record changes only the side table, never the node that others read meanwhile.
    void reserveRecordedMount();
    // `inode` is the node's own, kept in the side table for a root whose walk records it.
    void setRecordedMount(std::uint64_t device, std::uint64_t mountId, std::uint64_t inode = 0);
    // The node's (device, inode, mount id): none unless its inode and the mount of the nearest
    // ancestor (or itself) that has one were recorded.
    std::optional<platform::ItemIdentity> recordedIdentity() const;

    // Reference count (see the top of this file); `ItemRef` is the usual way to use them.
    void retainItem() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void releaseItem() const noexcept;
    std::uint32_t referenceCount() const noexcept { return refs_.load() & kCountMask; }

    // Node memory: names live in the same block, in front of the object.
    static void* operator new(std::size_t size, scan_detail::NameSlot slot);
    static void operator delete(void* object, scan_detail::NameSlot slot) noexcept;
    static void operator delete(FileSystemItem* item, std::destroying_delete_t) noexcept;
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

protected:
    virtual ~FileSystemItem();
    virtual std::size_t objectSize() const noexcept { return sizeof(FileSystemItem); }

    // Makes a node of class T; every node factory goes through here.
    template <class T, class... Args>
    static ItemRef<T> makeItem(std::string_view name, Args&&... args);
    // `parent->addChild(item)`, for factories of classes that only know a folder by name.
    static void joinParent(FolderSystemItem* parent, const ItemRef<FileSystemItem>& item);
    // Replaces the name (a root's path that changed, a hidden group's name).
    void replaceName(std::string_view name);
    // Raises the maximum of depth `level` (when it has an entry) to `size`.
    static void raiseMaxSize(MaxSizesByLevels& maxSizes, std::int64_t level, std::int64_t size) {
        if (level >= 0 && level < static_cast<std::int64_t>(kMaxSizeLevels) &&
            maxSizes[static_cast<std::size_t>(level)] < size) {
            maxSizes[static_cast<std::size_t>(level)] = size;
        }
    }

    std::int64_t mnselfsize_;

private:
    friend class FolderSystemItem;
    friend std::shared_ptr<scan_detail::WeakAnchor> scan_detail::weakAnchorFor(FileSystemItem*);
    friend ItemRef<FileSystemItem> scan_detail::lockWeakAnchor(
        const std::shared_ptr<scan_detail::WeakAnchor>&);

    static constexpr std::uint8_t kCloudBit = 0x01;
    static constexpr std::uint8_t kAccessDeniedBit = 0x02;
    static constexpr std::uint8_t kTotalsStaleBit = 0x04;  // folders only, under the tree's lock
    static constexpr std::uint8_t kNameAsideBit = 0x01;   // the name lives in the side table
    static constexpr std::uint8_t kOwnsParentBit = 0x02;  // the parent link holds a reference
    static constexpr std::uint8_t kMountAsideBit = 0x04;  // a recorded mount in the side table
    static constexpr std::uint32_t kWeakBit = 0x80000000u;
    static constexpr std::uint32_t kCountMask = 0x7FFFFFFFu;
    static constexpr std::size_t kLongestInlineName = 255;

    static std::size_t inlineNameBytes(std::size_t nameLength);
    void setBit(std::uint8_t bit, bool flag) {
        mntimeCode_ = flag ? (mntimeCode_ | bit) : (mntimeCode_ & ~bit);
    }
    void setBits(std::uint8_t bit, bool flag) { bits_ = flag ? (bits_ | bit) : (bits_ & ~bit); }
    // Called by a folder that stops holding this node.
    void parentLetGo(const FolderSystemItem* folder);
    // Called by a folder being destroyed that still held this node.
    void parentGone(const FolderSystemItem* folder);
    bool tryRetain() const noexcept;
    void markWeak() const noexcept { refs_.fetch_or(kWeakBit); }

    FolderSystemItem* parent_;
    std::uint64_t inode_ = 0;
    mutable std::atomic<std::uint32_t> refs_{1};
    std::uint8_t mntimeCode_;
    std::uint8_t bits_;        // cloud, access denied, totals stale
    std::uint8_t ownership_ = 0;  // name aside, owns parent
    std::uint8_t nameLength_;
};

namespace scan_detail {
struct WeakAnchor {
    FileSystemItem* item;  // cleared, under the table's lock, when the node goes
};
}  // namespace scan_detail

// The node standing for the hidden entries of a folder.
class FileSystemHiddenItem : public FileSystemItem {
public:
    static ItemRef<FileSystemHiddenItem> initWithPathSize(std::string_view name,
                                                          FolderSystemItem* parent,
                                                          std::int64_t itemsize, bool isCloud);
    static ItemRef<FileSystemHiddenItem> initWithPathSizeNoParent(std::string_view name,
                                                                  FolderSystemItem* parent,
                                                                  std::int64_t itemsize,
                                                                  bool isCloud);
    static ItemRef<FileSystemHiddenItem> initWithPathSize(std::string_view name,
                                                          FolderSystemItem* parent,
                                                          std::int64_t itemsize,
                                                          std::uint64_t hiddenCount,
                                                          std::int64_t addSize, bool isCloud);

    FileSystemHiddenItem(Key key, std::string_view name, FolderSystemItem* parent,
                         std::int64_t itemsize, std::uint64_t hiddenCount, std::int64_t addSize,
                         bool isCloud);

    bool isHidden() const override { return true; }
    std::uint64_t getHiddenCount() const { return mnhiddencount_; }
    std::int64_t addedSize() const { return nAddSize_; }
    void addHiddenItem(std::int64_t bytes);
    void addFileSize(std::int64_t bytes) override { addHiddenItem(bytes); }
    void addFileSizeForAll(std::int64_t bytes) override { nAddSize_ += bytes; }
    std::int64_t calctotalsize() override;
    std::int64_t calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                           std::int64_t curLevel) override;
    // None clears the name.
    void setRelPath(const std::optional<std::string>& name) { replaceName(name ? *name : ""); }
    void setHiddenName() { setRelPath(std::nullopt); }
    bool insert2BiggestFilesArray(BiggestFilesArray& list) override { return false; }
    ItemRef<FileSystemItem> addDuplicateToParent(FolderSystemItem* parent) const override;

protected:
    ORDWELL_SCAN_NODE_SIZE(FileSystemHiddenItem)

private:
    std::uint64_t mnhiddencount_;
    std::int64_t nAddSize_;
};

// A file node that stands for a link into another volume.
class FileVaultDirItem : public FileSystemItem {
public:
    static ItemRef<FileVaultDirItem> initWithPathSize(std::string_view name,
                                                      FolderSystemItem* parent,
                                                      std::int64_t itemsize, std::string link,
                                                      bool isCloud);
    FileVaultDirItem(Key key, std::string_view name, FolderSystemItem* parent,
                     std::int64_t itemsize, std::string link, bool isCloud);

    void addFileSize(std::int64_t bytes) override { mnselfsize_ += bytes; }
    bool isFileVaultDir() const override { return true; }
    const std::string& getVolumeLinkPath() const { return linkVolumePath_; }
    ItemRef<FileSystemItem> addDuplicateToParent(FolderSystemItem* parent) const override;

protected:
    ORDWELL_SCAN_NODE_SIZE(FileVaultDirItem)

private:
    std::string linkVolumePath_;
};

// A free-standing item known by absolute path, outside any tree.
class FileSystemItemSirota : public FileSystemItem {
public:
    static ItemRef<FileSystemItemSirota> initWithPathSize(std::string_view name,
                                                          std::string abspath,
                                                          std::int64_t itemsize, bool dir);
    FileSystemItemSirota(Key key, std::string_view name, std::string abspath,
                         std::int64_t itemsize, bool dir);

    std::string getFullPath() const override { return fullpath_; }
    bool isDir() const override { return bDIR_; }

protected:
    ORDWELL_SCAN_NODE_SIZE(FileSystemItemSirota)

private:
    std::string fullpath_;
    bool bDIR_;
};

// ---- templates ----

template <class T>
void ItemRef<T>::retain() noexcept {
    if (item_) item_->retainItem();
}

template <class T>
void ItemRef<T>::reset() noexcept {
    if (T* item = std::exchange(item_, nullptr)) item->releaseItem();
}

template <class T>
ItemWeakRef<T>::ItemWeakRef(T* item) {
    if (item) anchor_ = scan_detail::weakAnchorFor(item);
}

template <class T>
ItemRef<T> ItemWeakRef<T>::lock() const {
    if (!anchor_) return {};
    ItemRef<FileSystemItem> strong = scan_detail::lockWeakAnchor(anchor_);
    return ItemRef<T>::adopt(static_cast<T*>(strong.detach()));
}

template <class T, class... Args>
ItemRef<T> FileSystemItem::makeItem(std::string_view name, Args&&... args) {
    std::size_t blockBytes = 0;
    T* item = new (scan_detail::NameSlot{name, &blockBytes})
        T(Key{}, name, std::forward<Args>(args)...);
    ItemRef<T> ref = ItemRef<T>::adopt(item);
    if (static_cast<const FileSystemItem*>(item)->objectSize() != sizeof(T)) {
        // A node class without ORDWELL_SCAN_NODE_SIZE would free the wrong amount.
        __builtin_trap();
    }
    return ref;
}
