#pragma once

// The alert package's one shared object: the look the application chose (none: the plain
// system-look alert) and the alerts whose sheet or modal window is up, kept alive here even when
// their creator has let go of them. Made once from any thread; used on the main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXAlert/vx_custom_alert_window_config.h"

class VXAlert;

class VXAlertsManager {
public:
    static VXAlertsManager& shared();

    const std::optional<VXCustomAlertWindowConfig>& styles() const { return styles_; }
    // Windows made before keep the look they had. Nothing in the application clears it.
    void setStyles(const VXCustomAlertWindowConfig& styles) { styles_ = styles; }
    // The system look again, so that a test's look does not reach the next test.
    void resetStylesForTesting() { styles_.reset(); }

    const std::vector<std::shared_ptr<VXAlert>>& alerts() const { return alerts_; }
    void add(std::shared_ptr<VXAlert> alert) { alerts_.push_back(std::move(alert)); }
    // Every entry that is this very alert; an alert not in the list changes nothing.
    void remove(const VXAlert* alert);

    // One space, then the check box's localized label: the application's styled title leads
    // with it.
    static std::string doNotShowAgainCheckboxTitle();

    // A manager of its own for tests.
    VXAlertsManager() = default;
    VXAlertsManager(const VXAlertsManager&) = delete;
    VXAlertsManager& operator=(const VXAlertsManager&) = delete;

private:
    std::optional<VXCustomAlertWindowConfig> styles_;
    std::vector<std::shared_ptr<VXAlert>> alerts_;
};
