// Tab in the right panel's lists of a scanned volume gives the keyboard focus to the sidebar's
// table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/controller/rq_tree_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "lists/list_proxy_controller.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "testsupport/screenshot.h"

namespace {

using windowtest::runUntil;

class ListTabWindowTest : public windowtest::WindowOnMachine {
protected:
    ListTabWindowTest() {
        file(volume + "/var/log/app.log", 300 * 4096);
        file(volume + "/home/notes.txt", 100 * 4096);
        openWindow(1100, 700);
        QApplication::setActiveWindow(window.get());
    }
    bool sidebarHasFocus() const { return window->sidebarView()->isTableFirstResponder(); }
    // Tab where the focus is; it must be in the right panel.
    void tabFromTheRightPanel() {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        ASSERT_TRUE(window->rightPanel().view()->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
};

TEST_F(ListTabWindowTest, TabInTheOutlineOrTheBiggestFilesGoesToTheSidebar) {
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume);
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    windowtest::pump(1.5);
    RightPanelPresenter& panel = window->rightPanel();
    ListProxyController& lists = panel.contentController().listProxyController();

    ASSERT_EQ(lists.activeType(), ActiveControllerType::outline);
    panel.makeActive();
    ASSERT_FALSE(sidebarHasFocus());
    tabFromTheRightPanel();
    EXPECT_TRUE(sidebarHasFocus()) << "from the outline";

    panel.switchToBiggestTab();
    ASSERT_TRUE(runUntil([&] { return lists.activeType() == ActiveControllerType::biggest; }, 5));
    panel.makeActive();
    ASSERT_FALSE(sidebarHasFocus());
    tabFromTheRightPanel();
    EXPECT_TRUE(sidebarHasFocus()) << "from the biggest files";
    window->update();
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), "main_window/sidebar-focused-by-tab"));
}

}  // namespace
