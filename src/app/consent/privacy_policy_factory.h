#pragma once

// The application's consent window: appearance 3, the application's privacy-policy link, the
// package's terms link, and the improvement programme with the consent-mode help page, its box
// checked by default as the region rule answers for this user's region and time zone.

#include <memory>

class VXPrivacyPolicyWC;

class PrivacyPolicyFactory {
public:
    static std::unique_ptr<VXPrivacyPolicyWC> generatePrivacyPolicy();
};
