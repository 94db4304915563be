#pragma once

// The words of the full-disk-access window, from the package bundle's table
// "FullDiskAccessWindowLocalizable" under keys that begin "GrantAccessWindow_". The two
// descriptions are tagged (<a> the settings' path, <b> the name) and fill "%@" with the name as
// given: a caller escapes the name for its style first.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class FullDiskAccessWindowLocalizable {
public:
    ORDWELL_TEXT_TABLE(FullDiskAccessWindowLocalizable)
    VX_PACKAGE_TEXT(windowTitle, "GrantAccessWindow_Title", "Grant Full Disk Access")
    VX_PACKAGE_TEXT(windowSubtitle, "GrantAccessWindow_Subtitle", "Grant Full Disk Access to find all junk files")
    VX_PACKAGE_TEXT(readMoreBtnTitle, "GrantAccessWindow_ReadMoreBtnTitle", "Read more")
    // Two steps: open the settings, drag the icon.
    VX_PACKAGE_FORMATTED_TEXT(windowDescriptionNewWithAppName, "GrantAccessWindow_DescriptionNew",
                              "1. Open <a>System Preferences → Privacy Settings</a>.\n"
                              "2. Drag the <b>%@</b> icon to the list of applications.",
                              (const std::string& appName), (appName))
    // Three steps: the lock between them.
    VX_PACKAGE_FORMATTED_TEXT(windowDescriptionOldWithAppName, "GrantAccessWindow_DescriptionOld",
                              "1. Open <a>System Preferences → Privacy Settings</a>.\n"
                              "2. Click the lock on the left bottom corner to make changes.\n"
                              "3. Drag the <b>%@</b> icon to the list of applications.",
                              (const std::string& appName), (appName))
};
