// A mount that stops answering after a scan, as a network server that went away leaves it (the
// tests' own FUSE file system, whose every request waits while a flag file exists): the window
// keeps answering the keyboard and the pointer, the user is told which folder does not answer,
// and once the mount answers again a rescan works and nothing the stall held back runs late.
//
// Root reads every folder, so each road runs in a child of this executable that dropped to the
// user nobody; the mount is root's, open to other users, in a folder anybody may pass.

#include <gtest/gtest.h>

#if defined(ORDWELL_HAVE_HANG_FUSE)

#include <QApplication>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/launch/launch_test_support.h"
#include "app/launch/no_answer_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "foundation/appearance.h"
#include "scan/hang_guard/safe_mode_texts.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/volumes_table_view.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/as_user.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "widgets/views/path_controls.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using launchtest::pump;
using launchtest::runUntil;

// In the child: "<road>\n<mount>\n<stall flag>".
constexpr const char* kRoadVariable = "ORDWELL_STALLED_MOUNT_ROAD";
constexpr const char* kPictureName = "folder-does-not-answer";
constexpr const char* kPathBarPicture = "path-bar-does-not-answer";

class StalledMountLaunchTest : public launchtest::LaunchOnMachine {
protected:
    ~StalledMountLaunchTest() override { PreferencesWC::resetSharedForTesting(); }

    void runRoad(const std::string& role);
    void rescanAfterTheMountStops();
    void launchWithAFolderOnTheStoppedMount();
    void selectRowsOfTheStoppedMount();

    // Stops the mount; should the program hold the main thread in a call of it, a second thread
    // lets the mount go on after a while, so the test ends and fails rather than hanging.
    void stopTheMount() {
        ASSERT_TRUE(hangfuse::Mount::stall(flag_, true));
        const std::uint64_t stop = ++stops_;
        std::thread([flag = flag_, stop, stops = stops_ptr()] {
            std::this_thread::sleep_for(std::chrono::seconds(15));
            if (stops->load() == stop) hangfuse::Mount::stall(flag, false);
        }).detach();
    }
    void letTheMountGoOn() {
        ++stops_;
        hangfuse::Mount::stall(flag_, false);
    }

    // Whether the keyboard reaches the window: Ctrl+, opens the Settings within a second.
    static bool settingsOpenWithinASecond(QWidget* window) {
        const Clock::time_point pressed = Clock::now();
        testsupport::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        const bool shown = runUntil(settingsShown, 1) && Clock::now() - pressed < std::chrono::seconds(1);
        if (settingsShown()) PreferencesWC::shared().window()->hide();
        return shown;
    }
    static bool settingsShown() {
        return PreferencesWC::shared().window() && PreferencesWC::shared().window()->isVisible();
    }
    // Clicks the sidebar's row of `location` and answers whether the sidebar chose it within a second.
    bool clickRowOf(const std::shared_ptr<TopLevelItem>& location) {
        VolumesTableView& table = *window().sidebarView()->disksTableList();
        const std::optional<int> row = window().sidebar().rowOfItem(location);
        if (!location || !row) {
            ADD_FAILURE() << "no row of " << (location ? location->getFullPath() : "the volume") << " in the sidebar";
            return false;
        }
        table.scrollTo(table.model()->index(*row, 0));
        testsupport::click(table.viewport(), table.rectOfRow(*row).center());
        const bool chosen = runUntil([&] { return window().sidebar().getSelectedVolume() == location->getFullPath(); }, 1);
        if (!chosen) ADD_FAILURE() << "the row of " << location->getFullPath() << " was clicked; chosen: " << window().sidebar().getSelectedVolume();
        return chosen;
    }
    bool clickTheVolumeRow() {
        return clickRowOf(window().treeController().dirwalker()->getVolumeItemWithPath(volume));
    }

    // The volume of the made-up machine, with something in it, so that it has a size and a row.
    void launchWith(std::vector<std::string> arguments) {
        file(volume + "/notes.txt", 64 * 1024);
        launchApp(std::move(arguments));
    }

