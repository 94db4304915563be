// One program per user and session: this test process is the running program, on a bus of its
// own, and a second launch is the built program or a message as the built program sends it.

#include "app/handshake/single_instance.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <QScreen>

#include <atomic>
#include <climits>
#include <filesystem>

#include <sys/stat.h>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/launch/launch_test_support.h"
#include "foundation/appearance.h"
#include "foundation/limited_time_performer.h"
#include "platform/distributed_notification_center_test_support.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/drag_test_support.h"
#include "sidebar/views/volumes_table_view.h"
#include "testsupport/window_events.h"
#include "testsupport/screenshot.h"

namespace {

using launchtest::pump;
using launchtest::runUntil;

// Counts the walks that open `watched`.
class CountingFileSystem : public treetest::GatedFileSystem {
public:
    // Compared as plain text with the path the walk passes, so another spelling of the same
    // folder, such as one with a trailing slash, is not counted.
    std::string watched;
    // Atomic because a walk may open folders on a thread other than the test's, which reads the
    // count while the program runs.
    std::atomic<int> opened{0};

    // The count goes up before the base class is asked, so an open that then fails or is held back
    // counts too.
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (path == watched) ++opened;
        return GatedFileSystem::openFolder(parentFd, name, path, followLink);
    }
};

// The fixture only prepares the running side: the name is not claimed until a test calls
// handOverToRunningInstance() with `running`, and launchApp() comes after that, as in a real
// start.
class SingleInstanceTest : public launchtest::LaunchOnMachine {
protected:
    SingleInstanceTest() : running(bus.connection(QStringLiteral("running"))) {
        file(volume + "/Photos/a", 8192);
        folder = volume + "/Photos";
        counting->watched = folder;
        // The launch gets the counting file system through the base's pointer; `counting` keeps
        // the same object under its own type, so a test can read and reset the count.
        files = counting;
        instance = &running;
    }
    // Gives the name up while the private bus is still there: this body runs before any member is
    // destroyed.
    ~SingleInstanceTest() override { running.release(); }

    // What a second launch sends, from a connection of its own; true once the holder answered.
    bool sendOpen(const std::vector<std::string>& paths) { return !openAnswer(paths).isValid(); }
    // The holder's answer: no error once it took the paths.
    QDBusError openAnswer(const std::vector<std::string>& paths) {
        // The caller needs a connection apart from the holder's, so that the message crosses the
        // bus as one from another program would.
        QDBusConnection second = bus.connection(QStringLiteral("second"));
        QDBusMessage call = QDBusMessage::createMethodCall(SingleInstance::instanceName(),
                                                           QString::fromLatin1(SingleInstance::kObjectPath),
                                                           QString::fromLatin1(SingleInstance::kInterface),
                                                           QStringLiteral("Open"));
        // Paths travel as byte arrays, not as D-Bus strings: a Linux file name need not be valid
        // UTF-8, and a D-Bus string could not carry the NUL byte that one of the refusal cases
        // sends.
        QList<QByteArray> items;
        for (const std::string& path : paths) items << QByteArray::fromStdString(path);
        call << QVariant::fromValue(items);
        // The holder lives in this same process, so a blocking call would wait for an answer that
        // this thread's event loop has to produce. The call is sent without waiting and runUntil()
        // lets both sides work.
        QDBusPendingCall pending = second.asyncCall(call);
        // Silence for 10 s becomes an error made here, so sendOpen() returns false for a missing
        // answer as well as for a refusal.
        if (!runUntil([&] { return pending.isFinished(); }, 10)) return QDBusError(QDBusError::NoReply, "no answer");
        return pending.error();
    }

