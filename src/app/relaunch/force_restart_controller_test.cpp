/*
 * Checks the relaunch from both sides. The controller tests simulate successive launches by
 * building several AppRun objects over one defaults suite, with a silent alert and a block that
 * records rescans instead of scanning. The helper tests call its functions directly, or copy the
 * real helper into a temporary bundle whose program is a shell script that writes a marker file.
 * That marker shows whether and when the helper started the program.
 */
#include "app/relaunch/force_restart_controller.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QString>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/relaunch/relaunch_helper.h"
#include "promotion/support/limited_time_performer_controller_objc_cover.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/hang_guard_test_support.h"
#include "scan/hang_guard/limited_time_performer_controller.h"

// Handed to posix_spawn so that the helper runs with the test's own environment, including any
// session bus address set there.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace hang_guard_test;

// An alert that shows nothing; the test answers for the user.
struct SilentAlert : VXAlertProtocol {
    void addButtonWithTitle(const std::string&) override {}
    void setMessageText(const std::string&) override {}
    void setInformativeText(const std::string&) override {}
    void setShowsSuppressionButton(bool) override {}
    VXAlertSuppressionButton* suppressionButton() override { return nullptr; }
    // The handler is dropped, so no answer ever arrives through the sheet; answerHang() passes the
    // response in directly.
    void beginSheetModalForWindow(QObject*, Handler) override {}
    void endSheetModal() override {}
};

// One run of the application: its watchdog, hang alert and relaunch controller on shared defaults.
struct AppRun {
    explicit AppRun(WatchdogFixture& fixture, std::shared_ptr<platform::UserDefaults> defaults) : manager(fixture.options()) {
        LimitedTimePerformerController::Options options;
        options.manager = &manager;
        options.mobileDataPerformer = std::make_shared<LimitedTimePerformer>(memoryLogger());
        options.cloudFolders = std::vector<std::string>{};
        options.userLibrary = (fixture.home.home() / ".local/share/").string();
        // Work posted with a delay is discarded, so no timed step of the alert can run in the
        // middle of a test.
        options.postToMain = [](double, std::function<void()>) {};
        options.alertFactory = [] { return std::make_shared<SilentAlert>(); };
        options.reportInputs = [] { return HangReportInputs{}; };
        options.appName = "Ordwell";
        alerts = LimitedTimePerformerController::create(std::move(options));
        alerts->setGetWindowForAlert([this] { return &window; });
        ForceRestartController::Options o;
        o.userDefaults = std::move(defaults);
        o.hangAlerts = alerts.get();
        o.watchdog = &manager;
        relaunch = std::make_unique<ForceRestartController>(o);
        // Stands for the start of a scan. onScanStarted() has to come before the query, since the
        // safe mode asked for by onAppLaunched() applies to the next scan to start. An empty
        // safeAtRescan means that no rescan ran or that it was not safe.
        relaunch->registerStartScanWithBlock([this](const std::string& path) {
            rescans.push_back(path);
            manager.onScanStarted();
            safeAtRescan = manager.isCurrentlyScanSafe() ? std::optional<std::string>("safe") : std::nullopt;
        });
    }
    // The user answers the hang alert: restart (the first button) or wait.
    void answerHang(bool restart) {
        // Names one stuck operation first, so the answer is given while the alert has a hang to
        // refer to.
        alerts->updateFrozenIdentifiers({"walk|open|/mnt/stuck"});
        SilentAlert alert;
        alerts->handleResponse(restart ? VXAlertProtocol::kFirstButtonReturn : VXAlertProtocol::kSecondButtonReturn, alert);
    }

    // Members are destroyed in reverse order: relaunch goes before alerts, and alerts before
    // manager. The order matters because relaunch holds plain pointers to both others, and alerts
    // was given one to manager.
    LimitedTimePerformerManager manager;
    std::shared_ptr<LimitedTimePerformerController> alerts;
    std::unique_ptr<ForceRestartController> relaunch;
    QObject window;
    std::vector<std::string> rescans;
    std::optional<std::string> safeAtRescan;
};

