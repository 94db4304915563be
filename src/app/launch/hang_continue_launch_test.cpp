// "Continue" in the hang alert, as a user meets it: the program scans a mount whose folders hang
// (the tests' own FUSE file system, testsupport/hang_fuse/), the alert shows, Continue is clicked
// at its place, and the program ends for a new copy of itself that rescans without what hung.
//
// The first program is this test's own executable, started again with the role below, so that
// it can end as the program ends; the new copy is the built program that the bundle's relaunch
// helper starts. Both run on a session bus of the test's own, in a home of its own. In the
// first program the mount lies in the user's data folder and its mount table is made up without
// it: a FUSE disk there, whose calls the watchdog watches and reports stuck.

#include <gtest/gtest.h>

#if defined(ORDWELL_HAVE_HANG_FUSE)

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QProcess>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/handshake/single_instance.h"
#include "app/launch/application_launch.h"
#include "app/relaunch/force_restart_controller.h"
#include "app/window/window_test_support.h"
#include "foundation/appearance.h"
#include "platform/application_icon.h"
#include "platform/bundle.h"
#include "platform/distributed_notification_center_test_support.h"
#include "platform/fake_machine_test_support.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/safe_mode_texts.h"
#include "scan/locations/c_model.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/screenshot.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

using Clock = std::chrono::steady_clock;
using windowtest::pump;
using windowtest::runUntil;

// Set in the first program: "<home>\n<mount>\n<file the click time goes to>".
constexpr const char* kFirstProgramRole = "ORDWELL_TEST_HANG_CONTINUE_FIRST_PROGRAM";

[[noreturn]] void endFirstProgram(int code, const char* why) {
    std::fprintf(stderr, "first program: %s\n", why);
    std::fflush(stderr);
    ::_exit(code);
}

// The first program: launched as main() launches, it scans the mount, shows the hang alert and
// is answered "Continue" without the report. Ends the process; 0 when the program's own end for
// the relaunch ended it.
[[noreturn]] void runFirstProgram(const std::string& role) {
    std::istringstream lines(role);
    std::string home, mount, clickFile;
    std::getline(lines, home);
    std::getline(lines, mount);
    std::getline(lines, clickFile);
    // This executable's start gave it a home of its own; the test's is the one to use.
    const std::filesystem::path root(home);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);

    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    platform::UserDefaults::resetForTesting();
    platformtest::FakeMachine machine;
    machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
    const std::string volume = machine.folder("Data");
    machine.mount(volume, "8:1", "ext4", "/dev/sda1", platform::FileSystemSizes{1 << 30, 1 << 29, 100});
    // As main() does: the icon of every window and alert, and the name of the one instance.
    QApplication::setWindowIcon(platform::applicationIcon());
    SingleInstance instance(QDBusConnection::sessionBus());
    const std::vector<std::string> arguments = {"Ordwell", "pathToScan:" + mount};
    if (ApplicationLaunch::handOverToRunningInstance(instance, arguments)) endFirstProgram(3, "handed over");

    MainWindow::Options options;
    options.homeFolder = home;
    ApplicationLaunch launch({.arguments = arguments, .window = std::move(options), .instance = &instance});
    launch.window().resize(1100, 700);
    launch.window().treeController().dirwalker()->setCallTimeLimitForTesting(1.0);
    launch.finishLaunching();

    std::shared_ptr<VXAlert> alert;
    auto hangAlert = [&] {
        for (const auto& shown : VXAlertsManager::shared().alerts())
            if (shown->messageText() == LimitedTimePerformerControllerLocalizable::safeModeAlertTitle() &&
                shown->window() && shown->window()->isVisible())
                alert = shown;
        return alert != nullptr;
    };
    if (!runUntil(hangAlert, 40)) endFirstProgram(4, "no hang alert");
    pump(0.5);  // the sheet's slide ends
    QWidget* sheet = alert->window();
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        QApplication::processEvents();
        sheet->update();
        if (!saveScreenshot(sheet->grab().toImage(), QStringLiteral("launch/hang-alert"), look.suffix))
            endFirstProgram(5, "picture not written");
    }
    if (alert->buttons().empty() || alert->buttons().front().title != "Continue") endFirstProgram(6, "no Continue");
    QWidget* box = testsupport::findControl(sheet, QStringLiteral("vxAlert.suppressionButton"));
    QWidget* continueButton = testsupport::findControl(sheet, QStringLiteral("vxAlert.first.button"));
    if (!box || !continueButton || !alert->suppressionButton()) endFirstProgram(7, "controls not found");
    if (!testsupport::reachable(box) || !testsupport::reachable(continueButton)) endFirstProgram(8, "controls covered");
    // No report this time: the box is on by default.
    testsupport::click(box);
    if (!runUntil([&] { return alert->suppressionButton()->state() == 0; }, 2)) endFirstProgram(9, "box stays on");
    std::ofstream(clickFile) << Clock::now().time_since_epoch().count() << "\n";
    testsupport::click(continueButton);
    // The program's end for the relaunch cuts this short.
    pump(15);
    endFirstProgram(10, "still running after Continue");
}

