// The focus keeper against a fake table whose reload makes new row and cell views: what is
// recorded, where the focus lands after the reload, and the notices the reader gets.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include <memory>
#include <set>
#include <vector>

#include "VXCocoaPackage/tables/accessibility_notices.h"
#include "VXCocoaPackage/tables/table_focus_keeper.h"

namespace {

// Rows of 24 points, each a row view holding one cell per column; a cell holds a line edit
// named "name" in column 0.
class FakeTable : public FocusKeeperTable {
public:
    explicit FakeTable(int rows, int columns = 2) : rowCount(rows), columnCount(columns) {
        view.resize(200, 24 * 10);
        build();
    }

    QWidget* tableView() override { return &view; }
    int selectedRow() const override { return selected; }
    int selectedColumn() const override { return selectedColumnValue; }
    int numberOfRows() const override { return rowCount; }
    int numberOfColumns() const override { return columnCount; }
    int rowAtPoint(QPointF point) const override {
        // Truncation takes y = 83 to row 3. It also takes y = -5 to row 0, so the sign of the
        // point itself has to be tested, not that of the quotient.
        const int row = int(point.y()) / 24;
        return point.y() >= 0 && row < rowCount ? row : -1;
    }
    int columnAtPoint(QPointF point) const override {
        const int column = int(point.x()) / 100;
        return point.x() >= 0 && column < columnCount ? column : -1;
    }
    bool isRowView(const QWidget* candidate) const override {
        for (const auto& row : rows) {
            if (row == candidate) return true;
        }
        return false;
    }
    int rowForView(const QWidget* rowView) const override {
        for (int i = 0; i < int(rows.size()); ++i) {
            if (rows[i] == rowView) return i;
        }
        return -1;
    }
    // Columns are checked before rowViewAt is asked, so a bad column never makes a row view. With
    // make false, a row not made yet gives null and stays unmade.
    QWidget* viewAt(int column, int row, bool make) override {
        if (row < 0 || row >= int(rows.size()) || column < 0 || column >= columnCount) return nullptr;
        if (!rows[row] && !make) return nullptr;
        return cellOf(rowViewAt(row, make), column);
    }
    QWidget* rowViewAt(int row, bool make) override {
        if (row < 0 || row >= int(rows.size())) return nullptr;
        if (!rows[row] && make) rows[row] = makeRow(row);
        return rows[row];
    }
    std::optional<bool> shouldSelectRow(int row) override {
        // No delegate gives no answer, which is not the same as a refusal; `refused` counts only
        // once hasDelegate is set.
        if (!hasDelegate) return std::nullopt;
        return !refused.count(row);
    }
    void reloadData() override {
        ++reloads;
        // Deleting a row view takes its cells and field with it, so a widget pointer taken before
        // a reload must be fetched again afterwards. build reads rowCount anew, so a test changes
        // the size by setting rowCount first and then reloading.
        for (QWidget* row : rows) delete row;
        rows.clear();
        build();
    }

    static QWidget* cellOf(QWidget* rowView, int column) {
        return rowView ? rowView->findChild<QWidget*>(QString("cell%1").arg(column), Qt::FindDirectChildrenOnly) : nullptr;
    }
    QLineEdit* field(int row) { return rows[row]->findChild<QLineEdit*>("name"); }

