#pragma once

// The words of the grant-access help pane, from the package bundle's table
// "GrantAccessHelpViewLocalizable". The keys carry the prefix "GAHV_" and do not always follow
// the member's name; the pane's views read these members only.

#include "VXCommonCocoaControls/base/package_localizable.h"

class GrantAccessHelpViewLocalizable {
public:
    ORDWELL_TEXT_TABLE(GrantAccessHelpViewLocalizable)
    VX_PACKAGE_TEXT(sectionsTableMicrophone, "GAHV_sectionsTableMicrophone", "Microphone")
    VX_PACKAGE_TEXT(sectionsTableSpeechRecognition, "GAHV_sectionsTableSpeechRecognition", "Speech Recognition")
    VX_PACKAGE_TEXT(sectionsTableAccessibility, "GAHV_sectionsTableAccessibility", "Accessibility")
    VX_PACKAGE_TEXT(sectionsTableInputMonitoring, "GAHV_sectionsTableInputMonitoring", "Input Monitoring")
    VX_PACKAGE_TEXT(sectionsTableFullDiskAccess, "GAHV_sectionsTableFullDiskAccess", "Full Disk Access")
    VX_PACKAGE_TEXT(sectionsTableFilesAndFolders, "GAHV_sectionsTableFilesandFolders", "Files and Folders")
    VX_PACKAGE_TEXT(sectionsTableScreenRecording, "GAHV_sectionsTableScreenRecording", "Screen Recording")
    VX_PACKAGE_TEXT(sectionsTableMediaandAppleMusic, "GAHV_sectionsTableMediaandAppleMusic", "Media & Apple Music")
    VX_PACKAGE_TEXT(sectionsTableHomeKit, "GAHV_sectionsTableHomeKit", "HomeKit")
    // The right panel's description of the selected section.
    VX_PACKAGE_TEXT(secrionDescription, "GAHV_tabDescription",
                    "Allow the apps below to access data such as Mail, Messages, Safari, Home, Time Machine "
                    "backups and certain administrative settings for all users on this Mac.")
    VX_PACKAGE_TEXT(tabGeneral, "GAHV_tabGeneral", "General")
    VX_PACKAGE_TEXT(tabFileVault, "GAHV_fileVault", "File Vault")
    VX_PACKAGE_TEXT(tabFirevall, "GAHV_firevall", "Firewall")
    // The highlighted tab, also the title of the first call-out.
    VX_PACKAGE_TEXT(tabPrivacy, "GAHV_hightlightedTabName", "Privacy")
    // Beside the lock, also the title of the second call-out.
    VX_PACKAGE_TEXT(lockDescription, "GAHV_lockDescription", "Click the lock to make changes")
};
