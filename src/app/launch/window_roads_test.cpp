// The roads a user takes through the window that main() builds, with pointer and keyboard
// events sent through the shown window at each control's place (so whatever lies on top of a
// control takes them, as on screen). What each road checks is what the user sees: a row's
// check box, the collection's button, the hint, the window staying where it was.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "app/launch/launch_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "diagram/radial_controller.h"
#include "foundation/cached_settings.h"
#include "diagram/radial_geometry.h"
#include "diagram/views/radial_view.h"
#include "lists/files/file_cell_view.h"
#include "lists/outline/outline_cells.h"
#include "widgets/buttons/main_action_button.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;

class WindowRoadsTest : public launchtest::LaunchOnMachine {
protected:
    WindowRoadsTest() {
        fiveFolders();
        setWindowMoverForTesting([this](QWindow*) { ++windowMoves; });
    }
    ~WindowRoadsTest() override { setWindowMoverForTesting({}); }

    void scanAndActivate() {
        ASSERT_TRUE(LaunchOnMachine::scanAndActivate());
        chart_ = diagram();
        ASSERT_TRUE(chart_);
    }

    // The outline's columns, left to right; a click on a folder opens the next.
    std::vector<QAbstractItemView*> outlines() { return launchtest::outlineColumns(&window()); }
    QAbstractItemView* outline() { return outlines().empty() ? nullptr : outlines().front(); }
    static QModelIndex row(QAbstractItemView* view, int r) { return launchtest::outlineRow(view, r); }
    // The look of a row as the list draws it.
    static std::optional<OutlineFileCellLook> rowLook(QAbstractItemView* view, int r) {
        return launchtest::outlineRowLook(view, r);
    }
    // The centre of a row's check box, in the view's viewport.
    static QPoint checkboxOf(QAbstractItemView* view, int r) {
        return launchtest::outlineCheckbox(view, r).center().toPoint();
    }
    RadialView* diagram() { return qobject_cast<RadialView*>(ev::findControl(&window(), "radial.resultsRadial.view")); }
    std::optional<OutlineFileCellLook> firstRowLook() { return outline() ? rowLook(outline(), 0) : std::nullopt; }

    // A point of the diagram (widget coordinates) on the sector of the first ring that starts
    // at 12 o'clock: the biggest folder's.
    QPoint pointOnFirstRing() {
        RadialView* view = diagram();
        RadialController& radial = *view->controller();
        const QRectF circle = radial.getCircleBoundRect();
        for (double out = 0.1; out < 1; out += 0.05) {
            const QPointF at(circle.center().x() + 2, circle.center().y() + circle.height() / 2 * out);
            int ring = -1;
            if (radial.getItemByPoint(at, &ring, nullptr).fileItem() && ring == 1) return view->toDiagram(at).toPoint();
        }
        ADD_FAILURE() << "no sector on the first ring";
        return view->rect().center();
    }

    void closeTheWindowOverTheReview(bool sliding);

    int windowMoves = 0;
    // The diagram as the scan left it (a sheet hides it from the search by name).
    QPointer<RadialView> chart_;

private:
    QPointer<QAbstractItemView> outline_;
};

TEST_F(WindowRoadsTest, ARowOfTheOutlineTakesClicksAndItsCheckBoxAndNeverMovesTheWindow) {
    scanAndActivate();
    QAbstractItemView* first = outline();
    ASSERT_TRUE(first);
    ASSERT_EQ(outlines().size(), 1u);
    ASSERT_TRUE(rowLook(first, 0));
    EXPECT_FALSE(rowLook(first, 0)->checked);

    // The biggest folder's row opens its column.
    ev::click(first->viewport(), first->visualRect(row(first, 0)).center());
    windowtest::pump(0.3);
    EXPECT_TRUE(first->selectionModel()->isSelected(row(first, 0)));
    ASSERT_EQ(outlines().size(), 2u);
    QAbstractItemView* inner = outlines().back();
    ASSERT_TRUE(rowLook(inner, 0));

    ev::click(inner->viewport(), checkboxOf(inner, 0));
    windowtest::pump(0.3);
    EXPECT_TRUE(rowLook(inner, 0)->checked);

    // A file's row shows its preview beside the list.
    ev::click(inner->viewport(), inner->visualRect(row(inner, 0)).center());
    ASSERT_TRUE(windowtest::runUntil([&] { return ev::findControl(&window(), "preview.fileName.label") != nullptr; }, 5))
        << "no preview";
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/row_preview")));
    EXPECT_EQ(windowMoves, 0);
}

