/*
 * Runs the consent window and the disk access sequence, keeping the sequence's configurations,
 * parent and completion as members between steps. presentDiskAccessAlert() and
 * presentInstructionPopup() each check access afresh and either show their window or call
 * finish(). The delegate callbacks move between them: open settings goes from alert to popup, and
 * closing that popup goes back to the alert, until access is found, a configuration is missing or
 * the alert is closed.
 */
#include "VXCommonCocoaControls/disk_access/alert/vx_initial_alerts_manager.h"

#include "foundation/permission_state.h"
#include "platform/system_version.h"

namespace {

bool hasFullDiskAccess() { return SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk); }

}  // namespace

std::shared_ptr<VXInitialAlertsManager> VXInitialAlertsManager::make(TrackEventAction trackEventAction) {
    return std::make_shared<VXInitialAlertsManager>(Private {}, std::move(trackEventAction));
}

VXInitialAlertsManager::VXInitialAlertsManager(Private, TrackEventAction trackEventAction)
    : trackEventAction_(std::move(trackEventAction)) {}

// Silently does nothing without an action or below version 13, so callers need not check either.
void VXInitialAlertsManager::track(const char* event, const std::optional<std::string>& value) const {
    if (trackEventAction_ && platform::SystemVersion::isAtLeast(13)) trackEventAction_(event, value);
}

// Reduces the full decision to accepted or not; the event tracking stays in the function it calls.
void VXInitialAlertsManager::showPrivacyPolicyPopup(const VXPrivacyPolicyWC::Configurator& configurator,
                                                    std::function<void(bool accepted)> completion) {
    showPrivacyPolicyPopupWithDecision(configurator, [completion = std::move(completion)](const VXPrivacyPolicyDecision& d) {
        if (completion) completion(d.isAccepted());
    });
}

void VXInitialAlertsManager::showPrivacyPolicyPopupWithDecision(
    const VXPrivacyPolicyWC::Configurator& configurator,
    std::function<void(const VXPrivacyPolicyDecision&)> decisionCompletion) {
    // Read now and captured by value, because the configurator is only a reference and may be gone
    // when the user decides.
    const bool offersProgram = configurator.improvementProgram.has_value();
    privacyPolicyPopup_ = VXPrivacyPolicyPresenterImpl::make(configurator);
    // The manager owns the popup and the popup owns this completion, so a strong pointer here
    // would form a cycle and keep both alive.
    std::weak_ptr<VXInitialAlertsManager> weak = weak_from_this();
    privacyPolicyPopup_->setCompletion([weak, offersProgram, decisionCompletion = std::move(decisionCompletion)](
                                           const VXPrivacyPolicyDecision& decision) {
        auto report = [&weak] {
            if (std::shared_ptr<VXInitialAlertsManager> self = weak.lock()) self->track(kAcceptPrivacyPolicyEvent, std::nullopt);
        };
        // The offer of the program changes both the order and the condition. With it, the owner
        // hears first and the event needs participation, so accepting without taking part sends
        // none, nor does a manager released during the completion. Without it, acceptance alone
        // sends the event, before the owner hears.
        if (offersProgram) {
            if (decisionCompletion) decisionCompletion(decision);
            if (decision.participatesInImprovementProgram()) report();
        } else {
            if (decision.isAccepted()) report();
            if (decisionCompletion) decisionCompletion(decision);
        }
    });
    privacyPolicyPopup_->showAsWindow();
}

// Replaces the stored popup configuration and completion. The application source makes closing the
// popup end the sequence instead of leading to the alert.
void VXInitialAlertsManager::showDiskAccessInstructionPopup(
    const VXDiskAccessInstructionPopupWC::Configurator& configurator, std::function<void()> completion) {
    popupConfig_ = configurator;
    diskAccessCompletion_ = std::move(completion);
    presentInstructionPopup(nullptr, VXDiskAccessInstructionPopupSource::application);
}

// Stores everything before the first step, since a step may finish at once and later steps read
// only the members.
void VXInitialAlertsManager::showDiskAccessAlert(std::optional<VXDiskAccessAlertWC::Configurator> alertConfigurator,
                                                 std::optional<VXDiskAccessInstructionPopupWC::Configurator> popupConfigurator,
                                                 QWidget* parentWindow, std::function<void()> completion) {
    alertConfig_ = std::move(alertConfigurator);
    popupConfig_ = std::move(popupConfigurator);
    diskAccessCompletion_ = std::move(completion);
    parentWindow_ = parentWindow;
    presentDiskAccessAlert(parentWindow);
}

void VXInitialAlertsManager::finish() {
    // A copy: the completion may start the next sequence, replacing the stored one.
    if (std::function<void()> completion = diskAccessCompletion_) completion();
}

void VXInitialAlertsManager::presentDiskAccessAlert(QWidget* parent) {
    // This check also ends the loop: when the popup closes after access was granted, the
    // completion runs and no second alert appears.
    if (hasFullDiskAccess() || !alertConfig_) {
        finish();
        return;
    }
    diskAccessAlert_ = VXDiskAccessAlertPresenterImpl::make(*alertConfig_);
    // Set before present(), which reports shown before it returns; set later, that event would be
    // lost.
    diskAccessAlert_->setDelegate(weak_from_this());
    diskAccessAlert_->present(parent);
}

// Each action is tracked, but only open settings and close move the sequence on; shown and
// readMore leave the alert up.
void VXInitialAlertsManager::diskAccessAlertDidPerform(const VXDiskAccessAlertAction& action) {
    // The completion run by finish() may release the owner's last reference, so the manager holds
    // itself until the call ends.
    std::shared_ptr<VXInitialAlertsManager> self = shared_from_this();
    track(kWarningAlertEvent, analyticsActionName(action));
    if (std::holds_alternative<VXDiskAccessAlertAction::OpenSettings>(action.value)) {
        diskAccessAlert_.reset();
        presentInstructionPopup(parentWindow_, VXDiskAccessInstructionPopupSource::alert);
    } else if (std::holds_alternative<VXDiskAccessAlertAction::Close>(action.value)) {
        diskAccessAlert_.reset();
        finish();
    }
}

void VXInitialAlertsManager::presentInstructionPopup(QWidget* parent, VXDiskAccessInstructionPopupSource source) {
    if (hasFullDiskAccess() || !popupConfig_) {
        finish();
        return;
    }
    diskAccessInstructionPopup_ = VXDiskAccessInstructionPopupPresenterImpl::make(*popupConfig_);
    diskAccessInstructionPopup_->setDelegate(weak_from_this());
    // Without a parent the popup is a window of its own. That also covers a parent destroyed since
    // the alert was shown, as parentWindow_ is then null.
    if (parent) {
        parentWindow_ = parent;
        diskAccessInstructionPopup_->present(parent, source, nullptr);
    } else {
        diskAccessInstructionPopup_->show(source, nullptr);
    }
}

void VXInitialAlertsManager::instructionPopupDidPerform(const VXDiskAccessInstructionPopupAction& action,
                                                        VXDiskAccessInstructionPopupSource source) {
    std::shared_ptr<VXInitialAlertsManager> self = shared_from_this();
    reportInstructionPopupAction(trackEventAction_, action);
    if (!std::holds_alternative<VXDiskAccessInstructionPopupAction::Close>(action.value)) return;
    diskAccessInstructionPopup_.reset();
    // A popup opened from the alert returns to it, where access is checked again; one opened
    // directly has no alert behind it and finishes.
    if (source == VXDiskAccessInstructionPopupSource::alert) {
        presentDiskAccessAlert(parentWindow_);
    } else {
        finish();
    }
}
