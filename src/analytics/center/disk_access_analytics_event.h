#pragma once

// What the user does in the full-disk-access instruction popup and in the start-up disk-access
// alert, as the alerts report it, and the action name each report goes under (with the category
// kInstructionPopupCategory). Plain values; no state.

#include <functional>
#include <optional>
#include <string>
#include <variant>

enum class VXDiskAccessInstructionPopupCloseReason { accessReceived, closeBtnClicked, closeLabelClicked };

// didClickOpenSettings: the user had already pressed the popup's button that opens the settings.
struct VXDiskAccessInstructionPopupAction {
    struct DragIcon {
        bool didClickOpenSettings = false;
    };
    struct Close {
        bool didClickOpenSettings = false;
        VXDiskAccessInstructionPopupCloseReason reason = VXDiskAccessInstructionPopupCloseReason::closeBtnClicked;
    };
    struct FirstShown {};
    struct ReadMore {};
    struct OpenSettings {};
    std::variant<DragIcon, Close, FirstShown, ReadMore, OpenSettings> value;
};

enum class VXDiskAccessAlertCloseReason { accessReceived, closeBtnClicked, closeLabelClicked };

struct VXDiskAccessAlertAction {
    struct Close {
        VXDiskAccessAlertCloseReason reason = VXDiskAccessAlertCloseReason::closeBtnClicked;
    };
    struct Shown {};
    struct ReadMore {};
    struct OpenSettings {};
    std::variant<Close, Shown, ReadMore, OpenSettings> value;
};

// An event of the popup, of the alert, or one without an action (std::monostate).
using DiskAccessAnalyticsEvent = std::variant<std::monostate, VXDiskAccessInstructionPopupAction, VXDiskAccessAlertAction>;

inline constexpr const char* kInstructionPopupCategory = "InstructionPopupFDA";

// None only for an event without an action.
std::optional<std::string> analyticsActionName(const DiskAccessAnalyticsEvent& event);

// The tracking function the start-up alerts are given: a category and an optional action.
using TrackEventAction = std::function<void(const std::string& category, const std::optional<std::string>& action)>;

// What the alerts do with one popup action: reported through track, only when it is set and the
// system is 13 or later.
void reportInstructionPopupAction(const TrackEventAction& track, const VXDiskAccessInstructionPopupAction& action);
