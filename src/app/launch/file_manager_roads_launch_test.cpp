// Show in File Manager and Get Info from the window's menus and the preview pane while the
// scanned mount stops answering, as a network server that went away leaves it (the tests' own
// FUSE file system, whose every request waits while a flag file exists): the window answers at
// once, the user is told which item does not answer, and nothing opens, not even once the mount
// answers again.

#include <gtest/gtest.h>

#if defined(ORDWELL_HAVE_HANG_FUSE)

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/launch/launch_test_support.h"
#include "app/launch/no_answer_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "foundation/workspace_helpers.h"
#include "lists/outline/outline_cells.h"
#include "lists/outline/folder_outline_view.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "scan/hang_guard/safe_mode_texts.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "widgets/views/path_controls.h"

namespace {

namespace ev = testsupport;
using Clock = std::chrono::steady_clock;
using launchtest::pump;
using launchtest::runUntil;

struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::string> calls;
    bool showItems(const std::vector<std::string>& uris) override { return record("show", uris); }
    bool showFolders(const std::vector<std::string>& uris) override { return record("folders", uris); }
    bool showItemProperties(const std::vector<std::string>& uris) override { return record("info", uris); }
    bool spawnDetached(const std::vector<std::string>& argv) override { return record("spawn", argv); }
    bool record(const std::string& what, const std::vector<std::string>& arguments) {
        std::string call = what;
        for (const std::string& argument : arguments) call += " " + argument;
        calls.push_back(call);
        return true;
    }
};

class FileManagerRoadsLaunchTest : public launchtest::LaunchOnMachine {
protected:
    ~FileManagerRoadsLaunchTest() override {
        VXWorkspace::setLauncherForTesting(nullptr);
        if (!flag_.empty()) hangfuse::Mount::stall(flag_, false);
    }

    static bool anyAlertShown() {
        for (const auto& shown : VXAlertsManager::shared().alerts())
            if (shown->window() && shown->window()->isVisible()) return true;
        return false;
    }

    QAbstractItemView* outline() {
        const auto columns = launchtest::outlineColumns(&window());
        return columns.empty() ? nullptr : columns.front();
    }
    static int rowNamed(QAbstractItemView* view, const std::string& name) { return launchtest::outlineRowNamed(view, name); }
    QPoint centreOfRow(const std::string& name) {
        QAbstractItemView* view = outline();
        return view->visualRect(launchtest::outlineRow(view, rowNamed(view, name))).center();
    }
    VXPathControl* pathBar() { return window().rightPanel().contentController().pathControl(); }
    // The centre of the path bar's cell of `path`.
    std::optional<QPoint> cellOf(const std::string& path) {
        VXPathControl* bar = pathBar();
        const std::vector<QRectF> frames = bar->cellFrames();
        for (std::size_t i = 0; i < frames.size() && i < bar->pathItems().size(); ++i)
            if (bar->pathItems()[i].path == path) return frames[i].center().toPoint();
        return std::nullopt;
    }
    // Clicks the entry of the menu that the right-click opened: by its identifier, else its title.
    void chooseFromMenu(const QString& entry) {
        ASSERT_TRUE(runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 2))
            << "no menu";
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = menu->findChild<QAction*>(entry);
        for (QAction* each : menu->actions())
            if (!action && each->text() == entry) action = each;
        ASSERT_TRUE(action && action->isVisible() && action->isEnabled()) << entry.toStdString();
        ev::click(menu, menu->actionGeometry(action).center());
    }

    std::string flag_;
};

