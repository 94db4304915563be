/*
 * Gives each link case its page and its description; the URL is built from address(), so the text
 * and the URL of a case lead to the same page.
 */
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"

#include "VXCommonCocoaControls/links/velmora_site.h"

std::vector<VXPrivacyPolicyWindowControllerLinks> VXPrivacyPolicyWindowControllerLinks::allCases() {
    return {termsConditions, privacyPolicy};
}

std::string VXPrivacyPolicyWindowControllerLinks::address() const {
    // Whatever is not termsConditions counts as privacyPolicy, so a case added to the enumeration
    // needs its own branch here and in description().
    return VelmoraSite::address(value_ == termsConditions ? "terms-conditions?utm_medium=from_app"
                                                          : "privacy-policy?utm_medium=from_app");
}

std::optional<QUrl> VXPrivacyPolicyWindowControllerLinks::url() const { return VelmoraSite::url(address()); }

std::string VXPrivacyPolicyWindowControllerLinks::description() const {
    return value_ == termsConditions ? "Terms & Conditions link" : "Privacy Policy link";
}