TEST(ForceRestartController, ARestartDuringAScanRescansItOnceAtTheNextLaunchInSafeMode) {
    WatchdogFixture fixture;
    // The suite plays the part of the storage that survives a restart; each AppRun gets the same
    // one.
    auto defaults = platform::UserDefaults::suite("force-restart-test");
    {
        AppRun first(fixture, defaults);
        first.relaunch->onAppLaunched();
        first.relaunch->onScanStartedWith(std::string("/mnt/data"));
        first.answerHang(true);
        // The answer only marks the restart. Nothing is rescanned within the same run.
        EXPECT_TRUE(first.rescans.empty());
    }
    // The first run is gone by now, so whatever this one knows about the scan comes from the
    // defaults.
    AppRun second(fixture, defaults);
    second.relaunch->onAppLaunched();
    ASSERT_EQ(second.rescans, std::vector<std::string>{"/mnt/data"});
    EXPECT_FALSE(defaults->boolForKey(ForceRestartController::kShouldScanOnRelaunchKey))
        << "cleared before the scan, so a hang in it cannot repeat the rescan";
    EXPECT_TRUE(second.safeAtRescan.has_value());
    second.relaunch->onScanFinished();  // the user stops the rescan
    EXPECT_FALSE(defaults->stringForKey(ForceRestartController::kLastScanPathKey));

    // The flag was cleared at the second launch and the path when its scan finished, so a third
    // launch finds neither.
    AppRun third(fixture, defaults);
    third.relaunch->onAppLaunched();
    EXPECT_TRUE(third.rescans.empty());
}

TEST(ForceRestartController, WaitingOrANormalEndRescansNothing) {
    WatchdogFixture fixture;
    auto defaults = platform::UserDefaults::suite("force-restart-wait-test");
    {
        AppRun first(fixture, defaults);
        first.relaunch->onScanStartedWith(std::string("/mnt/data"));
        // Waiting stores false. onScanFinished() is never called in this run, which is why the
        // path is still there below.
        first.answerHang(false);
    }
    AppRun second(fixture, defaults);
    second.relaunch->onAppLaunched();
    EXPECT_TRUE(second.rescans.empty());
    EXPECT_EQ(defaults->stringForKey(ForceRestartController::kLastScanPathKey), "/mnt/data")
        << "a normal end keeps the path, but not the flag";

    // The reverse case, a flag without a path: onAppLaunched() returns at the missing path, before
    // the line that clears the flag.
    defaults->setBool(true, ForceRestartController::kShouldScanOnRelaunchKey);
    defaults->removeObjectForKey(ForceRestartController::kLastScanPathKey);
    second.relaunch->onAppLaunched();
    EXPECT_TRUE(second.rescans.empty());
    EXPECT_TRUE(defaults->boolForKey(ForceRestartController::kShouldScanOnRelaunchKey)) << "no path: the flag stays";
}

TEST(ForceRestartController, TheHelperGetsThisProcessOrIsMissed) {
    WatchdogFixture fixture;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    AppRun run(fixture, platform::UserDefaults::suite("force-restart-helper-test"));
    ForceRestartController::Options o;
    o.userDefaults = platform::UserDefaults::suite("force-restart-helper-test");
    o.hangAlerts = run.alerts.get();
    o.watchdog = &run.manager;
    // Records the call instead of starting a process, and reports success.
    o.start = [&](const std::string& program, const std::vector<std::string>& args) {
        started.emplace_back(program, args);
        return true;
    };
    // A real executable is needed even though it is not started here, because the controller
    // checks the file before it calls start.
    o.helperPath = ORDWELL_RELAUNCH_HELPER;
    // This controller lives for one statement, but the actions it installs stay with the alert.
    // They hold copies, so they do not refer back to it.
    ForceRestartController(o).relaunchWithHelper();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].second, (std::vector<std::string>{std::to_string(::getpid()),
                                                           LimitedTimePerformerControllerObjcCover::instanceName()}));

    o.helperPath = (fixture.home.home() / "no-such-helper").string();
    ForceRestartController(o).relaunchWithHelper();
    EXPECT_EQ(started.size(), 1u) << "a missing helper starts nothing";
}

