/*
 * Turns a popup or alert action into its action name by visiting the variants, and passes popup
 * actions on to a tracking function. analyticsActionName picks the popup or alert branch, and that
 * branch visits the action's own variant, with closeName shared between them. A new alternative in
 * one of these variants stops the build until the matching visit gets a lambda for it.
 */
#include "analytics/center/disk_access_analytics_event.h"

#include "platform/system_version.h"

namespace {

// Joins lambdas into one visitor, with overload resolution choosing by the alternative's type.
// There is no deduction guide, so Overloaded {...} needs C++20's deduction for aggregates.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Both close reasons share their names; the popup adds "AfterOpenSettings" where the user had
// opened the settings, except when the access came in.
template <class Reason>
std::string closeName(Reason reason, bool afterOpenSettings) {
    switch (reason) {
        case Reason::accessReceived: return "CloseWithFDA";
        case Reason::closeBtnClicked: return afterOpenSettings ? "CloseWithRoundBtnAfterOpenSettings" : "CloseWithRoundBtn";
        case Reason::closeLabelClicked: return afterOpenSettings ? "CloseWithLabelBtnAfterOpenSettings" : "CloseWithLabelBtn";
    }
    // Reached only by a value outside the three enumerators, which then counts as the round
    // button.
    return "CloseWithRoundBtn";
}

std::string popupName(const VXDiskAccessInstructionPopupAction& action) {
    using A = VXDiskAccessInstructionPopupAction;
    // std::visit needs the same return type from every lambda, hence the spelled-out std::string
    // where the body is a literal.
    return std::visit(Overloaded {
                          [](const A::DragIcon& a) -> std::string {
                              return a.didClickOpenSettings ? "DragIconAfterOpenSettings" : "DragIcon";
                          },
                          [](const A::Close& a) { return closeName(a.reason, a.didClickOpenSettings); },
                          [](const A::FirstShown&) -> std::string { return "Shown"; },
                          [](const A::ReadMore&) -> std::string { return "ReadMoreBtn"; },
                          [](const A::OpenSettings&) -> std::string { return "OpenSettingsBtn"; },
                      },
                      action.value);
}

std::string alertName(const VXDiskAccessAlertAction& action) {
    using A = VXDiskAccessAlertAction;
    // The alert's close action carries no settings flag, so false is passed and the
    // "AfterOpenSettings" names cannot come out here.
    return std::visit(Overloaded {
                          [](const A::Close& a) { return closeName(a.reason, false); },
                          [](const A::Shown&) -> std::string { return "Shown"; },
                          [](const A::ReadMore&) -> std::string { return "ReadMoreBtn"; },
                          [](const A::OpenSettings&) -> std::string { return "OpenSettingsBtn"; },
                      },
                      action.value);
}

}  // namespace

std::optional<std::string> analyticsActionName(const DiskAccessAnalyticsEvent& event) {
    return std::visit(Overloaded {
                          [](std::monostate) -> std::optional<std::string> { return std::nullopt; },
                          [](const VXDiskAccessInstructionPopupAction& a) -> std::optional<std::string> {
                              return popupName(a);
                          },
                          [](const VXDiskAccessAlertAction& a) -> std::optional<std::string> { return alertName(a); },
                      },
                      event);
}

void reportInstructionPopupAction(const TrackEventAction& track, const VXDiskAccessInstructionPopupAction& action) {
    // An empty std::function throws when called, so track is tested before use.
    if (!track || !platform::SystemVersion::isAtLeast(13)) return;
    track(kInstructionPopupCategory, analyticsActionName(action));
}
