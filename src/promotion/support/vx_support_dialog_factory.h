#pragma once

// The application's support dialog: the package's dialog with Ordwell's colours, text styles,
// send-button images, popup background and name, the shell's attach setting (AppSettings), and the
// promotion manager's support draft as its e-mail action (the empty text as the type, the
// message as the body; the attach flag is not passed on).

#include <memory>

#include "VXCommonCocoaControls/support/vx_support_dialog_wc.h"

class VXSupportDialogFactory {
public:
    // The application's values (a new background view each time).
    static VXSupportDialogWC::Configurator applicationConfigurator();
    // A new dialog (already shown, as every support dialog is from its making) with them; no
    // onUserAction.
    static std::unique_ptr<VXSupportDialogWC> generateSupportDialog();
};
