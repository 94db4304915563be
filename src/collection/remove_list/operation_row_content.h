#pragma once

// What one row of the remove list shows, apart from how it is drawn: which of the item row's
// controls are there and usable, its status image, what its status mark and info button say,
// and the texts of its labels.

#include <optional>
#include <string>

#include "collection/operation_item.h"
#include "collection/selection_lock_reason.h"

enum class OperationStatusImage { none, success, warning, error };

// The image's name in the resources; empty for none.
std::string operationStatusImageName(OperationStatusImage image);

struct OperationCellControls {
    bool checkboxShown = false;
    // Unticking or ticking is possible: never while the action runs.
    bool checkboxEnabled = true;
    bool infoButtonShown = false;
    OperationStatusImage statusImage = OperationStatusImage::none;

    bool operator==(const OperationCellControls&) const = default;
};

// An item still to act on (under review or failed) offers its check box when it may be picked,
// else the info button that says why not; a processed item shows only its status.
OperationCellControls operationCellControls(const OperationResult& state, const SelectionAvailabilityType& availability,
                                            bool processing);

// The hint behind the status mark: a warning's message (not its title), a failure's error
// description; none for a plain success or an item under review.
std::optional<std::string> operationStatusHint(const OperationResult& state);

// The info button's popover: the lock reason's hint (empty without one) and the button that
// opens the preferences, worded as the system names them.
std::string operationInfoMessage(const SelectionAvailabilityType& availability);
std::string operationInfoButtonTitle();

// The folder line of a row: the path without its last component.
std::string operationFolderOfPath(const std::string& path);
