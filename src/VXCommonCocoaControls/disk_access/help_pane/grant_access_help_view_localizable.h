#pragma once

// The words of the grant-access help pane, from the package bundle's table
// "GrantAccessHelpViewLocalizable". The keys carry the prefix "GAHV_" and do not always follow
// the member's name; the pane's views read these members only.

#include "VXCommonCocoaControls/base/package_localizable.h"

class GrantAccessHelpViewLocalizable {
public:
    ORDWELL_TEXT_TABLE(GrantAccessHelpViewLocalizable)
    VX_PACKAGE_TEXT(sectionsTableMicrophone, "GAHV_sectionsTableMicrophone", "Recent")
    VX_PACKAGE_TEXT(sectionsTableSpeechRecognition, "GAHV_sectionsTableSpeechRecognition", "Starred")
    VX_PACKAGE_TEXT(sectionsTableAccessibility, "GAHV_sectionsTableAccessibility", "Home")
    VX_PACKAGE_TEXT(sectionsTableInputMonitoring, "GAHV_sectionsTableInputMonitoring", "Desktop")
    VX_PACKAGE_TEXT(sectionsTableFullDiskAccess, "GAHV_sectionsTableFullDiskAccess", "Documents")
    VX_PACKAGE_TEXT(sectionsTableFilesAndFolders, "GAHV_sectionsTableFilesandFolders", "Downloads")
    VX_PACKAGE_TEXT(sectionsTableScreenRecording, "GAHV_sectionsTableScreenRecording", "Music")
    VX_PACKAGE_TEXT(sectionsTableMediaandAppleMusic, "GAHV_sectionsTableMediaandAppleMusic", "Pictures")
    VX_PACKAGE_TEXT(sectionsTableHomeKit, "GAHV_sectionsTableHomeKit", "Other Locations")
    // The right panel's description of the selected section.
    VX_PACKAGE_TEXT(secrionDescription, "GAHV_tabDescription",
                    "Choose what the folder\u2019s owner, its group and everyone else may do with it. A user who "
                    "may not read a folder cannot see what it holds.")
    VX_PACKAGE_TEXT(tabGeneral, "GAHV_tabGeneral", "Basic")
    VX_PACKAGE_TEXT(tabFileVault, "GAHV_fileVault", "Open With")
    VX_PACKAGE_TEXT(tabFirevall, "GAHV_firevall", "Share")
    // The highlighted tab, also the title of the first call-out.
    VX_PACKAGE_TEXT(tabPrivacy, "GAHV_hightlightedTabName", "Permissions")
    // Beside the lock, also the title of the second call-out.
    VX_PACKAGE_TEXT(lockDescription, "GAHV_lockDescription", "Only the owner can change these")
};
