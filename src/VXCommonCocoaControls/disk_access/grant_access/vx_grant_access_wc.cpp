/*
 * Adapts the window held by window_ to the grant-access content and forwards presentation to it.
 * The constructor changes the style mask, turns off dragging by mouse-down and names the parts for
 * accessibility. setGrantAccessContent builds a controller, shows its view and keeps the
 * controller alive.
 */
#include "VXCommonCocoaControls/disk_access/grant_access/vx_grant_access_wc.h"

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"

VXGrantAccessWC::VXGrantAccessWC() {
    WindowWithCustomControlsImpl* window = window_.window();
    // Not titled, and it stays where its presenter put it.
    window->setStyleMask(window->styleMask() & ~window_style::titled);
    window->setProperty(kMouseDownCanMoveWindowProperty, false);
    const std::pair<QWidget*, const char*> names[] = {
        {window, "grantAccess.window"},
        {window_.contentContainer(), "grantAccess.content.container"},
        {window_.backgroundViewContainer(), "grantAccess.backgroundView.container"},
        {window_.windowBGColoredView(), "grantAccess.windowBackground.view"},
        {window_.cornersFixer(), "grantAccess.cornersFixer.view"},
        {window_.title(), "grantAccess.title.field"},
    };
    for (const auto& [widget, name] : names) setAccessibilityIdentifier(widget, name);
}

VXGrantAccessWC::~VXGrantAccessWC() = default;

void VXGrantAccessWC::setGrantAccessContent(VXGrantAccessVC::Configurator configurator) {
    auto content = std::make_unique<VXGrantAccessVC>();
    content->setConfigurator(std::move(configurator));
    // The window takes the new view before the assignment below destroys the previous controller.
    // In the other order that controller would go while its view was still the window's content.
    window_.setContent(content->view());
    grantAccessVC_ = std::move(content);
}

// grantAccessVC_ is left as it was, so grantAccessVC() can still return a controller whose view is
// no longer shown.
void VXGrantAccessWC::setContent(QWidget* view) { window_.setContent(view); }

void VXGrantAccessWC::present(QWidget* parent, bool validate, std::function<void()> completion) {
    window_.present(parent, validate, std::move(completion));
}
