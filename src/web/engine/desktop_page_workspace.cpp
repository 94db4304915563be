/*
 * Answers pages' requests about applications; one counts as installed when a desktop entry is
 * found for its bundle id.
 */
#include "web/engine/desktop_page_workspace.h"

#include "VXCocoaPackage/windows/workspace_apps.h"

bool DesktopPageWorkspace::openApp(const std::string& bundleId) { return openAppWithBundleId(bundleId); }

bool DesktopPageWorkspace::isAppInstalled(const std::string& bundleId) {
    return desktopEntryForBundleId(bundleId).has_value();
}
