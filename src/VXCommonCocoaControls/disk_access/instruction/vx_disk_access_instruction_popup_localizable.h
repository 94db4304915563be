#pragma once

// The words that the instruction popup and the disk access tab share, from the package bundle's
// table "VXDiskAccessInstructionPopupLocalizable" under keys with the table's name in front.
// Each pair was for the two generations of the system's settings (13 and later, earlier); on
// Linux both say what the user does with a folder's permissions. The step
// texts are tagged: <b>, <path>, «ar» between path parts, «n» around a step number.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class VXDiskAccessInstructionPopupLocalizable {
public:
    ORDWELL_TEXT_TABLE(VXDiskAccessInstructionPopupLocalizable)
#define VX_POPUP_TEXT(member, key, english) \
    VX_PACKAGE_TEXT(member, "VXDiskAccessInstructionPopupLocalizable_" key, english)
    VX_POPUP_TEXT(dragIconToFullDiskAccess, "DragIconToFullDiskAccess",
                  "<b>Ordwell</b> reads every folder your user may read")
    VX_POPUP_TEXT(dragIconToFullDiskAccessOld, "DragIconToFullDiskAccessOld",
                  "<b>Ordwell</b> reads every folder your user may read")
    VX_POPUP_TEXT(openSystemSettings, "OpenSystemSettings", "Open Settings")
    VX_POPUP_TEXT(openSystemPreferences, "OpenSystemPreferences", "Open Settings")
    VX_POPUP_TEXT(grantFullDiskAccess, "GrantFullDiskAccess", "Allow Access to Every Folder")
    VX_POPUP_TEXT(continueWithLimitedAccess, "ContinueWithLimitedAccess", "Use with Limited Access")
    VX_POPUP_TEXT(systemSettingsPathInstruction, "SystemSettingsPathInstruction",
                  "Open the folder’s properties in the file manager\n"
                  "<path>Properties «ar»->«/ar» Permissions «ar»->«/ar» Access</path>")
    VX_POPUP_TEXT(systemPreferencesPathInstruction, "SystemPreferencesPathInstruction",
                  "Open the folder’s properties in the file manager\n"
                  "<path>Properties «ar»->«/ar» Permissions «ar»->«/ar» Access</path>")
    VX_POPUP_TEXT(clickLockIconInstruction, "ClickLockIconInstruction", "Ask the owner when the folder is not yours")
    VX_POPUP_TEXT(dragAppIconToFullDiskAccess, "DragAppIconToFullDiskAccess", "Let your user read the folder, or ask its owner to")
    VX_POPUP_TEXT(dragAppIconToFullDiskAccessOld, "DragAppIconToFullDiskAccessOld",
                  "Give your user read access to the folder")
    VX_POPUP_TEXT(helpButtonTooltip, "HelpButtonTooltip", "Read more about folder permissions")
#undef VX_POPUP_TEXT

    // Whether the texts are the newer ones: the system is 13.0 or later.
    static bool isNewSystem();
    // "<b>«n»N.«/n»</b> text": the number stands before the first line only.
    static std::string instructionStepText(int number, const std::string& text);
    // Step 1, and the further steps (one line each), of the running system.
    static std::string firstStepText(bool isNewSystem);
    static std::string otherStepsText(bool isNewSystem);
};
