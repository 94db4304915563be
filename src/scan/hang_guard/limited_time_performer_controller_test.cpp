/*
 * Drives the controller through a real manager, a mount table written to a file, a main queue that
 * runs only on request and alerts that merely record what they are given. One group of tests
 * checks which way a guarded call takes: refused, on the caller's thread, registered with the
 * manager, or on another thread for cloud folders. The others hand the controller lists of stuck
 * identifiers, as a check would, and follow the skip list, the alert and the effects of its
 * buttons. Modes and cloud folders take effect at a scan start, so tests call onScanStarted after
 * changing either.
 */
#include "scan/hang_guard/limited_time_performer_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/mounted_volumes.h"
#include "scan/hang_guard/hang_guard_test_support.h"

using namespace hang_guard_test;

namespace {

// The user's Library stands for $XDG_DATA_HOME.
const std::string kLibrary = "/home/u/.local/share";

// A machine with a FUSE mount (rclone) and an NFS share whose mount point holds a blank, beside
// local disks, one of them an NTFS disk through FUSE's block-device form.
const char* const kMountInfo =
    "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "23 22 8:2 / /srv rw,relatime - ext4 /dev/sda2 rw\n"
    "24 22 0:45 / /home/u/Drive rw,nosuid,nodev - fuse.rclone gdrive: rw,user_id=1000\n"
    "25 22 0:46 / /mnt/nas\\040share rw - nfs4 nas:/export rw,vers=4.2\n"
    "26 22 8:17 / /media/u/Win rw - fuseblk /dev/sdb1 rw\n"
    "27 22 0:47 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n";

// The fixture for a controller over a real manager. Tests that need a different list of cloud
// folders build further controllers on the same manager.
class ControllerTest : public testing::Test, protected WatchdogFixture {
protected:
    // The order matters: the controller already knows the cloud mounts before any scan start, so
    // the mount table must be written and set as the source before makeController.
    void SetUp() override {
        const std::string mountInfo = (home.home() / "mountinfo").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(mountInfo) << kMountInfo;
        platform::VolumeSources sources;
        sources.mountInfoPath = mountInfo;
        platform::MountedVolumes::setSourcesForTesting(sources);
        manager = std::make_unique<LimitedTimePerformerManager>(options());
        makeController();
    }
    // The sources are set through static functions and outlast the fixture, so without this later
    // tests in the process would go on reading this test's table.
    void TearDown() override { platform::MountedVolumes::restoreSourcesForTesting(); }

    void makeController() {
        LimitedTimePerformerController::Options o;
        o.manager = manager.get();
        o.mobileDataPerformer = std::make_shared<LimitedTimePerformer>(memoryLogger());
        // The slash at the end is deliberate: the routing test expects userLibrary() to give the
        // path without it.
        o.userLibrary = kLibrary + "/";
        o.postToMain = mainQueue.poster();
        // Keeps a reference to every alert built, so alerts.size() tells a reused alert from a new
        // one.
        o.alertFactory = [this] {
            auto alert = std::make_shared<RecordingAlert>();
            alerts.push_back(alert);
            return alert;
        };
        o.reportInputs = [] {
            HangReportInputs in;
            in.languages = {"en"};
            in.fileSystem = "root, format: ext4";
            return in;
        };
        // The percent sign shows that the name reaches the alert text as it stands, not as part of
        // a format string.
        o.appName = "Ordwell 100%";
        controller = LimitedTimePerformerController::create(std::move(o));
        controller->setGetWindowForAlert([this] { return &window; });
    }

    // What the watchdog's checker would report, run through the main queue.
    void report(const std::vector<std::string>& stuck) {
        // Calls the listener method directly, so no clock or check interval is involved. The
        // controller defers its work to the main queue, hence the run that follows.
        controller->limitedTimePerformerManager(*manager, stuck);
        mainQueue.run();
    }

