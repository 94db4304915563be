#pragma once

// The texts of the hang alert and of the "Safe Mode" menu item.

#include <string>

#include "localization/text_table.h"

class LimitedTimePerformerControllerLocalizable {
public:
    ORDWELL_TEXT_TABLE(LimitedTimePerformerControllerLocalizable)
    // Translator note: Main menu Help section 'Safe Mode' label (hold option + command to see
    // this option in menu)
    ORDWELL_TEXT(safeModeMenuItemTitle, "SafeModeMenuItemTitle", "Safe Mode")
    ORDWELL_TEXT(safeModeAlertTitle, "SafeModeAlertTitle", "Information about some folders cannot be obtained")
    ORDWELL_FORMATTED_TEXT(safeModeAlertDescriptionWithAppName, "SafeModeAlertDescription",
                           "You should restart %@ to skip such folders and complete the scan.",
                           (const std::string& appName), (std::string_view(appName)))
    ORDWELL_TEXT(safeModeAlertWaitButton, "SafeModeAlertWaitButton", "Wait more")
    ORDWELL_TEXT(safeModeAlertContinueButton, "SafeModeAlertContinueButton", "Continue")
    ORDWELL_TEXT(safeCheckBoxTitle, "SafeCheckBoxTitle", "Send report to help us resolve the issue ASAP")
};