TEST(RelaunchHelper, ArgumentsAndThePlaceOfTheProgram) {
    EXPECT_EQ(relaunch_helper::parseProcessIdentifier("4711"), 4711);
    // Only a plain positive decimal number passes: no sign, space, leading zero or trailing
    // letter. 99999999999 has digits only but does not fit a 32-bit process identifier, whose
    // largest value is 2147483647.
    for (const char* bad : {"", "0", "-1", "+5", "12a", "0012", "99999999999", " 5"})
        EXPECT_EQ(relaunch_helper::parseProcessIdentifier(bad), std::nullopt) << bad;
    // The program is found from the helper's own place, from Contents/Resources across to
    // Contents/MacOS. A helper outside such a bundle has no program to start.
    EXPECT_EQ(relaunch_helper::programBeside("/opt/Ordwell.app/Contents/Resources/relaunch"),
              "/opt/Ordwell.app/Contents/MacOS/Ordwell");
    EXPECT_EQ(relaunch_helper::programBeside("/usr/bin/relaunch"), std::nullopt);
}

TEST(RelaunchHelper, StartsTheBundlesProgramOnceTheWatchedProcessHasEnded) {
    testsupport::ScopedHome home;
    const fs::path bundle = home.home() / "Ordwell.app";
    fs::create_directories(bundle / "Contents/Resources");
    fs::create_directories(bundle / "Contents/MacOS");
    // Copied into the bundle because the helper looks for the program relative to its own path.
    fs::copy_file(ORDWELL_RELAUNCH_HELPER, bundle / "Contents/Resources/relaunch");
    const fs::path marker = home.home() / "started";
    {
        // The inner block closes the stream, so the script is complete and no longer open for
        // writing when it is run.
        std::ofstream program(bundle / "Contents/MacOS/Ordwell");
        program << "#!/bin/sh\necho started > '" << marker.string() << "'\n";
    }
    fs::permissions(bundle / "Contents/MacOS/Ordwell", fs::perms::owner_all);

    // The child lives for 0.4 s as the process to watch. It leaves with _exit(), which skips the
    // exit handlers and stream buffers copied from the test.
    const pid_t watched = ::fork();
    if (watched == 0) {
        ::usleep(400 * 1000);
        ::_exit(0);
    }
    const std::string helper = (bundle / "Contents/Resources/relaunch").string();
    const std::string pidText = std::to_string(watched);
    // No instance name is passed, so only the end of the process can release the helper.
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(pidText.c_str()), nullptr};
    pid_t helperPid = 0;
    // posix_spawn returns the error number itself, with 0 for success.
    ASSERT_EQ(::posix_spawn(&helperPid, helper.c_str(), nullptr, nullptr, argv, environ), 0);

    ::usleep(200 * 1000);
    // Checked about 0.2 s after the spawn, half way through the child's 0.4 s.
    EXPECT_FALSE(fs::exists(marker)) << "the watched process still runs";
    int status = 0;
    ::waitpid(watched, &status, 0);
    ::waitpid(helperPid, &status, 0);
    // The status is the helper's: the second waitpid overwrote the child's. Reaping the child
    // first also keeps it from staying behind as a zombie.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // There is no further wait, so the marker must exist by the time the helper has exited.
    EXPECT_TRUE(fs::exists(marker));
}