    // Launches with `folder` to scan, counting each scan that starts, and waits for the first to end.
    void launchScanning(const std::string& folder) {
        beforeFinishing = [&] {
            window().treeController().scanSession().addStartListener(
                [&](const ScanRequest& request) { started_.push_back(request.path); });
        };
        launchWith({"pathToScan:" + folder});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        RQTreeController& controller = window().treeController();
        ASSERT_TRUE(runUntil([&] { return started_.size() == 1 && !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    }

    std::string mount_;
    std::string flag_;
    std::atomic<std::uint64_t> stops_{0};
    std::atomic<std::uint64_t>* stops_ptr() { return &stops_; }
    std::vector<std::string> started_;
};

void StalledMountLaunchTest::rescanAfterTheMountStops() {
    const std::string folder = mount_ + "/ok1";
    ASSERT_NO_FATAL_FAILURE(launchScanning(folder));
    RQTreeController& controller = window().treeController();
    ASSERT_EQ(window().sidebar().getSelectedVolume(), folder);
    const std::shared_ptr<TopLevelItem> folderRow = window().sidebar().getObjectForSelectedRow();
    pump(0.3);

    stopTheMount();
    // Ctrl+R, then Ctrl+, at once: the Settings open within a second.
    const Clock::time_point pressed = Clock::now();
    testsupport::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    testsupport::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(runUntil(settingsShown, 1)) << "no Settings within a second of the keys";
    EXPECT_LT(Clock::now() - pressed, std::chrono::seconds(1));
    // The user is told which folder does not answer, and the window goes on.
    std::shared_ptr<VXAlert> alert;
    EXPECT_TRUE(runUntil([&] { return (alert = launchtest::noAnswerAlertFor(folder)) != nullptr; }, 5));
    EXPECT_TRUE(launchtest::answersWithin(0.5));
    if (settingsShown()) PreferencesWC::shared().window()->hide();
    if (alert) {
        pump(0.5);  // the sheet's slide ends
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook appearance(look.appearance);
            QApplication::processEvents();
            alert->window()->update();
            // The road runs as another user, who may not write the build's folders: the picture
            // goes beside the flag, and the test's own process files it.
            const std::string picture = std::filesystem::path(flag_).parent_path() /
                                        (std::string(kPictureName) + look.suffix + ".png");
            EXPECT_TRUE(alert->window()->grab().toImage().save(QString::fromStdString(picture)));
        }
    }
    // Ctrl+R again while it still does not answer: told once, nothing starts.
    testsupport::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    pump(1.5);
    EXPECT_EQ(launchtest::noAnswerAlertCount(), 1u);
    EXPECT_EQ(started_.size(), 1u);
    if (alert) launchtest::dismissAlert(alert);
    // The sidebar answers the pointer.
    const Clock::time_point clicked = Clock::now();
    EXPECT_TRUE(clickTheVolumeRow());
    EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(1));

    // The mount answers again: what it held back comes late and starts nothing.
    letTheMountGoOn();
    pump(1.5);
    EXPECT_EQ(started_.size(), 1u) << "a start that had been given up ran once the mount answered";
    EXPECT_EQ(launchtest::noAnswerAlertCount(), 0u);
    EXPECT_FALSE(controller.isProcessing());

    // A rescan of the folder works, once.
    ASSERT_TRUE(clickRowOf(folderRow));
    testsupport::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return started_.size() == 2; }, 5));
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    pump(1.0);
    EXPECT_EQ(started_.size(), 2u);
    EXPECT_EQ(started_.back(), folder);
    EXPECT_EQ(launchtest::noAnswerAlertCount(), 0u);
}

