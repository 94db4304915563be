#pragma once

// The rows of a folder's outline list: a row for one tree node, a group row that folds away
// the small or the hidden items, and a placeholder. Rows are shared objects compared by
// address; a row's group and a group's listener are weak links. Main thread only.

#include <QIcon>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/selection_lock_reason.h"
#include "scan/tree/file_system_item.h"

class OutlineListItem;
using OutlineListItemPtr = std::shared_ptr<OutlineListItem>;
using OutlineListItems = std::vector<OutlineListItemPtr>;

class OutlineListItem {
public:
    virtual ~OutlineListItem() = default;

    // The title of the row, as bytes; decoded only where it is drawn.
    virtual const std::string& name() const = 0;
    virtual std::int64_t size() const = 0;
    // A null icon: none.
    virtual QIcon icon() const = 0;
    // Only group rows have children.
    virtual const OutlineListItems& children() const = 0;
    // The group whose children hold this row.
    virtual OutlineListItemPtr groupItem() const = 0;
    virtual void setGroupItem(const OutlineListItemPtr& group) = 0;
    // Takes the size again from the row's node, where it has one.
    virtual void updateSize() = 0;
};

class OutlineListGroupItemListener {
public:
    virtual ~OutlineListGroupItemListener() = default;
    virtual void expandedStateDidChange() = 0;
};

class OutlineListGroupItem : public virtual OutlineListItem {
public:
    virtual bool isExpanded() const = 0;
    // Every write tells the listener, also one that keeps the value.
    virtual void setExpanded(bool expanded) = 0;
    virtual std::shared_ptr<OutlineListGroupItemListener> listener() const = 0;
    virtual void setListener(const std::weak_ptr<OutlineListGroupItemListener>& listener) = 0;
};

class OutlineListGroupChildrenModification {
public:
    virtual ~OutlineListGroupChildrenModification() = default;
    virtual void setChildren(OutlineListItems children) = 0;
};

class OutlineListFileItem : public virtual OutlineListItem {
public:
    static constexpr std::int64_t kSmallRowLimit = 500'000;

    virtual const ItemRef<FileSystemItem>& systemItem() const = 0;
    virtual bool isFolder() const = 0;
    virtual bool isHidden() const = 0;
    virtual bool isSmall() const = 0;
    virtual bool isSmallOrHidden() const = 0;
    virtual const std::string& path() const = 0;
    // Not available without a node, else locked for a reason or available.
    virtual SelectionAvailabilityType selectionLockReason() const = 0;
    virtual bool isCollected() const = 0;
    virtual void setCollected(bool collected) = 0;
};

class OutlineListGroupItemImpl final : public OutlineListGroupItem,
                                       public OutlineListGroupChildrenModification,
                                       public std::enable_shared_from_this<OutlineListGroupItemImpl> {
public:
    enum class GroupType : int { smallest = 0, hidden = 1 };
    // None for anything but 0 and 1.
    static std::optional<GroupType> groupTypeFromRawValue(std::int64_t value);

    static std::shared_ptr<OutlineListGroupItemImpl> create(GroupType type, bool isExpanded);
    OutlineListGroupItemImpl(GroupType type, bool isExpanded);

    GroupType type() const { return type_; }

    const std::string& name() const override { return name_; }
    std::int64_t size() const override { return size_; }
    QIcon icon() const override;
    const OutlineListItems& children() const override { return children_; }
    OutlineListItemPtr groupItem() const override { return groupItem_.lock(); }
    void setGroupItem(const OutlineListItemPtr& group) override { groupItem_ = group; }
    void updateSize() override {}

    bool isExpanded() const override { return isExpanded_; }
    void setExpanded(bool expanded) override;
    std::shared_ptr<OutlineListGroupItemListener> listener() const override { return listener_.lock(); }
    void setListener(const std::weak_ptr<OutlineListGroupItemListener>& listener) override { listener_ = listener; }

    // The group's size is its children's sum at this moment; it is not followed afterwards.
    void setChildren(OutlineListItems children) override;

private:
    std::weak_ptr<OutlineListGroupItemListener> listener_;
    bool isExpanded_;
    OutlineListItems children_;
    std::weak_ptr<OutlineListItem> groupItem_;
    std::int64_t size_ = 0;
    GroupType type_;
    std::string name_;
};

