/*
 * Drives a list through its public calls and its cells' callbacks, then checks the rows, label,
 * selection, focus colour, painting and accessibility children that result. The tests share the
 * fixture's folders and a hand-advanced clock, `now`, so the refresh limit is tested without
 * waiting. Work the list leaves to the event loop, such as opening a folder or repainting, is
 * checked only after `processEvents`. The last test renders lists to image files and checks only
 * that saving worked.
 */
#include "lists/outline/outline_list_controller.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "lists/outline/outline_list_test_support.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"
#include "widgets/views/compined_scroll_view.h"

namespace {

using namespace outlinetest;

// Both readers go through the view's label, so they see what a show or a scanning state change
// left there.
class OutlineListTest : public ListTest {
protected:
    QString labelText() const { return list->view()->emptyFolderLabel()->attributedString().text(); }
    // `isVisibleTo` tells whether the label would appear once the view is shown. Plain `isVisible`
    // would be false in the tests that never show the view.
    bool labelShown() const { return list->view()->emptyFolderLabel()->isVisibleTo(list->view()); }
};

// All three shows ask for animation, so the folder alone decides whether a fade happens.
TEST_F(OutlineListTest, OnlyAnotherFolderFadesAndResetsTheSelectionOrder) {
    list->show(a, false, false, true);
    EXPECT_EQ(list->fadeSnapshot(), nullptr) << "the first folder appears at once";
    EXPECT_EQ(rows(), 4);  // big, mid, the small group, the hidden group
    // Puts a known entry in the order: still {1} after a show means it was kept, empty means it
    // was reset.
    list->selectionOrderSaver().updateWithSelectedRowIndexes({1});

    list->show(a, false, false, true);
    EXPECT_EQ(list->fadeSnapshot(), nullptr) << "the same folder appears at once";
    EXPECT_EQ(list->selectionOrderSaver().cachedSelectedIndexes(), std::set<std::int64_t>{1});

    list->show(b, false, false, true);
    ASSERT_NE(list->fadeSnapshot(), nullptr);
    EXPECT_TRUE(list->selectionOrderSaver().cachedSelectedIndexes().empty());
    waitForFade();
    EXPECT_EQ(list->fadeSnapshot(), nullptr) << "the picture goes when the fade ends";
    EXPECT_EQ(list->view()->scrollView()->graphicsEffect(), nullptr);
}

TEST_F(OutlineListTest, ShowingNothingEmptiesTheListQuietly) {
    list->show(a, false, false, false);
    EXPECT_EQ(proxyListener->told, 1);
    EXPECT_FALSE(labelShown());

    // Asks for a notification, yet none is expected. This test never activates the list, unlike
    // the focused one below, where the same flag does reach the owner.
    list->show(nullptr, false, true, false);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(labelText(), "Empty folder");
    EXPECT_EQ(proxyListener->told, 1) << "the proxy is not told";
    EXPECT_TRUE(owner->selections.empty()) << "nor is the owner";
}

TEST_F(OutlineListTest, AFolderThatLeftItsTreeShowsAsNothing) {
    list->show(a, false, false, false);
    // The fixture still holds `a`, so the folder object stays alive and is merely detached. The
    // list therefore has to look at the tree links; a test for an expired reference would not
    // catch this.
    root->removeChild(a.get());
    list->show(a, true, true, false);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(labelShown());
    EXPECT_FALSE(list->item());
}

TEST_F(OutlineListTest, AFolderEmptiedWhileFocusedTellsTheOwnerOfAnEmptySelection) {
    list->view()->show();
    // Qt gives keyboard focus only to a widget in the active window, so without this `activate`
    // could not make the list active.
    QApplication::setActiveWindow(list->view());
    list->show(b, false, false, false);
    list->activate(false);
    ASSERT_TRUE(list->isActive());
    EXPECT_EQ(list->view()->background()->backgroundColor(), FigmaColor::varCentalsidebarBgFocus.color());

    // Not asked to notify: quiet.
    b->removeChild(b->children()[0]);
    list->show(b, true, false, false);
    EXPECT_TRUE(owner->selections.empty());

    // Fills the folder again, so that the next removal is once more a change from one row to none,
    // this time with the notify flag set.
    file("again", b.get(), 7 * kMB);
    list->show(b, true, false, false);
    b->removeChild(b->children()[0]);
    list->show(b, true, true, false);
    // One announcement carrying zero items. The earlier quiet emptying added nothing, or there
    // would be two entries.
    EXPECT_EQ(owner->selections, std::vector<std::size_t>{0});

    list->view()->outlineView()->clearFocus();
    // The focus colour is brought up to date explicitly before it is compared; an unfocused list
    // has the default `Color()`.
    list->updateBackground();
    EXPECT_FALSE(list->isActive());
    EXPECT_EQ(list->view()->background()->backgroundColor(), Color());
}

// Accepted refreshes fall at 0.8 s and 1.6 s after the show; the calls at 0.5 s and 1.2 s are
// refused. A refused call must not restart the interval: if the one at 0.5 s did, the one at 0.8 s
// would come only 0.3 s later and be refused too.
TEST_F(OutlineListTest, ScanRefreshesComeAtMostEvery700Milliseconds) {
    list->show(a, false, false, false);
    QItemSelectionModel& selection = *list->outlineView()->selectionModel();
    selection.select(list->model().index(0, 0), QItemSelectionModel::Select);  // big
    file("new1", a.get(), 20 * kMB);
    now += 0.5;
    list->updateDuringTheScanWithItem(a);
    EXPECT_EQ(rows(), 4) << "too soon: nothing changes";
    now += 0.3;
    list->updateDuringTheScanWithItem(a);
    EXPECT_EQ(rows(), 5);
    // The refresh keeps the same row selected, though it moved, and marks the change it makes.
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(list->model().itemAt(selection.selectedRows()[0])->name(), "big");
    // At 20 MB `new1` sorts above `big`, which moves from row 0 to row 1. A selection kept by row
    // number would now point at `new1`.
    EXPECT_EQ(selection.selectedRows()[0].row(), 1);
    EXPECT_FALSE(list->ignoreChangeSelectionNotification()) << "its own reselection took the mark";
    // The injected clock stands still during the call, so the time of the mark can be compared
    // exactly.
    EXPECT_EQ(list->lastIgnoreDate(), now);
    selection.select(list->model().index(0, 0), QItemSelectionModel::ClearAndSelect);  // new1, now first
    file("new2", a.get(), 8 * kMB);
    now += 0.4;
    list->updateDuringTheScanWithItem(a);
    EXPECT_EQ(rows(), 5) << "0.4 s after the last refresh";
    now += 0.4;
    list->updateDuringTheScanWithItem(a);
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(list->model().itemAt(selection.selectedRows()[0])->name(), "new1");
    EXPECT_EQ(list->fadeSnapshot(), nullptr) << "the folder shown refreshes without a fade";
}

TEST_F(OutlineListTest, TheLabelSaysScanningOnlyWhileTheShownLocationIsScanned) {
    list->show(nullptr, false, false, false);
    for (const auto& [state, text] : {std::pair{State::scanningOtherLocation, "Empty folder"},
                                      std::pair{State::scanningSelectedLocation, "Scanning..."},
                                      std::pair{State::notScanning, "Empty folder"}}) {
        // No show happens between the states: the label has to follow the scanning state's own
        // notification. The last state checks that the text also goes back.
        scanning->setState(state);
        EXPECT_EQ(labelText(), text) << int(state);
    }
    scanning->setState(State::scanningSelectedLocation);
    // The scan of the shown location is still on here, so only the presence of rows can hide the
    // label.
    list->show(a, false, false, false);
    EXPECT_FALSE(labelShown()) << "hidden whenever the folder has rows";

    // A list never resized by its owner still gives its label room for a line.
    const auto fresh = OutlineListConrtoller::create([this] { return now; }, counting.sources);
    EXPECT_GE(fresh->view()->emptyFolderLabel()->height(), 14);
}

TEST_F(OutlineListTest, RowHeightsAndGroupExpansion) {
    list->view()->show();
    list->show(a, false, false, false);
    FolderOutlineView* outline = list->outlineView();
    const QModelIndex big = list->model().index(0, 0);
    const QModelIndex group = list->model().index(2, 0);
    EXPECT_EQ(outline->visualRect(big).height(), 32);
    EXPECT_EQ(outline->visualRect(group).height(), 26);

    // The group's button opens it; the outline's flag follows, and the child rows are 26 high.
    list->groupCellExpandButtonPressed(group);
    const auto groupRow = std::dynamic_pointer_cast<OutlineListGroupItem>(list->model().itemAt(group));
    EXPECT_TRUE(outline->isExpanded(group));
    EXPECT_TRUE(groupRow->isExpanded());
    EXPECT_EQ(outline->visualRect(list->model().index(0, 0, group)).height(), 26);
    // Visible rows count the open group's children: big 0, mid 1, the group 2, its children 3 and
    // 4. The second child is therefore row 4, though its row within the group is 1.
    EXPECT_EQ(outline->visibleRow(list->model().index(1, 0, group)), 4);
    list->groupCellExpandButtonPressed(group);
    EXPECT_FALSE(groupRow->isExpanded());

    // A reload keeps an open group open.
    groupRow->setExpanded(true);
    list->reload(false);
    // The index is fetched anew, because a plain `QModelIndex` must not be kept across a model
    // change such as a reload.
    EXPECT_TRUE(outline->isExpanded(list->model().index(2, 0)));
}

TEST_F(OutlineListTest, AGroupsArrowFollowsItsFlagWithoutAReload) {
    list->view()->show();
    list->show(a, false, false, false);
    const QModelIndex group = list->model().index(2, 0);
    const auto groupRow = std::dynamic_pointer_cast<OutlineListGroupItem>(list->model().itemAt(group));
    auto* cell = qobject_cast<OutlineListGroupCellView*>(list->outlineView()->itemDelegateForIndex(group));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lookAt(group, false)->expandImage, "collapsed_group");
    // Lets the paints pending from the show finish before counting starts, so that they cannot
    // pass for the arrow's repaint.
    QApplication::processEvents();

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            // Returning false passes the event on, so the viewport still paints while being
            // counted.
            return false;
        }
    } counter;
    // An item view paints on its viewport, so a filter on the outline view itself would miss these
    // events.
    list->outlineView()->viewport()->installEventFilter(&counter);
    // Sets the flag on the row item, not through the outline view, so the repaint has to come from
    // the item telling its listener.
    groupRow->setExpanded(true);
    QApplication::processEvents();
    EXPECT_EQ(cell->lookAt(group, false)->expandImage, "expanded_group");
    EXPECT_GT(counter.paints, 0) << "the arrow is drawn again";
    list->outlineView()->viewport()->removeEventFilter(&counter);
}

