/*
 * Keeps one support dialog and presents its window on request. The constructor takes the dialog
 * from a factory and names its window; showWindow then reuses that window and does nothing when
 * there is no dialog. The shared presenter is never deleted, but it drops its dialog as the
 * application quits.
 */
#include "promotion/support/support_dialog_window_presenter.h"

#include <QCoreApplication>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/windows/window_placement.h"
#include "VXCommonCocoaControls/support/vx_support_dialog_wc.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "promotion/support/vx_support_dialog_factory.h"

SupportDialogWindowPresenter& SupportDialogWindowPresenter::shared() {
    static SupportDialogWindowPresenter* presenter = [] {
        auto* made = new SupportDialogWindowPresenter(VXSupportDialogFactory::generateSupportDialog);
        // Its window must go while the application still exists.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // After this reset vc() gives null and showWindow returns at its first check, so a
            // late request is harmless.
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [made] { made->vc_.reset(); });
        }
        return made;
    }();
    return *presenter;
}

SupportDialogWindowPresenter::SupportDialogWindowPresenter(const Factory& factory) : vc_(factory ? factory() : nullptr) {
    if (vc_ && vc_->window()) setAccessibilityIdentifier(vc_->window(), "contactUs.window");
}

// Defined here, where the dialog's type is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
SupportDialogWindowPresenter::~SupportDialogWindowPresenter() = default;

void SupportDialogWindowPresenter::showWindow() {
    if (!vc_ || !vc_->window()) return;
    QWidget* window = vc_->window();
    // A window shown again comes to the front and is key, as a visible one is made.
    vxPresentWithAlreadyOpenedHandler(window, [window] {
        window->raise();
        window->activateWindow();
    });
}
