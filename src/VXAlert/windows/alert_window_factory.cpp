/*
 * Builds each window and applies its configuration before handing ownership to the caller.
 */
#include "VXAlert/windows/alert_window_factory.h"

std::unique_ptr<VXAlertWindow> AlertWindowFactory::makeAlertWindow(const AlertWindowConfig& config,
                                                                   std::weak_ptr<VXAlertsControllerDelegate> controller) {
    auto window = std::make_unique<VXAlertWindowImpl>();
    window->config = config;
    window->applyConfig();
    // Set after the configuration is applied, so the window has no controller to tell while it is
    // being laid out.
    window->controller = std::move(controller);
    return window;
}

std::unique_ptr<VXCustomAlertWindowImpl> AlertWindowFactory::makeCustomAlertWindow(const VXCustomAlertWindowConfig& config) {
    auto window = std::make_unique<VXCustomAlertWindowImpl>();
    window->apply(config);
    return window;
}
