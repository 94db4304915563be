#pragma once

// What one outline list shows of one folder: its children as rows in size order, the small
// items and the hidden items folded into two group rows after them. Rows are cached per node
// while the folder stays the same, so a refresh during a scan returns the same row objects and
// a group the user opened stays open. Pseudo-items and cut items make no row, except the
// unscanned item of a folder the walk left out: that folder's row shows under its name, so a
// total that lacks it never looks whole. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lists/rows/outline_list_item.h"
#include "scan/tree/file_system_item.h"

class FolderContentStructure;

class FolderContentStructureListener {
public:
    virtual ~FolderContentStructureListener() = default;
    // A rebuild found the group's flag other than it asked for.
    virtual void structureGroupExpansionChanged(FolderContentStructure& structure,
                                                const std::shared_ptr<OutlineListGroupItem>& group) = 0;
};

class FolderContentStructure {
public:
    virtual ~FolderContentStructure() = default;

    // Rebuilds the rows of the folder (none, or an item that is no folder, gives none). Tells
    // the listener only of groups; the list reloads itself afterwards.
    virtual void update(const ItemRef<FileSystemItem>& folder) = 0;
    // `object` as a list hands it back: none for the top level, else a row's address. Anything
    // that is no row here has no children, and its child is a placeholder; so is a child past
    // the end.
    virtual std::int64_t numberOfChildren(const void* object) const = 0;
    virtual OutlineListItemPtr child(std::int64_t index, const void* object) const = 0;
    virtual std::int64_t countOfUnscannedFolders() const = 0;
    virtual std::int64_t countOfUnscannedFiles() const = 0;
    // The cached rows of the nodes, in their order; nodes without a row are skipped.
    virtual OutlineListItems displayItems(const std::vector<const FileSystemItem*>& items) const = 0;
    virtual std::shared_ptr<FolderContentStructureListener> listener() const = 0;
    virtual void setListener(const std::weak_ptr<FolderContentStructureListener>& listener) = 0;
};

class FolderContentStructureImpl final : public FolderContentStructure {
public:
    // A list of more rows than this keeps the folder's order.
    static constexpr std::size_t kSortLimit = 2'999;

    explicit FolderContentStructureImpl(const OutlineListRowSources& sources = OutlineListRowSources::standard());

    void update(const ItemRef<FileSystemItem>& folder) override;
    std::int64_t numberOfChildren(const void* object) const override;
    OutlineListItemPtr child(std::int64_t index, const void* object) const override;
    std::int64_t countOfUnscannedFolders() const override { return countOfUnscannedFolders_; }
    std::int64_t countOfUnscannedFiles() const override { return countOfUnscannedFiles_; }
    OutlineListItems displayItems(const std::vector<const FileSystemItem*>& items) const override;
    std::shared_ptr<FolderContentStructureListener> listener() const override { return listener_.lock(); }
    void setListener(const std::weak_ptr<FolderContentStructureListener>& listener) override {
        listener_ = listener;
    }

    // The top-level rows.
    const OutlineListItems& childrens() const { return childrens_; }
    const ItemRef<FileSystemItem>& item() const { return item_; }

    // Larger first; equal sizes by name (compareNamesNumericIgnoringCase).
    static bool sortComparator(const OutlineListItemPtr& a, const OutlineListItemPtr& b);

private:
    using Group = OutlineListGroupItemImpl;

    std::shared_ptr<OutlineListSubItem> displayItem(FileSystemItem* node);
    std::shared_ptr<Group> groupItem(Group::GroupType type, bool isExpanded);
    // The cached group whose address is `object`, or none.
    const Group* groupAt(const void* object) const;

    const OutlineListRowSources* sources_;
    std::weak_ptr<FolderContentStructureListener> listener_;
    OutlineListItems childrens_;
    std::int64_t countOfUnscannedFiles_ = 0;
    std::int64_t countOfUnscannedFolders_ = 0;
    ItemRef<FileSystemItem> item_;
    std::unordered_map<const FileSystemItem*, std::shared_ptr<OutlineListSubItem>> displayItemsCache_;
    std::shared_ptr<Group> smallestGroup_;
    std::shared_ptr<Group> hiddenGroup_;
};
