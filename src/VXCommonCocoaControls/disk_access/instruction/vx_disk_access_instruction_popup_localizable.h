#pragma once

// The words that the instruction popup and the disk access tab share, from the package bundle's
// table "VXDiskAccessInstructionPopupLocalizable" under keys with the table's name in front.
// Each pair names System Settings (13 and later) or System Preferences (earlier); the step
// texts are tagged: <b>, <path>, «ar» between path parts, «n» around a step number.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class VXDiskAccessInstructionPopupLocalizable {
public:
    ORDWELL_TEXT_TABLE(VXDiskAccessInstructionPopupLocalizable)
#define VX_POPUP_TEXT(member, key, english) \
    VX_PACKAGE_TEXT(member, "VXDiskAccessInstructionPopupLocalizable_" key, english)
    VX_POPUP_TEXT(dragIconToFullDiskAccess, "DragIconToFullDiskAccess",
                  "<b>Drag this icon</b> into the Full Disk Access list in System Settings")
    VX_POPUP_TEXT(dragIconToFullDiskAccessOld, "DragIconToFullDiskAccessOld",
                  "<b>Drag this icon</b> into the Full Disk Access list in System Preferences")
    VX_POPUP_TEXT(openSystemSettings, "OpenSystemSettings", "Open System Settings")
    VX_POPUP_TEXT(openSystemPreferences, "OpenSystemPreferences", "Open System Preferences")
    VX_POPUP_TEXT(grantFullDiskAccess, "GrantFullDiskAccess", "Grant Full Disk Access")
    VX_POPUP_TEXT(continueWithLimitedAccess, "ContinueWithLimitedAccess", "Use with Limited Access")
    VX_POPUP_TEXT(systemSettingsPathInstruction, "SystemSettingsPathInstruction",
                  "Click the button below or open System Settings manually\n"
                  "<path>System Settings «ar»->«/ar» Privacy & Security «ar»->«/ar» Full Disk Access</path>")
    VX_POPUP_TEXT(systemPreferencesPathInstruction, "SystemPreferencesPathInstruction",
                  "Click the button below or open System Preferences manually\n"
                  "<path>System Preferences «ar»->«/ar» Privacy & Security «ar»->«/ar» Privacy «ar»->«/ar» "
                  "Full Disk Access</path>")
    VX_POPUP_TEXT(clickLockIconInstruction, "ClickLockIconInstruction", "Click the lock icon to allow changes")
    VX_POPUP_TEXT(dragAppIconToFullDiskAccess, "DragAppIconToFullDiskAccess", "Add the app to the Full Disk Access list")
    VX_POPUP_TEXT(dragAppIconToFullDiskAccessOld, "DragAppIconToFullDiskAccessOld",
                  "Drag and Drop the app icon into the Full Disk Access list")
    VX_POPUP_TEXT(helpButtonTooltip, "HelpButtonTooltip", "Read more about Full Disk Access")
#undef VX_POPUP_TEXT

    // Whether the texts name System Settings: the system is 13.0 or later.
    static bool isNewSystem();
    // "<b>«n»N.«/n»</b> text": the number stands before the first line only.
    static std::string instructionStepText(int number, const std::string& text);
    // Step 1, and the further steps (one line each), of the running system.
    static std::string firstStepText(bool isNewSystem);
    static std::string otherStepsText(bool isNewSystem);
};
