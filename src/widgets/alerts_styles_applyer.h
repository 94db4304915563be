#pragma once

// The application's one alert look, handed to the alert package once launching has finished:
// design text styles and colour tokens, image-drawn answer buttons, a link-style button, a
// check box drawn from the "box" and "check" images, and a rounded popup background.
// Alerts made before applyStylesToAlers() keep the plain look. Main thread only.

#include "VXAlert/vx_custom_alert_window_config.h"

class AlertsStylesApplyer {
public:
    virtual ~AlertsStylesApplyer() = default;
    // A new configuration, with bridges of its own, on every call.
    virtual VXCustomAlertWindowConfig makeAlertConfig() const;
    // makeAlertConfig() into the shared alerts manager.
    virtual void applyStylesToAlers() const;
};
