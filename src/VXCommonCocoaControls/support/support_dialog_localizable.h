#pragma once

// The support dialog's texts and the e-mail words of the package, from the package bundle's
// tables "SupportDialogLocalizable" and "EmailLocalizable". The dialog reads the window title,
// the prompt, the check box's and send button's titles, the placeholder and the support subject;
// the other members are the package's vocabulary.

#include <string>
#include <string_view>

#include "VXCommonCocoaControls/base/package_localizable.h"

class SupportDialogLocalizable {
public:
    ORDWELL_TEXT_TABLE(SupportDialogLocalizable)
    VX_PACKAGE_FORMATTED_TEXT(windowTitleWith, "Window_Title", "%@ Support", (std::string_view appName), (appName))
    VX_PACKAGE_TEXT(message, "Message", "Provide your feedback, bug report or improvement suggestion")
    VX_PACKAGE_TEXT(checkboxTitle, "Checkbox_Title", "Attach profile report to help us resolve the issue ASAP")
    VX_PACKAGE_TEXT(sendButtonTitle, "Button_Send_Title", "Preview and Send")
    VX_PACKAGE_TEXT(closeButtonTitle, "Button_Close_Title", "Close")
    // A placeholder for the message from a user.
    VX_PACKAGE_TEXT(textViewPlaceholder, "TextView_Placeholder_String", "Text")
};

class EmailLocalizable {
public:
    ORDWELL_TEXT_TABLE(EmailLocalizable)
    VX_PACKAGE_TEXT(subjectComplaint, "Subject_Complaint", "Complaint")
    VX_PACKAGE_TEXT(subjectConcern, "Subject_Concern", "Concern Report")
    VX_PACKAGE_TEXT(subjectSupport, "Subject_Support", "Support")
    VX_PACKAGE_FORMATTED_TEXT(signatureForComputer, "Signature", "Sent from:\n%@", (std::string_view computer),
                              (computer))
};