TEST_F(WindowRoadsTest, APressOnTheDiagramNeverMovesTheWindow) {
    scanAndActivate();
    RadialView* view = diagram();
    ASSERT_TRUE(view);
    ASSERT_TRUE(ev::reachable(view));
    const QPoint before = window().pos();
    ev::click(view, pointOnFirstRing());
    ev::click(view, view->rect().center());
    // A press released outside the window.
    QTest::mousePress(window().windowHandle(), Qt::LeftButton, {}, ev::pointInWindow(view, pointOnFirstRing()));
    QTest::mouseRelease(window().windowHandle(), Qt::LeftButton, {}, QPoint(-50, -50));
    windowtest::pump(0.2);
    EXPECT_EQ(windowMoves, 0);
    EXPECT_EQ(window().pos(), before);
}

TEST_F(WindowRoadsTest, ASectorDraggedOntoTheCollectionPanelIsCollectedOnce) {
    scanAndActivate();
    RadialView* view = diagram();
    // Where the collection shows its drop area once a drag starts.
    auto* panel = window().findChild<QWidget*>(QStringLiteral("doCollection.drop.view"));
    ASSERT_TRUE(view && panel);
    EXPECT_FALSE(panel->isVisible());
    Qt::DropAction dropped = Qt::IgnoreAction;
    int runs = 0;
    view->setDragRunner([&](QMimeData* payload, QPointF) { ++runs; dropped = ev::runDragLikeADisplay(payload); });
    const double angle = gAngleOriginDegrees;
    ev::drag(view, pointOnFirstRing(), panel, panel->rect().center());
    EXPECT_NE(dropped, Qt::IgnoreAction) << "no drag ran (" << runs << ") or none was taken; the origin went from " << angle << " to " << gAngleOriginDegrees;
    windowtest::pump(0.5);
    EXPECT_EQ(windowMoves, 0);
    ASSERT_TRUE(firstRowLook());
    EXPECT_TRUE(firstRowLook()->checked) << "the biggest folder, dragged from the diagram, is in the collection";
    EXPECT_FALSE(panel->isVisible()) << "the drop area outlives the drag";
}

TEST_F(WindowRoadsTest, ADragEndingOutsideEveryTargetOrRepeatedCollectsNothingMore) {
    scanAndActivate();
    RadialView* view = diagram();
    auto* panel = window().findChild<QWidget*>(QStringLiteral("doCollection.drop.view"));
    ASSERT_TRUE(view && panel);
    std::vector<Qt::DropAction> drops;
    view->setDragRunner([&](QMimeData* payload, QPointF) { drops.push_back(ev::runDragLikeADisplay(payload)); });
    QWidget* title = ev::findControl(&window(), "MainWindow.trailingTitleBar");
    ASSERT_TRUE(title);
    ev::drag(view, pointOnFirstRing(), title, title->rect().center());
    windowtest::pump(0.3);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(firstRowLook()->checked);

    ev::drag(view, pointOnFirstRing(), panel, panel->rect().center());
    windowtest::pump(0.3);
    ASSERT_TRUE(firstRowLook()->checked);
    ev::drag(view, pointOnFirstRing(), panel, panel->rect().center());
    windowtest::pump(0.3);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0], Qt::IgnoreAction);
    EXPECT_NE(drops[1], Qt::IgnoreAction);
    EXPECT_EQ(drops[2], Qt::IgnoreAction) << "an item already in the collection is taken again";
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(ev::findByRole(&window(), QAccessible::AlertMessage).empty());
    EXPECT_EQ(windowMoves, 0);
}

TEST_F(WindowRoadsTest, HoveringASectorShowsTheHint) {
    scanAndActivate();
    RadialView* view = diagram();
    ASSERT_TRUE(view);
    ev::hover(view, pointOnFirstRing() + QPoint(0, -1));
    ev::hover(view, pointOnFirstRing());
    windowtest::pump(0.3);
    QWidget* hint = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QStringLiteral("panel.content.stackView") && w->isVisible()) hint = w->window();
    }
    ASSERT_TRUE(hint && hint != &window()) << "no hint window over the hovered sector";
    EXPECT_TRUE(hint->geometry().intersects(QRect(view->mapToGlobal(QPoint()), view->size())));
    EXPECT_TRUE(saveScreenshot(hint->grab().toImage(), QStringLiteral("launch/hint_over_sector")));
    QPointer<QWidget> shownHint = hint;

    // "Show hint for selected items" off: the next sector shows none.
    ASSERT_TRUE(setShowHintForSelectedItem(false));
    ev::hover(view, view->rect().center());
    ev::hover(view, pointOnFirstRing() + QPoint(0, 4));
    windowtest::pump(0.3);
    EXPECT_TRUE(!shownHint || !shownHint->isVisible());
    ASSERT_TRUE(setShowHintForSelectedItem(true));
}

}  // namespace

