#pragma once

// The consent flag: whether the user has accepted the privacy policy. Asked once, by the consent
// window; false while absent (or not a boolean or number); once true never set back.

#include "platform/user_defaults.h"

constexpr const char* kUserAcceptedPrivacyPolicyKey = "PrivacyPolicyWindow_UserAcceptedPrivacyPolicy";

// In the standard user defaults unless given.
bool isUserAcceptedPrivacyPolicy();
bool isUserAcceptedPrivacyPolicy(const platform::UserDefaults& defaults);
// Sets the flag and synchronizes at once, so that a process ended right after the acceptance
// does not ask again.
void recordUserAcceptedPrivacyPolicy();
