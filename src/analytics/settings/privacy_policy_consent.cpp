/*
 * Reads and writes one flag in the user defaults; the query without arguments forwards to the
 * overload, passing the standard defaults, and recording flushes at once.
 */
#include "analytics/settings/privacy_policy_consent.h"

bool isUserAcceptedPrivacyPolicy() { return isUserAcceptedPrivacyPolicy(*platform::UserDefaults::standard()); }

bool isUserAcceptedPrivacyPolicy(const platform::UserDefaults& defaults) {
    return defaults.boolForKey(kUserAcceptedPrivacyPolicyKey);
}

void recordUserAcceptedPrivacyPolicy() {
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(true, kUserAcceptedPrivacyPolicyKey);
    defaults->synchronize();
}
