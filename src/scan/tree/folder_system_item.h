#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scan/tree/file_system_item.h"
#include "scan/tree/tree_lock.h"

class CopiedFileItem;

// A folder of the size tree: owns its children (see the ownership rule at the top of
// file_system_item.h), is a package or not, keeps its total under the tree's lock.
class FolderSystemItem : public FileSystemItem {
    struct ChildList;

public:
    using Children = std::vector<ItemRef<FileSystemItem>>;

    // Files made for one folder (their links name it without holding it), gathered off the
    // main thread in a list the folder takes as its own when it has none yet: a walk's million
    // files then pass through no second list, and joining a folder's files costs one step.
    // Holds a reference to each file until the folder takes them.
    class GatheredFiles {
    public:
        explicit GatheredFiles(FolderSystemItem* folder) : folder_(folder) {}
        GatheredFiles(GatheredFiles&& other) noexcept;
        GatheredFiles& operator=(GatheredFiles&& other) noexcept;
        ~GatheredFiles();

        FolderSystemItem* folder() const { return folder_; }
        void reserve(std::uint32_t more);  // room for `more` further files
        void append(ItemRef<FileSystemItem> file);
        void fit();  // gives back the room no file took
        std::span<FileSystemItem* const> files() const;
        std::int64_t largest() const { return largest_; }  // the biggest file's size
        // The order sortChildrenBySize gives them (the files change on no other thread meanwhile).
        void sortBySize();

    private:
        friend class FolderSystemItem;
        FolderSystemItem* folder_;
        ChildList* list_ = nullptr;
        std::int64_t largest_ = 0;
        std::int64_t total_ = 0;
    };

    // Joining and non-joining, without and with the package flag.
    static ItemRef<FolderSystemItem> initWithPathSize(std::string_view name,
                                                      FolderSystemItem* parent,
                                                      std::int64_t itemsize,
                                                      std::uint8_t timeCode, bool hidden,
                                                      bool isCloud);
    static ItemRef<FolderSystemItem> initWithPathSizeNoParent(std::string_view name,
                                                              FolderSystemItem* parent,
                                                              std::int64_t itemsize,
                                                              std::uint8_t timeCode, bool hidden,
                                                              bool isCloud);
    static ItemRef<FolderSystemItem> initWithPathSize(std::string_view name,
                                                      FolderSystemItem* parent,
                                                      std::int64_t itemsize, bool bPack,
                                                      std::uint8_t timeCode, bool hidden,
                                                      bool isCloud);
    static ItemRef<FolderSystemItem> initWithPathSizeNoParent(std::string_view name,
                                                              FolderSystemItem* parent,
                                                              std::int64_t itemsize, bool bPack,
                                                              std::uint8_t timeCode, bool hidden,
                                                              bool isCloud);
    // Not joining; a non-package takes `children` as its own and becomes their parent.
    static ItemRef<FolderSystemItem> initWithPathSize(std::string_view name,
                                                      FolderSystemItem* parent,
                                                      std::int64_t itemsize, bool bPack,
                                                      const Children& children,
                                                      std::uint8_t timeCode, bool hidden,
                                                      bool isCloud);

    FolderSystemItem(Key key, std::string_view name, FolderSystemItem* parent,
                     std::int64_t itemsize, bool bPack, std::uint8_t timeCode, bool hidden,
                     bool isCloud);

    // Packages gather the sizes of the files inside them; other folders refuse.
    void addFileSizeForAll(std::int64_t bytes) override;
    std::int64_t nAddSize() const { return nAddSize_; }

    // The children, or none without a list (packages never have one).
    std::optional<std::span<FileSystemItem* const>> childrenArray() const;
    // The children; empty without a list.
    std::span<FileSystemItem* const> children() const;
    bool containsObject(const FileSystemItem* item) const;
    // Whether a folder of that name is a Trash folder: hidden ".Trash" or ".Trashes", hidden
    // ".Trash-<uid>", or "<uid>" in a hidden ".Trash" (the uid being the current user's).
    static bool isTrashFolderName(std::string_view name, bool hidden, const FolderSystemItem* parent);
    virtual void addChild(const ItemRef<FileSystemItem>& item);
    // addChild of each gathered file in turn, in one step: their list becomes this folder's
    // when it has none, else they are appended. A package refuses them. A folder that had no
    // list and whose total was current takes their sum as its total: no recomputation needs to
    // pass its files (a walk's leaf folders hold most of its entries).
    void adoptChildren(GatheredFiles&& gathered);
    virtual void removeChild(const FileSystemItem* item);
    virtual void removeChildAndRecalc(const FileSystemItem* item);
    void decreaseTotalSize(std::int64_t bytes);
    void increaseTotalSize(std::int64_t bytes);
    virtual void replaceChild(const FileSystemItem* oldChild,
                              const ItemRef<FileSystemItem>& newChild);