    QWidget view;
    int rowCount;
    int columnCount;
    int selected = -1;
    int selectedColumnValue = -1;
    bool hasDelegate = false;
    std::set<int> refused;
    int reloads = 0;
    bool lazyRows = false;  // rows made only when asked for
    std::vector<QWidget*> rows;

private:
    void build() {
        rows.assign(rowCount, nullptr);
        if (lazyRows) return;
        for (int i = 0; i < rowCount; ++i) rows[i] = makeRow(i);
    }
    QWidget* makeRow(int i) {
        auto* row = new QWidget(&view);
        row->setGeometry(0, i * 24, 200, 24);
        for (int c = 0; c < columnCount; ++c) {
            auto* cell = new QWidget(row);
            cell->setObjectName(QString("cell%1").arg(c));
            cell->setGeometry(c * 100, 0, 100, 24);
            if (c == 0) {
                auto* edit = new QLineEdit(cell);
                edit->setObjectName("name");
                edit->setGeometry(4, 2, 90, 20);
            }
        }
        return row;
    }
};

// Turns the screen reader on for a test and collects the notices sent, then undoes both at the
// end. `heard` is static, so the observer needs no capture, and only one instance at a time may be
// alive.
struct Notices {
    static inline std::vector<std::pair<QObject*, QAccessible::Event>> heard;
    Notices() {
        heard.clear();
        setAccessibilityNoticeObserverForTesting([](QObject* object, QAccessible::Event event) { heard.emplace_back(object, event); });
        setScreenReaderRunningForTesting(true);
    }
    ~Notices() {
        setScreenReaderRunningForTesting(std::nullopt);
        setAccessibilityNoticeObserverForTesting(nullptr);
    }
};

// A keeper on a fake table, with the focus on `focused` (set by the test).
struct Keeper {
    // Order matters: the reader is on before the keeper exists, and the table outlives the keeper,
    // which is built on a reference to it.
    Notices notices;
    FakeTable table;
    TableFocusKeeper keeper{table};
    QWidget* focused = nullptr;
    explicit Keeper(int rows) : table(rows) {
        // Reads `focused` at the time of each call, so a test can move the focus later by
        // assigning it. The captured this ties the object to its place: it must not be copied or
        // moved.
        keeper.setFocusedElementProvider([this] { return FocusedElement{focused, std::nullopt}; });
    }
};

TEST(TableFocusKeeper, WithTheReaderOffItOnlyReloadsAndKeepsAnEarlierRecord) {
    Keeper k(8);
    auto& [notices, table, keeper, focused] = k;
    focused = table.field(5);
    keeper.reloadDataSavingVoiceOverFocus();
    ASSERT_TRUE(keeper.savedFocus());

    setScreenReaderRunningForTesting(false);
    // With the reader off the table still reloads, which makes two in all, but the record from the
    // first call is neither dropped nor used up.
    keeper.reloadDataSavingVoiceOverFocus();
    keeper.restoreSavedVoiceOverFocus();
    EXPECT_EQ(table.reloads, 2);
    EXPECT_TRUE(keeper.savedFocus());
    EXPECT_TRUE(notices.heard.empty());
}

TEST(TableFocusKeeper, AFocusedFieldIsFoundAgainInTheNewCellByItsIdentifier) {
    Keeper k(8);
    auto& [notices, table, keeper, focused] = k;
    focused = table.field(5);
    const std::optional<SavedVOFocus> described = keeper.describe(focused);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->row, 5);
    EXPECT_EQ(described->column, 0);
    EXPECT_EQ(described->targetKind, SavedVOFocus::Kind::rowSubview);
    EXPECT_EQ(described->accessibilityIdentifier, "name");
    EXPECT_EQ(described->viewClassName, "QLineEdit");

    keeper.reloadDataPreservingFocus();
    EXPECT_FALSE(keeper.savedFocus());
    ASSERT_EQ(notices.heard.size(), 1u);
    // The reload deleted the old field, so field(5) here is the new one in the same row.
    EXPECT_EQ(notices.heard[0].first, table.field(5));
    EXPECT_EQ(notices.heard[0].second, QAccessible::Focus);
}

TEST(TableFocusKeeper, DescriptionsOfTheTableRowsAndViewsOutside) {
    FakeTable table(4);
    TableFocusKeeper keeper(table);
    EXPECT_EQ(keeper.describe(&table.view), std::nullopt);  // no selected row
    table.selected = 2;
    table.selectedColumnValue = 1;
    EXPECT_EQ(keeper.describe(&table.view), (SavedVOFocus{2, 1, SavedVOFocus::Kind::table}));
    // The row comes from the view, though row 2 is selected; the column is the table's selected
    // one, since a row view spans them all.
    EXPECT_EQ(keeper.describe(table.rows[1]), (SavedVOFocus{1, 1, SavedVOFocus::Kind::row}));
    QWidget outside;
    EXPECT_EQ(keeper.describe(&outside), std::nullopt);
    // A view on the table but in no row: the table's selection.
    QWidget loose(&table.view);
    // loose is declared after the table, so it is destroyed first and leaves its parent before the
    // parent deletes its children.
    EXPECT_EQ(keeper.describe(&loose), (SavedVOFocus{2, 1, SavedVOFocus::Kind::table}));
}

TEST(TableFocusKeeper, AFocusOutsideTheTableClearsTheRecord) {
    Keeper k(4);
    auto& [notices, table, keeper, focused] = k;
    focused = table.field(1);
    keeper.reloadDataSavingVoiceOverFocus();
    ASSERT_TRUE(keeper.savedFocus());
    QWidget outside;
    focused = &outside;
    // A save that finds the focus elsewhere drops the record, so the restore below cannot pull the
    // reader back to row 1.
    keeper.reloadDataSavingVoiceOverFocus();
    EXPECT_FALSE(keeper.savedFocus());
    keeper.restoreSavedVoiceOverFocus();
    EXPECT_TRUE(notices.heard.empty());
}

