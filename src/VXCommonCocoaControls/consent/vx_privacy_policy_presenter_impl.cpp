/*
 * Carries a button press in the consent window to the presenter's completion. make() wires the
 * presenter to the window, a show method puts the window up, and handleDecision() takes it down
 * before it reports, so the completion runs after the window has been closed.
 */
#include "VXCommonCocoaControls/consent/vx_privacy_policy_presenter_impl.h"

#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/window_placement.h"

std::shared_ptr<VXPrivacyPolicyPresenterImpl> VXPrivacyPolicyPresenterImpl::make(
    const VXPrivacyPolicyWC::Configurator& configurator) {
    auto presenter = std::make_shared<VXPrivacyPolicyPresenterImpl>(Private{}, configurator);
    // Set here and not in the constructor, because the weak delegate needs a shared_ptr, which
    // exists only once make_shared has returned.
    presenter->privacyPolicyWC_->setDelegate(presenter);
    return presenter;
}

VXPrivacyPolicyPresenterImpl::VXPrivacyPolicyPresenterImpl(Private, const VXPrivacyPolicyWC::Configurator& configurator)
    : privacyPolicyWC_(std::make_unique<VXPrivacyPolicyWC>()) {
    privacyPolicyWC_->setConfigurator(configurator);
}

void VXPrivacyPolicyPresenterImpl::showAsWindow() {
    QWidget* window = privacyPolicyWC_->window();
    // The window can be gone, as after a finished sheet; then nothing is shown.
    if (!window) return;
    vxPositionCenterOnScreen(window, std::nullopt);
    privacyPolicyWC_->setMovableByWindowBackground(true);
    privacyPolicyWC_->showWindow();
}

void VXPrivacyPolicyPresenterImpl::showAsSheet(QWidget* parent) {
    if (QWidget* window = privacyPolicyWC_->window(); window && parent) vx_beginSheet(parent, window);
}

void VXPrivacyPolicyPresenterImpl::handleDecision(bool accepted, VXPrivacyPolicyWC* wc) {
    if (!wc || !wc->window()) return;
    privacyPolicyWC_->close();
    vx_endSheet(wc->window());
    // False without a programme, whatever the hidden box holds.
    const bool participates = accepted && wc->isImprovementProgramChecked();
    // A copy: the completion may replace itself or let the presenter go.
    if (Completion completion = completion_) completion(VXPrivacyPolicyDecision(accepted, participates));
}
