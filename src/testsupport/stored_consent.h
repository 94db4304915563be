#pragma once

#include <filesystem>

namespace testsupport {

// The consent of an earlier run, so that the application started by a test shows its main
// window at once: writes true under "PrivacyPolicyWindow_UserAcceptedPrivacyPolicy" into a new
// <XDG_CONFIG_HOME>/com.velmora.ordwell/com.velmora.ordwell.plist, with a promotion download
// server nothing answers on (the downloaders that start after consent stay on the machine)
// (XDG_CONFIG_HOME: the test's
// temporary home, else $HOME/.config). Throws when that file exists already, whose other
// settings it would lose. Answers the file's path.
std::filesystem::path storeConsent();
std::filesystem::path storeConsent(const std::filesystem::path& configHome);

}  // namespace testsupport
