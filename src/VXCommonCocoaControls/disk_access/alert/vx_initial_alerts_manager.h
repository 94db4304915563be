#pragma once

// VXInitialAlertsManager: the first alerts an application of the package may run at start: the
// consent window, then, while full disk access is missing, the disk access alert, whose "open
// settings" leads to the instruction popup over the same window; closing that popup brings the
// alert back while access is still missing. The owner hears the end through a completion.
//
// - Each step is a usage event through the owner's trackEventAction, only on 13 and later:
//   "AcceptPrivacyPolicy", "WarningAlertFDA" and "InstructionPopupFDA" with the action's name
//   (analyticsActionName).
// - A presenter is held only while its window is up; configurations, the completion and the
//   parent window (weakly) stay until replaced. A missing configuration, or access already
//   granted, ends a step at once with the completion.
// - Made with make() (its presenters hold it weakly). Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "VXCommonCocoaControls/consent/vx_privacy_policy_presenter_impl.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_presenter.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_presenter.h"
#include "analytics/center/disk_access_analytics_event.h"

class VXInitialAlertsManager final : public VXDiskAccessAlertDelegate,
                                     public VXDiskAccessInstructionPopupDelegate,
                                     public std::enable_shared_from_this<VXInitialAlertsManager> {
    struct Private {};

public:
    static constexpr const char* kAcceptPrivacyPolicyEvent = "AcceptPrivacyPolicy";
    static constexpr const char* kWarningAlertEvent = "WarningAlertFDA";

    static std::shared_ptr<VXInitialAlertsManager> make(TrackEventAction trackEventAction);
    VXInitialAlertsManager(Private, TrackEventAction trackEventAction);

    void showPrivacyPolicyPopup(const VXPrivacyPolicyWC::Configurator& configurator,
                                std::function<void(bool accepted)> completion);
    void showPrivacyPolicyPopupWithDecision(const VXPrivacyPolicyWC::Configurator& configurator,
                                            std::function<void(const VXPrivacyPolicyDecision&)> decisionCompletion);
    // Only the popup, as a window of its own.
    void showDiskAccessInstructionPopup(const VXDiskAccessInstructionPopupWC::Configurator& configurator,
                                        std::function<void()> completion);
    void showDiskAccessAlert(std::optional<VXDiskAccessAlertWC::Configurator> alertConfigurator,
                             std::optional<VXDiskAccessInstructionPopupWC::Configurator> popupConfigurator,
                             QWidget* parentWindow, std::function<void()> completion);

    void presentInstructionPopup(QWidget* parent, VXDiskAccessInstructionPopupSource source);
    void presentDiskAccessAlert(QWidget* parent);
    void instructionPopupDidPerform(const VXDiskAccessInstructionPopupAction& action,
                                    VXDiskAccessInstructionPopupSource source) override;
    void diskAccessAlertDidPerform(const VXDiskAccessAlertAction& action) override;

    const std::shared_ptr<VXPrivacyPolicyPresenterImpl>& privacyPolicyPopup() const { return privacyPolicyPopup_; }
    const std::shared_ptr<VXDiskAccessInstructionPopupPresenterImpl>& diskAccessInstructionPopup() const {
        return diskAccessInstructionPopup_;
    }
    const std::shared_ptr<VXDiskAccessAlertPresenterImpl>& diskAccessAlert() const { return diskAccessAlert_; }
    QWidget* parentWindow() const { return parentWindow_.data(); }

private:
    void track(const char* event, const std::optional<std::string>& value) const;
    void finish();

    std::shared_ptr<VXPrivacyPolicyPresenterImpl> privacyPolicyPopup_;
    std::shared_ptr<VXDiskAccessInstructionPopupPresenterImpl> diskAccessInstructionPopup_;
    std::shared_ptr<VXDiskAccessAlertPresenterImpl> diskAccessAlert_;
    std::optional<VXDiskAccessInstructionPopupWC::Configurator> popupConfig_;
    std::optional<VXDiskAccessAlertWC::Configurator> alertConfig_;
    std::function<void()> diskAccessCompletion_;
    QPointer<QWidget> parentWindow_;
    TrackEventAction trackEventAction_;
};