    // The controller gets this as a raw pointer. Declared first, the manager is destroyed after
    // the fixture has let go of its controller.
    std::unique_ptr<LimitedTimePerformerManager> manager;
    std::shared_ptr<LimitedTimePerformerController> controller;
    ManualMainQueue mainQueue;
    std::vector<std::shared_ptr<RecordingAlert>> alerts;
    QObject window;
};

// Refused means the block did not run; Direct, that it ran unregistered on the caller's thread;
// Watchdog, that it was in the manager's registry while running; Cloud, that it ran unregistered
// on another thread.
enum class Route { Refused, Direct, Watchdog, Cloud };

TEST_F(ControllerTest, RoutingOfEachGuardedCall) {
    manager->addFailedIdentifier("skipped");
    // The rows probe borders. The mount point is written "/mnt/nas\040share", where octal 40 is a
    // blank, so "/mnt/nas share/backup" is a cloud path while "/mnt/nas" is an ordinary folder on
    // the root disk. The first two rows show that the skip list wins over both the library and
    // safe mode.
    struct Case {
        const char* scanItemId;
        bool safe;
        const char* identifier;
        Route route;
    } cases[] = {
        {"/home/u/.local/share/app/x", false, "skipped", Route::Refused},
        {"/srv/data", true, "skipped", Route::Refused},
        {"/srv/data", false, "id", Route::Direct},
        {"/home/u/Documents/a", false, "id", Route::Direct},
        {"/media/u/Win/Users", false, "id", Route::Direct},  // a local disk, whatever its driver
        {"/mnt/nas", false, "id", Route::Direct},
        {"/srv/data", true, "id", Route::Watchdog},
        {"/home/u/.local/share/Trash/x", false, "id", Route::Watchdog},
        {"/home/u/.local/shared/x", false, "id", Route::Watchdog},  // a plain text prefix
        {"/home/u/Drive/Photos", false, "id", Route::Cloud},
        {"/mnt/nas share/backup", false, "id", Route::Cloud},
        {"/run/user/1000/gvfs/sftp:host=h", false, "id", Route::Cloud},
        {"/home/u/Drive", true, "id", Route::Cloud},
    };
    EXPECT_EQ(controller->userLibrary(), kLibrary);
    for (const Case& c : cases) {
        // The setting alone changes nothing for the running scan; onScanStarted puts it into force
        // for this row.
        manager->setIsSafe(c.safe);
        controller->onScanStarted();
        // All three are recorded from inside the block, because the registry entry exists only
        // while the call runs.
        bool ran = false, inRegistry = false, onCaller = false;
        const auto caller = std::this_thread::get_id();
        auto result = controller->perform<int>(5, c.identifier, c.scanItemId, [&] {
            ran = true;
            inRegistry = manager->identifiersInFlight().count(c.identifier) > 0;
            onCaller = std::this_thread::get_id() == caller;
            return 3;
        });
        // The order of the questions counts: in a safe scan a registered call may also run off the
        // caller's thread, so the registry is asked before the thread. Cloud is what remains.
        Route got = !ran ? Route::Refused : inRegistry ? Route::Watchdog : onCaller ? Route::Direct : Route::Cloud;
        EXPECT_EQ(got, c.route) << c.scanItemId << " safe=" << c.safe;
        EXPECT_EQ(result.has_value(), ran) << c.scanItemId;
        // Callers skip the guard only where nothing could be refused or watched.
        EXPECT_FALSE(controller->runsUnguarded(c.scanItemId)) << c.scanItemId;
    }
    // While the skip list held an entry, no path could go unguarded. With it empty, the answer has
    // to match the Direct route exactly.
    manager->removeFailedIdentifier("skipped");
    for (const Case& c : cases) {
        // These rows expected Refused because of the entry just removed, so their route no longer
        // applies.
        if (std::string(c.identifier) == "skipped") continue;
        manager->setIsSafe(c.safe);
        controller->onScanStarted();
        EXPECT_EQ(controller->runsUnguarded(c.scanItemId), c.route == Route::Direct)
            << c.scanItemId << " safe=" << c.safe;
    }
}

// Each thread keeps the cloud folders it last read: two controllers asked in turn on one thread,
// and a new list at a scan start, are each answered by their own list.
TEST_F(ControllerTest, UnguardedAnswersFollowEachControllersCloudFolders) {
    // Builds a controller with a given list of cloud folders, sharing the fixture's manager and
    // main queue.
    auto withCloudFolders = [this](std::vector<std::string> folders) {
        LimitedTimePerformerController::Options o;
        o.manager = manager.get();
        o.userLibrary = kLibrary;
        o.cloudFolders = std::move(folders);
        o.postToMain = mainQueue.poster();
        return LimitedTimePerformerController::create(std::move(o));
    };
    auto first = withCloudFolders({"/a"});
    auto second = withCloudFolders({"/b"});
    // The second turn asks the first controller again right after the second one has answered on
    // this thread, which would expose a remembered list that is not tied to its controller.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_FALSE(first->runsUnguarded("/a/x"));
        EXPECT_TRUE(first->runsUnguarded("/b/x"));
        EXPECT_TRUE(second->runsUnguarded("/a/x"));
        EXPECT_FALSE(second->runsUnguarded("/b/x"));
    }
    // The mount table is read again at each scan start: a share unmounted since then is a
    // local folder from the next scan on.
    EXPECT_FALSE(controller->runsUnguarded("/home/u/Drive/x"));
    std::ofstream((home.home() / "mountinfo").string()) << "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    // The file has changed but no scan has started, so the old list still answers.
    EXPECT_FALSE(controller->runsUnguarded("/home/u/Drive/x"));
    controller->onScanStarted();
    EXPECT_TRUE(controller->runsUnguarded("/home/u/Drive/x"));
}