    bool scanned(const std::string& path) {
        RQTreeController& controller = window().treeController();
        // The order matters: before the scan begins isProcessing() is false, so the second wait
        // alone would pass at once. The first wait sees the scan take up this path, the second
        // sees it end, finalizing included.
        return runUntil([&] { return controller.getProcessingVol() == path; }, 10) &&
               runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20);
    }

    // Declared before `running`, which is built from one of its connections: members are made in
    // this order and destroyed in reverse, so the bus outlives the instance.
    platform_test::PrivateSessionBus bus;
    SingleInstance running;
    std::shared_ptr<CountingFileSystem> counting = std::make_shared<CountingFileSystem>();
    std::string folder;
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsFolderToTheRunningProgramAndEnds) {
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    // False means that nobody was there to take the launch over, and the name is now this
    // process's. The single argument is the program's own name, so no folder is asked for.
    ASSERT_FALSE(ApplicationLaunch::handOverToRunningInstance(running, {"Ordwell"}));
    ASSERT_TRUE(running.holdsName());
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    // Another window has the focus when the second launch comes.
    QWidget other;
    // Takes the focus away from the main window; otherwise the last check on the active window
    // could pass without the hand-over having raised anything.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(runUntil([&] { return QApplication::activeWindow() == &other; }, 5));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Points the child at the private bus, where `running` holds the name; with the inherited
    // address it would look on the session bus of whoever runs the test.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(ORDWELL_APP_EXECUTABLE), {QString::fromStdString(folder)});
    ASSERT_TRUE(second.waitForStarted(10000));
    // This process answers the second one's call from its event loop.
    const bool ended = runUntil([&] { return second.state() == QProcess::NotRunning; }, 60);
    // A second launch that hangs is ended here, and whatever it wrote so far goes into the failure
    // message.
    if (!ended) second.kill();
    const std::string err = second.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << err;
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(second.exitCode(), 0) << err;

    EXPECT_TRUE(scanned(folder));
    // One open means one walk: had the hand-over started the scan twice, the folder would have
    // been opened twice.
    EXPECT_EQ(counting->opened.load(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &window()) << "the running program came to the front";
    int mainWindows = 0;
    // Each top-level widget adds 0 or 1. Hidden windows and `other`, which is no MainWindow, add
    // nothing.
    for (QWidget* top : QApplication::topLevelWidgets()) mainWindows += top->isVisible() && qobject_cast<MainWindow*>(top);
    EXPECT_EQ(mainWindows, 1);

    // The relaunch waits for the name to be free.
    SingleInstance::releaseHeldName();
    // Both views are checked: what the instance believes, and what the bus daemon says when asked
    // over a different connection.
    EXPECT_FALSE(running.holdsName());
    EXPECT_FALSE(bus.connection(QStringLiteral("second")).interface()->isServiceRegistered(SingleInstance::instanceName()).value());
}

TEST_F(SingleInstanceTest, ALaunchWhileTheFirstIsStillStartingWaitsForItAndNothingScansTwice) {
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    // The first launch asks for nothing, or for the folder the second one asks for too.
    for (const bool firstAsksToo : {false, true}) {
        SCOPED_TRACE(firstAsksToo ? "both ask for the folder" : "only the second asks");
        std::vector<std::string> arguments = {"Ordwell"};
        if (firstAsksToo) arguments.push_back("pathToScan:" + folder);
        ASSERT_FALSE(ApplicationLaunch::handOverToRunningInstance(running, arguments));
        // The fixture, and with it the counter, is shared by both rounds, so the second must not
        // start from the first one's count.
        counting->opened = 0;
        // The first launch has its name but no window yet.
        ASSERT_TRUE(sendOpen({folder}));
        // Leaves time for a scan that wrongly starts without a window to show up in the count.
        pump(0.2);
        EXPECT_EQ(counting->opened.load(), 0);
        // handOverToRunningInstance() takes the arguments with the program's name in front,
        // launchApp() without it.
        arguments.erase(arguments.begin());
        launchApp(arguments);
        EXPECT_TRUE(scanned(folder));
        // A second scan of the same folder would start only after the first has ended, so the
        // count is read a little later. In the round where both launches ask for the folder, 1
        // shows that the two requests became one scan.
        pump(0.5);
        EXPECT_EQ(counting->opened.load(), 1);
        // Taken while the window still exists, and weak so that the test does not keep the walk
        // alive itself. Its expiry tells that the first round's walk is gone before the next round
        // resets the counter.
        std::weak_ptr<RQWalkOperation> walk = window().treeController().dirwalker()->currentWalk();
        launch.reset();
        runUntil([&] { return walk.expired(); }, 20);
        // Frees the name so that the next round can claim it as a first launch does.
        running.release();
    }
}

TEST_F(SingleInstanceTest, AFolderThatDoesNotExistGetsTheMissingFolderAlertAndNoScan) {
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    ASSERT_FALSE(ApplicationLaunch::handOverToRunningInstance(running, {"Ordwell"}));
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    const std::string missing = home + "/Gone";
    // The holder takes the path without an error although the folder is missing; the user hears of
    // it from the alert, not the sender from the answer.
    ASSERT_TRUE(sendOpen({missing}));
    auto alertShown = [&] {
        for (const auto& alert : VXAlertsManager::shared().alerts())
            if (alert->messageText() == "Cannot scan the folder" &&
                alert->informativeText().find(missing) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(runUntil(alertShown, 5));
    // A scan started late, after the alert, would be seen by the check that follows.
    pump(0.3);
    EXPECT_FALSE(window().treeController().isProcessing());
}

// Every road to a scan as a user takes it, through the shown window where there is one: the scan
// starts on the folder asked for, as the one stat at the request found it, and the sidebar shows
// its row.
TEST_F(SingleInstanceTest, EachRoadStartsTheRequestedFolderWithItsRowShown) {
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    using Source = ScanRequest::Source;
    const std::string byArgument = folder, dropped = volume + "/Dropped", handed = volume + "/Handed",
                      chosen = home + "/Chosen";
    for (const std::string& path : {dropped, handed, chosen}) std::filesystem::create_directories(path);
    std::vector<ScanRequest> heard;
    // The listener goes in through this hook, not after launchApp(), because the scan of the
    // folder given as an argument may start before that call returns.
    beforeFinishing = [&] {
        window().treeController().scanSession().addStartListener([&](const ScanRequest& request) { heard.push_back(request); });
    };
    ASSERT_FALSE(ApplicationLaunch::handOverToRunningInstance(running, {"Ordwell"}));
    launchApp({byArgument});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    RQTreeController& controller = window().treeController();
    VolumesSidebarPanel& panel = *window().sidebarView();
    VolumesTableView& table = *panel.disksTableList();

    // An ASSERT in here leaves only this lambda: the test goes on with the next road after a
    // failure.
    auto check = [&](const std::string& path, Source source) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(scanned(path));
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().source, source);
        EXPECT_EQ(heard.back().path, path);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // Device and inode identify the folder itself, not just its name, so this compares what
        // the request recorded with what stands at the path now.
        EXPECT_EQ(heard.back().identity, (FolderIdentity{st.st_dev, st.st_ino}));
        const auto shown = window().sidebar().getObjectForSelectedRow();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getFullPath(), path);
        // A row without a tree gives the empty string, which differs from every path checked here,
        // so it fails the comparison without a null being followed.
        EXPECT_EQ(shown->scannedRoot() ? shown->scannedRoot()->getFullPath() : "", path) << "the row holds the tree";
    };
    check(byArgument, Source::commandLine);

    // A double click on the volume's row.
    const std::optional<int> row = window().sidebar().rowOfItem(controller.dirwalker()->getVolumeItemWithPath(volume));
    ASSERT_TRUE(row);
    // The click goes to a point in the viewport, so the row has to be scrolled into view before
    // its rectangle is read.
    table.scrollTo(table.model()->index(*row, 0));
    testsupport::doubleClick(table.viewport(), table.rectOfRow(*row).center());
    check(volume, Source::sidebar);

    const auto data = dragtest::uriList({"file://" + dropped});
    QWindow& handle = *window().windowHandle();
    const QPoint onDiagram(800, 400);
    // The drag must first enter the window and be accepted there, as a real one does, before the
    // drop at the same point.
    ASSERT_TRUE(dragtest::enter(handle, onDiagram, *data).accepted);
    ASSERT_TRUE(dragtest::drop(handle, onDiagram, *data).accepted);
    check(dropped, Source::drop);

    ASSERT_TRUE(sendOpen({handed}));
    check(handed, Source::handOver);

    // The Choose Folder button, then the folder's name typed and confirmed in the panel.
    testsupport::click(panel.chooseOtherFolderBtn());
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QFileDialog* shown : window().findChildren<QFileDialog*>())
            if (shown->isVisible()) dialog = shown;
        return dialog != nullptr;
    }, 5));
    // Only the bare name is typed below, so the panel must stand in `home` for "Chosen" to mean
    // the folder made above.
    dialog->setDirectory(QString::fromStdString(home));
    // This is the object name of the line edit in Qt's own file dialog; a native dialog of the
    // platform would have no such child.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Chosen"));
    pump(0.3);
    // While the completer's popup is open it receives the keys, so the first Return may only close
    // it and a later one confirms the dialog. Three tries cover this, and the loop stops once the
    // dialog is gone.
    for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
        pump(0.2);
    }
    check(chosen, Source::chooseFolder);
    // The argument, the double click, the drop, the hand-over and the button make five; a road
    // that started its scan twice would give six.
    EXPECT_EQ(heard.size(), 5u) << "one start each";
}

