/*
 * Launches with the stored consent of the fixture's base and checks that the main window is
 * visible with a native handle once the scan has run.
 */
#include "app/launch/application_launch.h"

#include <gtest/gtest.h>

#include "app/launch/launch_test_support.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

class ApplicationLaunchTest : public launchtest::LaunchOnMachine {
protected:
    ApplicationLaunchTest() {
        // Sizes grow with the number, from 4096 bytes in folder1 to 20480 in folder5.
        for (int f = 1; f < 6; ++f) file(volume + "/folder" + std::to_string(f) + "/a", 4096u * static_cast<std::size_t>(f));
    }
};

TEST_F(ApplicationLaunchTest, AStoredConsentShowsTheMainWindowAndScansTheCommandLinePath) {
    ASSERT_TRUE(launchAndScan());
    EXPECT_TRUE(window().isVisible());
    ASSERT_TRUE(window().windowHandle());
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/scanned")));
}

}  // namespace