    std::int64_t getWholeItemSize() const override { return gettotalsize(); }
    std::int64_t getChildrenCountedSize() const { return gettotalsize(); }
    virtual std::int64_t getOccSize() const { return gettotalsize(); }
    virtual std::int64_t getTheSize() const { return gettotalsize(); }
    std::int64_t calculateTotalSize() const { return gettotalsize(); }
    virtual double getFullRatio() const { return 1.0; }

    std::int64_t gettotalsize() const override;
    std::int64_t heldTotalSize() const override { return mnselfsize_; }
    std::int64_t calctotalsize() override;
    FileSystemItem* childAtIndex(std::uint64_t index) const override;
    std::int64_t numberOfChildren() const override;
    void SetitsLeafPackage() override;
    void addFileSize(std::int64_t bytes) override;
    bool isDir() const override { return true; }
    bool isPack() const override;
    std::int64_t calcChildDepth() const override;
    std::int64_t getChildDepth() const override { return calcChildDepth(); }
    std::int32_t calcLevelsToParent(const FolderSystemItem* folder) const;
    bool isMe(const FileSystemItem* item) const { return item == this; }
    FolderSystemItem* getObject() { return this; }
    FolderSystemItem* getTopParent();
    bool isScanned() const { return true; }
    virtual bool getUseFreeSector() const { return false; }
    virtual void setUseFreeSector(bool flag) {}

    ItemRef<FileSystemItem> createOrGetCutItem() override;
    ItemRef<FileSystemItem> createDuplicatedCutItemForParent(FolderSystemItem* parent,
                                                             std::string_view name) const override;
    ItemRef<FileSystemItem> addDuplicateToParent(FolderSystemItem* parent) const override;

