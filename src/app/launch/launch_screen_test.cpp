// The launch tests' screen. The offscreen platform's own is 800 x 600, smaller than the main
// window, and a pointer beyond a screen reaches no window at all; so before the application
// object is made (this runs before main), the platform gets a screen that holds the window.

#include <cstdlib>
#include <string>

namespace {

[[maybe_unused]] const bool kLargeScreen = [] {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform) != "offscreen") return false;  // a real display (xvfb-run) stays
    const std::string value = std::string("offscreen:configfile=") + ORDWELL_TESTDATA_DIR + "/offscreen_screen.json";
    return setenv("QT_QPA_PLATFORM", value.c_str(), 1) == 0;
}();

}  // namespace