// A walker of an earlier scan asks while the next scan starts and replaces the list; nothing
// else orders the two (the flags below are relaxed), so the thread-sanitizer build sees whether
// the list's own lock does.
TEST_F(ControllerTest, AScanStartReplacesTheCloudFoldersWhileAWalkerOfTheLastScanAsks) {
    std::atomic<bool> asked{false};
    std::atomic<bool> replaced{false};
    // The walker captures locals by reference, so it must be joined before the test returns.
    std::thread walker([&] {
        EXPECT_FALSE(controller->runsUnguarded("/home/u/Drive/x"));
        asked.store(true, std::memory_order_relaxed);
        while (!replaced.load(std::memory_order_relaxed)) std::this_thread::yield();
        EXPECT_TRUE(controller->runsUnguarded("/home/u/Drive/x"));
    });
    while (!asked.load(std::memory_order_relaxed)) std::this_thread::yield();
    // Reached once the walker has its first answer, so that answer comes from the list made in
    // SetUp.
    std::ofstream((home.home() / "mountinfo").string()) << "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    controller->onScanStarted();
    replaced.store(true, std::memory_order_relaxed);
    walker.join();
}

TEST_F(ControllerTest, ACloudTimeOutRefusesOnlyTheHungFolderAndBelowUntilTheNextScan) {
    controller->onScanStarted();
    Gate gate;
    // The block takes its own copy of the future, since it is still waiting after the timed-out
    // call has returned and must not refer to that call's locals.
    auto f = gate.future;
    const std::string hung = "/home/u/Drive/Photos";
    // The gate stays shut, so the 0.02 s limit passes and the call returns the default, -1.
    EXPECT_EQ(controller->calculateIntWithMaxTime(0.02, -1, "walk:open:" + hung, hung, [f] { f.wait(); return 1; }),
              -1);
    EXPECT_TRUE(manager->isFailedIdentifier("walk:open:" + hung));
    // The rest of that mount and the other mounts are read on; the hung folder's own calls
    // (a read under another identifier) and its subtree are refused.
    const struct {
        // Refusal goes by whole path components: "Photos2" shares the text "Photos" but is a
        // sibling, and the parent folder is not below the hung one.
        std::string path;
        bool runs;
    } cases[] = {
        {"/home/u/Drive/Photos", false},     {"/home/u/Drive/Photos/2024/a", false},
        {"/home/u/Drive/Photos2", true},     {"/home/u/Drive/Music", true},
        {"/home/u/Drive", true},             {"/mnt/nas share/x", true},
    };
    for (const auto& c : cases) {
        bool ran = false;
        // The "walk:read:" identifiers were never put on the skip list, so a refusal here can come
        // only from the hung folder.
        const std::int64_t value =
            controller->calculateIntWithMaxTime(5, -1, "walk:read:" + c.path, c.path, [&] { ran = true; return 1; });
        EXPECT_EQ(ran, c.runs) << c.path;
        EXPECT_EQ(value, c.runs ? 1 : -1) << c.path;
    }
    // A scan start forgets the hung folder, so a path below it runs again and gives its own value,
    // 2.
    controller->onScanStarted();
    const std::string below = hung + "/2024";
    EXPECT_EQ(controller->calculateIntWithMaxTime(5, -1, "walk:read:" + below, below, [] { return 2; }), 2);
    // Lets the block that is still waiting come to its end.
    gate.open();
}

