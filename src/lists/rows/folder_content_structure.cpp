/*
 * Turns a folder's children into rows: update puts each child into the plain, small or hidden
 * list, orders the lists, then appends the last two as groups. The lookups answer from what the
 * latest update left and recognise a group by its address. Cached rows and groups last until
 * update gets a different folder, so a list can hold on to them across refreshes of the same one.
 */
#include "lists/rows/folder_content_structure.h"

#include <algorithm>

#include "lists/rows/name_order.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/special_system_item.h"

namespace {

// The sort compares the names of rows of one size, so it reads every such row's name: those not
// read yet are asked of the sources at once (one hand-over to the lookup thread, not one a name).
void readTiedNames(const OutlineListItems& rows, const OutlineListRowSources& sources) {
    if (!sources.displayNames) return;
    std::vector<std::int64_t> sizes;
    sizes.reserve(rows.size());
    for (const OutlineListItemPtr& row : rows) sizes.push_back(row->size());
    // Sorted so that equal_range can count the rows of one size: with sizes 5, 5 and 9, both rows
    // of 5 are asked for and the 9 is skipped, as no name decides its place.
    std::sort(sizes.begin(), sizes.end());
    std::vector<OutlineListSubItem*> unnamed;
    std::vector<const FileSystemItem*> nodes;
    for (const OutlineListItemPtr& row : rows) {
        auto* subItem = dynamic_cast<OutlineListSubItem*>(row.get());
        if (subItem == nullptr || subItem->hasDisplayName() || !subItem->systemItem()) continue;
        const auto [first, last] = std::equal_range(sizes.begin(), sizes.end(), row->size());
        if (last - first < 2) continue;
        unnamed.push_back(subItem);
        nodes.push_back(subItem->systemItem().get());
    }
    if (nodes.empty()) return;
    std::vector<std::string> names = sources.displayNames(nodes);
    // Bounded by both lengths, so a source that returns fewer names leaves the remaining rows as
    // they were.
    for (std::size_t i = 0; i < unnamed.size() && i < names.size(); ++i)
        unnamed[i]->setDisplayName(std::move(names[i]));
}

void sortRows(OutlineListItems& rows, const OutlineListRowSources& sources) {
    // 2,999 rows are still sorted; 3,000 keep their order, and their names are not fetched for it
    // either.
    if (rows.size() <= FolderContentStructureImpl::kSortLimit) {
        readTiedNames(rows, sources);
        // Stable, so rows that tie on both size and name keep the folder's order.
        std::stable_sort(rows.begin(), rows.end(), FolderContentStructureImpl::sortComparator);
    }
}

}  // namespace

FolderContentStructureImpl::FolderContentStructureImpl(const OutlineListRowSources& sources) : sources_(&sources) {}

bool FolderContentStructureImpl::sortComparator(const OutlineListItemPtr& a, const OutlineListItemPtr& b) {
    const std::int64_t sizeA = a->size();
    const std::int64_t sizeB = b->size();
    if (sizeA != sizeB) return sizeA > sizeB;
    return compareNamesNumericIgnoringCase(a->name(), b->name()) < 0;
}

std::shared_ptr<OutlineListSubItem> FolderContentStructureImpl::displayItem(FileSystemItem* node) {
    // A new key starts with an empty pointer, which is filled below before anything else can read
    // it.
    auto [slot, made] = displayItemsCache_.try_emplace(node);
    if (!made) {
        // The size is refreshed before the row is returned, because update then classifies and
        // sorts by it. The group link is cleared since a row grouped last time may now stand at
        // the top level.
        slot->second->updateSize();
        slot->second->setGroupItem(nullptr);
        return slot->second;
    }
    slot->second = OutlineListSubItem::create(ItemRef<FileSystemItem>(node), *sources_);
    return slot->second;
}

std::shared_ptr<OutlineListGroupItemImpl> FolderContentStructureImpl::groupItem(Group::GroupType type,
                                                                                bool isExpanded) {
    std::shared_ptr<Group>& cached = type == Group::GroupType::hidden ? hiddenGroup_ : smallestGroup_;
    if (!cached) {
        cached = Group::create(type, isExpanded);
        return cached;
    }
    // A request can open a cached group but not close it. If the user opened the group and false
    // is asked for, it stays open and the listener is told; if it is closed and true is asked for,
    // it opens and the listener is told. A newly made group is not announced.
    const bool wasExpanded = cached->isExpanded();
    if (isExpanded) cached->setExpanded(true);
    if (wasExpanded != isExpanded) {
        if (auto listener = listener_.lock()) listener->structureGroupExpansionChanged(*this, cached);
    }
    return cached;
}