TEST_F(OutlineListTest, ADoubleClickedFolderRowAsksToOpenIt) {
    file("inner", folder("sub", a.get()).get(), 20 * kMB);
    // Totals are computed before the show because rows are ordered by size: `sub` gets its 20 MB
    // from `inner` and so lands in row 0, above `big`.
    root->calctotalsize();
    list->show(a, false, false, false);
    list->outlineCellDidDoubleClick(list->model().index(0, 0));  // the folder, largest
    list->outlineCellDidDoubleClick(list->model().index(1, 0));  // a file
    EXPECT_TRUE(owner->opened.empty()) << "after the click";
    QApplication::processEvents();
    // Exactly one name: the double click on the file row asked for nothing.
    EXPECT_EQ(owner->opened, std::vector<std::string>{"sub"});
}

TEST_F(OutlineListTest, EveryVisiblePartIsAnAccessibilityElement) {
    list->view()->show();
    list->show(a, false, false, false);
    list->outlineView()->refreshAccessibilityChildren();
    const auto children = publishedAccessibilityChildren(list->outlineView());
    ASSERT_TRUE(children);
    QStringList ids;
    for (QObject* child : *children) ids << child->objectName();
    // big, mid, the small group, the hidden group (closed, so their rows are not there).
    const QStringList file = {"outlineFile.checkbox.button", "outlineFile.icon.image", "outlineFile.name.label",
                              "outlineFile.size.label"};
    const QStringList group = {"outlineListGroup.groupIcon.image", "outlineListGroup.expand.button",
                               "outlineListGroup.name.label", "outlineListGroup.size.label"};
    // Four rows of four parts each, in row order, 16 in all. The order matters below, where index
    // 2 is the name label of the first row.
    EXPECT_EQ(ids, file + file + group + group);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface((*children)[2]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(QAccessible::Name), "big");
    EXPECT_EQ(name->role(), QAccessible::StaticText);
    // Accessibility rectangles are in screen coordinates, hence the mapping back to the viewport
    // before the check.
    EXPECT_TRUE(list->outlineView()->viewport()->rect().contains(
        list->outlineView()->viewport()->mapFromGlobal(name->rect().center())));
}

