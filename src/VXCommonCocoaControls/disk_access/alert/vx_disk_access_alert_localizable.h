#pragma once

// The start-up disk access alert's words, from the package bundle's table
// "VXDiskAccessAlertLocalizable" under keys with the table's name in front. The alert uses the
// title, the proceed text and the two open-settings texts; the rest are for applications of the
// package.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class VXDiskAccessAlertLocalizable {
public:
    ORDWELL_TEXT_TABLE(VXDiskAccessAlertLocalizable)
#define VX_ALERT_TEXT(member, key, english) VX_PACKAGE_TEXT(member, "VXDiskAccessAlertLocalizable_" key, english)
    VX_ALERT_TEXT(fullDiskAccessNotProvidedAlertTitle, "FullDiskAccessNotProvidedAlertTitle", "Some folders cannot be read")
    VX_ALERT_TEXT(grantAccessButtonTitle, "GrantAccessButtonTitle", "Grant Access")
    VX_ALERT_TEXT(grantFDAToFindAllServicesFilesAlertTitle, "GrantFDAToFindAllServicesFilesAlertTitle",
                  "Grant disk access to find all services and temporary files")
    VX_ALERT_TEXT(continueWithLimitedAccessButtonTitle, "ContinueWithLimitedAccessButtonTitle", "Use with Limited Access")
    VX_ALERT_TEXT(proceedWithNotificationsButtonTitle, "ProceedWithNotificationsButtonTitle", "Proceed with notifications")
    VX_ALERT_TEXT(openSettingsToGrantAccessButtonTitle, "OpenSettingsToGrantAccessButtonTitle",
                  "Open Settings to Grant Access")
    VX_ALERT_TEXT(openPreferencesToGrantAccessButtonTitle, "OpenPreferencesToGrantAccessButtonTitle",
                  "Open Preferences to Grant Access")
#undef VX_ALERT_TEXT
};