TEST_F(SingleInstanceTest, OpenRefusesWhatNoLaunchSendsWithAnAnswerThatSaysWhy) {
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    ASSERT_FALSE(ApplicationLaunch::handOverToRunningInstance(running, {"Ordwell"}));
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    // Exactly PATH_MAX bytes: the slash and PATH_MAX - 1 letters, 4096 in all on Linux. It is
    // taken, and one more letter makes the 4097 bytes that are refused.
    const std::string longest = "/" + std::string(PATH_MAX - 1, 'a');
    // Paths are numbered from 1 in the answers. The case with the NUL gives its length, 5,
    // explicitly, since a string built from the bare literal would end at the NUL and lose the
    // rest.
    const struct Case {
        const char* name;
        std::vector<std::string> paths;
        const char* answer;  // none: taken
    } cases[] = {
        // The part before the NUL is the folder that would be scanned.
        {"a NUL byte", {folder, folder + std::string("\0/etc", 5)}, "Path 2 holds a NUL byte"},
        {"a relative path", {"Photos"}, "Path 1 is not an absolute path"},
        {"an empty path", {""}, "Path 1 is not an absolute path"},
        {"65 paths", std::vector<std::string>(65, folder), "65 paths: at most 64 are taken"},
        {"PATH_MAX + 1 bytes", {longest + "a"}, "Path 1 is longer than 4096 bytes"},
        {"64 paths", std::vector<std::string>(64, home + "/Gone"), nullptr},
        {"PATH_MAX bytes", {longest}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusError answer = openAnswer(c.paths);
        if (!c.answer) {
            EXPECT_FALSE(answer.isValid()) << answer.message().toStdString();
            continue;
        }
        EXPECT_EQ(answer.type(), QDBusError::InvalidArgs);
        EXPECT_EQ(answer.message().toStdString(), c.answer);
    }
    pump(0.5);
    // Two refused calls begin with the good, watched folder: the one whose second path holds a NUL
    // and the one with 65 paths. A count of 0 therefore shows that a call is refused as a whole,
    // not path by path.
    EXPECT_EQ(counting->opened.load(), 0) << "nothing refused was scanned";
}

TEST(SingleInstance, ALaunchHandsOverTheFirst64PathsItMayAndSaysWhatItLeftOut) {
    platform_test::PrivateSessionBus bus;
    if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon";
    SingleInstance running(bus.connection(QStringLiteral("running")));
    ASSERT_FALSE(running.handOverOrClaim({}));
    std::optional<SingleInstance::Request> got;
    running.setHandler([&](const SingleInstance::Request& request) { got = request; });
    QStringList arguments;
    for (int i = 0; i < 65; ++i) arguments << QStringLiteral("/tmp/f%1").arg(i);
    // This path has 4097 bytes and sits between f2 and f3, so the launch gets 66 arguments: 65
    // short ones, f0 to f64, and this one.
    arguments.insert(3, QStringLiteral("/") + QString(PATH_MAX, 'a'));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(ORDWELL_APP_EXECUTABLE), arguments);
    ASSERT_TRUE(second.waitForStarted(10000));
    // Waits for both the child's end and the handler's call, so neither has to come first.
    const bool ended = runUntil([&] { return second.state() == QProcess::NotRunning && got; }, 60);
    if (second.state() != QProcess::NotRunning) second.kill();
    const std::string err = second.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << err;
    EXPECT_EQ(second.exitCode(), 0) << err;
    ASSERT_EQ(got->paths.size(), SingleInstance::kMaxPaths);
    // The over-long path is dropped before the limit is applied. So f3 moves into its place, the
    // 64 paths run from f0 to f63, and f64 is the one left out; had it used up a place, the last
    // would be f62.
    EXPECT_EQ(got->paths[3], "/tmp/f3");
    EXPECT_EQ(got->paths.back(), "/tmp/f63");
    EXPECT_NE(err.find("a path that is longer than 4096 bytes"), std::string::npos) << err;
    EXPECT_NE(err.find("every path after the first 64 (1 left out)"), std::string::npos) << err;
}