// ---- pictures ----

void saveList(OutlineListConrtoller& list, const QString& name, const char* suffix) {
    list.view()->show();
    QApplication::processEvents();
    // Twice the pixels with a device pixel ratio of 2: a 300 x 300 view gives a 600 x 600 image,
    // while painting still uses the view's own coordinates.
    QImage image(list.view()->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new `QImage` has undefined contents, and the list's own background has no focus colour
    // here, so the surrounding colour is filled in first.
    image.fill(FigmaColor::varCentalsidebarBg.color().qColor());
    QPainter painter(&image);
    list.view()->render(&painter);
    // Ends painting before the image is read for saving; a painter must not still be active on it.
    painter.end();
    EXPECT_TRUE(saveScreenshot(image, QStringLiteral("lists/") + name, suffix));
}

TEST_F(OutlineListTest, Screenshots) {
    ProgramPictures pictures;
    const auto shown = folder("shown", root.get());
    // The ampersand, angle brackets and line break show how the cell draws characters that rich
    // text or several lines would treat specially.
    file("Movies of a long summer holiday & <friends>\nsecond line.mov", shown.get(), 1'234'000'000);
    file("Report.pdf", shown.get(), 56'000'000);
    file("notes.txt", shown.get(), 300'000);
    file("cloud.key", shown.get(), 3 * kMB, false, true);
    const auto locked = folder(".locked", shown.get(), true);
    file("inside", locked.get(), 2 * kMB);
    file(".profile", shown.get(), 12'000, true);
    // Has no children, so the list showing it displays the empty folder's label.
    const auto collected = folder("collected", root.get());
    root->calctotalsize();

    for (const ScreenshotLook& look : kScreenshotLooks) {
        // Set before the lists are made and kept until the end of the pass, so both lists are
        // built and drawn under the same appearance.
        ScopedScreenshotLook appearance(look.appearance);
        auto pictureList = OutlineListConrtoller::create([this] { return now; });
        pictureList->view()->resize(300, 300);
        pictureList->show(shown, false, false, false);
        FolderOutlineView* outline = pictureList->outlineView();
        const QModelIndex small = pictureList->model().index(3, 0);
        const QModelIndex hidden = pictureList->model().index(4, 0);
        pictureList->groupCellExpandButtonPressed(small);
        outline->selectionModel()->select(pictureList->model().index(1, 0), QItemSelectionModel::Select);
        // Counts visible rows, but row 2 lies above both groups, so opening either one does not
        // shift it.
        outline->highlightController().setHiglightedRow(2);
        saveList(*pictureList, "outline-list", look.suffix);
        // A second press closes the group, so the next picture has only the hidden group open. The
        // selection and the highlight carry over from the first picture.
        pictureList->groupCellExpandButtonPressed(small);
        pictureList->groupCellExpandButtonPressed(hidden);
        outline->setContextMenuRow(pictureList->model().index(0, 0));
        saveList(*pictureList, "outline-list-hidden", look.suffix);

        auto empty = OutlineListConrtoller::create([this] { return now; });
        empty->view()->resize(260, 120);
        empty->show(collected, false, false, false);
        saveList(*empty, "outline-list-empty", look.suffix);
    }
}

}  // namespace