// Follows one alert through the reports {a}, {a, b}, {b} and {}: it is shown once, stays while any
// call is stuck and is ended by the empty report. The skip list follows the latest report each
// time.
TEST_F(ControllerTest, StuckCallsShowTheAlertOnceAndLeaveTheSkipListWhenTheyEnd) {
    controller->onScanStarted();
    report({"a"});
    ASSERT_EQ(alerts.size(), 1u);
    RecordingAlert& alert = *alerts[0];
    EXPECT_EQ(alert.begun, 1);
    EXPECT_EQ(alert.window, &window);
    EXPECT_EQ(alert.messageText, "Information about some folders cannot be obtained");
    EXPECT_EQ(alert.informativeText, "You should restart Ordwell 100% to skip such folders and complete the scan.");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Continue", "Wait more"}));
    EXPECT_EQ(alert.box.value, 1);
    EXPECT_EQ(alert.box.title, "Send report to help us resolve the issue ASAP");
    EXPECT_TRUE(manager->isFailedIdentifier("a"));
    EXPECT_TRUE(controller->isScanStuck());

    // A growing list does not begin the alert a second time.
    report({"a", "b"});
    EXPECT_EQ(alert.begun, 1);
    report({"b"});  // one ended: the alert stays, the ended one leaves the skip list
    EXPECT_FALSE(manager->isFailedIdentifier("a"));
    EXPECT_TRUE(manager->isFailedIdentifier("b"));
    EXPECT_EQ(alert.ended, 0);
    report({});
    EXPECT_EQ(alert.ended, 1);
    EXPECT_FALSE(manager->isFailedIdentifier("b"));
    EXPECT_EQ(controller->frozenIdentifiersAlert(), nullptr);
    EXPECT_FALSE(controller->isScanStuck());
    report({"c"});  // a new alert is built afresh
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(ControllerTest, SafeScanIgnoresStuckReportsAndNoWindowShowsNothing) {
    manager->setIsSafe(true);
    controller->onScanStarted();
    // Calls the listener without report(), so that the result of run() can show that a safe scan
    // queued nothing at all.
    controller->limitedTimePerformerManager(*manager, {"a"});
    EXPECT_EQ(mainQueue.run(), 0);
    EXPECT_FALSE(manager->isFailedIdentifier("a"));

    manager->setIsSafe(false);
    controller->onScanStarted();
    // Without a window no alert is even built, yet stuck identifiers still join and leave the skip
    // list.
    controller->setGetWindowForAlert([] { return nullptr; });
    report({"a"});
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(manager->isFailedIdentifier("a"));
    report({});
    EXPECT_FALSE(manager->isFailedIdentifier("a"));
}

// Counts what the controller's callbacks did; a count rather than a flag also catches an effect
// that happens twice.
struct Answers {
    int emails = 0, relaunches = 0, restartActions = 0, waitActions = 0;
    std::string lastReport;
};

// Starts each test with one alert on show for one stuck call, with callbacks that only count, so a
// "relaunch" is harmless here.
class ResponseTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        controller->setCreateEmail([this](const std::string& r) {
            ++answers.emails;
            answers.lastReport = r;
        });
        controller->setRelaunchBlock([this] { ++answers.relaunches; });
        controller->onScanStarted();
        report({"walk:open:/home/u/Library/Caches/x"});
        ASSERT_EQ(alerts.size(), 1u);
    }
    // Sets the check box before calling the handler, since the choice about the report is read
    // when the answer arrives.
    void answer(long response, bool box) {
        alerts[0]->box.value = box ? 1 : 0;
        alerts[0]->handler(response);
    }
    // Asks by starting a scan on the manager, which uses up the one-shot flag: a second call would
    // no longer see it.
    bool nextScanSafe() {
        manager->onScanStarted();
        return manager->isCurrentlyScanSafe();
    }
    Answers answers;
};