TEST(TableFocusKeeper, RowsAreClampedAndTheNearestSelectableRowAboveWins) {
    Notices notices;
    FakeTable table(8);
    TableFocusKeeper keeper(table);
    struct Case {
        int savedRow;
        std::set<int> refused;
        int expectedRow;
    };
    // Of eight rows, 12 is clamped to 7 and -1 to 0. From there the search widens step by step,
    // above before below: with 5 and 4 refused, 6 at distance one is taken before 3 at distance
    // two. When all rows are refused, the clamped row itself, 3, is used.
    const std::vector<Case> cases{{12, {}, 7}, {-1, {}, 0}, {5, {5}, 4}, {5, {5, 4}, 6}, {0, {0}, 1},
                                  {3, {0, 1, 2, 3, 4, 5, 6, 7}, 3}};
    for (const Case& c : cases) {
        table.hasDelegate = true;
        table.refused = c.refused;
        notices.heard.clear();
        keeper.apply(SavedVOFocus{c.savedRow, std::nullopt, SavedVOFocus::Kind::row});
        ASSERT_EQ(notices.heard.size(), 1u) << c.savedRow;
        EXPECT_EQ(notices.heard[0].first, table.rows[c.expectedRow]) << c.savedRow;
        EXPECT_EQ(notices.heard[0].second, QAccessible::Focus);
    }
}

TEST(TableFocusKeeper, AnEmptiedTableGetsTheLayoutNotice) {
    Keeper k(6);
    auto& [notices, table, keeper, focused] = k;
    focused = table.field(3);
    keeper.reloadDataSavingVoiceOverFocus();
    table.rowCount = 0;
    // The save already reloaded with six rows; this second reload empties the table, as if its
    // data had gone before the restore.
    table.reloadData();
    focused = nullptr;
    keeper.restoreSavedVoiceOverFocus();
    ASSERT_EQ(notices.heard.size(), 1u);
    // With no row left to focus, the notice goes to the table itself and tells of a changed layout
    // instead of a focus.
    EXPECT_EQ(notices.heard[0].first, &table.view);
    EXPECT_EQ(notices.heard[0].second, QAccessible::ObjectReorder);
}

TEST(TableFocusKeeper, AViewNoLongerInTheRowFallsBackToTheRowView) {
    Notices notices;
    FakeTable table(4);
    TableFocusKeeper keeper(table);
    keeper.apply(SavedVOFocus{2, 0, SavedVOFocus::Kind::rowSubview, QString("gone"), "NoSuchView"});
    ASSERT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(notices.heard[0].first, table.rows[2]);

    // Identifier gone, class still there: found by class.
    notices.heard.clear();
    keeper.apply(SavedVOFocus{1, 0, SavedVOFocus::Kind::rowSubview, QString("gone"), "QLineEdit"});
    ASSERT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(notices.heard[0].first, table.field(1));
}

TEST(TableFocusKeeper, AnElementKnownByItsFrameIsRecordedByWhatLiesUnderItsCentre) {
    FakeTable table(6);
    table.view.move(0, 0);
    TableFocusKeeper keeper(table);
    const QPoint origin = table.view.mapToGlobal(QPoint(0, 0));
    // Over the field of row 3.
    keeper.setFocusedElementProvider([&] { return FocusedElement{nullptr, QRectF(origin + QPoint(10, 3 * 24 + 6), QSizeF(20, 10))}; });
    // The frame starts at (10, 78) and measures 20 by 10, so its centre is (20, 83): 83 / 24 gives
    // row 3, 20 / 100 gives column 0, and the point lies inside that row's field, which covers y
    // 74 to 94.
    std::optional<SavedVOFocus> recorded = keeper.recordFocus();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->row, 3);
    EXPECT_EQ(recorded->targetKind, SavedVOFocus::Kind::rowSubview);
    EXPECT_EQ(recorded->accessibilityIdentifier, "name");

    // Over a row whose view is not made: the row itself.
    table.lazyRows = true;
    table.reloadData();
    recorded = keeper.recordFocus();
    // Recording does not make the row view: with no view to describe, only the row and the column
    // under the point are kept.
    EXPECT_EQ(recorded, (SavedVOFocus{3, 0, SavedVOFocus::Kind::row}));

    // Below the rows: the window's focus, here none.
    keeper.setFocusedElementProvider([&] { return FocusedElement{nullptr, QRectF(origin + QPoint(10, 900), QSizeF(2, 2))}; });
    // The centre's y is 901, and 901 / 24 gives 37, past the six rows, so rowAtPoint answers -1.
    EXPECT_EQ(keeper.recordFocus(), std::nullopt);
}

}  // namespace
