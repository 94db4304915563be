/*
 * Runs the alert as a sheet. present() puts the controller's window up, reports shown and starts
 * the access timer; the controller's actions come back through diskAccessAlertWCDidPerform(),
 * which takes the sheet down before passing on an action that ends it. shown_ links the two, so
 * one sheet is begun and ended once.
 */
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_presenter.h"

#include "VXCocoaPackage/sheets/window_sheets.h"

using Action = VXDiskAccessAlertAction;

std::shared_ptr<VXDiskAccessAlertPresenterImpl> VXDiskAccessAlertPresenterImpl::make(
    const VXDiskAccessAlertWC::Configurator& configurator) {
    auto presenter = std::make_shared<VXDiskAccessAlertPresenterImpl>(Private {}, configurator);
    // The controller keeps a weak pointer to its delegate, which needs a shared_ptr owner, so this
    // cannot be done in the constructor.
    presenter->alertWC_->setDelegate(presenter);
    return presenter;
}

VXDiskAccessAlertPresenterImpl::VXDiskAccessAlertPresenterImpl(Private,
                                                               const VXDiskAccessAlertWC::Configurator& configurator)
    : alertWC_(std::make_unique<VXDiskAccessAlertWC>()) {
    alertWC_->setConfigurator(configurator);
}

void VXDiskAccessAlertPresenterImpl::present(QWidget* parent) {
    WindowWithCustomControlsImpl* window = alertWC_->window();
    if (!window) {
        tell(Action {Action::Close {VXDiskAccessAlertCloseReason::closeBtnClicked}});
        return;
    }
    if (!shown_) {
        shown_ = true;
        vx_beginSheet(parent, window);
    }
    tell(Action {Action::Shown {}});
    // Started after shown is reported, so a detected grant cannot be reported ahead of it.
    alertWC_->diskAccessTimer().start();
}

void VXDiskAccessAlertPresenterImpl::diskAccessAlertWCDidPerform(const Action& action) {
    // Keeps the presenter, and the controller it owns, alive to the end of this call: the delegate
    // may drop its last reference when told.
    std::shared_ptr<VXDiskAccessAlertPresenterImpl> self = shared_from_this();
    const bool staysUp =
        std::holds_alternative<Action::Shown>(action.value) || std::holds_alternative<Action::ReadMore>(action.value);
    if (!staysUp) {
        // A second close (or a close after open settings) of an alert already down.
        if (!shown_) return;
        shown_ = false;
        alertWC_->diskAccessTimer().stop();
        if (WindowWithCustomControlsImpl* window = alertWC_->window()) vx_endSheet(window);
    }
    tell(action);
}

void VXDiskAccessAlertPresenterImpl::tell(const Action& action) {
    if (std::shared_ptr<VXDiskAccessAlertDelegate> told = delegate_.lock()) told->diskAccessAlertDidPerform(action);
}
