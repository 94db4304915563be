/*
 * Picks the window title by system version: 12.0 gives "Preferences", 13 gives "Settings".
 */
#include "VXCommonCocoaControls/preferences/common_preferences_localizable.h"

#include "platform/system_version.h"

std::string CommonPreferencesLocalizable::windowTitle() {
    return platform::SystemVersion::isAtLeast(13) ? windowTitleNew() : windowTitleOld();
}
