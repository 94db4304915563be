/*
 * Builds rows over small file trees, asks cellLook for their plain values and compares these with
 * the expected sizes, colours, texts and images. One test also passes looks to fileCellGeometry,
 * which ties the values to where the painters put them. The fixture makes a new row for each look,
 * so a test can change a node or a setting and then simply look again. Nothing is painted here;
 * the expectations fix the numbers that the painters and hit tests depend on.
 */
#include "lists/outline/outline_cell_look.h"
#include "lists/outline/outline_cells.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "lists/rows/rows_test_support.h"
#include "scan/tree/special_system_item.h"

namespace {

using namespace rowstest;
using State = ScanningStateObserverState;

// The members are built in the order they stand, so the defaults exist before the row sources and
// the root folder, and outlive both.
class CellLookTest : public ::testing::Test {
protected:
    std::shared_ptr<OutlineListSubItem> row(const ItemRef<FileSystemItem>& node) {
        return OutlineListSubItem::create(node, counting.sources);
    }
    // Always passes false for `emphasized`; the key view matters to the selection's colours, which
    // the last test asks rowSelectionLook for directly.
    OutlineFileCellLook look(const ItemRef<FileSystemItem>& node, bool selected = false,
                             State state = State::notScanning) {
        return cellLook(*row(node), selected, false, state);
    }