// The row for an object that is no row; made anew each time and never kept.
class OutlineListItemEmptyItem final : public OutlineListItem {
public:
    const std::string& name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::int64_t size() const override { return size_; }
    void setSize(std::int64_t size) { size_ = size; }
    QIcon icon() const override { return {}; }
    const OutlineListItems& children() const override { return children_; }
    OutlineListItemPtr groupItem() const override { return groupItem_.lock(); }
    void setGroupItem(const OutlineListItemPtr& group) override { groupItem_ = group; }
    void updateSize() override {}

private:
    std::string name_;
    std::int64_t size_ = 0;
    OutlineListItems children_;
    std::weak_ptr<OutlineListItem> groupItem_;
};

// Where a file row takes its icon and its name from; tests pass their own. The sources outlive
// the rows (and the structures) made with them.
struct OutlineListRowSources {
    std::function<QIcon(const FileSystemItem&)> icon;
    std::function<std::string(const FileSystemItem&)> displayName;
    // The names of many nodes at once, in their order, as displayName gives each (none: one by one).
    std::function<std::vector<std::string>(const std::vector<const FileSystemItem*>&)> displayNames;

    // The shared icon cache and the display-name cache.
    static const OutlineListRowSources& standard();
};

// The row of one node, which it keeps alive: a folder's rows are cached by node address, and
// the address must not come back for another node while the row is cached.
class OutlineListSubItem final : public OutlineListFileItem {
public:
    static std::shared_ptr<OutlineListSubItem> create(
        ItemRef<FileSystemItem> systemItem,
        const OutlineListRowSources& sources = OutlineListRowSources::standard());
    OutlineListSubItem(ItemRef<FileSystemItem> systemItem, const OutlineListRowSources& sources);

    // A pseudo-node's description, else the display name.
    const std::string& name() const override;
    std::int64_t size() const override { return size_; }
    // Asked of the source once; an empty answer is kept too.
    QIcon icon() const override;
    const OutlineListItems& children() const override;
    OutlineListItemPtr groupItem() const override { return groupItem_.lock(); }
    void setGroupItem(const OutlineListItemPtr& group) override { groupItem_ = group; }
    void updateSize() override;

    const ItemRef<FileSystemItem>& systemItem() const override { return systemItem_; }
    bool isFolder() const override { return isFolder_; }
    bool isHidden() const override { return isHidden_; }
    // A folder the walk could not read or left out is never grouped away with the small items:
    // its size is not known.
    bool isSmall() const override {
        return size_ < kSmallRowLimit && !isLeftOutFolder_ && !(systemItem_ && systemItem_->accessDenied());
    }
    // The unscanned pseudo-item of a folder the walk left out (named after the folder).
    bool isLeftOutFolder() const { return isLeftOutFolder_; }
    bool isSmallOrHidden() const override { return isSmall() || isHidden_; }
    // The node's full path, taken at the first read (the node's path never changes while the
    // row holds it).
    const std::string& path() const override;
    SelectionAvailabilityType selectionLockReason() const override;
    bool isCollected() const override;
    void setCollected(bool collected) override;

    // Read once from the source, then kept; a write replaces it.
    const std::string& displayName() const;
    bool hasDisplayName() const { return displayName_.has_value(); }
    void setDisplayName(std::string name) { displayName_ = std::move(name); }

private:
    std::weak_ptr<OutlineListItem> groupItem_;
    ItemRef<FileSystemItem> systemItem_;
    const OutlineListRowSources* sources_;
    bool isFolder_;
    bool isHidden_;
    bool isSpecial_;
    bool isLeftOutFolder_;
    std::string description_;  // a pseudo-node's
    std::int64_t size_;
    mutable std::optional<std::string> path_;
    mutable std::optional<QIcon> iconByPath_;
    mutable std::optional<std::string> displayName_;
};
