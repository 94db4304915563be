#include "app/window/main_window_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

#include "app/controller/rq_tree_controller.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/sidebar_menu_delegate.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/volumes_table_view.h"
#include "sidebar/volumes_table_controller.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"

namespace {

// The real window with the shipped menu table, after consent, over a made-up machine and a
// temporary home.
class MainWindowMenuTest : public ::testing::Test {
protected:
    MainWindowMenuTest() {
        machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
        std::filesystem::create_directories(home);
        testsupport::storeConsent();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    }
    ~MainWindowMenuTest() override { platform::Bundle::restoreMainForTesting(); }

    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    const std::string home = (tempHome.home() / "anna").string();
};

TEST_F(MainWindowMenuTest, TheWindowsMenuAsksTheSidebarTheContentViewAndTheCollection) {

    MainWindow window(MainWindow::Options{home, nullptr});
    std::unique_ptr<MainMenuController> menu = installMainMenu(window);
    const MainMenuItems& items = menu->items();
    window.resize(1000, 640);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ASSERT_EQ(menu->delegates().size(), 3u);
    EXPECT_NE(dynamic_cast<SidebarMenuDelegate*>(menu->delegates()[0].get()), nullptr);
    EXPECT_EQ(menu->delegates()[1].get(), &window.rightPanel().mainMenuDelegate());
    EXPECT_EQ(menu->delegates()[2].get(), &window.rightPanel().collection());
    EXPECT_EQ(items.quitMenuItem->text(), "Quit Ordwell");

    // The sidebar answers for its locations while its table has the focus.
    window.sidebarView()->disksTableList()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(items.fileGetInfoMenuItem->isEnabled());
    EXPECT_TRUE(items.fileShowInFinderMenuItem->isEnabled());
    EXPECT_TRUE(items.fileQuickLookMenuItem->isEnabled());
    // Before a scan nothing can be searched, removed or deselected.
    for (QAction* item : {items.findMenuItem, items.removeMenuItem, items.deselectAllMenuItem})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(items.categoryListMenuItem->isEnabled());

    // The menu lies in the title band of the window, at the other end from its buttons.
    EXPECT_TRUE(items.mainMenu->isVisible());
    EXPECT_EQ(items.mainMenu->parentWidget(), &window);
    EXPECT_LT(items.mainMenu->geometry().right(), window.stackView()->geometry().left());
    EXPECT_LE(items.mainMenu->geometry().bottom(), AppMainWindow::kTitleBandHeight);
    for (const auto& look : kScreenshotLooks) {
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        window.update();
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), "main_window/with_menu", look.suffix));
    }
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
    QMenu* file = qobject_cast<QMenu*>(items.fileGetInfoMenuItem->parent());
    ASSERT_NE(file, nullptr);
    file->popup(window.mapToGlobal(QPoint(40, 24)));
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(file->grab().toImage(), "main_window/menu_file"));
    file->hide();

    // The category item collapses the sidebar to its icons and expands it again.
    items.categoryListMenuItem->trigger();
    ASSERT_TRUE(windowtest::runUntil([&] { return window.sidebar().isMenuInCollapedMode(); }, 5));
    EXPECT_EQ(window.sidebarView()->width(), 96);
    emit file->aboutToShow();
    EXPECT_EQ(items.categoryListMenuItem->text(), "Expand Category List");
    items.categoryListMenuItem->trigger();
    EXPECT_FALSE(window.sidebar().isMenuInCollapedMode());
    ASSERT_TRUE(windowtest::runUntil([&] { return window.sidebarView()->width() == 204; }, 5));

    menu.reset();
}

TEST_F(MainWindowMenuTest, TheWindowsOwnItemsFollowTheSelectedEntryAndItsScan) {
    platformtest::writeTextFile(home + "/notes.txt", "x");

    MainWindow window(MainWindow::Options{home, nullptr});
    std::unique_ptr<MainMenuController> menu = installMainMenu(window);
    const MainMenuItems& items = menu->items();
    QMenu* file = qobject_cast<QMenu*>(items.scanMenuItem->parent());
    ASSERT_NE(file, nullptr);
    window.treeController().selectVolumeByName(home);
    emit file->aboutToShow();
    EXPECT_EQ(items.scanMenuItem->text(), "Scan");
    EXPECT_TRUE(items.scanMenuItem->isEnabled());
    EXPECT_FALSE(items.exportReportMenuItem->isEnabled()) << "nothing scanned yet";
    EXPECT_FALSE(items.removeFromFavoritesMenuItem->isVisible()) << "the home folder stays a favourite";
    EXPECT_FALSE(items.addFolderFavoritesMenuItem->isVisible());
    EXPECT_TRUE(items.showPreferencesMenuItem->isEnabled());
    for (QAction* item : {items.aboutMenuItem, items.newsMenuItem, items.helpMenuItem, items.contactUsMenuItem})
        EXPECT_TRUE(item->isEnabled()) << "the promotion windows: " << item->text().toStdString();

    // The segment items check the right panel's segment and switch it.
    EXPECT_TRUE(items.foldersOutlineMenuItem->isChecked());
    EXPECT_FALSE(items.biggestFilesMenuItem->isChecked());
    items.biggestFilesMenuItem->trigger();  // animated
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.rightPanel().selectedSegment() == 1; }));
    QMenu* view = qobject_cast<QMenu*>(items.biggestFilesMenuItem->parent());
    ASSERT_NE(view, nullptr);
    emit view->aboutToShow();
    EXPECT_TRUE(items.biggestFilesMenuItem->isChecked());
    EXPECT_FALSE(items.foldersOutlineMenuItem->isChecked());
    items.foldersOutlineMenuItem->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.rightPanel().selectedSegment() == 0; }));

    // The full-screen item is the window's own.
    EXPECT_EQ(items.fullScreenMenuItem->text(), "Enter Full Screen");
    EXPECT_TRUE(items.fullScreenMenuItem->isEnabled());
    items.fullScreenMenuItem->trigger();
    EXPECT_TRUE(window.isFullScreen());
    emit file->aboutToShow();
    EXPECT_EQ(items.fullScreenMenuItem->text(), "Exit Full Screen");
    items.fullScreenMenuItem->trigger();
    EXPECT_FALSE(window.isFullScreen());

    items.scanMenuItem->trigger();
    EXPECT_TRUE(window.treeController().isProcessing());
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return !window.treeController().isProcessing() && !window.treeController().isFinalizing(); },
        platform::Seconds(20.0)));
    emit file->aboutToShow();
    EXPECT_EQ(items.scanMenuItem->text(), "Rescan");
    EXPECT_TRUE(items.exportReportMenuItem->isEnabled());
    EXPECT_EQ(items.exportReportMenuItem->text(), "Export report to CSV for \"anna\"...");

    menu.reset();
}

}  // namespace
