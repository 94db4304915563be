/*
 * Picks the texts for the remove list, its result header, the progress label and two alerts from a
 * state, an action and a count. Each function settles the state or count first; where the action
 * matters too, it hands three candidates to forAction, which calls just the one that belongs to
 * the action. No function keeps anything between calls. The switches leave their fallback to the
 * code after them, so a value outside the enum still gets an answer.
 */
#include "localization/collection_text_choices.h"

#include "localization/common_phrases_localizable.h"
#include "localization/do_collection_controller_localizable.h"
#include "localization/remove_list_view_controller_localizable.h"

namespace localization {

namespace {

using R = RemoveListViewControllerLocalizable;
using D = DoCollectionControllerLocalizable;

// The candidates are passed as functions, not as finished texts, so only the chosen one runs. Both
// alerts below use the result as their message text.
std::string cannotPerformMessage(CollectionAction action) {
    return forAction(action, D::cannotRemoveTheSelectedFilesM, D::cannotMoveTheSelectedFilesM,
                    D::cannotCopyTheSelectedFilesM);
}

}  // namespace

std::string removeListTitle(RemoveListState state, CollectionAction action, std::int64_t failedItemCount) {
    switch (state) {
        case RemoveListState::inProgress:
            return forAction(action, R::removingSelectedItemsLabel, R::movingSelectedItemsLabel,
                            R::copyingSelectedItemsLabel);
        case RemoveListState::completed:
            // A count of 0 takes the success text and 1 or more takes the text with errors; the
            // other states ignore the count.
            if (failedItemCount > 0) {
                return forAction(action, R::removalCompletedWithErrorsLabel, R::moveCompletedWithErrorsLabel,
                                R::copyCompletedWithErrorsLabel);
            }
            return forAction(action, R::removalSuccessfullyCompletedLabel, R::moveSuccessfullyCompletedLabel,
                            R::copySuccessfullyCompletedLabel);
        // Review leaves the switch to share its return with values out of range.
        case RemoveListState::review: break;
    }
    return forAction(action, R::reviewAndComfirmRemovalSelectedItems, R::reviewAndComfirmMoveSelectedItems,
                    R::reviewAndComfirmCopySelectedItems);
}

std::string removeListMainButtonTitle(RemoveListState state, CollectionAction action, std::int64_t failedItemCount) {
    if (state == RemoveListState::completed) {
        // After completion the action no longer matters: one failed item is enough to offer a
        // retry.
        return failedItemCount > 0 ? R::retryButtonTitle() : R::closeButtonTitle();
    }
    return forAction(action, R::removeButtonTitle, R::moveToFolderButtonTitle, R::copyToFolderButtonTitle);
}

std::string removeListResultHeader(CollectionAction action, std::int64_t itemCount,
                                   std::string_view destinationFolderName) {
    // Only exactly 1 takes the singular, so 0 reads as a plural. The lambdas capture by reference,
    // which holds because forAction calls the chosen one before it returns.
    if (itemCount == 1) {
        return forAction(action, [] { return R::removedOneItemInfo(); },
                         [&] { return R::movedOneItemInfoWithFolder(destinationFolderName); },
                         [&] { return R::copiedOneItemInfoWithFolder(destinationFolderName); });
    }
    return forAction(
        action, [&] { return R::removedItemsCountInfoWithCount(itemCount); },
        [&] { return R::movedItemsCountInfoWithCount(itemCount, destinationFolderName); },
        [&] { return R::copiedItemsCountInfoWithCount(itemCount, destinationFolderName); });
}

std::optional<std::string> flashingLabelText(DoCollectionCurrentOperationState state) {
    switch (state) {
        case DoCollectionCurrentOperationState::moving: return R::movingFlashingLabel();
        case DoCollectionCurrentOperationState::removing: return R::removingFlashingLabel();
        case DoCollectionCurrentOperationState::copying: return R::copyingFlashingLabel();
        case DoCollectionCurrentOperationState::freeingUp: return R::freeingUpFlashingLabel();
        case DoCollectionCurrentOperationState::none: break;
    }
    return std::nullopt;
}

AlertTexts filesStillProcessedAlert(CollectionAction action) {
    // Differs from scanStillRunningAlert in the informative text alone.
    return {cannotPerformMessage(action), D::cannotRemoveTheSelectedFilesI(), {CommonPhrasesLocalizable::okString()}};
}

AlertTexts scanStillRunningAlert(CollectionAction action) {
    return {cannotPerformMessage(action), D::cannotActionTheSelectedFilesI(), {CommonPhrasesLocalizable::okString()}};
}

}  // namespace localization
