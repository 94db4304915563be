/*
 * Runs the list with a real view and checks the selection it ends up with and what it tells its
 * proxy listener, its owner and the diagram. Clicks go through the view's selection model, and the
 * proxy is told of a change straight away. The owner's announcement waits for a timer, so a test
 * has to call settle() before it looks at the owner's records or at the selection order. The clock
 * is the fixture's own number, which lets a test step over the time limit without waiting.
 */
#include <QKeyEvent>
#include <QSignalBlocker>
#include <gtest/gtest.h>

#include "foundation/cached_settings.h"
#include "lists/outline/outline_list_test_support.h"

namespace {

using namespace outlinetest;

// A folder of six files, one a row, largest first: f0 (60 MB) ... f5 (10 MB).
class SelectionTest : public ListTest {
protected:
    SelectionTest() {
        for (int i = 0; i < 6; ++i) six.push_back(file("f" + std::to_string(i), c.get(), (6 - i) * 10 * kMB));
        // Totals are worked out once all six files are in place, before any test shows the folder.
        root->calctotalsize();
        list->setRadialController(&diagram);
        list->setCollection(&collection);
        list->view()->show();
    }

    // Fetched anew on each call, so no test holds on to a selection model.
    QItemSelectionModel& selection() { return *list->outlineView()->selectionModel(); }
    // A user's click: select the visible rows, one after another.
    void click(std::initializer_list<int> rowsToSelect, bool extend = false) {
        // The first row replaces the selection unless extend is set, and the rest add to it. Each
        // row is a change of its own for the proxy, though the owner may hear of them together.
        for (const int row : rowsToSelect) {
            const QModelIndex index = list->outlineView()->indexForVisibleRow(row);
            selection().setCurrentIndex(index, extend ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
            extend = true;
        }
    }
    std::vector<std::string> selectedNames() const {
        std::vector<std::string> names;
        // Names come in screen order, whatever the order of the clicks.
        for (const auto& row : list->selectedItems()) names.push_back(row->name());
        return names;
    }
    static std::vector<std::string> namesOf(const std::vector<ItemRef<FileSystemItem>>& nodes) {
        std::vector<std::string> names;
        for (const auto& node : nodes) names.push_back(node->name());
        return names;
    }
    // Lets the selection timer fire. Without it the owner's records and the saved order are still
    // those from before the clicks.
    void settle() { QApplication::processEvents(); }
    bool key(int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        // The event is handed straight to the list, so neither the keyboard focus nor the window's
        // own key handling plays a part.
        return list->processKeyDownWith(&event);
    }

    RecordingDiagram diagram;
    StorageCollection collection;
    // The root belongs to the base fixture and so exists by now. This folder in turn must be ready
    // before the constructor body fills it.
    ItemRef<FolderSystemItem> c = folder("c", root.get());
    std::vector<ItemRef<FileSystemItem>> six;
};

TEST_F(SelectionTest, TheListsOwnChangeIsSwallowedForAFifthOfASecondOnly) {
    now = 0;  // so that 0.2 s later is exactly 0.2
    list->show(c, false, false, false);
    click({0});
    EXPECT_EQ(proxyListener->told, 2) << "the show, then the click";
    settle();
    EXPECT_EQ(owner->selectedNames.back(), std::vector<std::string>{"f0"});

    // The notification of a programmatic selection arrives after it, as the view sends it.
    const auto later = [&](const ItemRef<FileSystemItem>& node, double seconds) {
        {
            // Blocks the selection model's own signal, which would otherwise reach the list during
            // select(). The test then delivers the notification itself, once the clock has moved.
            const QSignalBlocker quiet(selection());
            list->select({node});
        }
        now += seconds;
        list->outlineViewSelectionDidChange();
    };
    // The mark is made at 0 and the notification comes at 0.2, which is still within the limit.
    later(six[2], 0.2);
    EXPECT_EQ(proxyListener->told, 2) << "swallowed at 0.2 s";
    EXPECT_FALSE(list->ignoreChangeSelectionNotification());
    // This mark is made at 0.2 and answered at 0.5, so 0.3 has passed. The change is handled as a
    // user's and the date is cleared.
    later(six[3], 0.3);
    EXPECT_EQ(proxyListener->told, 3) << "handled at 0.3 s";
    EXPECT_FALSE(list->lastIgnoreDate());

    // Several changes in one pass give one announcement, newest first.
    const std::size_t announced = owner->selections.size();
    // The announcement of f3 is still waiting for the timer, so it and both clicks merge into one.
    // Rows 1 and 4 are new in the same update and come in screen order, ahead of the older row 3.
    click({1, 4}, true);
    settle();
    EXPECT_EQ(owner->selections.size(), announced + 1);
    EXPECT_EQ(owner->selectedNames.back(), (std::vector<std::string>{"f1", "f4", "f3"}));
}

TEST_F(SelectionTest, SelectingTheRowsAlreadySelectedSwallowsNothing) {
    list->show(c, false, false, false);
    click({1});
    // Row 1 is already selected, so the view has no change to report. A flag set here would remain
    // and swallow the click on row 2.
    list->select({six[1]});
    EXPECT_FALSE(list->ignoreChangeSelectionNotification());
    const int told = proxyListener->told;
    click({2});
    EXPECT_EQ(proxyListener->told, told + 1) << "the next genuine change is heard";
}

TEST_F(SelectionTest, AReloadAfterARemovalSelectsTheSurvivorBelowElseTheLastRow) {
    struct Case {
        const char* name;
        // Selected and removed are row numbers before the reload; the expected result is in names,
        // because the numbers shift.
        std::vector<int> selected;
        std::vector<int> removed;
        std::vector<std::string> after;
        bool fallback;  // announced by the list itself
    };
    // In the first case f5 moves from row 5 to row 3 and is selected. In the second nothing lies
    // below the removed rows, so the last of the four left, f3, is taken. With no rows left there
    // is nothing to select or announce, and in the last case f2 is still there, so the list stays
    // silent.
    const std::vector<Case> cases = {
        {"row 5 survives", {3, 4}, {3, 4}, {"f5"}, true},
        {"nothing below survives", {4, 5}, {4, 5}, {"f3"}, true},
        {"no rows left", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {}, false},
        {"the selection survives", {2}, {4}, {"f2"}, false},
    };
    for (const Case& test : cases) {
        // Each case has a folder of its own, so the paths recorded as removed in one case match
        // nothing in the next.
        const auto shown = folder(std::string("case ") + test.name, root.get());
        std::vector<ItemRef<FileSystemItem>> nodes;
        for (int i = 0; i < 6; ++i) nodes.push_back(file("f" + std::to_string(i), shown.get(), (6 - i) * 10 * kMB));
        root->calctotalsize();
        list->show(shown, false, false, false);
        std::vector<int> picked = test.selected;
        // The first click drops whatever the previous case left selected; the later ones extend
        // it.
        for (std::size_t i = 0; i < picked.size(); ++i) click({picked[i]}, i > 0);
        settle();
        // Counted after settle(), so that the clicks are already in and any rise comes from the
        // reload.
        const int told = proxyListener->told;
        const std::size_t announced = owner->selections.size();
        for (const int row : test.removed) {
            // The path is read while the node still has its parent. The collection must know it
            // before the reload, because the search for a surviving row asks the collection, not
            // the folder.
            collection.removed.insert(nodes[row]->getFullPath());
            shown->removeChild(nodes[row].get());
        }
        list->reload(true);
        settle();
        EXPECT_EQ(selectedNames(), test.after) << test.name;
        const bool fallback = test.fallback;
        EXPECT_EQ(proxyListener->told, told + (fallback ? 1 : 0)) << test.name;
        EXPECT_EQ(owner->selections.size(), announced + (fallback ? 1 : 0)) << test.name;
        if (fallback) {
            EXPECT_EQ(owner->selectedNames.back(), test.after) << test.name;
        }
    }
}

TEST_F(SelectionTest, AReloadWithNothingSelectedSelectsNothing) {
    // The list has rows but no selection, so this checks that the fallback to the last row does
    // not step in.
    list->show(c, false, false, false);
    list->reload(true);
    EXPECT_FALSE(list->hasSelection());
    EXPECT_FALSE(list->selectedSystemItems(false)) << "absent, not an empty list";
}

TEST_F(SelectionTest, SelectingANodeInACollapsedFirstGroupOpensIt) {
    const auto hiddenOnly = folder("hiddenOnly", root.get());
    const auto first = file(".s1", hiddenOnly.get(), 300, true);
    file(".s2", hiddenOnly.get(), 200, true);
    root->calctotalsize();
    list->show(hiddenOnly, false, false, false);
    ASSERT_EQ(rows(), 1) << "only the hidden group";
    // The button toggles. This group starts out open, so one press closes it, which the next line
    // makes sure of.
    list->groupCellExpandButtonPressed(list->model().index(0, 0));
    ASSERT_FALSE(list->outlineView()->isExpanded(list->model().index(0, 0)));
    list->select({first});
    EXPECT_TRUE(list->outlineView()->isExpanded(list->model().index(0, 0)));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{".s1"});
    // The group's own row is 0, so its first file is row 1. The order is there without settle(),
    // because select() records it directly.
    EXPECT_EQ(list->selectionOrderSaver().indexesForPreview(), std::vector<std::int64_t>{1});
}

TEST_F(SelectionTest, TheSelectionAsNodes) {
    list->show(a, false, false, false);  // big, mid, small group (tiny, wee), hidden group (.dot)
    // The model's index counts top-level rows only: the hidden group is number 3 here, yet visible
    // row 5 once the small group is open. The clicks below use visible numbers.
    list->groupCellExpandButtonPressed(list->model().index(3, 0));
    list->groupCellExpandButtonPressed(list->model().index(2, 0));
    // Rows: 0 big, 1 mid, 2 small group, 3 wee, 4 tiny, 5 hidden group, 6 .dot.
    for (const int row : {6, 0, 4}) {
        // Row 6 replaces the selection and the other two extend it. Settling after each click
        // gives the saver three separate changes, so the order becomes 4, 0, 6.
        click({row}, row != 6);
        settle();
    }
    // Without an action in view the hidden file is included, and the order is that of the screen,
    // not of the clicks.
    EXPECT_EQ(namesOf(*list->selectedSystemItems(false)), (std::vector<std::string>{"big", "tiny", ".dot"}));
    EXPECT_EQ(namesOf(*list->selectedSystemItems(true)), (std::vector<std::string>{"big", "tiny"}));
    setAllowRemovingHiddenFiles(true);
    EXPECT_EQ(namesOf(*list->selectedSystemItems(true)), (std::vector<std::string>{"big", "tiny", ".dot"}));
    // Every selected file now has a collected parent. The result is an empty list and not an
    // absent one, since the rows are still selected.
    a->setCollected(true);
    EXPECT_TRUE(list->selectedSystemItems(true)->empty()) << "inside a collected folder";
    a->setCollected(false);
    // Newest first: row 4, then 0, then 6.
    EXPECT_EQ(namesOf(list->selectedSystemItemsInSelectionOrder()), (std::vector<std::string>{"tiny", "big", ".dot"}));

    // A group with one of its own files, in either order: the file once, at its first place.
    const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> orders = {
        {{2, 4}, {"tiny", "wee"}},  // the file is the newest
        {{4, 2}, {"wee", "tiny"}},
    };
    // For 2 then 4, the file tiny comes first and the group adds only wee. For 4 then 2, the group
    // comes first with both its files, and tiny is not repeated.
    for (const auto& [order, expected] : orders) {
        click({order[0]});
        settle();
        click({order[1]}, true);
        settle();
        EXPECT_EQ(namesOf(list->selectedSystemItemsWithGroups()), expected) << order[0];
    }
}

TEST_F(SelectionTest, ATickCollectsTheNodeThroughTheMainStorage) {
    list->show(c, false, false, false);
    click({1});
    // Row 0 is ticked while row 1 is selected: a tick acts on its own row, not on the selection.
    list->outlineCellDidChangeCheck(list->model().index(0, 0), true);
    EXPECT_TRUE(six[0]->isCollected());
    EXPECT_EQ(collection.storage->count(), 1u);
    EXPECT_EQ(collection.storage->getTotalSize(), 60 * kMB);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"f1"}) << "the selection stays";
    list->outlineCellDidChangeCheck(list->model().index(0, 0), false);
    EXPECT_FALSE(six[0]->isCollected());
    EXPECT_EQ(collection.storage->count(), 0u);
    EXPECT_TRUE(collection.alerts->alerts.empty());
}