    // Path lookups and tree updates (tree_lookup.cpp). Paths are full paths; components are
    // compared byte for byte.
    ItemRef<FileSystemItem> getItemByFilePath(std::string_view path);
    ItemRef<FolderSystemItem> getFolderItemByFolderPath(std::string_view path);
    ItemRef<FolderSystemItem> getFolderItemByFolderPath(std::string_view path,
                                                        bool searchInHiddenFolders,
                                                        bool createIfNotExist);
    bool findItemByPathComponents(const std::vector<std::string>& components, std::size_t offset,
                                  FileSystemItem*& resItem) override;
    bool findFolderItemByPathComponents(const std::vector<std::string>& components,
                                        std::size_t offset, FolderSystemItem*& resItem,
                                        bool searchInHiddenFolders, bool createIfNotExist) override;
    // Makes the missing chain of folders for components from `offset` on; the last one.
    FolderSystemItem* createFolderItemByComponents(const std::vector<std::string>& components,
                                                   std::size_t offset);
    // Growing cut items for copied files under the folder at `toFolder` (made when missing).
    bool addFileItems(const std::vector<CopiedFileItem>& items, std::string_view toFolder,
                      std::vector<ItemRef<FileSystemItem>>& resItems);
    // The same under this folder.
    bool addFileItems(const std::vector<CopiedFileItem>& items,
                      std::vector<ItemRef<FileSystemItem>>& resItems);
    // Replaces the nodes at `paths` by shrinking cut items; whether any path was found.
    bool updateRemovingItemsByPaths(const std::vector<std::string>& paths,
                                    std::vector<ItemRef<FileSystemItem>>& resItems);
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) override;
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) override;
    void cleanCollected() override;

    virtual std::int64_t calctotalsizeex() { return calctotalsize(); }
    std::int64_t calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                           std::int64_t curLevel) override;

    // Stale totals. Every change of a children list or of a package's added size marks the
    // folder and its ancestors (up to the first one marked already), so a recompute that
    // descends only into marked folders costs what changed since the last one, not the whole
    // tree. A marked folder that is not linked yet is reached once its link marks its parent.
    // Changes of totals in place (increaseTotalSize, decreaseTotalSize) need no mark.
    void markTotalsStale();
    bool totalsStale() const;
    std::int64_t calcStaleTotalSize(MaxSizesByLevels* maxSizes, std::int64_t curLevel) override;
    // calctotalsizeex through marked folders only (a volume root keeps its maxima by depth
    // raised; they are exact while totals only grow, as in a walk).
    virtual std::int64_t calcStaleTotalSizeEx() { return calcStaleTotalSize(nullptr, 0); }
    virtual bool isMaxSizesValid() const { return false; }
    virtual std::optional<MaxSizesByLevels> getMaxSizesByLevels() const { return std::nullopt; }
    virtual void initSizesByLevels() {}
    // Raises the maxima by depth a root keeps, for a size that joined below it with no
    // recomputation passing it.
    virtual void raiseKeptMaxSize(std::int64_t level, std::int64_t size) {}

    void fillBiggestFilesArray(BiggestFilesArray& list) override;
    void sortChildrenBySize(bool force) override;
    // sortChildrenBySize(false), with the subtrees below the first levels shared out to helper
    // threads (up to `threads` with this one). The caller holds the tree's lock for them all;
    // no one else changes the tree meanwhile.
    void sortTreeBySize(unsigned threads);
    // sortChildrenBySize(force) of each of `folders`, shared out to up to `threads` threads (this
    // one among them, and a helper for two folders at most), with the lock held as for
    // sortTreeBySize.
    static void sortFoldersBySize(std::span<FolderSystemItem* const> folders, bool force, unsigned threads);
    // What sortChildrenBySize marks, for a folder whose children joined it in that order.
    void markChildrenSorted();
    // The total of the trailing pseudo-items; `index` is where they begin.
    std::int64_t specialItemsSize(std::uint64_t& index) const;
    void insertChildSorting(const ItemRef<FileSystemItem>& item) override;

    virtual bool isNotScannedVolume() const { return false; }
    virtual bool isNotScannedFolder() const { return false; }

    // Replaces the name (a root's name is its full path).
    void updatePath(std::string_view path) { replaceName(path); }

    // Moves the children onto `into` with their links cleared, as this folder's destruction
    // would, so that a dropped tree can be freed a piece at a time (TreeReaper).
    void handOverChildren(std::vector<ItemRef<FileSystemItem>>& into);

    TreeLock& totalSizeLock() const { return *lock_; }
    // Shares `lock` from now on (this folder only).
    void setTotalSizeLock(TreeLock& lock);

    // The size sort's order: `a` goes before `b`.
    static bool childComesBefore(const FileSystemItem* a, const FileSystemItem* b);

protected:
    ~FolderSystemItem() override;
    ORDWELL_SCAN_NODE_SIZE(FolderSystemItem)

    // Takes `children` as this folder's list without touching their parent links.
    void takeChildren(const Children& children);
    // Hands the list over to the caller (the folder is left without one); the children's
    // links still name this folder, so they start to hold it.
    Children giveUpChildren();

    std::int64_t nAddSize_ = 0;

private:
    friend class FileSystemItem;

    struct ChildList {
        std::uint32_t count;
        std::uint32_t capacity;
        FileSystemItem** items() { return reinterpret_cast<FileSystemItem**>(this + 1); }
        FileSystemItem* const* items() const {
            return reinterpret_cast<FileSystemItem* const*>(this + 1);
        }
    };
    static ChildList packageMarker_;
    // `list` (null for none) with room for `more` further children.
    static ChildList* grownList(ChildList* list, std::uint32_t more);

    bool hasList() const { return children_ != nullptr && children_ != &packageMarker_; }
    void reserveChildren(std::uint32_t more);  // room for `more` further children
    void appendChild(FileSystemItem* item);  // takes one reference
    void letGo(FileSystemItem* child);       // drops this folder's reference
    void dropList();
    void markTotalsStaleLocked();
    void adoptTreeLock(TreeLock* lock);

    ChildList* children_ = nullptr;
    TreeLock* lock_;
};
