/*
 * Drives the whole outline in a real window: the model, the view, the painted cells, the menu, the
 * popover and the hint. The fixture holds three items, which become two groups: x (failed) and y
 * (no result) in the first, f (removed) in the second. Tests reach rows through fresh indexes from
 * group() and item(), and either call the list directly or click where the cell geometry puts a
 * control. Menu tests must call contextMenu() before an action on the clicked row, since that call
 * records the row.
 */
#include "collection/remove_list/outline/remove_list_outline.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

#include "collection/collection_test_support.h"
#include "collection/remove_list/cells/operation_cells.h"
#include "collection/remove_list/operations_outline_model.h"
#include "foundation/observable_boolean.h"
#include "platform/bundle.h"
#include "collection/remove_list/hint/unremoved_file_hint_wc.h"
#include "testsupport/screenshot.h"
#include "VXCocoaPackage/controls/attributed_label.h"

namespace {

using namespace collectiontest;

class RemoveListOutlineTest : public ::testing::Test {
protected:
    RemoveListOutlineTest() {
        // Replaces the main bundle for this fixture's life; the destructor puts it back.
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        failed->setState(OperationResult::failedWithErrno(EACCES, "No rights"));
        removed->setState(OperationResult::success());
        // The representation was built before the results were set, so its rows must be grouped
        // again.
        representation->rebuildDisplayItems();  // the list hears of it and reloads
        // Tall enough for every row without scrolling: 44 + 68 + 68 + 44 + 68 = 292 of 480, which
        // leaves y = 470 below the last row.
        window.resize(620, 480);
        list.outlineView()->setGeometry(window.rect());
        window.show();
        list.quickLook = [this](const std::string& path) { quickLooked.push_back(path); };
    }
    ~RemoveListOutlineTest() override { platform::Bundle::restoreMainForTesting(); }

    QModelIndex group(int row) { return list.model()->index(row, 0); }
    // Asks for the group's index each time, so it still works after a reload has ended the older
    // indexes.
    QModelIndex item(int groupRow, int row) { return list.model()->index(row, 0, group(groupRow)); }
    QPoint centreOf(const QModelIndex& index) { return list.outlineView()->visualRect(index).center(); }
    // Builds the menu without showing it. As a side effect the row at pos becomes the clicked row,
    // which some tests call it for.
    QStringList menuTitles(QPoint pos) {
        QStringList titles;
        for (QAction* action : list.contextMenu(pos)->actions()) titles << (action->isSeparator() ? "-" : action->text());
        return titles;
    }

