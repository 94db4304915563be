/*
 * Drives the table's selection, hover, keys, menu and painting on a clock the test runs by hand,
 * so that no check has to wait for a move in real time. A Stage shows a table of sixteen rows on a
 * ManualQueue; the end of an animated move lies in queue.later until the test calls runLater, and
 * only then does the recorder hear of the row. What must be seen during a move is therefore
 * checked before runLater, and what follows the arrival after it. Expected geometry is computed
 * from the row number alone, which works because the rows share one height and fit the window
 * without scrolling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "design_tokens/figma_color.h"
#include "sidebar/views/volume_item_row_view.h"
#include "sidebar/views/volumes_table_view.h"

namespace {

constexpr int kRowHeight = 36;

struct SelectionRecorder : VolumesTableViewDelegate {
    std::vector<int> told;  // the selected row at each announcement
    // The row is read from the table at the moment of the call, so an announcement sent before the
    // selection had changed would be recorded with the old row and fail the comparison.
    void onTableViewSelectionChanged(VolumesTableView& table) override { told.push_back(table.selectedRow()); }
};

// Rows 0 and 5 are section headers: group rows that cannot be selected.
struct Sections : CCTableViewDelegate {
    std::set<int> headers{0, 5};
    std::optional<bool> tableViewIsGroupRow(const CCTableView&, int row) const override {
        return headers.contains(row);
    }
    std::optional<bool> tableViewShouldSelectRow(const CCTableView&, int row) const override {
        return !headers.contains(row);
    }
};

struct KeyTaker : HiglightedRowChangesListener {
    bool takes = false;
    int keys = 0;
    // The return value steers the table: true keeps the key from it, false lets it act on the key.
    // The count rises in both cases.
    bool processKeyDownWith(QKeyEvent*) override {
        ++keys;
        return takes;
    }
    void outlineViewDidChange(int) override {}
};

// The table refers to the queue and the model, so both are declared before it: they exist when it
// is built and are destroyed after it.
struct Stage {
    ManualQueue queue;
    QStandardItemModel model{16, 1};
    VolumesTableView table{nullptr, queue};
    // The table keeps its selection delegate by weak pointer, so the Stage has to own the
    // recorder; a temporary would be gone before the first announcement.
    std::shared_ptr<SelectionRecorder> recorder = std::make_shared<SelectionRecorder>();
    std::shared_ptr<Sections> sections = std::make_shared<Sections>();
    QMenu menu;

    Stage() {
        table.setItemDelegate(new VolumeItemRowView(&table));
        table.setModel(&model);
        table.verticalHeader()->setDefaultSectionSize(kRowHeight);
        table.setSelectionDelegate(recorder);
        table.setTableDelegate(sections);
        table.setMenu(&menu);
        // 16 x 36 = 576 high shows every row at once, so a row's content coordinates are also
        // viewport coordinates for the clicks and pixel checks.
        table.resize(240, 16 * kRowHeight);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
        queue.runNow();  // the re-placing after the first layout
    }
    QPoint centreOfRow(int row) const { return QPoint(120, row * kRowHeight + kRowHeight / 2); }
    // Row 2 spans y 72 to 108, so its mark is (6, 74) with size 228 x 32: the width is 240 less 6
    // on both sides, the height 36 less 2 above and below.
    QRectF expectedMark(int row) const { return {6, row * kRowHeight + 2.0, 228, kRowHeight - 4.0}; }
    // What the table itself paints, without the background a grab adds.
    QImage painted() {
        QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves pixels that nobody painted at alpha 0,
        // which the checks for empty places depend on.
        table.viewport()->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }
    // The layer holds its centre, the expectations hold corners. Centre (120, 90) with bounds 228
    // x 32 gives the top left corner (6, 74), which is row 2.
    QRectF mark(const VolumesTableMark& layer) const {
        return {layer.position - QPointF(layer.bounds.width() / 2, layer.bounds.height() / 2), layer.bounds};
    }
};

QColor token(FigmaColor color) { return color.color().qColor(); }

}  // namespace

TEST(VolumesTableViewTest, TheMoveLastsLongerTheFurtherTheMarkTravels) {
    const struct {
        int from, to;
        double seconds;
    } cases[] = {
        {3, 3, 0.15}, {1, 2, 0.15}, {2, 1, 0.15}, {0, 2, 0.17}, {4, 1, 0.188},
        {2, 12, 0.2725159022},  // (1 - 0.9^9) x 0.2 + 0.15
        {0, 200, 0.35},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VolumesTableView::selectionMoveDuration(c.from, c.to), c.seconds, 1e-4) << c.from << " to " << c.to;
    }
}

TEST(VolumesTableViewTest, TheMarkIsInsetInsideTheRowAndNeverTallerThanIt) {
    EXPECT_EQ(VolumesTableView::markRect({0, 72, 240, 36}), QRectF(6, 74, 228, 32));
    // 4 less the insets of 2 and 2 is exactly 0. The next case would come to -1 and has to stop at
    // 0.
    EXPECT_EQ(VolumesTableView::markRect({10, 0, 100, 4}), QRectF(16, 2, 88, 0));
    EXPECT_EQ(VolumesTableView::markRect({0, 0, 100, 3}), QRectF(6, 2, 88, 0));
    EXPECT_TRUE(VolumesTableView::markRect(QRectF()).isEmpty()) << "the rectangle of a row the table lacks";
}

TEST(VolumesTableViewTest, AnUnanimatedSelectionTellsBeforeItReturnsAnAnimatedOneWhenTheMarkArrives) {
    Stage stage;
    stage.table.selectRow(2, false);
    EXPECT_EQ(stage.recorder->told, std::vector<int>{2});
    // An unanimated selection must not leave animation switched off for the next request.
    EXPECT_TRUE(stage.table.enableAnimation());
    EXPECT_EQ(stage.mark(stage.table.privateSelectionLayer()), stage.expectedMark(2));
    EXPECT_EQ(stage.table.privateSelectionLayer().fill, token(FigmaColor::varLeftsidebarRowSelect));
    EXPECT_EQ(stage.table.privateSelectionLayer().border, token(FigmaColor::varLeftsidebarRowSelectStroke));
    // Nothing is queued, because the announcement was already made inside selectRow.
    EXPECT_TRUE(stage.queue.later.empty());

    stage.table.selectRow(12, true);
    EXPECT_TRUE(stage.table.isSelectionMoving());
    EXPECT_EQ(stage.recorder->told, std::vector<int>{2}) << "not before the mark arrives";
    ASSERT_EQ(stage.queue.later.size(), 1U);
    EXPECT_NEAR(stage.queue.later[0].first, 0.2725, 1e-4);
    ASSERT_NE(stage.table.selectionAnimation(), nullptr);
    // The animation counts whole milliseconds, so 272.5 becomes 273, while the queued end keeps
    // the fraction. The queued end, not the animation, decides when the move is over.
    EXPECT_EQ(stage.table.selectionAnimation()->duration(), 273);
    EXPECT_EQ(stage.table.selectionAnimation()->startValue().toPointF(), stage.expectedMark(2).center());
    EXPECT_EQ(stage.table.selectionAnimation()->endValue().toPointF(), stage.expectedMark(12).center());
    // The table's own selection changes as the move starts; only the announcement waits for the
    // mark.
    EXPECT_EQ(stage.table.selectedRow(), 12);

    stage.queue.runLater();
    EXPECT_FALSE(stage.table.isSelectionMoving());
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{2, 12}));
    EXPECT_EQ(stage.table.presentedSelectionPosition(), stage.expectedMark(12).center());
}

TEST(VolumesTableViewTest, ARequestDuringAMoveKeepsTheRowAndALaterClickOnThatRowStillTells) {
    Stage stage;
    stage.table.selectRow(1, false);
    stage.table.selectRow(3, true);
    stage.table.selectRow(7, true);  // dropped: the mark is on its way to row 3
    EXPECT_EQ(stage.table.selectedRow(), 3);
    // The two values part here: currentSelectedRow is the row last asked for, selectedRow the one
    // the table really holds.
    EXPECT_EQ(stage.table.currentSelectedRow(), 7);
    EXPECT_EQ(stage.queue.later.size(), 1U);
    stage.queue.runLater();
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{1, 3}));

    // Row 7 was asked for but never selected: choosing it now moves the mark and is announced.
    stage.table.selectRow(7, true);
    EXPECT_EQ(stage.table.selectedRow(), 7);
    stage.queue.runLater();
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{1, 3, 7}));
}

TEST(VolumesTableViewTest, SelectingTheSelectedRowAgainTellsNobody) {
    Stage stage;
    stage.table.selectRow(4, false);
    stage.table.selectRow(4, false);
    stage.table.selectRow(4, true);
    // Selecting the same row with animation still runs a move of distance 0, lasting the minimum
    // 0.15 s. Its end comes due like any other but must not announce.
    ASSERT_EQ(stage.queue.later.size(), 1U);
    EXPECT_NEAR(stage.queue.later[0].first, 0.15, 1e-9);
    stage.queue.runLater();
    QTest::mouseClick(stage.table.viewport(), Qt::LeftButton, {}, stage.centreOfRow(4));
    stage.queue.runLater();
    EXPECT_EQ(stage.recorder->told, std::vector<int>{4});
    EXPECT_EQ(stage.mark(stage.table.privateSelectionLayer()), stage.expectedMark(4));
}

TEST(VolumesTableViewTest, AClickSelectsThroughTheSlidingMarkAndAHeaderIsNotSelected) {
    Stage stage;
    QTest::mouseClick(stage.table.viewport(), Qt::LeftButton, {}, stage.centreOfRow(3));
    EXPECT_TRUE(stage.table.isSelectionMoving());
    stage.queue.runLater();
    QTest::mouseClick(stage.table.viewport(), Qt::LeftButton, {}, stage.centreOfRow(5));
    // A click on a heading must not even start a move, so no end is waiting in the queue.
    EXPECT_TRUE(stage.queue.later.empty());
    EXPECT_EQ(stage.table.selectedRow(), 3);
    EXPECT_EQ(stage.recorder->told, std::vector<int>{3});
}

TEST(VolumesTableViewTest, TheHoverMarkNeverShowsOnTheSelectedRowOrAHeader) {
    Stage stage;
    auto& hover = stage.table.highlightController();
    hover.setHiglightedRow(2);
    EXPECT_EQ(stage.table.hoverLayer().fill, token(FigmaColor::varLeftsidebarRowHover));
    EXPECT_EQ(stage.mark(stage.table.hoverLayer()), stage.expectedMark(2));

    stage.table.selectRow(2, false);  // the pointer's row became the selected one
    EXPECT_EQ(stage.table.hoverLayer().fill.alpha(), 0);
    // The headings are 0 and 5; -1 stands for no highlighted row.
    for (const int row : {0, 5, -1}) {
        hover.setHiglightedRow(row);
        EXPECT_EQ(stage.table.hoverLayer().fill.alpha(), 0) << row;
    }
    hover.setHiglightedRow(3);
    EXPECT_NE(stage.table.hoverLayer().fill.alpha(), 0);
    stage.table.setTableDelegate(nullptr);
    // Row 3 is still highlighted, so the cleared mark can only come from the lost delegate. The
    // refresh is asked for by hand, so the check does not depend on setTableDelegate doing it.
    stage.table.updateHoverLayer();
    EXPECT_EQ(stage.table.hoverLayer().fill.alpha(), 0) << "without a delegate no row is selectable";
}

TEST(VolumesTableViewTest, AfterDeselectAllAnAppearanceChangeKeepsTheMarkClear) {
    Stage stage;
    stage.table.selectRow(1, false);
    stage.table.deselectAll();
    EXPECT_EQ(stage.table.selectedRow(), -1);
    EXPECT_EQ(stage.table.currentSelectedRow(), VolumesTableView::kNotFound);
    stage.table.viewDidChangeEffectiveAppearance();
    EXPECT_EQ(stage.table.privateSelectionLayer().fill.alpha(), 0);
    EXPECT_EQ(stage.table.privateSelectionLayer().border.alpha(), 0);

    stage.table.selectRow(6, false);
    stage.table.viewDidChangeEffectiveAppearance();
    EXPECT_EQ(stage.table.privateSelectionLayer().fill, token(FigmaColor::varLeftsidebarRowSelect));
    // Only the two selections were announced: deselectAll between them told the delegate nothing.
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{1, 6}));
}

TEST(VolumesTableViewTest, ARightPressSelectsAnUnselectedRowAloneAndAHeaderGetsNoMenu) {
    Stage stage;
    stage.table.selectRow(2, false);
    EXPECT_EQ(stage.table.menuForEvent(stage.centreOfRow(4)), &stage.menu);
    EXPECT_EQ(stage.table.selectedRow(), 4);
    // The right press selects with a sliding mark, so row 4 is announced only once the queue has
    // run.
    stage.queue.runLater();
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{2, 4}));

    EXPECT_EQ(stage.table.menuForEvent(stage.centreOfRow(4)), &stage.menu) << "the selected row keeps its selection";
    EXPECT_EQ(stage.table.menuForEvent(stage.centreOfRow(5)), nullptr);
    EXPECT_EQ(stage.table.selectedRow(), 4);
    EXPECT_TRUE(stage.queue.later.empty());
    // The press on row 4 replaced the selection of row 2 instead of extending it.
    EXPECT_EQ(stage.table.selectionModel()->selectedRows().size(), 1);
}

TEST(VolumesTableViewTest, ARowTheTableLacksIsRefusedAndAVanishedSelectionPaintsNothing) {
    Stage stage;
    stage.table.selectRow(99, false);
    stage.table.selectRow(-1, true);
    EXPECT_TRUE(stage.recorder->told.empty());
    EXPECT_EQ(stage.table.selectedRow(), -1);
    // A refused row leaves no trace even in currentSelectedRow, unlike a request dropped during a
    // move, which is remembered there.
    EXPECT_FALSE(stage.table.currentSelectedRow().has_value());

    stage.table.selectRow(14, false);
    // Rows 8 to 15 go, and the selected row 14 with them. The layout must run before the queue,
    // since it is what schedules the mark's re-placing.
    stage.model.removeRows(8, 8);
    QCoreApplication::processEvents();  // the table's delayed layout
    stage.queue.runNow();
    EXPECT_TRUE(stage.table.privateSelectionLayer().bounds.isEmpty());
    const QImage picture = stage.painted();
    EXPECT_EQ(picture.pixelColor(120, 3 * kRowHeight + kRowHeight / 2).alpha(), 0);
}

TEST(VolumesTableViewTest, TheViewportPaintsTheMarksUnderTheRows) {
    Stage stage;
    stage.table.selectRow(1, false);
    stage.table.highlightController().setHiglightedRow(3);
    const QImage picture = stage.painted();
    EXPECT_EQ(picture.pixelColor(stage.centreOfRow(1)), token(FigmaColor::varLeftsidebarRowSelect));
    // x = 6 is the mark's left edge and y = 36 + 18 = 54 the middle of row 1, away from the
    // rounded corners, so the pixel belongs to the border.
    EXPECT_EQ(picture.pixelColor(6, kRowHeight + 18), token(FigmaColor::varLeftsidebarRowSelectStroke));
    EXPECT_EQ(picture.pixelColor(stage.centreOfRow(3)), token(FigmaColor::varLeftsidebarRowHover));
    EXPECT_EQ(picture.pixelColor(3, kRowHeight + 18).alpha(), 0) << "outside the inset";
    EXPECT_EQ(picture.pixelColor(stage.centreOfRow(2)).alpha(), 0);
}

TEST(VolumesTableViewTest, KeysGoToTheListenerFirstAndAreDroppedWithoutOne) {
    Stage stage;
    stage.table.selectRow(2, false);
    QTest::keyClick(&stage.table, Qt::Key_Down);
    EXPECT_EQ(stage.table.selectedRow(), 2);

    const auto taker = std::make_shared<KeyTaker>();
    stage.table.setListener(taker);
    taker->takes = true;
    QTest::keyClick(&stage.table, Qt::Key_Down);
    EXPECT_EQ(stage.table.selectedRow(), 2);
    taker->takes = false;
    QTest::keyClick(&stage.table, Qt::Key_Down);
    EXPECT_EQ(stage.table.selectedRow(), 3);
    stage.queue.runLater();
    // Two, not three: the first Down was pressed before there was a listener.
    EXPECT_EQ(taker->keys, 2);
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{2, 3}));
}

namespace {

// What the listener's delegate had been told when each key reached the listener.
struct KeyWatcher : HiglightedRowChangesListener {
    std::shared_ptr<SelectionRecorder> recorder;
    std::vector<int> toldAtKey;
    bool processKeyDownWith(QKeyEvent*) override {
        // The listener hears of a key only after the running move has been ended, so the last
        // announced row must already be the one the mark was going to. -1 stands for nothing
        // announced yet.
        toldAtKey.push_back(recorder->told.empty() ? -1 : recorder->told.back());
        return false;
    }
    void outlineViewDidChange(int) override {}
};

}  // namespace

TEST(VolumesTableViewTest, ArrowsTypedWhileTheMarkMovesAreNoneLostAndStepOverTheHeadings) {
    Stage stage;
    const auto watcher = std::make_shared<KeyWatcher>();
    watcher->recorder = stage.recorder;
    stage.table.setListener(watcher);
    stage.table.selectRow(3, false);

    // Faster than the mark: each key ends the move before it, which tells its row then.
    for (int press = 0; press < 3; ++press) QTest::keyClick(&stage.table, Qt::Key_Down);
    // From row 3 the three presses go to 4, then 6, then 7.
    EXPECT_EQ(stage.table.selectedRow(), 7) << "row 5 is a heading";
    EXPECT_TRUE(stage.table.isSelectionMoving());
    stage.queue.runLater();
    EXPECT_FALSE(stage.table.isSelectionMoving());
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{3, 4, 6, 7})) << "the ended moves' own ends tell nothing";
    EXPECT_EQ(watcher->toldAtKey, (std::vector<int>{3, 4, 6}));

    // Up over the heading, and no further than the first row that may be selected.
    for (int press = 0; press < 6; ++press) QTest::keyClick(&stage.table, Qt::Key_Up);
    stage.queue.runLater();
    // From row 7 the first five presses reach 6, 4, 3, 2 and 1. The sixth finds only the heading
    // at row 0 above, so it moves and announces nothing.
    EXPECT_EQ(stage.table.selectedRow(), 1);
    EXPECT_EQ(stage.recorder->told, (std::vector<int>{3, 4, 6, 7, 6, 4, 3, 2, 1}));
    EXPECT_EQ(stage.mark(stage.table.privateSelectionLayer()), stage.expectedMark(1));
}
