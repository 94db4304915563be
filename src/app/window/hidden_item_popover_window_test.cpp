// The info button of a hidden item, or of one in a hidden folder, in the main window's lists: its
// popover's "Go to Settings", clicked where it shows, brings up the preferences, where hidden
// items may be let go.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "lists/biggest_files_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/file_cell_view.h"
#include "lists/files/files_list_model.h"
#include "lists/files/files_list_view_controller.h"
#include "lists/files/two_columns_controller.h"
#include "lists/list_proxy_controller.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/outline/outline_cell_look.h"
#include "lists/outline/outline_cells.h"
#include "lists/outline/outline_list_controller.h"
#include "testsupport/window_events.h"
#include "widgets/popovers/message_popover.h"

namespace {

using windowtest::pump;
using windowtest::runUntil;

// The scanned folder holds a hidden file at its top and a plainly named file inside a hidden
// folder. The outline test goes by the first, the biggest files test by the second. googletest
// builds a new fixture for each test, so both start with their own window and call scan() before
// they look at a list.
class HiddenItemPopoverWindowTest : public windowtest::WindowOnMachine {
protected:
    HiddenItemPopoverWindowTest() {
        file(folder + "/report.pdf", 900 * 1024);
        file(folder + "/.cache.db", 700 * 1024);
        // The biggest files leave hidden files out, but not a file inside a hidden folder.
        file(folder + "/.cache/blob.bin", 800 * 1024);
        files->readDelay = {};
        openWindow(1300, 760);
        QApplication::setActiveWindow(window.get());
    }
    // The preferences controller is shared by the process and outlives the window. Left open by
    // one test, it would make the next one fail where it asserts that the preferences are not
    // shown yet.
    ~HiddenItemPopoverWindowTest() override { PreferencesWC::resetSharedForTesting(); }

    void scan() {
        RQTreeController& controller = window->treeController();
        controller.doScanFolder(folder);
        // Both flags have to be down: the end of the walk alone does not mean that finalizing is
        // over.
        ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 30));
        pump(1.5);  // the content view's switch to the results
    }
    OutlineListConrtoller& firstColumn() const {
        // The cast is to a reference and at() checks its index, so another kind of outline or an
        // empty browser throws here instead of handing the test a bad column.
        auto& browser = dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
        return *browser.columns().at(0);
    }
    // The popover's action button, clicked where it shows; whether the preferences came up.
    static bool clickGoToSettings(MessagePopoverController* popover) {
        // ASSERT macros return without a value and cannot stand in a function that returns bool,
        // so each check is an EXPECT followed by a plain return before the pointer is used.
        EXPECT_TRUE(popover);
        if (!popover) return false;
        MessagePopoverActionButton* action = popover->contentVC().actionButton();
        EXPECT_TRUE(action && action->isVisible());
        if (!action) return false;
        EXPECT_EQ(action->title(), "Go to Settings");
        // A click sent to a covered button would prove nothing about what a user can reach. On
        // failure the message describes the widget found at the button's place.
        EXPECT_TRUE(testsupport::reachable(action)) << testsupport::describe(testsupport::widgetUnder(action));
        testsupport::click(action);
        return runUntil([] { return PreferencesWC::isShown(); }, 5);
    }

    const std::string folder = volume + "/Scanned";
};

