// The outline as the window main() builds shows it, with clicks and keys sent through the shown
// window: the lists' width beside the chart and without it, the path bar on the selected row
// whatever the collection does meanwhile, and clicks that land while the browser is busy.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <filesystem>

#include "app/launch/launch_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/state/app_appearance.h"
#include "app/right_panel/right_panel_presenter.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "lists/outline/outline_cells.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;

// Drives the real window through scan, clicks and keys, then checks what the outline, path bar and
// disk show. Each test calls scanAndActivate() first, since the fixture's helpers read the live
// window. Input is followed by a wait on a condition, a timed pump or both, because the window
// reacts through its event loop. Tests fetch the outline again after such waits instead of
// trusting an earlier view pointer. The tests that loop end each round with launch.reset(), so the
// next round scans into a fresh launch.
bool shown(QWidget* top, const char* name) { return ev::findControl(top, QString::fromLatin1(name)) != nullptr; }

class OutlineRoadsLaunchTest : public launchtest::LaunchOnMachine {
protected:
    // The folders are set up in the constructor, so they exist before any test body starts its
    // scan.
    OutlineRoadsLaunchTest() {
        fiveFolders();
    }
    // The appearance manager is shared by the whole process, so a test that switched to light
    // would leak into later ones. Restoring it here also covers a test that stops early at a
    // failed ASSERT.
    ~OutlineRoadsLaunchTest() override { AppAppearanceManager::shared().setMode(AppAppearanceType::dark); }

    // The outline's columns, left to right.
    std::vector<QAbstractItemView*> outlines() { return launchtest::outlineColumns(&window()); }
    // Gives the leftmost column, or null when the window shows none, so tests assert on it after a
    // launch.
    QAbstractItemView* outline() { return outlines().empty() ? nullptr : outlines().front(); }
    static QModelIndex row(QAbstractItemView* view, int r) { return launchtest::outlineRow(view, r); }
    static std::optional<OutlineFileCellLook> rowLook(QAbstractItemView* view, int r) {
        return launchtest::outlineRowLook(view, r);
    }
    // The point is in viewport coordinates, so clicks must go to the view's viewport, not the
    // view. The row must have a file cell, because the look behind it is dereferenced unchecked.
    static QPoint checkboxOf(QAbstractItemView* view, int r) {
        return launchtest::outlineCheckbox(view, r).center().toPoint();
    }
    static int rowNamed(QAbstractItemView* view, const std::string& name) { return launchtest::outlineRowNamed(view, name); }
    std::string pathBar() {
        const auto& shown = window().rightPanel().contentController().pathBar().visibleUrl();
        return shown.value_or("");
    }
    // The menu must already be open as the active popup. A failed ASSERT only leaves this helper;
    // the calling test runs on, so its own next wait has to catch the failure.
    void chooseFromMenu(const char* identifier) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu";
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(identifier));
        ASSERT_TRUE(action && action->isVisible() && action->isEnabled()) << identifier;
        ev::click(menu, menu->actionGeometry(action).center());
        windowtest::pump(0.3);
    }
    // Opens the review with the collection's button; the sheet's buttons take clicks once it is in.
    void openReview() {
        QWidget* review = ev::findControl(&window(), "doCollection.action.button");
        ASSERT_TRUE(review && review->isEnabled());
        ev::click(review);
        ASSERT_TRUE(windowtest::runUntil([&] { return shown(&window(), "removeList.remove.button"); }, 5));
        windowtest::pump(0.6);
    }
};

TEST_F(OutlineRoadsLaunchTest, HideChartGivesTheListsTheFreedWidthAndShowChartTakesItBack) {
    for (const ScreenshotLook& look : kScreenshotLooks) {
        SCOPED_TRACE(look.suffix);
        // The mode is set before the launch, so the window is built in that look.
        AppAppearanceManager::shared().setMode(look.appearance == Appearance::dark ? AppAppearanceType::dark
                                                                                   : AppAppearanceType::light);
        ASSERT_TRUE(scanAndActivate());
        NoScannedVolumeViewController& content = window().rightPanel().contentController();
        QWidget* lists = content.filesContainer();
        const int shownWidth = lists->width();
        ASSERT_LT(shownWidth, content.view()->width() / 2 + 100) << "the chart shares the width";
        QAbstractItemView* first = outline();
        ASSERT_TRUE(first);
        // The 20 pixels leave room for what the lists draw around the column.
        EXPECT_GE(first->width(), shownWidth - 20) << "the one column fills the lists";

        ev::keyClick(first, Qt::Key_3, Qt::ControlModifier);  // Hide Chart
        ASSERT_TRUE(windowtest::runUntil([&] { return !content.diagramPane().digramManager()->isDigramVisible(); }, 3));
        // Widths are measured after this extra wait, not at the moment the visibility flag flips.
        windowtest::pump(0.6);
        EXPECT_GE(lists->width(), content.view()->width() - 2) << "the lists take the chart's width";
        first = outline();
        EXPECT_GE(first->width(), lists->width() - 20) << "the column stays as narrow as before";
        EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/chart_hidden"), look.suffix));

        ev::keyClick(first, Qt::Key_3, Qt::ControlModifier);  // Show Chart
        ASSERT_TRUE(windowtest::runUntil([&] { return content.diagramPane().digramManager()->isDigramVisible(); }, 3));
        windowtest::pump(0.6);
        // An exact match: a hide and show round trip must not shift the split by even a pixel.
        EXPECT_EQ(lists->width(), shownWidth) << "the chart takes its width back";
        first = outline();
        EXPECT_GE(first->width(), lists->width() - 20);
        // The upper bound catches a column that kept its wide size. With lists 400 wide, the
        // column must be 380 to 400; one left at 800 passes the check above and fails here.
        EXPECT_LE(first->width(), lists->width());
        EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/chart_shown_again"), look.suffix));
        launch.reset();
    }
}

