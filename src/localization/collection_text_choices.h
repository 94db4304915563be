#pragma once

// Which texts the remove list, its result and the collection's alerts show for the operation's
// state and action, chosen once here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "localization/alert_texts.h"
#include "localization/collection_action.h"

namespace localization {

// The operations manager's state as the remove list shows it.
enum class RemoveListState : int { inProgress = 0, review = 1, completed = 2 };

// The list's title; failedItemCount counts only once completed.
std::string removeListTitle(RemoveListState state, CollectionAction action, std::int64_t failedItemCount);

// The list's main button: the action before completion, then retry or close.
std::string removeListMainButtonTitle(RemoveListState state, CollectionAction action, std::int64_t failedItemCount);

// The header of the result, tagged text with a "<b>" span; the folder name is escaped in it.
std::string removeListResultHeader(CollectionAction action, std::int64_t itemCount,
                                   std::string_view destinationFolderName);

// What the collection is doing, as its pulsing progress label shows it.
enum class DoCollectionCurrentOperationState : int { none = 0, moving = 1, removing = 2, copying = 3, freeingUp = 4 };

// The label's text; nullopt hides it (none, or a value out of range).
std::optional<std::string> flashingLabelText(DoCollectionCurrentOperationState state);

// An action asked while the collection's files are still being processed.
AlertTexts filesStillProcessedAlert(CollectionAction action);

// An action asked while a scan runs.
AlertTexts scanStillRunningAlert(CollectionAction action);

}  // namespace localization
