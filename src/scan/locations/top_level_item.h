#pragma once

// Locations: the entries of the sidebar that the user can scan. A location keeps its name,
// path, dates and file-system sizes, the state of its last scan and the root that scan built,
// and answers the size queries of a tree node so that an unscanned location can be drawn as one
// node of used and free space. Locations are shared (std::shared_ptr): a copy is the same
// object, so a location can serve as a key.
//
// Threads: locations are made, compared and changed on the main thread; the texts, dates and
// the scanned root are guarded, so a reader on another thread sees whole values.

#include <QColor>
#include <QIcon>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "scan/tree/folder_system_item.h"
#include "scan/locations/location_queries.h"

class CopiedFileItem;

// The three dates of one path.
class FileSystemItemAttributes {
public:
    // Reads the dates at once (time-limited, see location_queries.h).
    static FileSystemItemAttributes initWithPath(const std::string& path);

    std::optional<ItemDate> fileModificationDate;
    std::optional<ItemDate> fileCreationDate;
    std::optional<ItemDate> lastAccessDate;
};

enum class ScanningState : std::int64_t {
    NeverScanned = 0,
    Scanning = 1,
    Cancelled = 2,
    Finished = 3,
};

class TopLevelItem : public std::enable_shared_from_this<TopLevelItem> {
public:
    static std::shared_ptr<TopLevelItem> initWithPath(const std::string& path, const std::string& name,
                                                      std::int64_t size, std::int64_t nfreesize,
                                                      std::int64_t nodes);
    virtual ~TopLevelItem();
    TopLevelItem(const TopLevelItem&) = delete;
    TopLevelItem& operator=(const TopLevelItem&) = delete;

    std::string getName() const;
    std::string getPath() const;
    std::int64_t getsize() const;
    std::int64_t getfsize() const;
    std::int64_t getnodescount() const;
    std::optional<ItemDate> getCreationDate() const;
    std::optional<ItemDate> getModificationDate() const;
    std::optional<ItemDate> getLastAcccessDate() const;
    std::optional<ItemDate> pcreatedDate() const { return getCreationDate(); }
    std::optional<ItemDate> pmodDate() const { return getModificationDate(); }
    std::optional<ItemDate> paccDate() const { return getLastAcccessDate(); }
    void setPcreatedDate(std::optional<ItemDate> date);
    void setPmodDate(std::optional<ItemDate> date);
    void setPaccDate(std::optional<ItemDate> date);
    ScanningState scanningState() const;
    void setScanningState(ScanningState state);
    ItemRef<FolderSystemItem> scannedRoot() const;
    void setScannedRoot(ItemRef<FolderSystemItem> root);
    bool isScanned() const { return static_cast<bool>(scannedRoot()); }

    // Equal within one part in ten thousand on the sizes, exactly on the rest.
    virtual bool isEqual(const TopLevelItem& other) const;
    virtual void setPropsFrom(const TopLevelItem& other);

    // Answers of a location where a tree node is asked.
    std::string getFullPath() const { return getPath(); }
    std::string relativePath() const { return getName(); }
    std::string getDisplayName() const;
    FolderSystemItem* getParent() const { return nullptr; }
    FolderSystemItem* getTopParent() const { return nullptr; }
    std::int64_t getWholeItemSize() const { return getsize(); }
    std::int64_t gettotalsize() const { return getsize() - getfsize(); }
    std::int64_t getOccSize() const { return gettotalsize(); }
    std::int64_t getChildrenCountedSize() const { return getOccSize(); }
    double getFullRatio() const;
    std::int64_t getTheSize() const { return getUseFreeSector() ? getWholeItemSize() : getOccSize(); }
    virtual bool getUseFreeSector() const { return false; }
    virtual void setUseFreeSector(bool flag) {}
    std::int64_t getChildDepth() const { return 0; }
    std::int64_t calcChildDepth() const { return 0; }
    std::int64_t getTimeCode() const { return 0; }
    std::int64_t specialItemsSize(std::uint64_t& index) const { return 0; }
    bool isMaxSizesValid() const { return false; }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const { return std::nullopt; }
    std::int64_t numberOfChildren() const { return 0; }
    FileSystemItem* childAtIndex(std::uint64_t) const { return nullptr; }
    std::optional<std::vector<FileSystemItem*>> childrenArray() const { return std::nullopt; }
    bool isCollected() const { return false; }
    bool isSorted() const { return false; }
    bool isTopCollected() const { return false; }
    bool isHiddenFlag() const { return false; }
    bool isTopHiddenFlag() const { return false; }
    bool isTrashFlag() const { return false; }
    bool isTopTrashFlag() const { return false; }
    bool isMe(const void*) const { return false; }
    virtual bool isVol() const { return false; }
    virtual bool isNotScannedVolume() const { return false; }
    virtual bool isNetworkVol() const { return false; }
    virtual bool isFolder() const { return false; }
    std::shared_ptr<TopLevelItem> getObject() { return shared_from_this(); }

    // Forwarded to the scanned root.
    ItemRef<FileSystemItem> getItemByFilePath(const std::string& path) const;
    std::vector<ItemRef<FileSystemItem>> updateRemovingItemsByPaths(
        const std::vector<std::string>& paths) const;
    bool addFileItems(const std::vector<CopiedFileItem>& items, const std::string& toFolder,
                      std::vector<ItemRef<FileSystemItem>>& resItems) const;
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) const;
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) const;
    std::int64_t calculateTotalSize() const;

    // Icons (item_icons.cpp). The template icon of the location, none for a plain location.
    virtual QIcon templateIcon() const { return {}; }
    // The template drawn in `color`; without one, the workspace icon of the path.
    QIcon provideIconWithTintColor(const QColor& color) const;

protected:
    TopLevelItem(const std::string& path, const std::string& name, std::int64_t size,
                 std::int64_t nfreesize, std::int64_t nodes);

    mutable std::mutex mutex_;

private:
    std::string pname_;
    std::string ppath_;
    std::optional<ItemDate> pcreatedDate_;
    std::optional<ItemDate> pmodDate_;
    std::optional<ItemDate> paccDate_;
    std::int64_t nsize_;
    std::int64_t nfreesize_;
    std::int64_t nnodes_;
    ScanningState scanningState_ = ScanningState::NeverScanned;
    ItemRef<FolderSystemItem> scannedRoot_;
};

// A folder the user chose as a location (a favourite or a recent folder).
class FolderItem : public TopLevelItem {
public:
    static std::shared_ptr<FolderItem> initWithPath(const std::string& path, const std::string& name,
                                                    std::int64_t size, std::int64_t nfreesize,
                                                    std::int64_t nodes);

    bool isFolder() const override { return true; }
    // The special-folder icon of the path (FolderIconsManager).
    QIcon templateIcon() const override;

protected:
    using TopLevelItem::TopLevelItem;
};