namespace {

// The main button's title and arrow lie over it and hand it their presses.
bool handsOnToMainButton(QWidget* under, QWidget* control) {
    auto* button = qobject_cast<MainActionButton*>(control);
    return button && button->content() == under;
}

bool shown(QWidget* top, const char* name) { return ev::findControl(top, QString::fromLatin1(name)) != nullptr; }

// Tick, review, remove to the Trash and Close, each by a click where the user clicks.
TEST_F(WindowRoadsTest, ARemovalIsReviewedRemovedToTheTrashAndClosed) {
    scanAndActivate();
    QAbstractItemView* first = outline();
    ASSERT_TRUE(first);
    ev::click(first->viewport(), checkboxOf(first, 0));
    windowtest::pump(0.3);
    ASSERT_TRUE(rowLook(first, 0)->checked);
    const std::string collected = volume + "/folder5";
    ASSERT_TRUE(std::filesystem::exists(collected));

    QWidget* review = ev::findControl(&window(), "doCollection.action.button");
    ASSERT_TRUE(review && review->isEnabled());
    ev::click(review);
    ASSERT_TRUE(windowtest::runUntil([&] { return shown(&window(), "removeList.remove.button"); }, 5));
    windowtest::pump(0.6);
    QWidget* remove = ev::findControl(&window(), "removeList.remove.button");
    ev::click(remove);
    ASSERT_TRUE(windowtest::runUntil([&] { return !std::filesystem::exists(collected); }, 10)) << "not removed";
    ASSERT_TRUE(windowtest::runUntil([&] { return shown(&window(), "removeAnimation.showDetails.button"); }, 5));
    windowtest::pump(1.0);
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/removal_result")));
    for (const std::string& line : ev::coveredControls(&window(), handsOnToMainButton)) ADD_FAILURE() << line;

    // The main button now reads Close; it ends the sheet once the diagram's animation of the
    // removal, which holds the window's input, is over.
    QWidget* close = ev::findControl(&window(), "removeList.remove.button");
    ASSERT_TRUE(close);
    ASSERT_TRUE(windowtest::runUntil([&] { return chart_ && !chart_->isWindowInputBlocked(); }, 5));
    ev::click(close);
    EXPECT_TRUE(windowtest::runUntil([&] { return !shown(&window(), "removeList.remove.button"); }, 5)) << "the sheet stays";
    windowtest::pump(0.5);
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/after_removal_closed")));
    EXPECT_EQ(windowMoves, 0);
}

}  // namespace

namespace {

// The look of a row of a flat list (the biggest files, the search results) as it draws it.
std::optional<FileCellLook> flatRowLook(QAbstractItemView* view, int r) {
    auto* cell = qobject_cast<FileCellView*>(view->itemDelegateForIndex(view->model()->index(r, 0)));
    if (!cell) return std::nullopt;
    return cell->lookAt(view->model()->index(r, 0), false);
}
QPoint flatCheckbox(QAbstractItemView* view, int r) {
    const QModelIndex index = view->model()->index(r, 0);
    return fileCellGeometry(*flatRowLook(view, r), view->visualRect(index)).checkbox.center().toPoint();
}

// The menu's entry a user clicks, by its identifier.
void chooseFromMenu(const char* identifier) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu";
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(identifier));
    ASSERT_TRUE(action && action->isVisible() && action->isEnabled()) << identifier;
    ev::click(menu, menu->actionGeometry(action).center());
    windowtest::pump(0.3);
}

TEST_F(WindowRoadsTest, ARightClickOnARowCollectsItThroughItsMenu) {
    scanAndActivate();
    QAbstractItemView* first = outline();
    ASSERT_TRUE(first);
    ev::rightClick(first->viewport(), first->visualRect(row(first, 1)).center());
    windowtest::pump(0.3);
    chooseFromMenu("fileMenu.select.menuItem");
    EXPECT_TRUE(rowLook(first, 1)->checked);
    EXPECT_FALSE(rowLook(first, 0)->checked);
    EXPECT_EQ(windowMoves, 0);
}