TEST_F(SelectionTest, Keys) {
    // Builds a further column that shows another folder and shares the fixture's clock. Two of
    // them are linked around the list, one on each side.
    const auto column = [&] {
        auto next = OutlineListConrtoller::create([this] { return now; }, counting.sources);
        next->view()->show();
        next->show(b, false, false, false);
        return next;
    };
    const auto prev = column();
    prev->linkNextColumn(list);
    const auto next = column();
    list->linkNextColumn(next);
    list->show(a, false, false, false);

    click({2});  // the small group
    // Counted before Space, so the comparison shows that a group sends nothing to the diagram.
    const std::size_t calls = diagram.calls.size();
    EXPECT_TRUE(key(Qt::Key_Space)) << "handled though it does nothing on a group";
    EXPECT_EQ(diagram.calls.size(), calls);
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(list->outlineView()->isExpanded(list->model().index(2, 0)));
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_FALSE(list->outlineView()->isExpanded(list->model().index(2, 0)));
    // The first Left only closed the group, so the previous column has not been entered yet. The
    // second finds the group closed and moves on.
    EXPECT_FALSE(prev->hasSelection());
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(prev->selectedItems().size(), 1u) << "the second Left activates the previous column";
    click({0});
    // Row 0 is a file and has nothing to open, so Right goes to the next column at once.
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(next->selectedItems().size(), 1u);
    // The key still goes to the middle list, whose selected row is big, although the next column
    // now has a selection too.
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_EQ(diagram.calls.back(), "quickLook big");
    EXPECT_FALSE(key(Qt::Key_A));

    struct Focus : OutlineListConrtollerDelegate {
        int moves = 0;
        void moveFocusToMenu() override { ++moves; }
    } focus;
    list->setDelegate(&focus);
    EXPECT_FALSE(key(Qt::Key_Tab)) << "Tab is the window's: the focus moves on";
    EXPECT_EQ(focus.moves, 0);
}

