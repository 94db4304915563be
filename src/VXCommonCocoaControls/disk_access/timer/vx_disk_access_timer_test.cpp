/*
 * Checks when VXDiskAccessTimer reports a grant and when it stays silent, with the permission
 * answer forced and real time passing. The tests start a timer and then either run the main loop,
 * which delivers queued reports, or sleep on the main thread, which holds them back while the
 * timer's own queue keeps testing. A Recorder counts what arrives.
 */
#include "VXCommonCocoaControls/disk_access/timer/vx_disk_access_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/permission_state.h"
#include "platform/run_loop.h"

namespace {

using platform::RunLoop;
using platform::Seconds;
constexpr auto fullDisk = SecuryAndPrivacyPermissionType::fullDisk;

struct Recorder : VXDiskAccessTimerDelegate {
    int reports = 0;
    bool onMainThread = true;
    std::function<void()> onReport;
    void diskAccessTimerDidDetectAccess() override {
        ++reports;
        onMainThread = onMainThread && RunLoop::isMainThread();
        // Runs after the count, so a hook that destroys the timer still leaves the report counted.
        if (onReport) onReport();
    }
};

class DiskAccessTimerTest : public ::testing::Test {
protected:
    // Starts from denied, so the tests do not depend on the machine's real permission.
    void SetUp() override { SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, false); }
    void TearDown() override {
        SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, std::nullopt);
        // Runs what is still queued on the main thread, so a late report does not spill into the
        // next test.
        RunLoop::main().runUntil([] { return false; }, Seconds(0.05));
    }
    // The condition never holds, so the loop runs for the whole time given.
    static void spin(double seconds) { RunLoop::main().runUntil([] { return false; }, Seconds(seconds)); }
};

TEST_F(DiskAccessTimerTest, AGrantIsReportedOnceOnTheMainThreadAndStopsTheTimer) {
    auto recorder = std::make_shared<Recorder>();
    VXDiskAccessTimer timer;
    timer.setDelegate(recorder);
    timer.start();
    spin(0.4);
    EXPECT_EQ(recorder->reports, 0);  // denied: keeps testing, tells nobody
    EXPECT_TRUE(timer.isRunning());

    SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, true);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->reports > 0; }, Seconds(2)));
    // More than two further intervals, long enough for a second report to show.
    spin(0.6);
    EXPECT_EQ(recorder->reports, 1);
    EXPECT_TRUE(recorder->onMainThread);
    EXPECT_FALSE(timer.isRunning());

    // Started again, it reports again.
    timer.start();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->reports == 2; }, Seconds(2)));
}

TEST_F(DiskAccessTimerTest, AMainThreadBlockedPastSeveralTicksStillHearsOnce) {
    auto recorder = std::make_shared<Recorder>();
    VXDiskAccessTimer timer;
    timer.setDelegate(recorder);
    SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, true);
    timer.start();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // four ticks find access meanwhile
    spin(0.3);
    EXPECT_EQ(recorder->reports, 1);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(DiskAccessTimerTest, AReportQueuedBeforeAStopIsDropped) {
    auto recorder = std::make_shared<Recorder>();
    VXDiskAccessTimer timer;
    timer.setDelegate(recorder);
    SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, true);
    timer.start();
    // The test at 0 s has queued its report and the next is not due until 0.25 s; the sleeping
    // main thread cannot run the report yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    timer.stop();  // the dialog closed before the queued report ran
    spin(0.3);
    EXPECT_EQ(recorder->reports, 0);
}

TEST_F(DiskAccessTimerTest, AGoneDelegateOrTimerIsHarmless) {
    SecurityAndPrivacyAccessManager::setAnswerForTesting(fullDisk, true);
    {
        VXDiskAccessTimer timer;
        auto recorder = std::make_shared<Recorder>();
        timer.setDelegate(recorder);
        // The timer holds its delegate weakly, so this destroys the recorder before the first
        // test.
        recorder.reset();
        timer.start();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !timer.isRunning(); }, Seconds(2)));  // still stops
    }
    {
        auto recorder = std::make_shared<Recorder>();
        auto timer = std::make_unique<VXDiskAccessTimer>();
        timer->setDelegate(recorder);
        timer->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        timer.reset();  // with its report still queued
        spin(0.3);
        EXPECT_EQ(recorder->reports, 0);
    }
    {
        // The delegate closes its dialog, and the timer with it, from inside the report.
        auto recorder = std::make_shared<Recorder>();
        auto timer = std::make_unique<VXDiskAccessTimer>();
        timer->setDelegate(recorder);
        // The running report still holds the shared part; it sees the owner cleared and skips
        // stop() on the destroyed timer.
        recorder->onReport = [&] { timer.reset(); };
        timer->start();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->reports == 1; }, Seconds(2)));
        EXPECT_EQ(timer, nullptr);
    }
}

}  // namespace