using MissingFolderAlertTest = launchtest::LaunchOnMachine;

// The alert with `message` once its sheet shows; none after 20 s.
std::shared_ptr<VXAlert> shownAlert(const std::string& message) {
    std::shared_ptr<VXAlert> shown;
    runUntil(
        [&] {
            for (const auto& alert : VXAlertsManager::shared().alerts())
                if (alert->messageText() == message && alert->window() && alert->window()->isVisible()) shown = alert;
            return shown != nullptr;
        },
        20);
    return shown;
}

TEST_F(MissingFolderAlertTest, APathOfAMebibyteIsShownElidedOnTheScreen) {
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    const std::string tail = "/the end of it";
    // The tail differs from the run of x's, so the checks below can tell the path's real end from
    // a piece of its middle.
    const std::string huge = home + "/" + std::string(1 << 20, 'x') + tail;
    window().treeController().showMissingFolderAlert(huge);
    const std::shared_ptr<VXAlert> shown = shownAlert("Cannot scan the folder");
    ASSERT_TRUE(shown);
    pump(0.2);
    const QString informative = QString::fromStdString(shown->informativeText());
    // The limit is on the whole text, the words around the path included, while the path alone has
    // over a million characters.
    EXPECT_LT(informative.size(), 1000);
    EXPECT_TRUE(informative.contains(QString::fromStdString(home + "/xxx"))) << "its start is shown";
    EXPECT_TRUE(informative.contains(QString::fromStdString("xxx" + tail))) << "so is its end";
    QWidget* sheet = shown->window();
    const QRect screen = sheet->screen()->availableGeometry();
    EXPECT_LE(sheet->frameGeometry().width(), screen.width());
    EXPECT_LE(sheet->frameGeometry().height(), screen.height());
    // Width and height are checked on their own first, so a failure here with those two passing
    // means the sheet fits but is badly placed.
    EXPECT_TRUE(screen.contains(sheet->frameGeometry())) << "on the screen";
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        // Lets the change of appearance reach the sheet before it is drawn into the image.
        QApplication::processEvents();
        sheet->update();
        EXPECT_TRUE(saveScreenshot(sheet->grab().toImage(), "launch/missing_folder_alert_long_path", look.suffix));
    }
}

