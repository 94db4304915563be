#include "collection/remove_list/window/remove_list_window_texts.h"

#include <algorithm>
#include <filesystem>

#include "foundation/size_texts.h"
#include "localization/collection_text_choices.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "widgets/styled_text_bridge.h"

namespace {

using localization::RemoveListState;

RemoveListState shownState(const OperationsManagerState& state) {
    if (state.isInProgress()) return RemoveListState::inProgress;
    if (state.isCompleted()) return RemoveListState::completed;
    return RemoveListState::review;
}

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
    return boldNumberOfSizeText(
        FileSize::convertToStringFromFileSize(static_cast<std::uint64_t>(std::max<std::int64_t>(removedSize, 0))));
}

std::string boldNumberOfSizeText(const std::string& size) {
    const auto space = size.find(' ');
    if (space == std::string::npos || size.find(' ', space + 1) != std::string::npos) return size;
    return "<b>" + StyledTextBridge::prepareString(size.substr(0, space)) + "</b> " +
           StyledTextBridge::prepareString(size.substr(space + 1));
}

std::string removeListSuccessText(int successCount, CollectionAction action) {
    using R = RemoveListViewControllerLocalizable;
    if (successCount == 1) {
        return localization::forAction(action, [] { return R::successfulyRemovedOneItem(); },
                                       [] { return R::successfulyMovedOneItem(); },
                                       [] { return R::successfulyCopiedOneItem(); });
    }
    return localization::forAction(
        action, [&] { return R::successfulyRemovedItems(successCount); },
        [&] { return R::successfulyMovedItems(successCount); }, [&] { return R::successfulyCopiedItems(successCount); });
}

std::string removeListSuccessInfoText(int successCount, CollectionAction action,
                                      const std::optional<std::string>& destinationFolder) {
    if (!destinationFolder) return {};
    std::filesystem::path folder(*destinationFolder);
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing slash
    return localization::removeListResultHeader(action, successCount, folder.filename().string());
}

std::optional<RemoveListCompletion> removeListCompletion(const std::optional<OperationsManagerState>& old,
                                                         const OperationsManagerState& now) {
    const auto* completed = std::get_if<OperationsManagerState::Completed>(&now.value);
    if (!old || old->isCompleted() || !completed) return std::nullopt;
    return RemoveListCompletion{completed->failedCount == 0, std::max<std::int64_t>(completed->removedSize, 0),
                                completed->successCount};
}
