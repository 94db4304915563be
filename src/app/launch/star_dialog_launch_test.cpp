// The older star dialog's first-scan date, as the program a user gets writes it.

#include <gtest/gtest.h>

#include "app/launch/launch_test_support.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"

namespace {

using launchtest::pump;
using launchtest::runUntil;

// Launches the program, scans the same volume twice and reads the stored first-scan date from the
// standard user defaults around each scan. The date must be absent before the first scan, present
// after it and unchanged by the second.
class StarDialogLaunchTest : public launchtest::LaunchOnMachine {
protected:
    StarDialogLaunchTest() { file(volume + "/folder/a", 4096); }

    std::optional<platform::PlistDate> storedFirstScan() const {
        const std::optional<platform::PlistValue> value =
            platform::UserDefaults::standard()->objectForKey(RateDialogDefaults::kFirstScanKey);
        // A key that was never written gives nullopt, which is what the check before the first
        // scan relies on.
        return value ? value->asDate() : std::nullopt;
    }
};

TEST_F(StarDialogLaunchTest, TheFirstScanWritesTheDateAndALaterScanKeepsIt) {
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    EXPECT_FALSE(storedFirstScan()) << "no scan yet";

    RQTreeController& controller = window().treeController();
    auto scanVolume = [&] {
        controller.doScanFolder(volume);
        return runUntil([&] { return controller.getProcessingVol() == volume; }, 10) &&
               runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20);
    };
    ASSERT_TRUE(scanVolume());
    const std::optional<platform::PlistDate> first = storedFirstScan();
    ASSERT_TRUE(first);
    // Puts more than a second between the scans, so a date written again would differ even if
    // dates were kept to whole seconds.
    pump(1.1);
    ASSERT_TRUE(scanVolume());
    EXPECT_EQ(storedFirstScan(), first);
}

}  // namespace
