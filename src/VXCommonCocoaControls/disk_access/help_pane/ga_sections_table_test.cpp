// The fixed sections list: its nine rows, the one selectable row, its cells' looks and its
// wheel that moves nothing.

#include "VXCommonCocoaControls/disk_access/help_pane/ga_sections_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/help_pane_test_support.h"

namespace {

// The height of 189 is nine rows of 21, so the whole list fits without a scroll range.
struct Shown {
    GASectionsTable table;
    QWidget window;
    Shown() { help_pane_test::showIn(window, table.view(), QSize(120, 189)); }
    GASectionCellView* cell(int row) { return qobject_cast<GASectionCellView*>(table.tableView()->cellView(row)); }
};

std::optional<Color> nameColor(GASectionCellView* cell) {
    return cell->nameLabel()->attributedString().attributesAt(0).foregroundColor;
}

TEST(GASectionsTable, showsTheNineSectionsWithFullDiskAccessSelected) {
    Shown shown;
    GASectionTableView* table = shown.table.tableView();
    ASSERT_EQ(table->numberOfRows(), 9);
    // Listed in the order of kGASectionsAllCases. The texts differ from the enumerator names:
    // fullDiskAccess, at row 4, reads "Documents".
    const char* names[] = {"Recent",       "Starred", "Home",       "Desktop", "Documents",
                           "Downloads", "Music",  "Pictures", "Other Locations"};
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        GASectionCellView* cell = shown.cell(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel()->attributedString().string(), names[row]);
        EXPECT_EQ(table->rowView(row)->height(), 21);
        EXPECT_EQ(table->rowView(row)->y(), 21 * row);
        EXPECT_EQ(cell->isSelected(), row == 4);
        EXPECT_EQ(nameColor(cell), row == 4 ? GAStyles::selectedSectionTextColor() : GAStyles::textColor());
        EXPECT_EQ(cell->nameLabel()->attributedString().attributesAt(0).font->size, 6);
        EXPECT_FALSE(cell->iconImageView()->image().isNull());
    }
    EXPECT_EQ(table->selectedRow(), 4);
    EXPECT_EQ(iconImageName(GASectionsTableType::fullDiskAccess), iconImageName(GASectionsTableType::filesAndFolders));

    const QImage picture = table->grab().toImage();
    // Sampled at x 2, left of the icon that starts at 8, so the pixel shows the row's fill and
    // neither icon nor text. Row 4 is read at y 86 and row 2 at y 44.
    EXPECT_TRUE(help_pane_test::nearColor(picture.pixelColor(2, 4 * 21 + 2), GAStyles::selectedRowColor().qColor()))
        << "the selected row";
    EXPECT_TRUE(help_pane_test::nearColor(picture.pixelColor(2, 2 * 21 + 2), GAStyles::sectionsBackgroundColor().qColor()))
        << "another row";
}

TEST(GASectionsTable, aClickElsewhereChangesNothingAndOnlyTheNineRowsHaveViews) {
    Shown shown;
    GASectionTableView* table = shown.table.tableView();
    // y 52 falls in row 2, which spans 42 to 63, so the delegate is asked about that row and
    // refuses it.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(40, 2 * 21 + 10));
    EXPECT_EQ(table->selectedRow(), 4);
    EXPECT_FALSE(shown.cell(2)->isSelected());
    EXPECT_TRUE(shown.cell(4)->isSelected());
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(40, 4 * 21 + 10));
    EXPECT_EQ(table->selectedRow(), 4);

    // 9 is the first index past the last section.
    EXPECT_EQ(shown.table.viewForRow(*table, 9), nullptr);
    EXPECT_EQ(shown.table.viewForRow(*table, 12), nullptr);
    EXPECT_FALSE(shown.table.shouldSelectRow(*table, 0));
    EXPECT_TRUE(shown.table.shouldSelectRow(*table, 4));

    // A reload reuses the views it parked and keeps the selection.
    QWidget* firstRow = table->rowView(0);
    table->reloadData();
    // Nine direct children means that every parked row view went back into a row; new ones made
    // beside them would raise the count to 18.
    EXPECT_EQ(table->findChildren<GASectionRowView*>(Qt::FindDirectChildrenOnly).size(), 9);
    bool reused = false;
    // The old first row view may turn up in any row, as the test doesn't depend on the order of
    // reuse.
    for (int row = 0; row < 9; ++row) reused = reused || table->rowView(row) == firstRow;
    EXPECT_TRUE(reused);
    EXPECT_TRUE(shown.cell(4)->isSelected());
}

TEST(GASectionCellView, withoutATypeShowsNeitherIconNorName) {
    QWidget host;
    auto* cell = new GASectionCellView(&host);
    host.show();
    // The constructor doesn't call update(), so it takes this call to hide the two views of a cell
    // without a type.
    cell->update();
    EXPECT_FALSE(cell->iconImageView()->isVisible());
    EXPECT_FALSE(cell->nameLabel()->isVisible());
    // Setting a type afterwards checks that the hidden views come back.
    cell->setType(GASectionsTableType::homeKit);
    cell->update();
    EXPECT_TRUE(cell->nameLabel()->isVisible());
    EXPECT_EQ(cell->nameLabel()->attributedString().string(), "Other Locations");
}

TEST(GASectionListScrollView, theWheelDoesNotScroll) {
    Shown shown;
    GASectionListScrollView* scroll = shown.table.scrollView();
    // With 60 of 189 points visible there is something to scroll. The check on the maximum below
    // matters, because with no range the value would stay 0 whatever the wheel did.
    shown.table.view()->setGeometry(0, 0, 120, 60);  // shorter than its nine rows
    QTest::qWait(1);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // A delta of -120 is one wheel notch downwards, enough to move an ordinary scroll area. It
    // goes to the viewport, where a scroll area receives its wheel events.
    QWheelEvent wheel(QPointF(20, 20), scroll->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(0, -120), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

}  // namespace