// With the box ticked, the mail goes out at once and the relaunch waits in the main queue for 3
// seconds; the extra restart action runs right away.
TEST_F(ResponseTest, ContinueWithReportMailsFirstAndRestartsThreeSecondsLater) {
    controller->setWithAdditionalRestartAction([this] { ++answers.restartActions; });
    answer(VXAlertProtocol::kFirstButtonReturn, true);
    EXPECT_EQ(answers.restartActions, 1);
    EXPECT_EQ(answers.emails, 1);
    EXPECT_EQ(answers.relaunches, 0);
    EXPECT_EQ(mainQueue.delays(), std::vector<double>{3.0});
    // Finding the prefix at position 0 means "starts with"; what follows the access label is left
    // open.
    EXPECT_EQ(answers.lastReport.rfind("Information about some folders cannot be obtained\n(\n    "
                                       "walk:open:/home/u/Library/Caches/x\n)\nFull Disk Access: ",
                                       0),
              0u)
        << answers.lastReport;
    mainQueue.run(3.0);
    EXPECT_EQ(answers.relaunches, 1);
    EXPECT_TRUE(nextScanSafe());
}

// No mail means no delay: the relaunch has happened before the main queue is run at all.
TEST_F(ResponseTest, ContinueWithoutReportRestartsAtOnce) {
    answer(VXAlertProtocol::kFirstButtonReturn, false);
    EXPECT_EQ(answers.emails, 0);
    EXPECT_EQ(answers.relaunches, 1);
    EXPECT_TRUE(mainQueue.delays().empty());
}

TEST_F(ResponseTest, WaitMoreMailsWhenAskedAndNeverRestarts) {
    answer(VXAlertProtocol::kSecondButtonReturn, true);
    EXPECT_EQ(answers.emails, 1);
    EXPECT_EQ(answers.relaunches, 0);
    // Ten seconds is well past the 3 second restart delay, so a zero here proves that no relaunch
    // is pending.
    EXPECT_EQ(mainQueue.run(10), 0);
    EXPECT_TRUE(nextScanSafe());  // without extra actions the next scan is safe
}

TEST_F(ResponseTest, WaitMoreWithTheRescanControllersActionLeavesTheNextScanNormal) {
    controller->setWithAdditionalWaitAction([this] {
        ++answers.waitActions;
        controller->disableMakeOnlyNextScanSafe();
    });
    answer(VXAlertProtocol::kSecondButtonReturn, false);
    EXPECT_EQ(answers.waitActions, 1);
    EXPECT_EQ(answers.emails, 0);
    // The one-shot flag is set first, then the extra action clears it.
    EXPECT_FALSE(nextScanSafe());
}

TEST_F(ResponseTest, LateAnswerAfterTheCallsEndedDoesNothing) {
    // Copied before the empty report ends the alert, to stand for an answer that arrives after the
    // stuck calls are over.
    auto handler = alerts[0]->handler;
    report({});
    handler(VXAlertProtocol::kFirstButtonReturn);
    EXPECT_EQ(answers.relaunches, 0);
    EXPECT_EQ(answers.emails, 0);
    // The late answer must not set the one-shot flag either.
    EXPECT_FALSE(nextScanSafe());
}

// A new alert would start with its box ticked, so the value 0 shows that the user's choice
// survived along with the alert.
TEST_F(ResponseTest, ForceShowReusesTheAlertWithItsCheckBox) {
    alerts[0]->box.value = 0;
    controller->forceShowAlert();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->begun, 2);
    EXPECT_EQ(alerts[0]->box.value, 0);
}

TEST_F(ControllerTest, ResetAndSafeModeForwarding) {
    manager->addFailedIdentifier("x");
    // Adding an identifier saves the list straight away, so the file is there for reset to delete.
    ASSERT_TRUE(std::filesystem::exists(controller->failedIdentifiersURL()));
    controller->switchIsSafe();
    EXPECT_TRUE(controller->isSafe());
    controller->reset();
    EXPECT_FALSE(controller->isSafe());
    EXPECT_FALSE(std::filesystem::exists(controller->failedIdentifiersURL()));
    EXPECT_TRUE(manager->isFailedIdentifier("x"));  // memory keeps it until the next launch
    controller->reset();                           // a missing file is no error
    controller->makeOnlyNextScanSafe();
    controller->onScanStarted();
    // The setting is off after reset and only the one-shot flag made this scan safe, which is the
    // case described as "safe mode init".
    EXPECT_EQ(controller->safeStateDescription(), "safe mode init");
}

}  // namespace
