#pragma once

// What the remove-list window shows and does for a state of its action, decided without a window:
// the texts of each state, the size and success texts of the result, and the completion step.
//
// - A completion runs only on a change into completed from a present state that was not
//   completed; a list first shown completed shows the texts alone.
// - Sizes below 0 count as 0, both in what the delegate hears and in what is shown.
// - The success line is tagged text whose folder name is escaped by its text table; nothing
//   here unescapes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "collection/operation_item.h"
#include "collection/operations_manager_state.h"

// The list's title and main-button title for a state and action.
std::string removeListTopDescription(const OperationsManagerState& state, CollectionAction action);
std::string removeListMainButtonTitle(const OperationsManagerState& state, CollectionAction action);

// The removed size as the result shows it, in the rows' and the footer's three-digit size text:
// "<b>1.5</b> GB" when the size text is a number and a unit, else the size text as it is.
std::string removeListSizeText(std::int64_t removedSize);
// The bold number of a size text that splits at spaces into exactly two parts.
std::string boldNumberOfSizeText(const std::string& size);
// "You just successfully removed 3 files" and its move and copy forms; "folders" when every item
// was a folder, "items" when there were both.
std::string removeListSuccessText(int successCount, int folderCount, CollectionAction action);
// How many of `items` succeeded as folders.
int succeededFolderCount(const std::vector<std::shared_ptr<OperationItem>>& items);
// "3 items removed to <b>Trash.</b>", or moved or copied to the destination's last component;
// empty without a destination.
std::string removeListSuccessInfoText(int successCount, CollectionAction action,
                                      const std::optional<std::string>& destinationFolder);

// What a change of state makes the window do once.
struct RemoveListCompletion {
    bool allSucceeded = false;
    std::int64_t removedSize = 0;  // never negative
    int successCount = 0;
};
// None unless the change is into completed from a present state that was not completed.
std::optional<RemoveListCompletion> removeListCompletion(const std::optional<OperationsManagerState>& old,
                                                         const OperationsManagerState& now);
