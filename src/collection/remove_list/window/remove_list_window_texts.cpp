/*
 * Stateless functions turn a manager state, an action and some counts into the window's texts.
 * Titles go through shownState and failedCountOf, which reduce the state to one of three cases and
 * a number, and the localization tables then pick the words for the action. The result texts are
 * built from counts and sizes instead, with succeededFolderCount supplying the folder count for
 * the success line. removeListCompletion compares two states and gives the window its one-time
 * step.
 */
#include "collection/remove_list/window/remove_list_window_texts.h"

#include <algorithm>
#include <filesystem>

#include "foundation/size_texts.h"
#include "localization/collection_text_choices.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "widgets/styled_text_bridge.h"

namespace {

using localization::RemoveListState;

// Whatever is neither in progress nor completed reads as review, so a further kind of state would
// land there too.
RemoveListState shownState(const OperationsManagerState& state) {
    if (state.isInProgress()) return RemoveListState::inProgress;
    if (state.isCompleted()) return RemoveListState::completed;
    return RemoveListState::review;
}

// get_if answers null for the other alternatives, so the count is 0 until the run has completed.
int failedCountOf(const OperationsManagerState& state) {
    const auto* completed = std::get_if<OperationsManagerState::Completed>(&state.value);
    return completed ? completed->failedCount : 0;
}

}  // namespace

std::string removeListTopDescription(const OperationsManagerState& state, CollectionAction action) {
    return localization::removeListTitle(shownState(state), action, failedCountOf(state));
}

std::string removeListMainButtonTitle(const OperationsManagerState& state, CollectionAction action) {
    return localization::removeListMainButtonTitle(shownState(state), action, failedCountOf(state));
}

std::string removeListSizeText(std::int64_t removedSize) {
    // The size text of the footer and the rows, so that the sum reads as the review said it.
    return boldNumberOfSizeText(FileSize::itemSizeText(std::max<std::int64_t>(removedSize, 0)));
}

// For "1.5 GB" the space is at index 3 and no second one follows, giving "<b>1.5</b> GB". A text
// without a space, or with two, comes back unchanged. The tags are added after prepareString, so
// they do not pass through it.
std::string boldNumberOfSizeText(const std::string& size) {
    const auto space = size.find(' ');
    if (space == std::string::npos || size.find(' ', space + 1) != std::string::npos) return size;
    return "<b>" + StyledTextBridge::prepareString(size.substr(0, space)) + "</b> " +
           StyledTextBridge::prepareString(size.substr(space + 1));
}

namespace {

// One kind's result line for one item and for a count.
struct ResultWords {
    // Null for the mixed wording, which has no singular.
    std::string (*one)();
    std::string (*many)(std::int64_t count);
};

}  // namespace

std::string removeListSuccessText(int successCount, int folderCount, CollectionAction action) {
    using R = RemoveListViewControllerLocalizable;
    const auto pick = [action](ResultWords removed, ResultWords moved, ResultWords copied) {
        return localization::forAction(action, [&] { return removed; }, [&] { return moved; }, [&] { return copied; });
    };
    ResultWords words;
    // Tested before the folder comparison: with 0 successes and 0 folders, 0 >= 0 would otherwise
    // choose the folder words. For 3 successes, 0 folders give items, 3 give folders, and 1 or 2
    // give the mixed form.
    if (folderCount <= 0) {
        words = pick({R::successfulyRemovedOneItem, R::successfulyRemovedItems},
                     {R::successfulyMovedOneItem, R::successfulyMovedItems},
                     {R::successfulyCopiedOneItem, R::successfulyCopiedItems});
    } else if (folderCount >= successCount) {
        words = pick({R::successfulyRemovedOneFolder, R::successfulyRemovedFolders},
                     {R::successfulyMovedOneFolder, R::successfulyMovedFolders},
                     {R::successfulyCopiedOneFolder, R::successfulyCopiedFolders});
    } else {
        words = pick({nullptr, R::successfulyRemovedFilesAndFolders}, {nullptr, R::successfulyMovedFilesAndFolders},
                     {nullptr, R::successfulyCopiedFilesAndFolders});
    }
    // A single success is either a folder or not, so it does not reach the mixed words with
    // consistent counts; the null check covers the rest. Zero takes the plural.
    return successCount == 1 && words.one ? words.one() : words.many(successCount);
}

// Null entries, items without a system item and folders that failed are not counted.
int succeededFolderCount(const std::vector<std::shared_ptr<OperationItem>>& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) {
        return item && item->state().isSuccess() && item->systemItem() && item->systemItem()->isDir();
    }));
}

std::string removeListSuccessInfoText(int successCount, CollectionAction action,
                                      const std::optional<std::string>& destinationFolder) {
    if (!destinationFolder) return {};
    std::filesystem::path folder(*destinationFolder);
    // For "/home/me/Docs/" the filename is empty, so the parent "/home/me/Docs" is taken and
    // "Docs" is shown.
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing slash
    return localization::removeListResultHeader(action, successCount, folder.filename().string());
}

std::optional<RemoveListCompletion> removeListCompletion(const std::optional<OperationsManagerState>& old,
                                                         const OperationsManagerState& now) {
    const auto* completed = std::get_if<OperationsManagerState::Completed>(&now.value);
    // The test for an absent old state must come first, as the next one dereferences it. Completed
    // to completed gives nothing, so a refresh does not repeat the step. From in progress to
    // completed with 1 failure, 2 successes and size -5 the result is {false, 0, 2}.
    if (!old || old->isCompleted() || !completed) return std::nullopt;
    return RemoveListCompletion{completed->failedCount == 0, std::max<std::int64_t>(completed->removedSize, 0),
                                completed->successCount};
}