void StalledMountLaunchTest::launchWithAFolderOnTheStoppedMount() {
    const std::string folder = mount_ + "/ok2";
    beforeFinishing = [&] {
        window().treeController().scanSession().addStartListener(
            [&](const ScanRequest& request) { started_.push_back(request.path); });
    };
    stopTheMount();
    const Clock::time_point launched = Clock::now();
    launchWith({folder});
    EXPECT_LT(Clock::now() - launched, std::chrono::seconds(2)) << "the launch waited on the mount";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    pump(0.3);
    EXPECT_TRUE(launchtest::answersWithin(0.5));
    EXPECT_LT(Clock::now() - launched, std::chrono::seconds(3)) << "the window waited on the mount";
    testsupport::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(runUntil(settingsShown, 1)) << "no Settings within a second of the keys";
    if (settingsShown()) PreferencesWC::shared().window()->hide();
    std::shared_ptr<VXAlert> alert;
    EXPECT_TRUE(runUntil([&] { return (alert = launchtest::noAnswerAlertFor(folder)) != nullptr; }, 5));
    if (alert) launchtest::dismissAlert(alert);
    EXPECT_TRUE(clickTheVolumeRow());

    // The answer that comes once the mount goes on is out of date: nothing starts on it.
    letTheMountGoOn();
    pump(1.5);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(launchtest::noAnswerAlertCount(), 0u);
}

// After a scan the mount stops: a click on a row of the browser and the arrow keys in it move the
// selection and the path bar at once; the bar names the items without icons, and fills them in
// once the mount answers.
void StalledMountLaunchTest::selectRowsOfTheStoppedMount() {
    const std::string folder = mount_ + "/ok2";
    ASSERT_NO_FATAL_FAILURE(launchScanning(folder));
    std::vector<QAbstractItemView*> columns;
    ASSERT_TRUE(runUntil([&] { return !(columns = launchtest::outlineColumns(&window())).empty() &&
                                      columns.front()->model()->rowCount() == 3; }, 10));
    pump(0.5);
    VXPathControl* bar = window().rightPanel().contentController().pathControl();
    ASSERT_NE(bar, nullptr);
    auto barNames = [&] {
        std::vector<std::string> names;
        for (const PathBarCell& cell : bar->pathItems()) names.push_back(cell.title);
        return names;
    };
    auto barPath = [&] { return bar->pathItems().empty() ? std::string() : bar->pathItems().back().path.value_or(""); };
    auto barHasIcons = [&] {
        const auto& cells = bar->pathItems();
        return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const PathBarCell& cell) { return !cell.image.isNull(); });
    };
    auto rowName = [&](int row) {
        return columns.front()->model()->data(launchtest::outlineRow(columns.front(), row)).toString().toStdString();
    };
    const std::string first = rowName(0), second = rowName(1);
    ASSERT_FALSE(first.empty());

    stopTheMount();
    // A click on the first row: the selection and the bar move at once, and the window answers.
    QAbstractItemView* column = columns.front();
    const Clock::time_point clicked = Clock::now();
    testsupport::click(column->viewport(), column->visualRect(launchtest::outlineRow(column, 0)).center());
    EXPECT_TRUE(launchtest::answersWithin(0.5));
    EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(1)) << "the click waited on the mount";
    EXPECT_TRUE(runUntil([&] { return barPath() == folder + "/" + first; }, 1)) << barPath();
    EXPECT_EQ(barNames().back(), first);
    EXPECT_FALSE(barHasIcons());
    EXPECT_TRUE(settingsOpenWithinASecond(&window()));
    if (window().isActiveWindow() == false) {
        QApplication::setActiveWindow(&window());
        pump(0.2);
    }
    // Down: the next row, at once too.
    column->setFocus();
    const Clock::time_point pressed = Clock::now();
    testsupport::keyClick(column, Qt::Key_Down);
    EXPECT_TRUE(launchtest::answersWithin(0.5));
    EXPECT_LT(Clock::now() - pressed, std::chrono::seconds(1)) << "the key waited on the mount";
    EXPECT_TRUE(runUntil([&] { return barPath() == folder + "/" + second; }, 1)) << barPath();
    EXPECT_FALSE(barHasIcons());
    EXPECT_TRUE(settingsOpenWithinASecond(&window()));
    pump(1.2);
    EXPECT_EQ(barPath(), folder + "/" + second);
    EXPECT_FALSE(barHasIcons()) << "no answer came, yet the bar has icons";
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance appearance(look.appearance);
        QApplication::processEvents();
        QWidget* strip = bar->parentWidget() ? bar->parentWidget() : bar;
        strip->update();
        const std::string picture = std::filesystem::path(flag_).parent_path() /
                                    (std::string(kPathBarPicture) + look.suffix + ".png");
        EXPECT_TRUE(strip->grab().toImage().save(QString::fromStdString(picture)));
    }

    // The mount answers: the bar fills in the row now shown, and only that.
    letTheMountGoOn();
    EXPECT_TRUE(runUntil(barHasIcons, 5)) << "the bar did not fill in once the mount answered";
    pump(0.5);
    EXPECT_EQ(barPath(), folder + "/" + second);
    EXPECT_EQ(barNames().back(), second);
    EXPECT_TRUE(launchtest::answersWithin(0.5));
}

