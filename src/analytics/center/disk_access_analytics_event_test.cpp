/*
 * Checks the action name of each popup and alert action against a table, then the two conditions
 * under which a popup action is reported. The second test changes the system version that
 * platform::SystemVersion gives and resets it before asserting on the result.
 */
#include "analytics/center/disk_access_analytics_event.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system_version.h"

namespace {

using Popup = VXDiskAccessInstructionPopupAction;
using PopupReason = VXDiskAccessInstructionPopupCloseReason;
using Alert = VXDiskAccessAlertAction;
using AlertReason = VXDiskAccessAlertCloseReason;

TEST(AnalyticsActionName, EveryEventHasItsName) {
    // Popup and alert share names such as "Shown", so a name alone does not tell which of them it
    // came from. Both popup rows with accessReceived expect "CloseWithFDA", which pins down that
    // the settings flag has no effect there.
    const std::vector<std::pair<DiskAccessAnalyticsEvent, const char*>> table = {
        {Popup {Popup::DragIcon {false}}, "DragIcon"},
        {Popup {Popup::DragIcon {true}}, "DragIconAfterOpenSettings"},
        {Popup {Popup::Close {false, PopupReason::accessReceived}}, "CloseWithFDA"},
        {Popup {Popup::Close {true, PopupReason::accessReceived}}, "CloseWithFDA"},
        {Popup {Popup::Close {false, PopupReason::closeBtnClicked}}, "CloseWithRoundBtn"},
        {Popup {Popup::Close {true, PopupReason::closeBtnClicked}}, "CloseWithRoundBtnAfterOpenSettings"},
        {Popup {Popup::Close {false, PopupReason::closeLabelClicked}}, "CloseWithLabelBtn"},
        {Popup {Popup::Close {true, PopupReason::closeLabelClicked}}, "CloseWithLabelBtnAfterOpenSettings"},
        {Popup {Popup::FirstShown {}}, "Shown"},
        {Popup {Popup::ReadMore {}}, "ReadMoreBtn"},
        {Popup {Popup::OpenSettings {}}, "OpenSettingsBtn"},
        {Alert {Alert::Close {AlertReason::accessReceived}}, "CloseWithFDA"},
        {Alert {Alert::Close {AlertReason::closeBtnClicked}}, "CloseWithRoundBtn"},
        {Alert {Alert::Close {AlertReason::closeLabelClicked}}, "CloseWithLabelBtn"},
        {Alert {Alert::Shown {}}, "Shown"},
        {Alert {Alert::ReadMore {}}, "ReadMoreBtn"},
        {Alert {Alert::OpenSettings {}}, "OpenSettingsBtn"},
    };
    for (std::size_t row = 0; row < table.size(); ++row)
        EXPECT_EQ(analyticsActionName(table[row].first), std::optional<std::string>(table[row].second)) << "row " << row;
    // Kept out of the table, whose rows are all compared with an optional that holds a name.
    EXPECT_EQ(analyticsActionName(std::monostate {}), std::nullopt);
}

TEST(AnalyticsActionName, ThePopupsActionsAreReportedFromSystem13WithATrackingFunctionOnly) {
    std::vector<std::pair<std::string, std::optional<std::string>>> reported;
    const TrackEventAction track = [&](const std::string& category, const std::optional<std::string>& action) {
        reported.emplace_back(category, action);
    };
    const Popup close {Popup::Close {true, PopupReason::closeBtnClicked}};

    // 12.7 is below the required 13, so the next call has to leave the list empty.
    platform::SystemVersion::set("12.7");
    reportInstructionPopupAction(track, close);
    EXPECT_TRUE(reported.empty());
    platform::SystemVersion::set("13.0");
    reportInstructionPopupAction(track, close);
    // At 13.0 the version check passes, so here only the test for an empty function keeps it from
    // being called.
    reportInstructionPopupAction({}, close);
    // The reset comes before the ASSERT below, which would leave the test on failure and skip it.
    platform::SystemVersion::reset();

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, "InstructionPopupFDA");
    EXPECT_EQ(reported[0].second, "CloseWithRoundBtnAfterOpenSettings");
}

}  // namespace