TEST_F(HiddenItemPopoverWindowTest, GoToSettingsInTheOutlinesPopoverShowsThePreferences) {
    scan();
    OutlineListConrtoller& column = firstColumn();
    // The column may have no item yet, or one for another folder, so the wait compares the path as
    // well before any row is read.
    ASSERT_TRUE(runUntil([&] { return column.item() && column.item()->getFullPath() == folder; }, 5));
    FolderOutlineView* outline = column.outlineView();
    ASSERT_NE(outline, nullptr);

    // The hidden group's expand button, then the hidden row's info button, each at its place.
    const auto rowOf = [&](const std::string& name) {
        // The visible rows are walked anew on each call, because opening the group changes them.
        // An invalid index means that no row has the name, which lets the same lambda serve as a
        // wait condition.
        for (int row = 0; row < outline->numberOfRows(); ++row) {
            const QModelIndex index = outline->indexForVisibleRow(row);
            if (column.model().itemAt(index) && column.model().itemAt(index)->name() == name) return index;
        }
        return QModelIndex();
    };
    QModelIndex group;
    // Stops at the first group row; if there is none, group stays invalid and the assertion below
    // reports it.
    for (int row = 0; row < outline->numberOfRows() && !group.isValid(); ++row) {
        const QModelIndex index = outline->indexForVisibleRow(row);
        if (std::dynamic_pointer_cast<OutlineListGroupItem>(column.model().itemAt(index))) group = index;
    }
    ASSERT_TRUE(group.isValid()) << "the hidden file stands in a group of its own";
    const auto groupRow = std::dynamic_pointer_cast<OutlineListGroupItem>(column.model().itemAt(group));
    const QRectF groupCell(outline->visualRect(group));
    // The button is found by geometry: the row's look and rectangle give its place. visualRect()
    // is in viewport coordinates, so the click goes to the viewport and not to the outline itself.
    testsupport::click(outline->viewport(), groupCellGeometry(cellLook(*groupRow, false), groupCell).expandButton.center().toPoint());
    ASSERT_TRUE(runUntil([&] { return rowOf(".cache.db").isValid(); }, 5)) << "the group opens";
    pump(0.3);
    // Looked up again after the pause, since a model index should not be kept while the rows may
    // still change.
    const QModelIndex hidden = rowOf(".cache.db");
    const auto hiddenRow = std::dynamic_pointer_cast<OutlineListFileItem>(column.model().itemAt(hidden));
    ASSERT_TRUE(hiddenRow);
    const OutlineFileCellLook look = cellLook(*hiddenRow, false, false, ScanningStateObserverState::notScanning);
    ASSERT_EQ(look.accessory, OutlineCellAccessory::infoButton) << "a hidden item cannot be collected";
    // The info button stands where a collectable item has its checkbox, so the checkbox rectangle
    // of this look gives the point to click.
    testsupport::click(outline->viewport(),
                       fileCellGeometry(look, QRectF(outline->visualRect(hidden))).checkbox.center().toPoint());
    ASSERT_TRUE(runUntil([&] { return isPopoverOpen(column.infoButtonPopoverController()); }, 5));
    pump(0.3);  // the popover's fade

    // Checked just before the click, so that the preferences found afterwards can be put down to
    // the button.
    ASSERT_FALSE(PreferencesWC::isShown());
    EXPECT_TRUE(clickGoToSettings(column.infoButtonPopoverController())) << "the preferences show";
}

TEST_F(HiddenItemPopoverWindowTest, GoToSettingsInTheBiggestFilesPopoverShowsThePreferences) {
    scan();
    RightPanelPresenter& panel = window->rightPanel();
    panel.switchToBiggestTab();
    ListProxyController& lists = panel.contentController().listProxyController();
    // The lists are used once the proxy reports the biggest files as active; switching the tab is
    // not taken as proof that they are.
    ASSERT_TRUE(runUntil([&] { return lists.activeType() == ActiveControllerType::biggest; }, 5));
    auto& biggest = dynamic_cast<TwoColumnsControllerPresenter&>(panel.biggestVC());
    FilesListViewController& list = biggest.listController();
    BiggestTableView* table = list.tableView();
    ASSERT_NE(table, nullptr);
    // -1 stands for not found. The wait below repeats the whole search while the list fills; once
    // a row matches, say row 1, hidden becomes 1, the loop ends and the condition holds.
    int hidden = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            for (int row = 0; row < list.model().rowCount() && hidden < 0; ++row) {
                const auto item = FilesListModel::itemAt(list.model().index(row, 0));
                if (item && item->name() == "blob.bin") hidden = row;
            }
            return hidden >= 0;
        },
        5))
        << "the file in the hidden folder is among the biggest";
    pump(0.5);
    const QModelIndex index = list.model().index(hidden, 0);
    // The cast gives null if the row is drawn by another kind of delegate. The cell view is asked
    // for the look of this index, and that look decides where the parts of the cell lie.
    auto* cell = qobject_cast<FileCellView*>(table->itemDelegateForIndex(index));
    ASSERT_NE(cell, nullptr);
    const FileCellLook look = cell->lookAt(index, false);
    // As in the outline, the info button is clicked at the checkbox's place, in viewport
    // coordinates.
    testsupport::click(table->viewport(), fileCellGeometry(look, QRectF(table->visualRect(index))).checkbox.center().toPoint());
    ASSERT_TRUE(runUntil([&] { return isPopoverOpen(list.infoButtonPopoverController()); }, 5));
    pump(0.3);

    ASSERT_FALSE(PreferencesWC::isShown());
    EXPECT_TRUE(clickGoToSettings(list.infoButtonPopoverController())) << "the preferences show";
}

}  // namespace
