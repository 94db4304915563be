#pragma once

// The texts of the package's preferences window; the reset texts are offered to an application's
// reset-settings alert and not used by the window itself.

#include "VXCommonCocoaControls/base/package_localizable.h"

class CommonPreferencesLocalizable {
public:
    ORDWELL_TEXT_TABLE(CommonPreferencesLocalizable)

    VX_PACKAGE_TEXT(prefResetSettinsAlertTitle, "PrefResetSettinsAlertTitle",
                    "Are you sure you want to reset application settings?")
    VX_PACKAGE_TEXT(prefResetSettinsAlertDescription, "PrefResetSettinsAlertDescription",
                    "It might require restarting the scan after resetting the settings.")
    VX_PACKAGE_TEXT(prefResetSettinsAlertResetBtnTitle, "PrefResetSettinsAlertResetBtnTitle", "Reset")
    VX_PACKAGE_TEXT(prefTabContentAccessibilityLabel, "PrefTabContentAccessibilityLabel", "Preferences tab content")
    VX_PACKAGE_TEXT(windowTitleOld, "WindowTitleOld", "Preferences")
    VX_PACKAGE_TEXT(windowTitleNew, "WindowTitleNew", "Settings")

    // "Settings" from macOS 13 on, else "Preferences".
    static std::string windowTitle();
};
