/*
 * Passes both calls on to the rename coordinator and keeps no state of its own. Each offer gets a
 * new renamer, alert presenter and store over the standard defaults, handed over as shared
 * pointers.
 */
#include "app/bundle/app_bundle_rename_service.h"

#include "VXCommonCocoaControls/bundle_rename/app_bundle_rename_offer.h"
#include "app/bundle/app_bundle_privileged_renamer.h"
#include "platform/user_defaults.h"

bool AppBundleRenameService::relaunchIfRenamed() {
    return AppBundleRenameCoordinator::relaunchIfRenamedWithEnableAutorename(true);
}

void AppBundleRenameService::presentOfferIfNeededIn(QObject* window) {
    AppBundleRenameCoordinator::presentOfferIfNeeded(
        window, true, std::make_shared<AppBundlePrivilegedRenamer>(), std::make_shared<AppBundleRenameVXAlertPresenter>(),
        std::make_shared<AppBundleRenameOfferUserDefaults>(platform::UserDefaults::standard()), nullptr);
}
