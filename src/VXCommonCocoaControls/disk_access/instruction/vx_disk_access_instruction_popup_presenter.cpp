/*
 * Puts one popup window up and takes it down again. present() and show() differ in how the window
 * appears and meet in started(); the controller's actions come back through
 * instructionPopupWCDidPerform(), which undoes the showing on a close and then passes the action
 * on. shown_ links the two halves: it tells how the window has to be taken down.
 */
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_presenter.h"

#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"

using Action = VXDiskAccessInstructionPopupAction;

std::shared_ptr<VXDiskAccessInstructionPopupPresenterImpl> VXDiskAccessInstructionPopupPresenterImpl::make(
    const VXDiskAccessInstructionPopupWC::Configurator& configurator) {
    auto presenter = std::make_shared<VXDiskAccessInstructionPopupPresenterImpl>(Private {}, configurator);
    // Cannot move into the constructor: no shared_ptr to the presenter exists until make_shared
    // returns.
    presenter->popupWC_->setDelegate(presenter);
    return presenter;
}

VXDiskAccessInstructionPopupPresenterImpl::VXDiskAccessInstructionPopupPresenterImpl(
    Private, const VXDiskAccessInstructionPopupWC::Configurator& configurator)
    : popupWC_(std::make_unique<VXDiskAccessInstructionPopupWC>()) {
    popupWC_->setConfigurator(configurator);
}

void VXDiskAccessInstructionPopupPresenterImpl::present(QWidget* parent, Source source,
                                                        std::function<void()> completion) {
    WindowWithCustomControlsImpl* window = popupWC_->window();
    if (!window) {
        // The source is passed along because source_ still holds the previous presentation's on
        // this path.
        tell(Action {Action::Close {false, VXDiskAccessInstructionPopupCloseReason::closeBtnClicked}}, source);
        if (completion) completion();
        return;
    }
    // Presented again while up: the window stays where it is.
    if (shown_ == Shown::no) {
        shown_ = Shown::sheet;
        vx_beginSheet(parent, window);
    }
    started(source, std::move(completion));
}

void VXDiskAccessInstructionPopupPresenterImpl::show(Source source, std::function<void()> completion) {
    if (WindowWithCustomControlsImpl* window = popupWC_->window(); window && shown_ == Shown::no) {
        shown_ = Shown::window;
        window->show();
    }
    started(source, std::move(completion));
}

void VXDiskAccessInstructionPopupPresenterImpl::started(Source source, std::function<void()> completion) {
    source_ = source;
    completion_ = std::move(completion);
    // Runs before the report below: a delegate that closes the popup on firstShown stops a timer
    // already running, not one started after the close.
    popupWC_->diskAccessTimer().start();
    if (source == Source::alert) {
        popupWC_->startLogoJumpingIfNeeded();
    } else {
        tell(Action {Action::FirstShown {}}, source);
    }
}

void VXDiskAccessInstructionPopupPresenterImpl::instructionPopupWCDidPerform(const Action& action) {
    // Kept alive through the completion and the delegate, which may let this presenter go.
    std::shared_ptr<VXDiskAccessInstructionPopupPresenterImpl> self = shared_from_this();
    if (std::holds_alternative<Action::Close>(action.value)) {
        WindowWithCustomControlsImpl* window = popupWC_->window();
        if (!window || shown_ == Shown::no) return;
        popupWC_->diskAccessTimer().stop();
        if (shown_ == Shown::sheet) {
            vx_endSheet(window);
        } else {
            window->hide();
        }
        // The popup counts as down, and completion_ is emptied, before the completion runs. A
        // completion that presents again therefore shows the window anew, and the completion it
        // stores is kept.
        shown_ = Shown::no;
        if (std::function<void()> completion = std::exchange(completion_, nullptr)) completion();
    }
    tell(action, source_);
}

void VXDiskAccessInstructionPopupPresenterImpl::tell(const Action& action, Source source) {
    if (std::shared_ptr<VXDiskAccessInstructionPopupDelegate> told = delegate_.lock()) {
        told->instructionPopupDidPerform(action, source);
    }
}
