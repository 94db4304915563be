// Tab in the right panel's lists of a scanned volume moves the keyboard focus on in reading order,
// to the chart beside them, and Shift+Tab brings it back.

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

// The fixture lays out two files of different sizes, 1,228,800 and 409,600 bytes, in separate
// folders before the window opens, so the later scan has content for both the outline and the
// biggest files.
class ListTabWindowTest : public windowtest::WindowOnMachine {
protected:
    ListTabWindowTest() {
        file(volume + "/var/log/app.log", 300 * 4096);
        file(volume + "/home/notes.txt", 100 * 4096);
        openWindow(1100, 700);
        // QApplication::focusWidget() gives null when no widget of the application has the
        // keyboard focus, so the window has to be the active one first.
        QApplication::setActiveWindow(window.get());
    }
    // Tab (or Shift+Tab) where the focus is; it must be in the right panel.
    QWidget* tabFromTheRightPanel(bool back = false) {
        QWidget* focused = QApplication::focusWidget();
        // Null stands for a focus outside the right panel. The chart is asserted to exist, so a
        // null here fails the comparison with it instead of passing unnoticed.
        if (!focused || !window->rightPanel().view()->isAncestorOf(focused)) return nullptr;
        // Qt delivers Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(focused, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    }
};

TEST_F(ListTabWindowTest, TabInTheOutlineOrTheBiggestFilesGoesOnToTheChartAndShiftTabBack) {
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume);
    // Both flags have to clear, since the controller reports finalizing apart from processing.
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    windowtest::pump(1.5);
    RightPanelPresenter& panel = window->rightPanel();
    ListProxyController& lists = panel.contentController().listProxyController();
    QWidget* chart = window->findChild<QWidget*>(QStringLiteral("radial.resultsRadial.view"));
    ASSERT_TRUE(chart);

    ASSERT_EQ(lists.activeType(), ActiveControllerType::outline);
    panel.makeActive();
    QWidget* list = QApplication::focusWidget();
    EXPECT_EQ(tabFromTheRightPanel(), chart) << "from the outline";
    EXPECT_EQ(tabFromTheRightPanel(true), list) << "back to the outline";
    EXPECT_FALSE(window->sidebarView()->isTableFirstResponder());

    panel.switchToBiggestTab();
    ASSERT_TRUE(runUntil([&] { return lists.activeType() == ActiveControllerType::biggest; }, 5));
    panel.makeActive();
    // The focused widget is read again, so that the way back is checked against this tab's list
    // and not the outline's.
    list = QApplication::focusWidget();
    EXPECT_EQ(tabFromTheRightPanel(), chart) << "from the biggest files";
    EXPECT_EQ(tabFromTheRightPanel(true), list) << "back to the biggest files";
    window->update();
    EXPECT_TRUE(saveScreenshot(window->grab().toImage(), "main_window/list-focused-by-shift-tab"));
}

}  // namespace
