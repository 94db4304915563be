#pragma once

// The words of the consent windows, from the package bundle's table "PrivacyPolicyLocalizable".
// The two bodies carry the styled-text bridge's link tags "privacyPolicyLinkTag" and
// "termsOfServiceLinkTag", which translations keep.

#include "VXCommonCocoaControls/base/package_localizable.h"

class PrivacyPolicyLocalizable {
public:
    ORDWELL_TEXT_TABLE(PrivacyPolicyLocalizable)
    // Title of the button that exits the application.
    VX_PACKAGE_TEXT(quit, "QuitApp", "Quit App")
    // Title of the button by which the user agrees to the privacy policy and the terms.
    VX_PACKAGE_TEXT(accept, "Accept", "Accept")
    // Body of the variant window, with a tagged range for the link.
    VX_PACKAGE_TEXT(descriptionText, "descriptionIntroText",
                    "Before we start, please review our policies. \nOur <privacyPolicyLinkTag>Privacy "
                    "Policy</privacyPolicyLinkTag> explains what data we collect and how we protect it.")
    // Body: accepting means agreeing to both documents; keep the tags and the line break.
    VX_PACKAGE_TEXT(acceptanceText, "acceptanceText",
                    "By accepting this message, you agree to our\n<privacyPolicyLinkTag>Privacy "
                    "Policy</privacyPolicyLinkTag> and <termsOfServiceLinkTag>Terms & "
                    "Conditions.</termsOfServiceLinkTag>")
    // Title of the check box: the settings' "Participate in program improvement" (usage data).
    VX_PACKAGE_TEXT(improvementCheckboxTitle, "improvementCheckboxTitle", "Participate in program improvement.")
    // Link next to the check box; opens the help page about the option.
    VX_PACKAGE_TEXT(improvementLearnMore, "improvementLearnMore", "Learn more")
    // Hint under the check box.
    VX_PACKAGE_TEXT(improvementHint, "improvementHint", "You can change this option anytime in Settings.")
};
