#pragma once

// The alerts of the purgeable-space cleaner, made through VXAlertFactory and shown as sheets on
// the window the caller names: the confirmation before a recovery (with a check box that turns
// it off for good, kept as "ShowCleanPergeableSpaceAlert"), the result, and a plain message for
// refusals and errors. Main thread only; no state.
// On Linux: never shown; the system keeps no purgeable space, so no recovery is offered.

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class PSCleanerAlertsManager {
public:
    // Calls the completion with true at once, without an alert, when the confirmation is turned
    // off; else asks and answers true for "Free Up". A ticked box turns the confirmation off
    // whichever button closed it. No alert package: answers false.
    static void showConfirmAlertIfNeed(QObject* window, const std::string& volumePath, std::uint64_t size,
                                       std::function<void(bool)> completion);
    static void showRecoveryResult(QObject* window, std::uint64_t freedSize);
    static void showAlert(QObject* window, const std::string& message);

    // The name the confirmation gives the application: its name without the edition.
    static std::string appName();
};