TEST_F(MissingFolderAlertTest, AFolderReplacedBeforeItsScanStartsIsRefusedWithAnAlertThatSaysSo) {
    const std::string music = home + "/Music";
    std::filesystem::create_directories(music);
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    // The request records which folder stands at the path now; the swap below happens between this
    // and startScan().
    const ScanRequest request = ScanRequest::forPath(music, ScanRequest::Source::drop);
    // Renamed, not deleted: the old folder keeps its inode, so the new one cannot be given the
    // same number and pass for it.
    std::filesystem::rename(music, music + ".old");
    std::filesystem::create_directories(music);
    window().treeController().startScan(request);
    EXPECT_FALSE(window().treeController().isProcessing());
    const std::shared_ptr<VXAlert> shown = shownAlert("Cannot scan the folder");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->informativeText(), "Another folder took the place of \"" + music +
                                             "\" before its scan could start, so nothing was scanned.\n"
                                             "Start the scan again to scan the folder that is there now.");
    pump(0.2);
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        QApplication::processEvents();
        shown->window()->update();
        EXPECT_TRUE(saveScreenshot(shown->window()->grab().toImage(), "launch/replaced_folder_alert", look.suffix));
    }
}

TEST(SingleInstance, ALaunchOnAnotherSessionBusHoldsANameOfItsOwn) {
    platform_test::PrivateSessionBus first;
    platform_test::PrivateSessionBus other;
    if (!first.ok() || !other.ok()) GTEST_SKIP() << "no dbus-daemon";
    SingleInstance one(first.connection(QStringLiteral("one")));
    SingleInstance two(other.connection(QStringLiteral("two")));
    // Each claim returns false because each bus has its own set of names; on a shared bus the
    // second would have found the first.
    EXPECT_FALSE(one.handOverOrClaim({}));
    EXPECT_FALSE(two.handOverOrClaim({}));
    EXPECT_TRUE(one.holdsName());
    EXPECT_TRUE(two.holdsName());
    // Without a bus there is nothing to hand over to.
    SingleInstance alone{QDBusConnection(QStringLiteral("never connected"))};
    // Even with a path to pass on the answer is false: the launch goes on by itself, and without a
    // bus it holds no name.
    EXPECT_FALSE(alone.handOverOrClaim({{"/tmp"}}));
    EXPECT_FALSE(alone.holdsName());
}

#if defined(__SANITIZE_THREAD__)
// Qt starts a process (the bus daemon, a second launch) through a clone that shares this thread's
// memory until the exec. The sanitizer must still see this thread's locks afterwards: otherwise
// each hand-over it makes, the launched window's time-limited folder checks first, is a race.
TEST(SingleInstance, AThreadThatStartedAProcessKeepsItsHandOversSeen) {
    QProcess child;
    child.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(child.waitForFinished(10000));
    LimitedTimePerformer performer(nullptr, 2);
    // Each call must return its own number, so mixed-up answers fail here, while a race is
    // reported by the sanitizer itself.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(performer.perform(5.0, std::nullopt, [i] { return i; }), i);
}
#endif

}  // namespace