TEST_F(OutlineRoadsLaunchTest, ThePathBarStaysOnTheSelectedRowAfterTheReviewAndRemovals) {
    ASSERT_TRUE(scanAndActivate());
    QAbstractItemView* first = outline();
    ASSERT_TRUE(first);
    const std::string selected = volume + "/folder2";
    // folder5 in the collection, folder2 selected, folder3 for the Quick Remove.
    ev::click(first->viewport(), checkboxOf(first, rowNamed(first, "folder5")));
    windowtest::pump(0.3);
    // This click has to come after the check box click, which selects its own row too; in the
    // other order folder5 would end up selected.
    ev::click(first->viewport(), first->visualRect(row(first, rowNamed(first, "folder2"))).center());
    windowtest::pump(0.5);
    ASSERT_EQ(pathBar(), selected);

    SCOPED_TRACE("Cancel in the review");
    openReview();
    ev::click(ev::findControl(&window(), "removeList.close.button"));
    ASSERT_TRUE(windowtest::runUntil([&] { return !shown(&window(), "removeList.remove.button"); }, 5));
    windowtest::pump(0.5);
    first = outline();
    EXPECT_TRUE(first->selectionModel()->isSelected(row(first, rowNamed(first, "folder2"))));
    EXPECT_EQ(pathBar(), selected) << "after Cancel in the review";

    SCOPED_TRACE("Quick Remove");
    // The right-click lands on folder3 while folder2 is selected, so the checks below show that
    // removing another row leaves the selection alone.
    ev::rightClick(first->viewport(), first->visualRect(row(first, rowNamed(first, "folder3"))).center());
    windowtest::pump(0.3);
    chooseFromMenu("fileMenu.quickRemove.menuItem");
    // The folder leaving the disk is the sign that the removal ran; the window gets more time
    // below to catch up.
    ASSERT_TRUE(windowtest::runUntil([&] { return !std::filesystem::exists(volume + "/folder3"); }, 10)) << "not removed";
    windowtest::pump(1.5);
    first = outline();
    // Rows are looked up by name each time, because a removal can shift their numbers. A result of
    // -1 would make the selection check meaningless.
    ASSERT_GE(rowNamed(first, "folder2"), 0);
    EXPECT_TRUE(first->selectionModel()->isSelected(row(first, rowNamed(first, "folder2"))));
    EXPECT_EQ(pathBar(), selected) << "after Quick Remove";

    SCOPED_TRACE("a reviewed removal");
    openReview();
    ev::click(ev::findControl(&window(), "removeList.remove.button"));
    ASSERT_TRUE(windowtest::runUntil([&] { return !std::filesystem::exists(volume + "/folder5"); }, 10)) << "not removed";
    ASSERT_TRUE(windowtest::runUntil([&] { return shown(&window(), "removeAnimation.showDetails.button"); }, 5));
    windowtest::pump(1.0);
    auto* chart = window().rightPanel().contentController().radialView();
    // The chart can block the window's input, so the click on Close waits until it lets go.
    ASSERT_TRUE(windowtest::runUntil([&] { return !chart->isWindowInputBlocked(); }, 5));
    // The same button identifier serves for Remove before the removal and for Close after it, so
    // its absence below means that the sheet is gone.
    ev::click(ev::findControl(&window(), "removeList.remove.button"));  // Close
    ASSERT_TRUE(windowtest::runUntil([&] { return !shown(&window(), "removeList.remove.button"); }, 5));
    windowtest::pump(1.0);
    first = outline();
    EXPECT_TRUE(first->selectionModel()->isSelected(row(first, rowNamed(first, "folder2"))));
    EXPECT_EQ(pathBar(), selected) << "after the removal";
}

}  // namespace

namespace {

// A press and, after `pause` of the program's own work, the release, at one place of the shown
// window: what a user's click is when the program is busy between the two.
void slowClick(QWidget* control, QPoint local, int pauseMs) {
    // Events go to the native window, so the control must already be shown, and its local point is
    // converted to window coordinates.
    QWindow* window = control->window()->windowHandle();
    const QPoint at = ev::pointInWindow(control, local);
    // The real cursor moves as well, so code that asks for the cursor position agrees with the
    // event.
    QCursor::setPos(window->mapToGlobal(at));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (pauseMs > 0) {
        QTest::qWait(pauseMs);
    } else {
        // With no pause, one pass handles what is already pending; qWait above keeps the event
        // loop running for the whole time.
        QApplication::processEvents();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

TEST_F(OutlineRoadsLaunchTest, ACheckBoxClickRightAfterTheScanTicksItsRowWhateverOpensMeanwhile) {
    // The pauses run from none to 300 ms, so the release falls at different stages of the work
    // that follows a scan.
    for (const int pauseMs : {0, 1, 30, 120, 300}) {
        SCOPED_TRACE(pauseMs);
        ASSERT_TRUE(scanAndActivate());
        QAbstractItemView* first = outline();
        ASSERT_TRUE(first);
        ASSERT_EQ(outlines().size(), 1u);
        slowClick(first->viewport(), checkboxOf(first, 0), pauseMs);
        windowtest::pump(0.4);
        // Further columns may have opened during the click, so the leftmost one is looked up anew.
        first = outline();
        EXPECT_TRUE(rowLook(first, 0)->checked);
        EXPECT_TRUE(first->selectionModel()->isSelected(row(first, 0)));
        launch.reset();
    }
}

}  // namespace
