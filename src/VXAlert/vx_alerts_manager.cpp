/*
 * Makes the shared manager on first use and drops alerts from its list by address.
 */
#include "VXAlert/vx_alerts_manager.h"

#include <algorithm>

#include "VXAlert/vx_alert_resources.h"

VXAlertsManager& VXAlertsManager::shared() {
    static VXAlertsManager manager;
    return manager;
}

// Erasing may release the last reference, so `alert` may dangle afterwards.
void VXAlertsManager::remove(const VXAlert* alert) {
    std::erase_if(alerts_, [alert](const std::shared_ptr<VXAlert>& entry) { return entry.get() == alert; });
}

std::string VXAlertsManager::doNotShowAgainCheckboxTitle() {
    return " " + VXCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel();
}
