/*
 * Pairs keys of the table with their English texts; the macros turn the pairs into static
 * functions, called as AboutLocalizable::credits(). The formatted entries take an argument that
 * replaces %@, so aboutApp("App Name") gives "About App Name".
 */
#pragma once

// The about window's texts, from the package bundle's table "AboutLocalizable".

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class AboutLocalizable {
public:
    ORDWELL_TEXT_TABLE(AboutLocalizable)
    VX_PACKAGE_TEXT(moreApps, "MoreApps", "Velmora Products")
    // The year in it is replaced by the application's copyright year (vx_about_texts.h).
    VX_PACKAGE_TEXT(copyright, "Copyright", "Copyright © 2019 Velmora Software. All rights reserved.")
    VX_PACKAGE_TEXT(credits, "Credits", "Credits")
    VX_PACKAGE_TEXT(howToUninstall, "HowToUninstall", "How to Uninstall")
    VX_PACKAGE_TEXT(privacyPolicy, "PrivacyPolicy", "Privacy Policy")
    VX_PACKAGE_TEXT(termsAndConditions, "TermsAndConditions", "Terms and Conditions")
    VX_PACKAGE_TEXT(contactUs, "ContactUs", "Contact us")
    VX_PACKAGE_FORMATTED_TEXT(aboutApp, "About", "About %@", (std::string_view appName), (appName))
    VX_PACKAGE_FORMATTED_TEXT(versionDescription, "Version", "Version %@", (std::string_view version), (version))
    VX_PACKAGE_TEXT(logoAccessibilityLabel, "LogoAccessibilityLabel", "Open Velmora Website")
    VX_PACKAGE_TEXT(facebookBtnAccessibilityLabel, "FacebookBtnAccessibilityLabel", "Open Facebook Page")
    VX_PACKAGE_TEXT(youtubeBtnAccessibilityLabel, "YoutubeBtnAccessibilityLabel", "Open YouTube Channel")
    VX_PACKAGE_TEXT(twitterBtnAccessibilityLabel, "TwitterBtnAccessibilityLabel", "Open X Profile")
};
