#pragma once

// The words of the disk access pane and tab, from the package bundle's table
// "VXDiskAccessLocalizable" under bare keys. The members that take the application's name fill
// every "%@" with it, as given: a caller that puts the result into tagged text escapes the name
// first. The two steps texts show each tab of a translation as five blanks.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class VXDiskAccessLocalizable {
public:
    ORDWELL_TEXT_TABLE(VXDiskAccessLocalizable)
    VX_PACKAGE_TEXT(tabName, "TabName", "Disk Access")
    VX_PACKAGE_TEXT(btnTitleOpenPreferencesToGrantAccess, "BtnTitleOpenPreferencesToGrantAccess", "Show in File Manager")
    VX_PACKAGE_TEXT(btnTitleOpenSettingsToGrantAccess, "BtnTitleOpenSettingsToGrantAccess", "Show in File Manager")
    VX_PACKAGE_TEXT(linkTitleReadDetailedInstruction, "LinkTitleReadDetailedInstruction", "Read detailed instruction")
    VX_PACKAGE_TEXT(fullDiskAccessIsNotRequired, "FullDiskAccessIsNotRequired",
                    "No extra permission is needed on this system")

    static std::string fullDiskAccessGrantedTitleWithAppName(const std::string& appName);
    static std::string fullDiskAccessGrantedDescriptionWithAppName(const std::string& appName);
    static std::string grantDiskAccessStepsDescriptionStartFromVenturaWithAppName(const std::string& appName);
    static std::string grantDiskAccessStepsWithAppName(const std::string& appName);

    // Every tab of `text` as five blanks.
    static std::string tabsAsBlanks(std::string text);
};

// The title of the disk access tab, looked up once and kept for the run.
class VXDiskAccessTabName {
public:
    static const std::string& name();
};
