/*
 * Fills rows from tree nodes and folds rows into groups. A file row takes the node's flags and
 * size when it is made, and reads name, icon and path at first use. A group gets its children in
 * one call, which links them back to it and sums their sizes. Names and icons come through a table
 * of functions, whose standard version uses the shared caches.
 */
#include "lists/rows/outline_list_item.h"

#include "foundation/display_name_cacher.h"
#include "foundation/image.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/locations/item_icons.h"
#include "scan/tree/special_system_item.h"

std::optional<OutlineListGroupItemImpl::GroupType> OutlineListGroupItemImpl::groupTypeFromRawValue(std::int64_t value) {
    switch (value) {
        case 0: return GroupType::smallest;
        case 1: return GroupType::hidden;
        default: return std::nullopt;
    }
}

std::shared_ptr<OutlineListGroupItemImpl> OutlineListGroupItemImpl::create(GroupType type, bool isExpanded) {
    return std::make_shared<OutlineListGroupItemImpl>(type, isExpanded);
}

OutlineListGroupItemImpl::OutlineListGroupItemImpl(GroupType type, bool isExpanded)
    : isExpanded_(isExpanded),
      type_(type),
      name_(type == GroupType::hidden ? VolumeContentContainerLocalizable::hiddenItemsGroupTitle()
                                      : VolumeContentContainerLocalizable::smallItemsGroupTitle()) {}

QIcon OutlineListGroupItemImpl::icon() const {
    return namedImage(type_ == GroupType::hidden ? "hidden_group_icon" : "smallest_group_icon").icon();
}

void OutlineListGroupItemImpl::setExpanded(bool expanded) {
    isExpanded_ = expanded;
    // The value is stored first, so a listener that calls isExpanded() sees the new state. The
    // locked pointer keeps the listener alive during the call; one that is gone is skipped.
    if (auto listener = listener_.lock()) listener->expandedStateDidChange();
}

void OutlineListGroupItemImpl::setChildren(OutlineListItems children) {
    children_ = std::move(children);
    // Works only on a group already owned by a shared_ptr, as create() makes it; on any other
    // group this throws.
    const OutlineListItemPtr self = shared_from_this();
    std::int64_t total = 0;
    for (const OutlineListItemPtr& child : children_) {
        child->setGroupItem(self);
        // Adds the size the row holds, not the node's: rows of 100 and 250 give 350. Rows whose
        // nodes have changed need updateSize() before this call.
        total += child->size();
    }
    size_ = total;
}

const OutlineListRowSources& OutlineListRowSources::standard() {
    // Rows keep a plain pointer to their sources, so this table is built at the first call and
    // lives until the program ends.
    static const OutlineListRowSources sources{
        [](const FileSystemItem& item) {
            // A folder the walk left out has its parent's path: it must not take the parent's
            // icon from the cache, nor leave its own there in the parent's place.
            if (const auto* special = dynamic_cast<const SpecialSystemItem*>(&item); special && special->isLeftOutFolder())
                return workspaceFolderIcon();
            return ReusableIconsStorage::shared().iconForItem(&item).icon;
        },
        [](const FileSystemItem& item) { return displayNameAccordingToStorageType(item); },
        [](const std::vector<const FileSystemItem*>& items) {
            // As displayNameAccordingToStorageType: a cloud item's own name, else the cache's.
            std::vector<std::string> paths;
            for (const FileSystemItem* item : items)
                if (!item->isCloudStored()) paths.push_back(item->getFullPath());
            std::vector<std::string> looked = DisplayNameCacher::shared().displayNamesAtPaths(paths);
            std::vector<std::string> names;
            names.reserve(items.size());
            // Only items not stored in the cloud were looked up, so this moves on for those alone.
            // For local, cloud, local there are two paths, and the result is the first looked-up
            // name, the cloud item's own name, then the second. It relies on one answer per path,
            // in order.
            auto next = looked.begin();
            for (const FileSystemItem* item : items)
                names.push_back(item->isCloudStored() ? item->name() : std::move(*next++));
            return names;
        },
    };
    return sources;
}

std::shared_ptr<OutlineListSubItem> OutlineListSubItem::create(ItemRef<FileSystemItem> systemItem,
                                                               const OutlineListRowSources& sources) {
    return std::make_shared<OutlineListSubItem>(std::move(systemItem), sources);
}

// Members are set in the order the class declares them, so systemItem_ comes before the flags that
// read it, and isSpecial_ before isLeftOutFolder_ and description_. isSpecial_ is false for a null
// node, which lets those two dereference the node without a check of their own.
OutlineListSubItem::OutlineListSubItem(ItemRef<FileSystemItem> systemItem, const OutlineListRowSources& sources)
    : systemItem_(std::move(systemItem)),
      sources_(&sources),
      isFolder_(systemItem_ && systemItem_->isDir() && !systemItem_->isPack()),
      isHidden_(systemItem_ && systemItem_->isTopHiddenFlag()),
      isSpecial_(dynamic_cast<const SpecialSystemItem*>(systemItem_.get()) != nullptr),
      isLeftOutFolder_(isSpecial_ && static_cast<const SpecialSystemItem&>(*systemItem_).isLeftOutFolder()),
      description_(isSpecial_ ? systemItem_->getDesc().value_or(std::string()) : std::string()),
      size_(systemItem_ ? systemItem_->getWholeItemSize() : 0) {}

// A name given with setDisplayName() does not change the title of a pseudo-node.
const std::string& OutlineListSubItem::name() const { return isSpecial_ ? description_ : displayName(); }

const std::string& OutlineListSubItem::displayName() const {
    // An empty optional means not asked yet, so an empty string counts as an answer. A name set
    // beforehand spares the question to the source.
    if (!displayName_) displayName_ = systemItem_ ? sources_->displayName(*systemItem_) : std::string();
    return *displayName_;
}

QIcon OutlineListSubItem::icon() const {
    if (!iconByPath_) iconByPath_ = systemItem_ ? sources_->icon(*systemItem_) : QIcon();
    return *iconByPath_;
}

const OutlineListItems& OutlineListSubItem::children() const {
    // The caller gets a reference, so one shared empty list serves all file rows.
    static const OutlineListItems none;
    return none;
}

void OutlineListSubItem::updateSize() { size_ = systemItem_ ? systemItem_->getWholeItemSize() : 0; }

const std::string& OutlineListSubItem::path() const {
    if (!path_) path_ = systemItem_ ? systemItem_->getFullPath() : std::string();
    return *path_;
}

SelectionAvailabilityType OutlineListSubItem::selectionLockReason() const {
    return SelectionAvailabilityType::forItem(systemItem_.get());
}

bool OutlineListSubItem::isCollected() const { return systemItem_ && systemItem_->isCollected(); }

void OutlineListSubItem::setCollected(bool collected) {
    // The mark lives in the node, not in the row, so another row for the same node sees it too.
    if (systemItem_) systemItem_->setCollected(collected);
}
