/*
 * Shows the consent window in one of two forms and turns its button presses into one completion
 * call. A show stores the completion first; the controller later calls back through the delegate,
 * which works out the form from whether the window has a sheet parent. The window is closed, or
 * its sheet ended, before the report goes out. Nothing here remembers that a decision was made, so
 * each further press reports again.
 */
#include "app/consent/privacy_policy_window_presenter_impl.h"

#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/window_placement.h"
#include "app/consent/privacy_policy_factory.h"

std::shared_ptr<PrivacyPolicyWindowPresenterImpl> PrivacyPolicyWindowPresenterImpl::make() {
    return make(PrivacyPolicyFactory::generatePrivacyPolicy());
}

std::shared_ptr<PrivacyPolicyWindowPresenterImpl> PrivacyPolicyWindowPresenterImpl::make(
    std::unique_ptr<VXPrivacyPolicyWC> wc) {
    auto presenter = std::make_shared<PrivacyPolicyWindowPresenterImpl>(Private{}, std::move(wc));
    // Set here and not in the constructor, because the shared pointer that the delegate is taken
    // from exists only once construction is done.
    presenter->privacyPolicyWC_->setDelegate(presenter);
    return presenter;
}

PrivacyPolicyWindowPresenterImpl::PrivacyPolicyWindowPresenterImpl(Private, std::unique_ptr<VXPrivacyPolicyWC> wc)
    : privacyPolicyWC_(std::move(wc)) {
    // Accept closes this window while the replaced one is still hidden. With the attribute on, Qt
    // could take that for the last window closing and end the event loop.
    if (QWidget* window = privacyPolicyWC_->window()) window->setAttribute(Qt::WA_QuitOnClose, false);
}

PrivacyPolicyWindowPresenterImpl::~PrivacyPolicyWindowPresenterImpl() = default;

void PrivacyPolicyWindowPresenterImpl::showAsSheet(QWidget* to, Completion completion) {
    completion_ = std::move(completion);
    if (QWidget* window = privacyPolicyWC_->window(); window && to) vx_beginSheet(to, window);
}

void PrivacyPolicyWindowPresenterImpl::showAsWindow(QWidget* replacing, Completion completion) {
    completion_ = std::move(completion);
    replacedMainWindow_ = replacing;
    if (replacing) replacing->hide();
    QWidget* window = privacyPolicyWC_->window();
    if (!window) return;
    vxPositionCenterOnScreen(window, std::nullopt);
    privacyPolicyWC_->setMovableByWindowBackground(true);
    privacyPolicyWC_->showWindow();
}

void PrivacyPolicyWindowPresenterImpl::privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWC* wc) {
    if (!wc || !wc->window()) return;
    if (vx_hasAnyParent(wc->window())) {
        vx_endSheet(wc->window());
        report(accepted, *wc);
        return;
    }
    privacyPolicyWC_->close();
    if (!accepted) {
        report(false, *wc);
        return;
    }
    if (QWidget* main = replacedMainWindow_.data()) {
        // Brought back before the report, so the completion already finds the main window visible.
        main->show();
        main->raise();
        main->activateWindow();
    }
    report(true, *wc);
}

void PrivacyPolicyWindowPresenterImpl::report(bool accepted, const VXPrivacyPolicyWC& wc) const {
    // A copy: the completion may replace itself or let the presenter go.
    if (Completion completion = completion_) completion(accepted, accepted && wc.isImprovementProgramChecked());
}
