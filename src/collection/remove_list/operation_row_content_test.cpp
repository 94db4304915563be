/*
 * Checks the row's rules without any widgets: a table of states, availabilities and the running
 * flag against the expected controls, then the texts of the status hint and the info popover.
 */
#include "collection/remove_list/operation_row_content.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Controls = OperationCellControls;
using Image = OperationStatusImage;

// A lock whose reason has a hint to show, unlike specialSystemItem() in the last test.
const SelectionAvailabilityType hiddenLock = SelectionAvailabilityType::locked(SelectionLockReason::isHidden(false));

TEST(OperationRowContent, ControlsFollowStateAvailabilityAndProcessing) {
    struct Case {
        const char* name;
        OperationResult state;
        SelectionAvailabilityType availability;
        bool processing;
        Controls expected;
    };
    const auto available = SelectionAvailabilityType::available();
    const auto none = SelectionAvailabilityType::notAvailable();
    const auto failed = OperationResult::failedWithErrno(EACCES);
    const auto review = OperationResult::review();
    // The expected braces are check box shown, check box enabled, info button shown and image.
    // "failed, locked" while running gives {false, false, true, error}: no choice to offer,
    // nothing usable during the action, the info button in its place and the error mark.
    const std::vector<Case> cases = {
        {"review, available", review, available, false, {true, true, false, Image::none}},
        {"review, available, running", review, available, true, {true, false, false, Image::none}},
        {"review, locked", review, hiddenLock, false, {false, true, true, Image::none}},
        {"review, not available", review, none, false, {false, true, true, Image::none}},
        {"failed, available", failed, available, false, {true, true, false, Image::error}},
        {"failed, available, running", failed, available, true, {true, false, false, Image::error}},
        {"failed, locked", failed, hiddenLock, true, {false, false, true, Image::error}},
        {"success", OperationResult::success(), available, false, {false, true, false, Image::success}},
        {"success with a warning, locked", OperationResult::success(WarningMessage{"Renamed", "It got a new name"}),
         hiddenLock, true, {false, false, false, Image::warning}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share the one check below.
        SCOPED_TRACE(c.name);
        // Compares all four fields at once through the defaulted operator==, so a field added to
        // the struct is covered as well.
        EXPECT_EQ(operationCellControls(c.state, c.availability, c.processing), c.expected);
    }
    EXPECT_EQ(operationStatusImageName(Image::error), "error_state");
    EXPECT_EQ(operationStatusImageName(Image::none), "");
}

TEST(OperationRowContent, TheStatusHintSaysTheWarningsMessageOrTheErrorsDescription) {
    // The warning's title and message differ, so a hint built from the title would fail here.
    EXPECT_EQ(operationStatusHint(OperationResult::success(WarningMessage{"Renamed", "It got a new name"})),
              "It got a new name");
    // The description is passed in, so the expected text does not hang on the system's own wording
    // for EACCES.
    EXPECT_EQ(operationStatusHint(OperationResult::failedWithErrno(EACCES, "No rights to remove it")),
              "No rights to remove it");
    EXPECT_EQ(operationStatusHint(OperationResult::success()), std::nullopt);
    EXPECT_EQ(operationStatusHint(OperationResult::review()), std::nullopt);
}

TEST(OperationRowContent, TheInfoMessageIsTheLockReasonsHintOrEmpty) {
    EXPECT_EQ(operationInfoMessage(hiddenLock), SelectionLockReason::isHidden(false).infoMessage());
    // The comparison above would also pass if both sides were empty strings; this makes sure there
    // is a text.
    EXPECT_FALSE(operationInfoMessage(hiddenLock).empty());
    EXPECT_EQ(operationInfoMessage(SelectionAvailabilityType::available()), "");
    EXPECT_EQ(operationInfoMessage(SelectionAvailabilityType::notAvailable()), "");
    // Locked, yet empty: a lock reason without a hint must give an empty text, not a failure.
    EXPECT_EQ(operationInfoMessage(SelectionAvailabilityType::locked(SelectionLockReason::specialSystemItem())), "");
}

}  // namespace