    FreshDefaults fresh;
    SmallTree tree;
    std::shared_ptr<OperationItem> failed = OperationItem::init(tree.x, {});
    std::shared_ptr<OperationItem> review = OperationItem::init(tree.y, {});
    std::shared_ptr<OperationItem> removed = OperationItem::init(tree.f, {});
    std::shared_ptr<OperationsListViewRepresentation> representation =
        std::make_shared<OperationsListViewRepresentation>(OperationsListViewRepresentation::Items{failed, review, removed});
    std::shared_ptr<SimpleObservableBoolean> processing = std::make_shared<SimpleObservableBoolean>(false);
    QWidget window;
    // Declared after the objects it is handed, so they exist when it is built. It is also
    // destroyed before window, which owns the view.
    RemoveListOutline list{representation, processing, &window};
    std::vector<std::string> quickLooked;
};

TEST_F(RemoveListOutlineTest, TheMenuOffersItsEntriesOnlyOnAnItemStillInPlace) {
    ASSERT_EQ(list.model()->rowCount(), 2);
    EXPECT_EQ(menuTitles(centreOf(item(0, 0))),
              (QStringList{"Show in File Manager", "Properties", "Preview", "-", "Copy Path"}));
    EXPECT_TRUE(menuTitles(centreOf(item(1, 0))).isEmpty());  // removed
    EXPECT_TRUE(menuTitles(centreOf(group(0))).isEmpty());
    EXPECT_TRUE(menuTitles(QPoint(300, 470)).isEmpty());  // below the last row

    // Called only to make y the clicked row; the titles are dropped.
    menuTitles(centreOf(item(0, 1)));
    list.performContextAction(RemoveListContextMenuType::quickLook, RemoveListOutlineViewSelectionType::clicked);
    EXPECT_EQ(quickLooked, std::vector<std::string>{"/r/a/y"});
}

TEST_F(RemoveListOutlineTest, ARowThatLeftTheListDoesNothing) {
    menuTitles(centreOf(item(0, 0)));
    // Drops the representation's hold on the failed item, leaving the fixture's own pointer to be
    // released next. The list keeps the clicked row weakly, so nothing then keeps the item alive.
    representation->update(OperationsManagerState::review(), {removed}, std::nullopt);
    failed.reset();  // the clicked row is gone with it
    list.performContextAction(RemoveListContextMenuType::quickLook, RemoveListOutlineViewSelectionType::clicked);
    EXPECT_TRUE(quickLooked.empty());
}

TEST_F(RemoveListOutlineTest, TheSelectedRowServesTheMainMenu) {
    EXPECT_FALSE(list.canActOnSelectedRow());
    // Selects without opening a menu, so the action below can find y only through the selection.
    list.outlineView()->selectionModel()->select(item(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(list.canActOnSelectedRow());
    list.performContextAction(RemoveListContextMenuType::quickLook, RemoveListOutlineViewSelectionType::selected);
    EXPECT_EQ(quickLooked, std::vector<std::string>{"/r/a/y"});
    list.outlineView()->selectionModel()->select(item(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The row is selected, but its item was removed and has no URL left to act on.
    EXPECT_FALSE(list.canActOnSelectedRow());
}

TEST_F(RemoveListOutlineTest, AClosedGroupStaysClosedOverAReload) {
    list.toggleGroup(group(1));
    EXPECT_FALSE(list.outlineView()->isExpanded(group(1)));
    // Resets the model, so the state seen below must come from what the collapse stored there.
    list.reloadRows();
    EXPECT_FALSE(list.outlineView()->isExpanded(group(1)));
    EXPECT_TRUE(list.outlineView()->isExpanded(group(0)));
    list.toggleGroup(group(1));
    EXPECT_TRUE(list.outlineView()->isExpanded(group(1)));
}

TEST_F(RemoveListOutlineTest, ATickOnTheCheckBoxChangesTheStoragesSummary) {
    auto alerts = std::make_shared<RecordingAlerts>();
    auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
    // Only y reports to this storage, so the counts below are 0 or 1.
    review->setSelectionHandler(storage);
    ReviewOpearionsOutlineView* view = list.outlineView();
    // visualRect() is in viewport coordinates, the same ones the click below is sent in, so the
    // point needs no mapping.
    const QPointF box = operationItemCellGeometry(view->visualRect(item(0, 1))).checkbox.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.toPoint());
    EXPECT_EQ(storage->selectionInfo()->selectedCount(), 1);
    EXPECT_TRUE(review->isSelected());

    processing->setValue(true);  // while the action runs the box does nothing
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.toPoint());
    // Still 1: a click that got through would have unticked the box and made it 0.
    EXPECT_EQ(storage->selectionInfo()->selectedCount(), 1);
    processing->setValue(false);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.toPoint());
    EXPECT_EQ(storage->selectionInfo()->selectedCount(), 0);
}

TEST_F(RemoveListOutlineTest, OneInfoPopoverAndOneHintAtATime) {
    // Only places the anchor; the row comes from the index, so the rectangle need not match a
    // painted button.
    const QRectF button(40, 60, 16, 16);
    list.showInfo(item(0, 0), button);
    const int first = list.infoPopover().popoverCellIndex();
    EXPECT_GE(first, 0);
    list.showInfo(item(0, 1), button);
    // Positions count the rows shown, groups included: the first item is 1 and the second 2.
    EXPECT_EQ(list.infoPopover().popoverCellIndex(), first + 1);
    list.showInfo(item(0, 1), button);
    // A second press on the same row's button closes the popover, and -1 means none is open.
    EXPECT_EQ(list.infoPopover().popoverCellIndex(), -1);

    list.showStatusHint(item(0, 0), QRectF(500, 60, 20, 20));
    UnremovedFileHintWC* firstHint = list.hint();
    ASSERT_TRUE(firstHint);
    list.showStatusHint(item(0, 0), QRectF(500, 60, 20, 20));
    // The new hint is created while the old one still exists, so the two addresses cannot be
    // equal.
    EXPECT_NE(list.hint(), firstHint);
    list.showStatusHint(item(1, 0), QRectF(500, 60, 20, 20));  // a plain success: no hint of its own
    // The row has no hint text, so the call returns early and the earlier hint stays.
    EXPECT_NE(list.hint(), nullptr);
}

// An item the administrator route left keeps its reason: a click on its red mark, where the
// user sees it, shows that reason in the hint, whole.
TEST_F(RemoveListOutlineTest, TheRedMarkOfAnItemThatStayedShowsItsReason) {
    const std::string reason =
        "Administrator rights were not granted: no authentication agent was there to ask for the password, or the "
        "password was refused. The item was left where it is.";
    failed->setState(OperationResult::failedWithErrno(EACCES, reason));
    // The rows are reloaded by hand after the item's state is set directly.
    list.reloadRows();
    ReviewOpearionsOutlineView* view = list.outlineView();
    const QPointF mark = operationItemCellGeometry(view->visualRect(item(0, 0))).status.center();
    // Goes the full way: the painted cell takes the click, the listener passes it on and
    // showStatusHint() opens the hint.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark.toPoint());
    ASSERT_NE(list.hint(), nullptr);
    EXPECT_EQ(list.hint()->descriptionTextField()->shownText().toStdString(), reason);

    // Waits out the placement delay and the fade, plus 100 ms to spare, so the geometry is read
    // once the hint is in place.
    QTest::qWait(UnremovedFileHintWC::placementDelayMs + UnremovedFileHintWC::fadeInMs + 100);
    QWidget* hint = list.hint()->window();
    EXPECT_TRUE(hint->isVisible());
    const QRect text = list.hint()->descriptionTextField()->geometry();
    EXPECT_TRUE(hint->rect().contains(text)) << "the reason is not clipped";
    EXPECT_TRUE(saveScreenshot(hint->grab().toImage(), "collection/remove_list_refusal_hint"));
}

}  // namespace

namespace {

TEST_F(RemoveListOutlineTest, EachVisiblePartCarriesItsIdentifier) {
    // Gathers the identifiers in the order the parts are listed, so the comparisons below check
    // the order too.
    auto ids = [&](const QModelIndex& index) {
        std::vector<std::string> out;
        for (const auto& part : list.outlineView()->accessibilityPartsAt(index)) out.emplace_back(part.identifier);
        return out;
    };
    EXPECT_EQ(ids(group(0)), (std::vector<std::string>{"operationsGroup.expand.button", "operationsGroup.title.label"}));
    // The failed item can still be ticked: it has the check box, and therefore no info button in
    // that place.
    EXPECT_EQ(ids(item(0, 0)),
              (std::vector<std::string>{"operationItem.checkbox.button", "operationItem.icon.image",
                                        "operationItem.name.label", "operationItem.path.label",
                                        "operationItem.size.label", "operationItem.status.button"}));
    // The removed item loses the check box but keeps its status mark.
    EXPECT_EQ(ids(item(1, 0)), (std::vector<std::string>{"operationItem.icon.image", "operationItem.name.label",
                                                         "operationItem.path.label", "operationItem.size.label",
                                                         "operationItem.status.button"}));
}

}  // namespace
