/*
 * Chooses the step texts by the system's generation and numbers them; the older one has three
 * steps, the newer two.
 */
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_localizable.h"

#include "platform/system_version.h"

using L = VXDiskAccessInstructionPopupLocalizable;

bool L::isNewSystem() { return platform::SystemVersion::isAtLeast(13); }

std::string L::instructionStepText(int number, const std::string& text) {
    return "<b>«n»" + std::to_string(number) + ".«/n»</b> " + text;
}

std::string L::firstStepText(bool isNewSystem) {
    return instructionStepText(1, isNewSystem ? systemSettingsPathInstruction() : systemPreferencesPathInstruction());
}

std::string L::otherStepsText(bool isNewSystem) {
    if (isNewSystem) return instructionStepText(2, dragAppIconToFullDiskAccess());
    // Steps 2 and 3 travel as one string, because a single text view shows them; the newline
    // separates them.
    return instructionStepText(2, clickLockIconInstruction()) + "\n" +
           instructionStepText(3, dragAppIconToFullDiskAccessOld());
}
