/*
 * Plays successive launches by creating recorders over test defaults and compares what they report
 * with what was stored. Dropping the cached defaults between recorders stands for a restart of the
 * program. Values of the wrong type, a counter at its limit and a bundle made for the test cover
 * the cases an ordinary launch does not reach.
 */
#include "app/state/app_states_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "foundation/plist_storage_test_support.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

using platform::PlistValue;

class AppStatesRecorderTest : public SettingsTest {
protected:
    // The main bundle is set for the whole process; restoring it in the destructor also covers a
    // test that stopped at a failed assertion.
    ~AppStatesRecorderTest() override { platform::Bundle::restoreMainForTesting(); }

    // Reads the stored value and not the recorder's own copy; a missing key and a value that is no
    // dictionary both give nullopt.
    static std::optional<PlistValue::Dictionary> record(const char* key) {
        std::optional<PlistValue> value = onDisk(*standard(), key);
        if (!value || !value->getIf<PlistValue::Dictionary>()) return std::nullopt;
        return *value->getIf<PlistValue::Dictionary>();
    }
    static double now() {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

TEST_F(AppStatesRecorderTest, TheFirstLaunchWritesBothRecordsAndLaterOnesKeepTheFirst) {
    const double before = now();
    {
        // The scope ends the first recorder before the second run begins, as a real exit would.
        AppStatesRecorder firstRun;
        firstRun.didFinishLaunching();
        EXPECT_EQ(firstRun.previousStart(), std::nullopt);
        EXPECT_EQ(firstRun.numberOfLaunches(), 1);
    }
    const std::optional<PlistValue::Dictionary> first = record("firstStartTimeStamp");
    const std::optional<PlistValue::Dictionary> previous = record("previousStartTimeStamp");
    ASSERT_TRUE(first && previous);
    for (const auto* r : {&*first, &*previous}) {
        ASSERT_NE(r->at("timeStamp").getIf<double>(), nullptr);
        // The second of slack on either side keeps small clock adjustments from failing the test.
        EXPECT_GE(*r->at("timeStamp").getIf<double>(), before - 1);
        EXPECT_LE(*r->at("timeStamp").getIf<double>(), now() + 1);
        EXPECT_EQ(r->at("build"), PlistValue("unknown")) << "a test runs without a bundle";
        EXPECT_EQ(r->at("version"), PlistValue("unknown"));
    }

    platform::UserDefaults::resetForTesting();  // the next run reads the files afresh
    AppStatesRecorder secondRun;
    secondRun.didFinishLaunching();
    EXPECT_EQ(record("firstStartTimeStamp"), first) << "a first-start record is never replaced";
    // The second launch has already overwritten the stored record, so this matches only if the old
    // one was read beforehand.
    EXPECT_EQ(secondRun.previousStart(), previous) << "the record of the launch before";
    EXPECT_EQ(secondRun.numberOfLaunches(), 2);
    EXPECT_EQ(onDisk(*standard(), AppStatesRecorder::kNumberOfLaunchesKey), PlistValue(std::int64_t{2}));
}

// Puts a text or a number where a dictionary or a counter belongs, and expects the launch to go on
// as if the keys were missing.
TEST_F(AppStatesRecorderTest, RecordsOfAnotherTypeReadAsAbsent) {
    standard()->setObject(PlistValue("yesterday"), "firstStartTimeStamp");
    standard()->setObject(PlistValue(std::int64_t{5}), "previousStartTimeStamp");
    standard()->setObject(PlistValue("many"), AppStatesRecorder::kNumberOfLaunchesKey);
    AppStatesRecorder recorder;
    recorder.didFinishLaunching();
    EXPECT_TRUE(record("firstStartTimeStamp")) << "the text is no record, so a first start is written";
    EXPECT_EQ(recorder.previousStart(), std::nullopt);
    // The text counter reads as the default 0, and the launch raises it to 1.
    EXPECT_EQ(recorder.numberOfLaunches(), 1);
}

TEST_F(AppStatesRecorderTest, TheToolsWindowIsDueFromTheSecondLaunchAfterConsentUntilShown) {
    AppStatesRecorder recorder;
    EXPECT_FALSE(recorder.shouldShowAmbryAtLaunch()) << "before any consent";
    // The counts are 1, 2 and 3 in turn, and the window is due from 2 on.
    const bool expected[] = {false, true, true};
    for (bool due : expected) {
        recorder.onLaunchedAcceptedPP();
        EXPECT_EQ(recorder.shouldShowAmbryAtLaunch(), due) << recorder.numberOfLaunchesAcceptedPP();
    }
    recorder.onAmbryPresentedAtLaunch();
    // The count is now 4, well past the threshold, so only the flag can hold the window back.
    recorder.onLaunchedAcceptedPP();
    EXPECT_FALSE(recorder.shouldShowAmbryAtLaunch());
    platform::UserDefaults::resetForTesting();
    // A new recorder over freshly read defaults shows that the flag was stored and not just
    // remembered.
    EXPECT_FALSE(AppStatesRecorder().shouldShowAmbryAtLaunch()) << "the flag is kept for later runs";
    EXPECT_EQ(onDisk(*standard(), AppStatesRecorder::kIsAmbryPresentedAtLaunchKey), PlistValue(true));
}

// Checks the build and version fields against a bundle written for the test, and a launch counter
// that is already full.
TEST_F(AppStatesRecorderTest, RecordsCarryTheBundlesBuildAndVersionAndTheCountersStopAtTheTop) {
    testsupport::TempDir apps;
    PlistValue::Dictionary info{{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")},
                                {"CFBundleVersion", PlistValue("412")},
                                {"CFBundleShortVersionString", PlistValue("3.2.1")}};
    apps.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
    platform::Bundle::setMainForTesting((apps.path() / "Ordwell.app").string());
    // Drops the defaults after the bundle is in place, so the ones used below are created with it
    // as the main bundle.
    platform::UserDefaults::resetForTesting();

    standard()->setObject(PlistValue(std::numeric_limits<std::int64_t>::max()), AppStatesRecorder::kNumberOfLaunchesKey);
    AppStatesRecorder recorder;
    recorder.didFinishLaunching();
    recorder.appWillTerminate();
    // The launch was counted, yet the value stays at the maximum instead of wrapping to a negative
    // number.
    EXPECT_EQ(recorder.numberOfLaunches(), std::numeric_limits<std::int64_t>::max());
    const std::optional<PlistValue::Dictionary> terminated = record("appTerminateTimeStamp");
    ASSERT_TRUE(terminated);
    EXPECT_EQ(terminated->at("build"), PlistValue("412"));
    EXPECT_EQ(terminated->at("version"), PlistValue("3.2.1"));
    EXPECT_EQ(record("firstStartTimeStamp")->at("build"), PlistValue("412"));
}

}  // namespace
