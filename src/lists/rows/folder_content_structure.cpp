#include "lists/rows/folder_content_structure.h"

#include <algorithm>

#include "lists/rows/name_order.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/special_system_item.h"

namespace {

void sortRows(OutlineListItems& rows) {
    if (rows.size() <= FolderContentStructureImpl::kSortLimit) {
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
    auto [slot, made] = displayItemsCache_.try_emplace(node);
    if (!made) {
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
    const bool wasExpanded = cached->isExpanded();
    if (isExpanded) cached->setExpanded(true);
    if (wasExpanded != isExpanded) {
        if (auto listener = listener_.lock()) listener->structureGroupExpansionChanged(*this, cached);
    }
    return cached;
}

void FolderContentStructureImpl::update(const ItemRef<FileSystemItem>& folder) {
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
        if (child->isCutItem() || dynamic_cast<const SpecialSystemItem*>(child) != nullptr) continue;
        std::shared_ptr<OutlineListSubItem> row = displayItem(child);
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
        sortRows(childrens_);
        sortRows(small);
        sortRows(hidden);
    }
    if (childrens_.empty()) childrens_.swap(small);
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
    if (rows == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows->size())) {
        return std::make_shared<OutlineListItemEmptyItem>();
    }
    return (*rows)[static_cast<std::size_t>(index)];
}

OutlineListItems FolderContentStructureImpl::displayItems(const std::vector<const FileSystemItem*>& items) const {
    OutlineListItems rows;
    rows.reserve(items.size());
    for (const FileSystemItem* item : items) {
        if (auto cached = displayItemsCache_.find(item); cached != displayItemsCache_.end()) {
            rows.push_back(cached->second);
        }
    }
    return rows;
}