void StalledMountLaunchTest::runRoad(const std::string& role) {
    std::istringstream lines(role);
    std::string road;
    std::getline(lines, road);
    std::getline(lines, mount_);
    std::getline(lines, flag_);
    if (road == "rescan") return rescanAfterTheMountStops();
    if (road == "launch") return launchWithAFolderOnTheStoppedMount();
    if (road == "select") return selectRowsOfTheStoppedMount();
    FAIL() << "no road " << road;
}

TEST_F(StalledMountLaunchTest, TheWindowAnswersWhileAMountDoesNotAndNothingRunsLateOnceItAnswersAgain) {
    if (const char* role = std::getenv(kRoadVariable)) return runRoad(role);
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    const bool root = ::geteuid() == 0;
    testsupport::TempDir shared("ordwell-stalled-mount");
    ASSERT_EQ(::chmod(shared.path().c_str(), 0777), 0);
    const std::string flag = (shared.path() / "stalled").string();
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300, .stallFlag = flag, .allowOther = root},
                       shared.str());
    ASSERT_TRUE(fs.mounted());
    const std::string filter = "--gtest_filter=StalledMountLaunchTest.*";
    for (const std::string road : {"rescan", "launch", "select"}) {
        SCOPED_TRACE(road);
        const std::string log = (shared.path() / (road + ".log")).string();
        const std::string role = road + "\n" + fs.path() + "\n" + flag;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only calls that are safe between fork and exec.
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(120);
            if (root && (::setgroups(0, nullptr) != 0 ||
                         ::setresgid(testsupport::kNobody, testsupport::kNobody, testsupport::kNobody) != 0 ||
                         ::setresuid(testsupport::kNobody, testsupport::kNobody, testsupport::kNobody) != 0)) {
                ::_exit(121);
            }
            ::setenv(kRoadVariable, role.c_str(), 1);
            if (root) {
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // root's bus refuses another user
                ::unsetenv("XDG_RUNTIME_DIR");
            }
            char* const argv[] = {const_cast<char*>("stalled-mount"), const_cast<char*>(filter.c_str()), nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(122);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        hangfuse::Mount::stall(flag, false);
        std::ifstream in(log);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(WIFSIGNALED(status)) << "the program died of signal " << WTERMSIG(status) << ":\n" << output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
    for (const char* name : {kPictureName, kPathBarPicture}) {
        for (const auto& look : kScreenshotLooks) {
            const QImage picture(QString::fromStdString((shared.path() / (std::string(name) + look.suffix + ".png")).string()));
            EXPECT_FALSE(picture.isNull()) << "no picture " << name << look.suffix;
            EXPECT_TRUE(saveScreenshot(picture, QStringLiteral("launch/") + QLatin1String(name), look.suffix));
        }
    }
}

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
