/*
 * Chooses between the two wordings by comparing the running system's version with 13.0.0.
 */
#include "localization/settings_wording.h"

#include "platform/system_version.h"

namespace localization {

bool usesSettingsWording() { return platform::SystemVersion::isAtLeast(13, 0, 0); }

}  // namespace localization
