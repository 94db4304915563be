/*
 * Sorts a list's items into rows by their result and answers the outline's questions about them.
 * The constructor and update both end in rebuildDisplayItems, which reads each item's state at
 * that moment, so a result set later changes the grouping only after another rebuild. State and
 * action changes reach the listener through a different call than row changes.
 */
#include "collection/operations_list_view_representation.h"

#include <utility>

#include "localization/remove_list_view_controller_localizable.h"

void OperationsGroup::setExpanded(bool expanded) {
    isExpanded_ = expanded;
    if (auto target = listener()) target->operationsGroupDidChangeExpansion();
}

OperationsListViewRepresentation::OperationsListViewRepresentation(Items items) : privateItems_(std::move(items)) {
    rebuildDisplayItems();
}

void OperationsListViewRepresentation::setState(OperationsManagerState state) {
    state_ = std::move(state);
    if (auto target = listener()) target->representationDidChangeState();
}

void OperationsListViewRepresentation::setAction(CollectionAction action) {
    action_ = action;
    if (auto target = listener()) target->representationDidChangeState();
}

// The state notice goes out while displayItems_ still holds the old rows, though items() and
// destinationFolder() are already new; the row notice follows once the rows are rebuilt.
void OperationsListViewRepresentation::update(OperationsManagerState state, Items items,
                                              std::optional<std::string> destinationFolder) {
    privateItems_ = std::move(items);
    destinationFolder_ = std::move(destinationFolder);
    setState(std::move(state));
    rebuildDisplayItems();
}

void OperationsListViewRepresentation::rebuildDisplayItems() {
    displayItems_.clear();
    Items notRemoved, removed;
    // Whatever is not a success lands in notRemoved, including an item that has not run yet. Both
    // lists keep the order of privateItems_.
    for (const auto& item : privateItems_) (item->state().isSuccess() ? removed : notRemoved).push_back(item);
    if (!notRemoved.empty() && !removed.empty()) {
        displayItems_.push_back(std::make_shared<OperationsGroup>(
            RemoveListViewControllerLocalizable::notRemovedItemsSectionTitle(), std::move(notRemoved)));
        displayItems_.push_back(std::make_shared<OperationsGroup>(
            RemoveListViewControllerLocalizable::removedItemsSectionTitle(), std::move(removed)));
    } else {
        for (const auto& item : removed.empty() ? notRemoved : removed) displayItems_.push_back(item);
    }
    if (auto target = listener()) target->representationDidChangeItems();
}

// nullptr fails both casts and so gets the number of top rows.
std::size_t OperationsListViewRepresentation::numberOfChildren(const OperationsListItem* item) const {
    if (const auto* group = dynamic_cast<const OperationsGroup*>(item)) return group->items().size();
    if (dynamic_cast<const OperationDisplayItem*>(item)) return 0;
    return displayItems_.size();
}

std::shared_ptr<OperationsListItem> OperationsListViewRepresentation::child(std::size_t index,
                                                                            const OperationsListItem* item) const {
    // at() throws std::out_of_range for an index past the rows of the group or the root.
    if (const auto* group = dynamic_cast<const OperationsGroup*>(item)) return group->items().at(index);
    return displayItems_.at(index);
}
