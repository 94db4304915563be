#pragma once

// Alert windows made from a configuration, for users of the package that drive a window
// themselves (nothing in the application does).

#include <memory>

#include "VXAlert/vx_custom_alert_window.h"
#include "VXAlert/windows/alert_window.h"

class AlertWindowFactory {
public:
    // The older window with the configuration applied, reporting to `controller` (held weakly).
    static std::unique_ptr<VXAlertWindow> makeAlertWindow(const AlertWindowConfig& config,
                                                          std::weak_ptr<VXAlertsControllerDelegate> controller);
    static std::unique_ptr<VXCustomAlertWindowImpl> makeCustomAlertWindow(const VXCustomAlertWindowConfig& config);
};