TEST_F(WindowRoadsTest, TheBiggestFilesTakeClicksAndTheirCheckBoxes) {
    scanAndActivate();
    ev::click(ev::findControl(&window(), "segment.biggest.button"));
    windowtest::pump(0.8);
    auto* table = qobject_cast<QAbstractItemView*>(ev::findControl(&window(), "filesList.files.table"));
    ASSERT_TRUE(table);
    ASSERT_GT(table->model()->rowCount(), 1);
    ev::click(table->viewport(), table->visualRect(table->model()->index(1, 0)).center());
    windowtest::pump(0.3);
    EXPECT_TRUE(table->selectionModel()->isSelected(table->model()->index(1, 0)));
    ASSERT_TRUE(flatRowLook(table, 0));
    EXPECT_FALSE(flatRowLook(table, 0)->checked);
    ev::click(table->viewport(), flatCheckbox(table, 0));
    windowtest::pump(0.3);
    EXPECT_TRUE(flatRowLook(table, 0)->checked);
    EXPECT_EQ(windowMoves, 0);
}

TEST_F(WindowRoadsTest, ASearchFindsTheFilesAndAResultTakesClicks) {
    scanAndActivate();
    // The search bar is enabled half a second after the scan.
    windowtest::pump(1.0);
    ev::click(ev::findControl(&window(), "finderTextField.interactiveArea.button"));
    windowtest::pump(0.5);
    ev::keyClicks(&window(), "file3");
    auto results = [&]() -> QAbstractItemView* {
        auto* table = qobject_cast<QAbstractItemView*>(ev::findControl(&window(), "filesList.files.table"));
        return table && table->model()->rowCount() > 0 ? table : nullptr;
    };
    ASSERT_TRUE(windowtest::runUntil([&] { return results() != nullptr; }, 5)) << "no results";
    QAbstractItemView* table = results();
    ASSERT_TRUE(flatRowLook(table, 0));
    EXPECT_EQ(flatRowLook(table, 0)->name, QStringLiteral("file3"));
    ev::click(table->viewport(), table->visualRect(table->model()->index(0, 0)).center());
    windowtest::pump(0.3);
    EXPECT_TRUE(table->selectionModel()->isSelected(table->model()->index(0, 0)));
    ev::click(table->viewport(), flatCheckbox(table, 0));
    windowtest::pump(0.3);
    EXPECT_TRUE(flatRowLook(table, 0)->checked);
    EXPECT_EQ(windowMoves, 0);
}

}  // namespace

#include "app/menu/main_menu_bar.h"

namespace {

// The review sheet has no window of its own: the window manager's close (Alt+F4, the title
// bar's button) while it is shown or still sliding in is the main window's, and the program
// ends with its main window. Nothing collected is acted on, however often it is asked.
void WindowRoadsTest::closeTheWindowOverTheReview(bool sliding) {
    scanAndActivate();
    int ends = 0;
    setApplicationEndForTesting([&] { ++ends; });
    QAbstractItemView* first = outline();
    ASSERT_TRUE(first);
    ev::click(first->viewport(), checkboxOf(first, 0));
    windowtest::pump(0.3);
    ASSERT_TRUE(rowLook(first, 0)->checked);
    QWidget* review = ev::findControl(&window(), "doCollection.action.button");
    ASSERT_TRUE(review && review->isEnabled());
    ev::click(review);
    ASSERT_TRUE(windowtest::runUntil([&] { return shown(&window(), "removeList.remove.button"); }, 5));
    if (!sliding) windowtest::pump(0.8);
    window().windowHandle()->close();
    window().windowHandle()->close();
    windowtest::pump(1.0);
    setApplicationEndForTesting(nullptr);
    EXPECT_GE(ends, 1);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(std::filesystem::exists(volume + "/folder5")) << "a close removed the collection";
}

TEST_F(WindowRoadsTest, TheWindowManagersCloseOverTheShownReviewEndsTheProgramAndRemovesNothing) {
    closeTheWindowOverTheReview(false);
}

TEST_F(WindowRoadsTest, TheWindowManagersCloseWhileTheReviewSlidesInEndsTheProgramAndRemovesNothing) {
    closeTheWindowOverTheReview(true);
}

}  // namespace
