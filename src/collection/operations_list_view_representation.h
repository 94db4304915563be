#pragma once

// The rows of one action's list: a flat list of its items, or after a run with both outcomes
// the two groups "Not removed items" and "Removed items" (new group objects at each rebuild, so
// expansion starts over). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "collection/operation_item.h"
#include "collection/operations_manager_state.h"

class OperationsGroupListener {
public:
    virtual ~OperationsGroupListener() = default;
    virtual void operationsGroupDidChangeExpansion() = 0;
};

class OperationsGroup : public OperationsListItem {
public:
    OperationsGroup(std::string name, std::vector<std::shared_ptr<OperationItem>> items)
        : items_(std::move(items)), name_(std::move(name)) {}

    std::shared_ptr<OperationsGroupListener> listener() const { return listener_.lock(); }
    void setListener(std::weak_ptr<OperationsGroupListener> listener) { listener_ = std::move(listener); }
    bool isExpanded() const { return isExpanded_; }
    void setExpanded(bool expanded);
    const std::vector<std::shared_ptr<OperationItem>>& items() const { return items_; }
    const std::string& name() const { return name_; }

private:
    std::weak_ptr<OperationsGroupListener> listener_;
    const std::vector<std::shared_ptr<OperationItem>> items_;
    const std::string name_;
    bool isExpanded_ = true;
};

class OperationsListViewRepresentationListener {
public:
    virtual ~OperationsListViewRepresentationListener() = default;
    // The state or the action changed.
    virtual void representationDidChangeState() = 0;
    // The rows, or the checked state of items, changed.
    virtual void representationDidChangeItems() = 0;
};

class OperationsListViewRepresentation {
public:
    using Items = std::vector<std::shared_ptr<OperationItem>>;
    using Rows = std::vector<std::shared_ptr<OperationsListItem>>;

    explicit OperationsListViewRepresentation(Items items);
    virtual ~OperationsListViewRepresentation() = default;

    std::shared_ptr<OperationsListViewRepresentationListener> listener() const { return listener_.lock(); }
    void setListener(std::weak_ptr<OperationsListViewRepresentationListener> listener) { listener_ = std::move(listener); }
    const OperationsManagerState& state() const { return state_; }
    void setState(OperationsManagerState state);
    CollectionAction action() const { return action_; }
    void setAction(CollectionAction action);
    const Rows& displayItems() const { return displayItems_; }
    void setDisplayItems(Rows rows) { displayItems_ = std::move(rows); }
    const std::optional<std::string>& destinationFolder() const { return destinationFolder_; }
    void setDestinationFolder(std::optional<std::string> folder) { destinationFolder_ = std::move(folder); }
    const Items& items() const { return privateItems_; }

    void update(OperationsManagerState state, Items items, std::optional<std::string> destinationFolder);
    void rebuildDisplayItems();

    // The outline's data source; nullptr stands for the root.
    std::size_t numberOfChildren(const OperationsListItem* item) const;
    std::shared_ptr<OperationsListItem> child(std::size_t index, const OperationsListItem* item) const;

private:
    std::weak_ptr<OperationsListViewRepresentationListener> listener_;
    OperationsManagerState state_ = OperationsManagerState::review();
    CollectionAction action_ = CollectionAction::remove;
    Items privateItems_;
    Rows displayItems_;
    std::optional<std::string> destinationFolder_;
};
