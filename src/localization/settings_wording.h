#pragma once

#include <string>

namespace localization {

// Whether texts that name the system's settings say "Settings" (macOS 13.0.0 and later) rather
// than "Preferences". Asked anew on every call, so every caller with two wordings asks it each
// time it sets the text; an absent system version answers "Preferences".
bool usesSettingsWording();

// The member of the running system's wording: the plain one before macOS 13, its "Settings"
// twin from then on.
inline std::string worded(std::string (*preferences)(), std::string (*settings)()) {
    return usesSettingsWording() ? settings() : preferences();
}

}  // namespace localization
