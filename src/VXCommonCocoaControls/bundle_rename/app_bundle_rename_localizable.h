#pragma once

// The texts of the offer to rename the application bundle.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class AppBundleRenameLocalizable {
public:
    ORDWELL_TEXT_TABLE(AppBundleRenameLocalizable)
    VX_PACKAGE_TEXT(alertTitle, "RenameApp_Title", "App Name Update")
    // %1$@ the name Finder shows after the rename, %2$@ the outdated one it shows now.
    VX_PACKAGE_FORMATTED_TEXT(alertMessageWithShownName, "RenameApp_Message",
                              "The app was updated, but its file name is still from the previous version. "
                              "That\u2019s why the file manager and the launcher show the app as \u201c%2$@\u201d.\n"
                              "Rename the file to show the name \u201c%1$@\u201d?\n"
                              "The app will be relaunched, and an administrator password may be required.",
                              (const std::string& shownName, const std::string& displayName), (displayName, shownName))
    VX_PACKAGE_TEXT(renameButtonTitle, "RenameApp_Button_Rename", "Rename")
    VX_PACKAGE_TEXT(laterButtonTitle, "RenameApp_Button_Later", "Later")
    VX_PACKAGE_TEXT(suppressionCheckboxTitle, "RenameApp_SuppressionCheckbox", "Do not show this message again")
};