// Whether the process has ended as far as a user can tell: gone, or only a zombie (a thread the
// kernel holds inside a call keeps the rest of it).
bool hasEnded(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

std::optional<bool> storedBool(const std::filesystem::path& plist, const char* key) {
    const platform::PlistReadResult read = platform::PlistValue::readFile(plist.string());
    if (!read.ok() || !read.value->isDictionary()) return std::nullopt;
    const auto& dictionary = *read.value->getIf<platform::PlistValue::Dictionary>();
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) return std::nullopt;
    return it->second.asBool();
}

bool hasKey(const std::filesystem::path& plist, const char* key) {
    const platform::PlistReadResult read = platform::PlistValue::readFile(plist.string());
    if (!read.ok() || !read.value->isDictionary()) return false;
    return read.value->getIf<platform::PlistValue::Dictionary>()->count(key) > 0;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HangContinueLaunch, ContinueEndsTheProgramForANewCopyThatRescansWithoutTheHungFoldersAndQuitReopensNothing) {
    if (const char* role = std::getenv(kFirstProgramRole)) runFirstProgram(role);
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    platform_test::PrivateSessionBus bus;
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    testsupport::ScopedHome home;
    const std::filesystem::path defaults = testsupport::storeConsent();
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300}, home.dataHome().string());
    ASSERT_TRUE(fs.mounted());
    QDBusConnection watch = bus.connection(QStringLiteral("watch"));
    QDBusConnectionInterface& daemon = *watch.interface();
    const QString name = SingleInstance::instanceName();

    const std::filesystem::path clickFile = home.home() / "continued-at";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QString::fromLatin1(kFirstProgramRole),
                       QString::fromStdString(home.home().string() + "\n" + fs.path() + "\n" + clickFile.string()));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setStandardOutputFile(QString::fromStdString((home.home() / "first.log").string()));
    first.setStandardErrorFile(QString::fromStdString((home.home() / "first.log").string()), QIODevice::Append);
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    first.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(self->test_suite_name(), self->name())});
    ASSERT_TRUE(first.waitForStarted(10000));
    const qint64 firstPid = first.processId();
    auto log = [&] { return readAll(home.home() / "first.log"); };

    // The alert, answered.
    const bool clicked = runUntil([&] { return std::filesystem::exists(clickFile) || first.state() == QProcess::NotRunning; }, 60);
    ASSERT_TRUE(clicked && std::filesystem::exists(clickFile)) << log();
    pump(0.1);
    const Clock::time_point continuedAt(Clock::duration(std::stoll(readAll(clickFile))));

    // A new copy holds the name within 5 s; the first program has ended by then, though a thread
    // of it still waits inside the hung call.
    auto newCopy = [&]() -> qint64 {
        if (!daemon.isServiceRegistered(name).value()) return 0;
        const qint64 pid = daemon.servicePid(name).value();
        return pid != firstPid ? pid : 0;
    };
    ASSERT_TRUE(runUntil([&] { return newCopy() != 0; }, 15)) << log();
    const std::chrono::duration<double> toNewCopy = Clock::now() - continuedAt;
    RecordProperty("seconds_to_new_copy", std::to_string(toNewCopy.count()));
    EXPECT_LT(toNewCopy, std::chrono::seconds(5));
    const qint64 copyPid = newCopy();
    // A failure below leaves no copy running.
    struct EndCopy {
        qint64 pid;
        ~EndCopy() {
            if (!hasEnded(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    } endCopy{copyPid};
    EXPECT_TRUE(hasEnded(firstPid)) << log();
    EXPECT_FALSE(fs.answered("readdir", "/stuck").has_value()) << "the hang still held when the copy started";

    // The copy rescans the mount, refuses what hung from the skip list and ends its scan.
    const char* lastScanPath = ForceRestartController::kLastScanPathKey;
    EXPECT_TRUE(runUntil(
        [&] {
            return fs.askedSince("readdir", "/ok2/s3", continuedAt) && fs.askedSince("readdir", "/late", continuedAt) &&
                   !hasKey(defaults, lastScanPath);
        },
        30))
        << readAll(defaults);
    pump(0.5);
    EXPECT_EQ(storedBool(defaults, ForceRestartController::kShouldScanOnRelaunchKey), std::optional<bool>(false));
    EXPECT_FALSE(fs.askedSince("readdir", "/stuck", continuedAt));
    EXPECT_FALSE(fs.askedSince("getattr", "/statstuck/slow", continuedAt));

    // A plain Quit of the copy: it ends, and nothing starts the program again. The copy shows
    // the sheet that names what it left out, whose frame takes the first request to close as
    // its answer: the quit comes again then.
    auto ended = [&] { return hasEnded(copyPid) && !daemon.isServiceRegistered(name).value(); };
    for (int attempt = 0; attempt < 3 && !ended(); ++attempt) {
        ASSERT_EQ(::kill(static_cast<pid_t>(copyPid), SIGTERM), 0);
        runUntil(ended, 5);
    }
    EXPECT_TRUE(ended()) << log();
    pump(4);
    EXPECT_FALSE(daemon.isServiceRegistered(name).value()) << "the program opened again by itself";

    // The hang ends with the mount; the first program's held thread with it.
    fs.forceUnmount();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << log();
    EXPECT_EQ(first.exitCode(), 0) << log();
}

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
