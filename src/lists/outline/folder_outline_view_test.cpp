/*
 * Checks the menu outline's geometry as a pure function, then drives a real outline view with
 * synthetic events. The view tests share a fixture of 30 plain rows and one closed group at row
 * 30, shown inside a vertical scroll view too small for them all. Events are sent straight to the
 * view or its viewport, and results are read from the view, its selection and a recording
 * listener.
 */
#include "lists/outline/folder_outline_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "lists/outline/context_menu_rows_highlighter.h"
#include "widgets/views/compined_scroll_view.h"

namespace {

using Highlighter = TableViewContextMenuRowsHighlighter;

// Offsets of 0.25 undo the inset of R: b + 0.25 is 96 and t - 0.25 is 64, the row's own edges, so
// the sides of neighbouring rows meet there without a gap.
TEST(ContextMenuOutline, BlocksOfSelectedRowsDrawOneOutline) {
    const QRectF row(0, 64, 200, 32);  // R: x 0.25 to 199.75, y 64.25 (top) to 95.75 (bottom)
    const double l = 0.25, r = 199.75, t = 64.25, b = 95.75;
    const QPolygonF whole({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
    const struct {
        const char* what;
        bool selected;
        int count;
        bool above, below;
        std::vector<QPolygonF> lines;
    } cases[] = {
        {"first of rows 2-4", true, 3, false, true, {QPolygonF({{l, b + 0.25}, {l, t}, {r, t}, {r, b + 0.25}})}},
        {"inside the block", true, 3, true, true,
         {QPolygonF({{l, b + 0.25}, {l, t - 0.25}}), QPolygonF({{r, t + 0.25}, {r, b - 0.25}})}},
        {"last of the block", true, 3, true, false, {QPolygonF({{l, t - 0.25}, {l, b}, {r, b}, {r, t - 0.25}})}},
        {"unselected row 7", false, 3, false, false, {whole}},
        {"a selected row standing alone", true, 3, false, false, {whole}},
        {"the one selected row", true, 1, false, false, {whole}},
    };
    // Polygons compare point by point in order, so a line drawn from its other end fails too.
    for (const auto& c : cases) EXPECT_EQ(Highlighter::contextMenuOutline(row, c.selected, c.count, c.above, c.below), c.lines) << c.what;
}

// Records what the view reports and claims just Tab and Right, so a test can tell a key that stops
// at the listener from one that goes on to the tree.
class Listener : public HiglightedRowChangesListener {
public:
    bool processKeyDownWith(QKeyEvent* event) override {
        keys.push_back(event->key());
        return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Right;
    }
    void outlineViewDidChange(int row) override { rows.push_back(row); }
    std::vector<int> keys;
    std::vector<int> rows;
};

class OutlineViewTest : public ::testing::Test {
protected:
    OutlineViewTest() {
        // File rows come first and the group last, the order visibleRow counts on.
        for (int i = 0; i < 30; ++i) model.appendRow(new QStandardItem(QString::number(i)));
        auto* group = new QStandardItem(QStringLiteral("group"));
        group->appendRow(new QStandardItem(QStringLiteral("child")));
        model.appendRow(group);
        view->setModel(&model);
        view->setListener(listener);
        // The scroll view takes ownership of the outline view, so the fixture never deletes it.
        // The model is declared before the scroll view and so outlives both.
        scroll.setWidget(view);
        scroll.setWidgetResizable(true);
        scroll.setScrollDirection(VXCompinedScrollView::ScrollDirection::vertical);
        scroll.resize(200, 300);
        scroll.show();
        // Lets the show and the first layout happen, since the tests read row rectangles.
        QApplication::processEvents();
    }

    QStandardItemModel model;
    VXCompinedScrollView scroll;
    FolderOutlineView* view = new FolderOutlineView;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(OutlineViewTest, KeysReachTheListenerFirstAndGroupsNeverOpenByThemselves) {
    view->setCurrentIndex(model.index(30, 0));
    // Right ends at the listener; plus and asterisk are the tree's own expanding keys and do reach
    // it, yet the group must stay closed.
    for (int key : {Qt::Key_Right, Qt::Key_Plus, Qt::Key_Asterisk}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
    }
    EXPECT_EQ(listener->keys, (std::vector<int>{Qt::Key_Right, Qt::Key_Plus, Qt::Key_Asterisk}));
    EXPECT_FALSE(view->isExpanded(model.index(30, 0)));

    // Up is not the listener's: it moves the selection as in any outline.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(view->currentIndex(), model.index(29, 0));

    // No triangle: a double click at the left edge of the group does not open it.
    view->scrollTo(model.index(30, 0));
    // In a view about 200 wide, 90 left of the centre is close to the left edge, where a triangle
    // would stand.
    const QPoint left = view->visualRect(model.index(30, 0)).center() - QPoint(90, 0);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, left, view->viewport()->mapToGlobal(left), Qt::LeftButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &dbl);
    EXPECT_FALSE(view->isExpanded(model.index(30, 0)));
    EXPECT_EQ(view->visualRect(model.index(30, 0)).left(), 0) << "no indentation";
}

TEST_F(OutlineViewTest, IgnoredMouseMeansNoClicksNoFocusNoHover) {
    const QPoint row3 = view->visualRect(model.index(3, 0)).center();
    QMouseEvent move(QEvent::MouseMove, row3, view->viewport()->mapToGlobal(row3), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->highlightController().higlightedRow(), 3);
    EXPECT_EQ(listener->rows.back(), 3);

    view->setIgnoreMouseEvents(true);
    // The hover goes at once, without waiting for another mouse event.
    EXPECT_EQ(view->highlightController().higlightedRow(), -1);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->highlightController().higlightedRow(), -1);
    QMouseEvent press(QEvent::MouseButtonPress, row3, view->viewport()->mapToGlobal(row3), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    // Strong focus includes the click bit and tab focus does not, so this bit shows which policy
    // is set.
    EXPECT_FALSE(view->focusPolicy() & Qt::ClickFocus);

    view->setIgnoreMouseEvents(false);
    EXPECT_TRUE(view->focusPolicy() & Qt::ClickFocus);
    // The same press now selects the row, which shows that the flag alone held it back before.
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_TRUE(view->selectionModel()->isSelected(model.index(3, 0)));
}

TEST_F(OutlineViewTest, VisibleRowsCountTheOpenGroupsChildren) {
    EXPECT_EQ(view->visibleRow(model.index(30, 0)), 30);
    view->expand(model.index(30, 0));
    // The child follows its group directly: 30 + 1 + 0 = 31.
    EXPECT_EQ(view->visibleRow(model.index(0, 0, model.index(30, 0))), 31);
    view->collapse(model.index(30, 0));
    EXPECT_EQ(view->visibleRow(model.index(0, 0, model.index(30, 0))), -1);
}

TEST_F(OutlineViewTest, TheHoveredRowOfAnOpenGroupsChildIsItsVisibleRow) {
    auto* group = model.item(30);
    group->appendRow(new QStandardItem(QStringLiteral("second child")));
    view->expand(model.index(30, 0));
    const QModelIndex second = model.index(1, 0, model.index(30, 0));
    view->scrollTo(second);
    QApplication::processEvents();
    // Taken after the scroll, which moves the row's rectangle. The second child is visible row 30
    // + 1 + 1 = 32, and the lookup by point, the hover and the listener must agree on it.
    const QPoint at = view->visualRect(second).center();
    EXPECT_EQ(view->highlightController().rowAt(at), 32);
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->highlightController().higlightedRow(), 32);
    EXPECT_EQ(listener->rows.back(), 32);
}

TEST_F(OutlineViewTest, WheelAcrossLeavesTheRowsWhereTheyAre) {
    // Sends the delta as pixels and as angle, with no scroll phase, so each call decides its
    // direction afresh.
    const auto wheel = [&](QPoint delta) {
        const QPointF at(50, 50);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), delta, delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    // 40 across against 5 along the rows: the event is handed outward and the list keeps its
    // place.
    wheel({-40, 5});
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    // A negative y scrolls towards the end of the list, so the bar's value grows.
    wheel({0, -120});
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
}

}  // namespace