    collectiontest::FreshDefaults defaults;
    CountingSources counting;
    ItemRef<FolderSystemItem> root = folder("/r");
};

// The sizes stand on either side of the small limit: 300,000 bytes counts as small, 3,000,000 does
// not. The texts use decimal units, so these read "300 KB" and "3 MB".
TEST_F(CellLookTest, SmallRowsLookGroupedAndOrdinaryRowsFull) {
    const OutlineFileCellLook small = look(file("small", root.get(), 300'000));
    EXPECT_EQ(small.iconSize, 16);
    EXPECT_EQ(small.iconAlpha, 0.66);
    EXPECT_EQ(small.checkboxLeading, 19);
    EXPECT_EQ(small.iconLeading, 42);
    EXPECT_EQ(small.textStyle.textStyleData().size, 12);
    EXPECT_EQ(small.nameColor, FigmaColor::varBreadcrumbsTxt);
    EXPECT_EQ(small.sizeColor, FigmaColor::varBreadcrumbsTxt);
    EXPECT_EQ(small.size, "300 KB");

    const OutlineFileCellLook big = look(file("big", root.get(), 3'000'000));
    EXPECT_EQ(big.iconSize, 20);
    EXPECT_EQ(big.iconAlpha, 1.0);
    EXPECT_EQ(big.checkboxLeading, 14);
    EXPECT_EQ(big.iconLeading, 37);
    EXPECT_EQ(big.textStyle.textStyleData().size, 13);
    EXPECT_EQ(big.nameColor, FigmaColor::varCentalsidebarTitle);
    // The colour of an ordinary size depends on the size itself: 738 at 3 MB here, 736 at 600 MB
    // in the selection test.
    EXPECT_EQ(big.sizeColor.rawValue(), 738);
    EXPECT_EQ(big.size, "3 MB");
    EXPECT_EQ(big.accessory, OutlineCellAccessory::checkbox);
}

TEST_F(CellLookTest, AFolderTheWalkCouldNotReadSaysSoInPlaceOfItsSizeAndIsNotGroupedAsSmall) {
    const auto locked = folder("locked", root.get());
    locked->setAccessDenied(true);
    const auto empty = folder("empty", root.get());
    const OutlineFileCellLook unreadable = look(locked);
    EXPECT_EQ(unreadable.size, "Inaccessible Disk Space");
    EXPECT_EQ(unreadable.sizeColor, FigmaColor::varBreadcrumbsTxt);
    // Selection wins over the faint colour of the mark, unlike an ordinary size, which keeps its
    // own colour.
    EXPECT_EQ(look(locked, true).sizeColor, FigmaColor::varCentalsidebarTxtSelect);
    // The folder has no content to count, yet it must not pass for a small one: that would shrink
    // its row to 26 and fade its name.
    EXPECT_FALSE(row(locked)->isSmall());
    EXPECT_FALSE(row(locked)->isSmallOrHidden());
    // A readable empty folder is an ordinary small row.
    EXPECT_EQ(look(empty).size, "0 B");
    EXPECT_TRUE(row(empty)->isSmall());

    // In a narrow column the mark gives way to the name, down to a quarter of the cell.
    const QRectF cell(0, 0, 255, 32);
    // A copy that differs only in nameFirst, so any difference in geometry comes from that rule
    // alone.
    OutlineFileCellLook evenly = unreadable;
    evenly.nameFirst = false;
    ASSERT_TRUE(unreadable.nameFirst);
    const OutlineFileCellGeometry kept = fileCellGeometry(unreadable, cell);
    const OutlineFileCellGeometry halved = fileCellGeometry(evenly, cell);
    // The name starts at 37 + 20 + 6 = 63. Halved, the mark takes 127.5 and leaves the name 243 -
    // 127.5 - 12 - 63 = 40.5. With the name first, the slot is as wide as the name itself, which
    // has to be more than 40.5 for this to hold.
    EXPECT_GT(kept.name.width(), halved.name.width());
    EXPECT_GE(kept.size.width(), cell.width() / 4);
    EXPECT_EQ(halved.size.width(), cell.width() / 2);
    OutlineFileCellLook longName = unreadable;
    longName.name = QString(200, QLatin1Char('n'));
    // 200 letters leave no room at all, so the quarter applies: 255 / 4 = 63.75 for the mark,
    // however long the name is.
    EXPECT_EQ(fileCellGeometry(longName, cell).size.width(), cell.width() / 4);
}

// Its size is unknown: the row says so as the unreadable folder's does, at the full row's look.
TEST_F(CellLookTest, AFolderTheWalkLeftOutShowsItsNameAndTheUnscannedMark) {
    const OutlineFileCellLook leftOut = look(SpecialSystemItem::initForLeftOutFolder(root.get(), "stuck"));
    EXPECT_EQ(leftOut.name, "stuck");
    EXPECT_EQ(leftOut.size, "Not scanned");
    EXPECT_TRUE(leftOut.nameFirst);
    EXPECT_EQ(leftOut.sizeColor, FigmaColor::varBreadcrumbsTxt);
    EXPECT_EQ(leftOut.iconSize, 20);
    EXPECT_EQ(leftOut.nameColor, FigmaColor::varCentalsidebarTitle);
    // Space the walk did not reach keeps its size (its row never shows in the outline).
    const auto space = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "Unscanned", 3'000'000);
    // The type alone does not bring the mark: this item has the type Unscanned too, but was made
    // with a size and shows it.
    EXPECT_EQ(look(space).size, "3 MB");
    EXPECT_FALSE(look(space).nameFirst);
}

TEST_F(CellLookTest, SelectedTextsTurnBrightButAnOrdinarySizeKeepsItsColour) {
    const auto big = file("big", root.get(), 600'000'000);
    const auto small = file("small", root.get(), 10);
    const OutlineFileCellLook bigSelected = look(big, true);
    EXPECT_EQ(bigSelected.nameColor, FigmaColor::varCentalsidebarTxtSelect);
    // 736 is the same colour family as the unselected size; only the name has turned.
    EXPECT_EQ(bigSelected.sizeColor.rawValue(), 736);
    const OutlineFileCellLook smallSelected = look(small, true);
    EXPECT_EQ(smallSelected.nameColor, FigmaColor::varCentalsidebarTxtSelect);
    EXPECT_EQ(smallSelected.sizeColor, FigmaColor::varCentalsidebarTxtSelect);
}

TEST_F(CellLookTest, LockedRowsShowTheirReasonInPlaceOfTheBox) {
    // The children of 5,000,000 bytes keep size out of the question: each row below is locked by
    // its state, not by being empty.
    const auto hiddenFolder = folder(".hidden", root.get(), true);
    file("inner", hiddenFolder.get(), 5'000'000);
    const auto collected = folder("collected", root.get());
    const auto below = file("below", collected.get(), 5'000'000);
    const auto cloud = file("cloud", root.get(), 5'000'000, false, true);
    root->calctotalsize();
    // Only the folder is collected. The file below it is never marked itself; its lock comes from
    // the parent.
    collected->setCollected(true);

    const struct {
        const char* what;
        ItemRef<FileSystemItem> node;
        std::string image;
    } cases[] = {
        {"hidden folder while hidden items may not be removed", hiddenFolder, "box_disabled"},
        {"below a collected folder", below, "parent_selected_icon"},
        {"cloud-stored file", cloud, "btn_info"},
    };
    for (const auto& c : cases) {
        const OutlineFileCellLook l = look(c.node);
        EXPECT_EQ(l.accessory, OutlineCellAccessory::infoButton) << c.what;
        EXPECT_EQ(l.infoImage, c.image) << c.what;
    }

    // Allowing hidden items to be removed gives the hidden folder its box back.
    defaults.defaults()->setBool(true, "AllowRemovingHiddenFiles");
    // The setting is read through a cache, which has to be dropped before the next look can see
    // the new value.
    resetCachedSettingsForTesting();
    EXPECT_EQ(look(hiddenFolder).accessory, OutlineCellAccessory::checkbox);

    // A row whose node is gone has neither.
    const auto empty = OutlineListSubItem::create(nullptr, counting.sources);
    // The row holds a null node, and cellLook still has to return a look, with neither box nor
    // button.
    EXPECT_EQ(cellLook(*empty, false, false, State::notScanning).accessory, OutlineCellAccessory::none);
}

TEST_F(CellLookTest, BoxesAreDisabledOnlyWhileTheShownLocationIsScanned) {
    const auto node = file("f", root.get(), 5'000'000);
    EXPECT_TRUE(look(node, false, State::notScanning).checkboxEnabled);
    EXPECT_TRUE(look(node, false, State::scanningOtherLocation).checkboxEnabled);
    EXPECT_FALSE(look(node, false, State::scanningSelectedLocation).checkboxEnabled);
    // A disabled box is still a box: the row does not switch to an info button during the scan,
    // and the painter dims it instead.
    EXPECT_EQ(look(node, false, State::scanningSelectedLocation).accessory, OutlineCellAccessory::checkbox);
}

TEST_F(CellLookTest, NamesShowLiterallyOnOneLine) {
    // The displayed name is not escaped; that is left to whoever passes it to rich text, as the
    // tool tip does below.
    EXPECT_EQ(displayedName("a<b>&c"), "a<b>&c");
    // A line feed becomes U+240A and a carriage return U+240D, one visible character each, so the
    // row's text cannot break into a second line.
    EXPECT_EQ(displayedName("two\nlines\r"), QString::fromUtf8("two\u240Alines\u240D"));
    // The byte 0xFF never occurs in valid UTF-8, so it shows as the replacement character.
    EXPECT_EQ(displayedName("bad\xff"), QString::fromUtf8("bad\uFFFD"));
    EXPECT_EQ(nameToolTip("a<b>&c"), "<qt>a&lt;b&gt;&amp;c</qt>");
}

TEST_F(CellLookTest, GroupsAndRows) {
    auto group = OutlineListGroupItemImpl::create(OutlineListGroupItemImpl::GroupType::smallest, false);
    EXPECT_EQ(cellLook(*group, false).expandImage, "collapsed_group");
    EXPECT_EQ(cellLook(*group, false).color, FigmaColor::varBreadcrumbsTxt);
    // The look is a snapshot: it has to be asked for again after the group is opened.
    group->setExpanded(true);
    EXPECT_EQ(cellLook(*group, true).expandImage, "expanded_group");
    EXPECT_EQ(cellLook(*group, true).color, FigmaColor::varCentalsidebarTxtSelect);

    EXPECT_EQ(outlineRowHeight(*group), 26);
    EXPECT_EQ(outlineRowHeight(*row(file("small", root.get(), 10))), 26);
    // Being hidden is enough for the low row, even at 9,000,000 bytes; the same size unhidden gets
    // 32 in the next line.
    EXPECT_EQ(outlineRowHeight(*row(file(".big", root.get(), 9'000'000, true))), 26);
    EXPECT_EQ(outlineRowHeight(*row(file("big", root.get(), 9'000'000))), 32);

    EXPECT_EQ(rowSelectionLook(OutlineRowMode::common, true).fill, FigmaColor::varCentalsidebarRowSelect);
    EXPECT_EQ(rowSelectionLook(OutlineRowMode::common, true).stroke, FigmaColor::varCentalsidebarStrokeHover);
    // Without the key view the common row's outline changes colour.
    EXPECT_EQ(rowSelectionLook(OutlineRowMode::common, false).stroke, FigmaColor::varCentalsidebarRowExselect);
    EXPECT_EQ(rowSelectionLook(OutlineRowMode::focused, true).stroke, FigmaColor::varCentalsidebarGotofolder);
    EXPECT_EQ(rowAlpha(OutlineRowMode::disabled), 0.44);
}

}  // namespace