TEST(RelaunchHelper, AProcessHasEndedOnceItsMainThreadHas) {
    EXPECT_FALSE(relaunch_helper::hasEnded(::getpid()));
    const pid_t child = ::fork();
    // The child ends at once but stays a zombie until waitpid() below. Its identifier still exists
    // in that time, so testing for existence alone would call it running.
    if (child == 0) ::_exit(0);
    // Not reaped yet: a zombie, as a process whose other threads the kernel still holds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!relaunch_helper::hasEnded(child) && std::chrono::steady_clock::now() < giveUp) ::usleep(1000);
    EXPECT_TRUE(relaunch_helper::hasEnded(child));
    int status = 0;
    ::waitpid(child, &status, 0);
    // Once reaped, the identifier is no longer in the process table, and that must count as ended
    // too.
    EXPECT_TRUE(relaunch_helper::hasEnded(child)) << "gone";
}

TEST(RelaunchHelper, TheReleasedInstanceNameStartsTheRelaunchWhileTheProcessStillRuns) {
    // Atomic because the releaser thread writes it while the waiting thread reads it.
    std::atomic<bool> owned{true};
    std::thread releaser([&] {
        // The pause lets the waiter see the name owned at first. A name that is free from the
        // start does not count as released, as the last checks show.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        owned = false;
    });
    // This very process goes on running: only the name decides.
    EXPECT_TRUE(relaunch_helper::waitUntilReleased(::getpid(), [&] { return owned.load(); }, 10));
    releaser.join();
    // A name nobody owned: the process decides, and one that does not end is given up.
    EXPECT_FALSE(relaunch_helper::waitUntilReleased(::getpid(), [] { return false; }, 0.1));
    // An empty callback behaves like a name nobody owned: this process does not end, so the wait
    // runs out after 0.1 s.
    EXPECT_FALSE(relaunch_helper::waitUntilReleased(::getpid(), {}, 0.1));
}

TEST(RelaunchHelper, TheHelperStartsTheProgramWhenTheInstanceNameIsReleased) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name can only be owned and released on a real session bus, so without one the test is
    // skipped and does not fail.
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus";
    testsupport::ScopedHome home;
    const fs::path bundle = home.home() / "Ordwell.app";
    fs::create_directories(bundle / "Contents/Resources");
    fs::create_directories(bundle / "Contents/MacOS");
    fs::copy_file(ORDWELL_RELAUNCH_HELPER, bundle / "Contents/Resources/relaunch");
    const fs::path marker = home.home() / "started";
    {
        std::ofstream program(bundle / "Contents/MacOS/Ordwell");
        program << "#!/bin/sh\necho started > '" << marker.string() << "'\n";
    }
    fs::permissions(bundle / "Contents/MacOS/Ordwell", fs::perms::owner_all);
    // The process identifier in the name keeps test runs at the same time from competing for it.
    const std::string name = "com.velmora.ordwell.relaunchtest" + std::to_string(::getpid());
    ASSERT_TRUE(bus.registerService(QString::fromStdString(name)));

    // This process stands for a program the kernel keeps from ending: its identifier never
    // goes, only the name is released.
    const std::string helper = (bundle / "Contents/Resources/relaunch").string();
    const std::string pidText = std::to_string(::getpid());
    // Here the helper gets both arguments, the identifier and the name, in the order in which the
    // controller passes them.
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(pidText.c_str()),
                    const_cast<char*>(name.c_str()), nullptr};
    pid_t helperPid = 0;
    ASSERT_EQ(::posix_spawn(&helperPid, helper.c_str(), nullptr, nullptr, argv, environ), 0);
    ::usleep(300 * 1000);
    // After 0.3 s neither condition holds: this process runs and its bus connection still owns the
    // name.
    EXPECT_FALSE(fs::exists(marker)) << "the name is still owned";
    // The only thing that changes. If the helper waited for the process alone, it could not start
    // the program here, since this process is itself waiting for the helper below.
    bus.unregisterService(QString::fromStdString(name));
    int status = 0;
    ::waitpid(helperPid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // As in the test with the watched child, the marker has to be there as soon as the helper has
    // exited.
    EXPECT_TRUE(fs::exists(marker));
}

}  // namespace
