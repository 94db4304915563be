/*
 * Maps each link of the about window to its address and description. Site pages are put together
 * on the current host, profiles come whole from their settings, and the two legal pages are passed
 * on to the consent window's links, so both windows agree. The URL is parsed from the address on
 * every call.
 */
#include "VXCommonCocoaControls/links/vx_about_links.h"

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"

namespace {
using ConsentLinks = VXPrivacyPolicyWindowControllerLinks;
}  // namespace

std::vector<VXAboutLinks> VXAboutLinks::allCases() {
    // Each enumerator converts through the implicit constructor.
    return {downloads, credits, velmora, facebook, youtube, twitter, termsConditions, privacyPolicy};
}

std::string VXAboutLinks::address() const {
    switch (value_) {
        case downloads: return VelmoraSite::address("downloads?utm_medium=from_app");
        case credits: return VelmoraSite::address("products/credits?utm_medium=from_app");
        case velmora: return VelmoraSite::address("?utm_medium=from_app");
        case facebook: return VelmoraSite::facebookAddress();
        case youtube: return VelmoraSite::youTubeAddress();
        case twitter: return VelmoraSite::twitterAddress();
        // The same pages as the consent window's.
        case termsConditions: return ConsentLinks(ConsentLinks::termsConditions).address();
        case privacyPolicy: return ConsentLinks(ConsentLinks::privacyPolicy).address();
    }
    // Reached only with a value outside the enumeration; the empty address then yields no URL.
    return {};
}

std::optional<QUrl> VXAboutLinks::url() const { return VelmoraSite::url(address()); }

std::string VXAboutLinks::description() const {
    switch (value_) {
        case downloads: return "Press 'Velmora Products' btn";
        case credits: return "Press 'Credits' btn";
        case velmora: return "It opens Velmora main page";
        case facebook: return "Click Facebook icon";
        case youtube: return "Click YouTube icon";
        case twitter: return "Click Twitter icon";
        case termsConditions: return ConsentLinks(ConsentLinks::termsConditions).description();
        case privacyPolicy: return ConsentLinks(ConsentLinks::privacyPolicy).description();
    }
    return {};
}
