// The handshake with the program itself: it runs on a bus of the test's own, and this process is
// the maker's other application.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/handshake/start_scanning_in_launched_app_manager.h"
#include "platform/distributed_notification_center_test_support.h"
#include "platform/qt_run_loop.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::DistributedNotification;
using platform_test::spinUntil;
using Manager = StartScanningInLaunchedAppManager;

// Runs the real program as a child process on a private session bus, while the test process posts
// and observes as its sibling application. The sibling answers the program's launch announcement
// with a folder to scan, then sends a second folder through the scan-path command. Neither scan's
// result is read: an inotify watch on each folder tells whether the program opened what lies
// inside.
constexpr const char* kOurs = "com.velmora.OrdwellIdentifierToStartScanning";

// A folder with a sub-folder whose opening, which only a walk of the folder does, is heard.
class WatchedFolder {
public:
    explicit WatchedFolder(const fs::path& path) : path_(path) {
        fs::create_directories(path / "inner");
        // Written before the watch is added, so this open of the file is not counted as a walk.
        std::ofstream(path / "inner/file") << "contents";
        // Non-blocking, so that walked() can poll: with no event queued, read() returns -1 at once
        // instead of hanging the test.
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) ::inotify_add_watch(fd_, (path / "inner").c_str(), IN_OPEN);
    }
    ~WatchedFolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    QString path() const { return QString::fromStdString(path_.string()); }
    bool walked() {
        alignas(inotify_event) char buffer[4096];
        while (::read(fd_, buffer, sizeof buffer) > 0) walked_ = true;
        return walked_;
    }

private:
    fs::path path_;
    int fd_ = -1;
    bool walked_ = false;
};

TEST(HandshakeWithTheProgram, ASecondProcessMakesTheRunningProgramScanAFolder) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process. It keeps references to argc and argv, so both
    // are declared before it and outlive it.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    platform_test::PrivateSessionBus bus;
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    platform::QtRunLoopAttachment attachment;
    testsupport::ScopedHome home;
    testsupport::storeConsent();
    WatchedFolder first(home.home() / "First");
    WatchedFolder second(home.home() / "Second");
    ASSERT_TRUE(first.ok() && second.ok());

    platform::DistributedNotificationCenter sibling(bus.connection("sibling"));
    int announcements = 0;
    // Observed before the program starts, since an announcement made earlier would go unheard and
    // unanswered.
    auto heard = sibling.addObserver(Manager::kDidFinishLaunching, [&](const DistributedNotification& n) {
        if (n.object != kOurs) return;
        ++announcements;
        sibling.post(Manager::kAskToStartScanning, kOurs, {{"pathToScan", first.path()}});
    });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORDWELL_APP_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    const bool firstWalked = spinUntil([&] { return first.walked(); }, 60000);
    // The scan-path command is heard all the time; it is repeated until the first scan is over.
    bool secondWalked = false;
    // At most 60 posts, each given 500 ms, so about 30 seconds in all. If the first folder was
    // never walked, the loop is skipped and the second expectation fails too.
    for (int attempt = 0; firstWalked && !secondWalked && attempt < 60; ++attempt) {
        sibling.post(Manager::kScanPathCommand, "", {{"pathToScan", second.path()}});
        secondWalked = spinUntil([&] { return second.walked(); }, 500);
    }
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    // Read once the process has ended, so that the failure messages carry its last output as well.
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(announcements, 1) << err;
    EXPECT_TRUE(firstWalked) << "the request answering the announcement" << err;
    EXPECT_TRUE(secondWalked) << "the scan-path command" << err;
}

}  // namespace
