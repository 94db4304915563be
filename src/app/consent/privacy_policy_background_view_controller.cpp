/*
 * Fills the connected background widget with a popup main view; setBackgroundView() has to come
 * before viewDidLoad(), which otherwise returns early.
 */
#include "app/consent/privacy_policy_background_view_controller.h"

#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"

void PrivacyPolicyBackgroundViewController::viewDidLoad() {
    QWidget* background = backgroundView_.data();
    if (!background) return;
    auto* view = new PopupWindowMainView;
    view->setDrawHeader(false);
    addToContainer(view, background);
    mainView_ = view;
}