TEST_F(SelectionTest, CollapsingAGroupThatHoldsTheWholeSelectionSelectsTheGroup) {
    list->show(a, false, false, false);
    const QModelIndex group = list->model().index(2, 0);
    list->groupCellExpandButtonPressed(group);
    click({3, 4});  // tiny, wee
    // Both selected rows lie in the group, so closing it moves the selection to the group's own
    // row.
    list->groupCellExpandButtonPressed(group);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{list->model().itemAt(group)->name()});

    list->groupCellExpandButtonPressed(group);
    // Row 0 lies outside the group, so the selection does not move to the group when it closes;
    // the row inside it is merely dropped.
    click({0, 3});  // big and tiny
    list->groupCellExpandButtonPressed(group);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"big"}) << "left alone; the hidden row is no longer selected";
}

TEST_F(SelectionTest, TheHoveredFileIsMarkedInTheDiagram) {
    list->show(a, false, false, false);
    // The second 1 repeats the row and stops there. Row 2 is a group, which has no file, so the
    // mark is cleared; -1 has none either, so no fourth call follows.
    for (const int row : {0, 1, 1, 2, -1}) list->outlineViewDidChange(row);
    EXPECT_EQ(diagram.calls, (std::vector<std::string>{"hilite big", "hilite mid", "hilite none"}));
}

TEST_F(SelectionTest, FocusByAClickOnTheSelectedRowOrByKeysAnnouncesTheSelectionAgain) {
    list->show(c, false, false, false);
    click({1});
    settle();
    // Taken once the click's own announcement is through, so that only the focus calls can raise
    // it.
    const std::size_t announced = owner->selections.size();
    list->outlineBecomeFirstResponderOnMouseDownEvent(Qt::OtherFocusReason);
    list->outlineBecomeFirstResponderOnMouseDownEvent(Qt::MouseFocusReason);  // the pointer is elsewhere
    settle();
    EXPECT_EQ(owner->selections.size(), announced);
    // Nothing in the selection has changed; the Tab reason alone brings the further announcement.
    list->outlineBecomeFirstResponderOnMouseDownEvent(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(owner->selections.size(), announced + 1);
}

}  // namespace