// Each road: its menu opened with a right-click and the entry clicked, through the shown window.
TEST_F(FileManagerRoadsLaunchTest, OnAStalledMountShowAndGetInfoAnswerAtOnceTellWhatDoesNotAnswerAndOpenNothing) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    testsupport::TempDir shared("ordwell-file-manager-roads");
    flag_ = (shared.path() / "stalled").string();
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 300, .stallFlag = flag_}, shared.str());
    ASSERT_TRUE(fs.mounted());
    const std::string folder = fs.path() + "/ok1";
    const std::string f1 = folder + "/f1";
    launchApp({"pathToScan:" + folder});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    RQTreeController& controller = window().treeController();
    ASSERT_TRUE(runUntil([&] { return controller.getProcessingVol() == folder; }, 10));
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    QApplication::setActiveWindow(&window());
    window().windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    pump(0.5);
    ASSERT_NE(outline(), nullptr);
    ASSERT_GE(rowNamed(outline(), "f1"), 0);
    // The row is picked while the mount answers: the path bar then shows it, down to f1.
    ev::click(outline()->viewport(), centreOfRow("f1"));
    ASSERT_TRUE(runUntil([&] { return cellOf(f1).has_value(); }, 5)) << "the path bar does not show f1";
    ASSERT_TRUE(cellOf(folder).has_value());
    ASSERT_TRUE(runUntil([&] { return ev::findControl(&window(), QStringLiteral("preview.showInFinder.button")) != nullptr; }, 5))
        << "no preview pane beside the row";
    // The browser takes no clicks while it scrolls to the pane beside the picked row.
    ASSERT_TRUE(runUntil([&] { return !static_cast<FolderOutlineView*>(outline())->ignoreMouseEvents(); }, 5));
    auto launcher = std::make_shared<RecordingLauncher>();
    VXWorkspace::setLauncherForTesting(launcher);

    ASSERT_TRUE(hangfuse::Mount::stall(flag_, true));
    // Should the window wait in a call of the mount, it goes on after a while, so that the test
    // fails rather than hangs.
    std::thread([flag = flag_] {
        std::this_thread::sleep_for(std::chrono::seconds(20));
        hangfuse::Mount::stall(flag, false);
    }).detach();
    const QString showTitle = QString::fromStdString(FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle());
    const QString infoTitle = QString::fromStdString(FileContextMenuContrtollerLocalizable::getInformationMenuItemTitle());
    struct Road {
        const char* name;
        std::function<void()> act;
        std::string named;
    };
    const auto fromMenu = [&](std::function<void()> openMenu, QString entry) {
        return [this, openMenu, entry] {
            openMenu();
            chooseFromMenu(entry);
        };
    };
    const Road roads[] = {
        {"the preview pane's Show in File Manager",
         [&] { ev::click(ev::findControl(&window(), QStringLiteral("preview.showInFinder.button"))); }, f1},
        {"the outline's Show in File Manager",
         fromMenu([&] { ev::rightClick(outline()->viewport(), centreOfRow("f1")); }, QStringLiteral("fileMenu.showInFinder.menuItem")),
         f1},
        {"the path bar's Show in File Manager", fromMenu([&] { ev::rightClick(pathBar(), cellOf(folder)); }, showTitle), folder},
        {"the path bar's Get Info", fromMenu([&] { ev::rightClick(pathBar(), cellOf(f1)); }, infoTitle), f1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.act();
        EXPECT_TRUE(launchtest::answersWithin(0.5)) << "the window waited on the mount";
        std::shared_ptr<VXAlert> alert;
        EXPECT_TRUE(runUntil([&] { return (alert = launchtest::noAnswerAlertFor(road.named)) != nullptr; }, 3))
            << "no word that " << road.named << " does not answer";
        EXPECT_TRUE(launchtest::answersWithin(0.5));
        if (alert) launchtest::dismissAlert(alert);
        EXPECT_TRUE(launcher->calls.empty()) << launcher->calls.front();
    }

    // The mount answers again: the answers that come now are out of date and open nothing.
    ASSERT_TRUE(hangfuse::Mount::stall(flag_, false));
    pump(1.5);
    EXPECT_TRUE(launcher->calls.empty()) << launcher->calls.front();
    EXPECT_FALSE(anyAlertShown());

    // The same road now opens, once.
    ev::rightClick(outline()->viewport(), centreOfRow("f1"));
    chooseFromMenu(QStringLiteral("fileMenu.showInFinder.menuItem"));
    EXPECT_TRUE(runUntil([&] { return !launcher->calls.empty(); }, 3));
    pump(1.0);
    EXPECT_EQ(launcher->calls, (std::vector<std::string>{"show " + VXWorkspace::fileURIForPath(f1)}));
    EXPECT_FALSE(anyAlertShown());

    // The biggest files take the same roads.
    launcher->calls.clear();
    ev::click(ev::findControl(&window(), QStringLiteral("segment.biggest.button")));
    QAbstractItemView* files = nullptr;
    ASSERT_TRUE(runUntil([&] {
        files = qobject_cast<QAbstractItemView*>(ev::findControl(&window(), QStringLiteral("filesList.files.table")));
        return files && files->isVisible() && files->model()->rowCount() == 4;
    }, 5));
    const QPoint firstFile = files->visualRect(files->model()->index(0, 0)).center();
    ev::click(files->viewport(), firstFile);
    pump(0.5);
    ev::rightClick(files->viewport(), firstFile);
    chooseFromMenu(infoTitle);
    EXPECT_TRUE(runUntil([&] { return !launcher->calls.empty(); }, 3)) << "Get Info on the biggest files opened nothing";
    pump(0.5);
    ASSERT_EQ(launcher->calls.size(), 1u);
    EXPECT_EQ(launcher->calls.front().rfind("info " + VXWorkspace::fileURIForPath(folder + "/f"), 0), 0u) << launcher->calls.front();
}

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
