/*
 * Makes the panel and wires its buttons to the given actions, or to the shared windows where an
 * action is empty. The presenter holds the only lasting reference to the actions; the buttons get
 * weak ones.
 */
#include "promotion/views/extra_tools_panel_presenter.h"

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/support/support_dialog_window_presenter.h"

namespace {

std::function<void()> whileAlive(std::weak_ptr<const ExtraToolsPanelPresenter::Actions> alive,
                                 std::function<void()> ExtraToolsPanelPresenter::Actions::*action) {
    return [alive = std::move(alive), action] {
        // The lock keeps the actions alive for the whole call, even if the action destroys the
        // presenter.
        if (auto actions = alive.lock()) (*actions.*action)();
    };
}

}  // namespace

ExtraToolsPanelPresenter::ExtraToolsPanelPresenter() : ExtraToolsPanelPresenter(Actions{}) {}

ExtraToolsPanelPresenter::ExtraToolsPanelPresenter(Actions actions) : vc_(new ExtraToolsPanelViewController) {
    // The shared window is looked up at the click, not here.
    if (!actions.contactUs) actions.contactUs = [] { SupportDialogWindowPresenter::shared().showWindow(); };
    if (!actions.helpDesk) actions.helpDesk = [] { AmbryDialogWC::sharedController().pleaseShowWindow(); };
    alive_ = std::make_shared<const Actions>(std::move(actions));
    vc_->setActions(whileAlive(alive_, &Actions::contactUs), whileAlive(alive_, &Actions::helpDesk));
}

ExtraToolsPanelPresenter::~ExtraToolsPanelPresenter() = default;

void ExtraToolsPanelPresenter::addTo(QWidget* container) {
    if (!vc_ || !container) return;
    addToContainer(vc_, container);
}