void FolderContentStructureImpl::update(const ItemRef<FileSystemItem>& folder) {
    // Compared before item_ is replaced: another folder drops the cache, the same one keeps its
    // row objects.
    if (folder != item_) {
        displayItemsCache_.clear();
        smallestGroup_.reset();
        hiddenGroup_.reset();
    }
    item_ = folder;
    childrens_.clear();

    const auto* folderItem = dynamic_cast<const FolderSystemItem*>(folder.get());
    if (folderItem == nullptr) return;
    const auto children = folderItem->childrenArray();
    if (!children) return;

    OutlineListItems small;
    OutlineListItems hidden;
    childrens_.reserve(children->size());
    for (FileSystemItem* child : *children) {
        if (child->isCutItem()) continue;
        if (const auto* special = dynamic_cast<const SpecialSystemItem*>(child); special && !special->isLeftOutFolder()) continue;
        std::shared_ptr<OutlineListSubItem> row = displayItem(child);
        // Hidden is tested first, so an item both hidden and small lands in the hidden group.
        if (row->isHidden()) {
            hidden.push_back(std::move(row));
        } else if (row->isSmall()) {
            small.push_back(std::move(row));
        } else {
            childrens_.push_back(std::move(row));
        }
    }
    countOfUnscannedFiles_ = 0;
    countOfUnscannedFolders_ = 0;

    if (!folderItem->isSorted()) {
        sortRows(childrens_, *sources_);
        sortRows(small, *sources_);
        sortRows(hidden, *sources_);
    }
    // Without plain rows the small ones move to the top level. A folder with just two tiny files
    // shows both directly, and small is then empty, so no group is made for them.
    if (childrens_.empty()) childrens_.swap(small);
    // Taken after the swap and before a group is added, so the hidden group is asked to open only
    // when nothing else would show.
    const bool onlyHidden = childrens_.empty();
    if (!small.empty()) {
        std::shared_ptr<Group> group = groupItem(Group::GroupType::smallest, false);
        group->setChildren(std::move(small));
        childrens_.push_back(std::move(group));
    }
    if (!hidden.empty()) {
        std::shared_ptr<Group> group = groupItem(Group::GroupType::hidden, onlyHidden);
        group->setChildren(std::move(hidden));
        childrens_.push_back(std::move(group));
    }
}

const OutlineListGroupItemImpl* FolderContentStructureImpl::groupAt(const void* object) const {
    for (const Group* group : {smallestGroup_.get(), hiddenGroup_.get()}) {
        // The cast comes before the comparison because a base part's address can differ from the
        // whole object's, and lists hand back the address of the OutlineListItem.
        if (group != nullptr && static_cast<const OutlineListItem*>(group) == object) return group;
    }
    return nullptr;
}

std::int64_t FolderContentStructureImpl::numberOfChildren(const void* object) const {
    if (object == nullptr) return static_cast<std::int64_t>(childrens_.size());
    const Group* group = groupAt(object);
    return group ? static_cast<std::int64_t>(group->children().size()) : 0;
}

OutlineListItemPtr FolderContentStructureImpl::child(std::int64_t index, const void* object) const {
    const OutlineListItems* rows = nullptr;
    if (object == nullptr) {
        rows = &childrens_;
    } else if (const Group* group = groupAt(object)) {
        rows = &group->children();
    }
    // Negative indexes are refused before the cast to an unsigned type would turn them into huge
    // ones. The caller gets a fresh placeholder, not a null pointer.
    if (rows == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows->size())) {
        return std::make_shared<OutlineListItemEmptyItem>();
    }
    return (*rows)[static_cast<std::size_t>(index)];
}

OutlineListItems FolderContentStructureImpl::displayItems(const std::vector<const FileSystemItem*>& items) const {
    OutlineListItems rows;
    rows.reserve(items.size());
    for (const FileSystemItem* item : items) {
        // Skipped nodes leave no gap, so the result can be shorter than items and the indexes need
        // not match.
        if (auto cached = displayItemsCache_.find(item); cached != displayItemsCache_.end()) {
            rows.push_back(cached->second);
        }
    }
    return rows;
}
