/*
 * Makes the cleaner's alerts and shows each as a sheet on the caller's window. The confirmation
 * reports its answer through a completion, which runs at once when no alert is shown and otherwise
 * when the sheet closes. The other alerts share one helper and report nothing back.
 */
#include "sidebar/purgeable/ps_cleaner_alerts_manager.h"

#include <utility>

#include "foundation/app_info.h"
#include "foundation/cached_settings.h"
#include "foundation/display_name_cacher.h"
#include "foundation/size_texts.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "foundation/vx_alert_protocol.h"
#include "localization/ps_cleaner_alerts_manager_localizable.h"

namespace {

using L = PSCleanerAlertsManagerLocalizable;

void showPlain(QObject* window, const std::string& message, const std::string& informative) {
    const auto alert = VXAlertFactory::make();
    if (!alert) return;
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    // No buttons added: the alert shows its own OK.
    alert->beginSheetModalForWindow(window, [](long) {});
}

}  // namespace

// A fixed name stands in when the bundle gives none.
std::string PSCleanerAlertsManager::appName() {
    return MainBundleExtensionObj::appNameWithRemovedProSuffix().value_or("Spanwick");
}

void PSCleanerAlertsManager::showConfirmAlertIfNeed(QObject* window, const std::string& volumePath, std::uint64_t size,
                                                    std::function<void(bool)> completion) {
    if (!showCleanPergeableSpaceAlert()) {
        if (completion) completion(true);
        return;
    }
    const auto alert = VXAlertFactory::make();
    if (!alert) {
        if (completion) completion(false);
        return;
    }
    alert->setMessageText(L::pscaShowConfirmAlertIfNeedM());
    // The names are escaped so that they cannot pass for markup: a disk "Backup <b>" is written as
    // "Backup &lt;b>".
    alert->setInformativeText(L::pscaShowConfirmAlertIfNeedIWithAppName(
        StyledTextBridgeCore::prepareString(appName()), FileSize::convertToStringFromFileSize(size),
        StyledTextBridgeCore::prepareString(DisplayNameCacher::vx_displayNameAtPath(volumePath))));
    // The order counts: the first button added is the one the handler takes for a yes.
    alert->addButtonWithTitle(L::pscaShowConfirmAlertIfNeedFreeUp());
    alert->addButtonWithTitle(L::pscaShowConfirmAlertIfNeedCancel());
    alert->setShowsSuppressionButton(true);
    // The handler holds the alert weakly, since a strong pointer would make a cycle if the alert
    // keeps its handler.
    std::weak_ptr<VXAlertProtocol> weak = alert;
    alert->beginSheetModalForWindow(window, [weak, completion = std::move(completion)](long response) {
        const std::shared_ptr<VXAlertProtocol> shown = weak.lock();
        // The box is read before the answer goes out, so the completion already sees the new
        // setting. Without an alert or a box the setting stays as it is.
        if (VXAlertSuppressionButton* box = shown ? shown->suppressionButton() : nullptr; box && box->state() == 1) {
            setShowCleanPergeableSpaceAlert(false);
        }
        if (completion) completion(response == VXAlertProtocol::kFirstButtonReturn);
    });
}

void PSCleanerAlertsManager::showRecoveryResult(QObject* window, std::uint64_t freedSize) {
    showPlain(window, L::pscaShowRecoveryReseltTitleFor(FileSize::convertToStringFromFileSize(freedSize)),
              L::pscaShowRecoveryReseltMessage());
}

// Shares the confirmation's title; the message goes below it.
void PSCleanerAlertsManager::showAlert(QObject* window, const std::string& message) {
    showPlain(window, L::pscaShowConfirmAlertIfNeedM(), message);
}
