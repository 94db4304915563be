/*
 * Turns an item's result and availability into plain values for its row: flags, an image name and
 * texts. The functions keep no state, so a row can be worked out again whenever its item changes.
 */
#include "collection/remove_list/operation_row_content.h"

#include "foundation/string_helpers.h"
#include "localization/settings_wording.h"
#include "localization/volume_content_container_localizable.h"

std::string operationStatusImageName(OperationStatusImage image) {
    switch (image) {
    case OperationStatusImage::success: return "success_state";
    case OperationStatusImage::warning: return "warning_state";
    case OperationStatusImage::error: return "error_state";
    // Leaves the switch for the empty name below. There is no default, so a compiler that checks
    // enum switches can point out a value added later.
    case OperationStatusImage::none: break;
    }
    return {};
}

OperationCellControls operationCellControls(const OperationResult& state, const SelectionAvailabilityType& availability,
                                            bool processing) {
    OperationCellControls controls;
    // Set ahead of the early return, so that it holds for processed items too.
    controls.checkboxEnabled = !processing;
    // A success returns before availability is consulted, which keeps both the check box and the
    // info button hidden, even for a locked item.
    if (state.isSuccess()) {
        controls.statusImage = state.warning() ? OperationStatusImage::warning : OperationStatusImage::success;
        return controls;
    }
    if (state.isFailed()) controls.statusImage = OperationStatusImage::error;
    // Locked and not available count alike here, so exactly one of the two controls is shown.
    const bool pickable = availability.kind == SelectionAvailabilityType::Kind::available;
    controls.checkboxShown = pickable;
    controls.infoButtonShown = !pickable;
    return controls;
}

std::optional<std::string> operationStatusHint(const OperationResult& state) {
    if (const WarningMessage* warning = state.warning()) return warning->message;
    if (const VXError* error = state.error()) return error->localizedDescription();
    return std::nullopt;
}

std::string operationInfoMessage(const SelectionAvailabilityType& availability) {
    // An item that is not available without being locked has no reason to tell and gets an empty
    // text.
    if (availability.kind != SelectionAvailabilityType::Kind::locked || !availability.reason) return {};
    return availability.reason->infoMessage().value_or(std::string());
}

std::string operationInfoButtonTitle() {
    return localization::worded(&VolumeContentContainerLocalizable::goToBiggestButtonTitle,
                                &VolumeContentContainerLocalizable::goToBiggestButtonTitleWithSettings);
}

std::string operationFolderOfPath(const std::string& path) { return StringExtension::deletingLastPathComponent(path); }
