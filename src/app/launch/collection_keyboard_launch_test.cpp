// The collection as the window main() builds shows it, driven through the shown window: ticks that
// survive a rescan stay true in the rows, the footer, the review and the removal; the review's
// check boxes answer the keyboard.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <string>

#include "app/launch/launch_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/app_appearance.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/operations_outline_model.h"
#include "collection/operation_item.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;
using launchtest::pump;
using launchtest::runUntil;

bool shown(QWidget* top, const char* name) { return ev::findControl(top, QString::fromLatin1(name)) != nullptr; }

// The helpers that return void use ASSERT, which on failure leaves only the helper, so the test
// body goes on after it. The steps build on each other: a scan gives the rows, tick() fills the
// collection, and openReview() needs the enabled button it asserts.
class CollectionKeyboardLaunchTest : public launchtest::LaunchOnMachine {
protected:
    CollectionKeyboardLaunchTest() {
        fiveFolders();
    }
    // The appearance manager is shared by the whole process and one test switches it, so dark is
    // put back even when that test stops early at an ASSERT.
    ~CollectionKeyboardLaunchTest() override { AppAppearanceManager::shared().setMode(AppAppearanceType::dark); }

    // Looked up anew at each call instead of being kept, since the columns change with selection
    // and rescans; null while there are none.
    QAbstractItemView* outline() {
        const auto views = launchtest::outlineColumns(&window());
        return views.empty() ? nullptr : views.front();
    }
    static int rowNamed(QAbstractItemView* view, const std::string& name) { return launchtest::outlineRowNamed(view, name); }
    // False covers three cases: no column, no row of that name, and a row whose box is clear.
    bool ticked(const std::string& name) {
        QAbstractItemView* view = outline();
        const int r = view ? rowNamed(view, name) : -1;
        return r >= 0 && launchtest::outlineRowLook(view, r)->checked;
    }
    // Clicks the row's check box once the browser's columns stand still (a tick selects the row,
    // and a selected folder opens the next column).
    void tick(const std::string& name) {
        // Starts as a null rectangle, so the first pass cannot match a laid-out view: at least two
        // equal readings with a pump between them are needed before the click.
        QRect before;
        ASSERT_TRUE(runUntil([&] {
            QAbstractItemView* view = outline();
            // Measured in window coordinates, so a column that slides sideways counts as moving
            // even when its size stays the same.
            const QRect now = view ? QRect(view->mapTo(&window(), QPoint()), view->size()) : QRect();
            const bool still = view && now == before;
            before = now;
            pump(0.1);
            return still;
        }, 5));
        QAbstractItemView* view = outline();
        const int r = rowNamed(view, name);
        ASSERT_GE(r, 0) << name;
        // An item view takes its mouse events on the viewport, so the click is sent there and not
        // to the view itself.
        ev::click(view->viewport(), launchtest::outlineCheckbox(view, r).center().toPoint());
        ASSERT_TRUE(runUntil([&] { return ticked(name); }, 3)) << name << " was not ticked";
        pump(0.3);
    }
    CollectionPanelController& panel() {
        // The cast is to a reference, so a collection of another type throws std::bad_cast here
        // rather than giving null.
        return dynamic_cast<CollectionPanelController&>(window().rightPanel().collection());
    }
    std::int64_t footerCount() { return panel().mainStorage()->selectionInfo()->selectedCount(); }
    void rescanByKey() {
        RQTreeController& controller = window().treeController();
        ev::keyClick(outline(), Qt::Key_R, Qt::ControlModifier);
        // The start has to be seen first. Right after the key the controller may still be idle,
        // and the wait for the end below would then pass on the old results.
        ASSERT_TRUE(runUntil([&] { return controller.isProcessing(); }, 5)) << "Ctrl+R scanned nothing";
        // Processing and finalizing are separate states; the rows are read only when both are
        // over.
        ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
        pump(0.5);
    }
    void openReview() {
        QWidget* review = ev::findControl(&window(), "doCollection.action.button");
        ASSERT_TRUE(review && review->isEnabled());
        ev::click(review);
        // The remove button stands for the open review: it is what the wait looks for, and the
        // second test checks it again to see that Space did not close the review.
        ASSERT_TRUE(runUntil([&] { return shown(&window(), "removeList.remove.button"); }, 5));
        pump(0.6);
    }
    QAbstractItemView* reviewList() {
        return qobject_cast<QAbstractItemView*>(ev::findControl(&window(), "removeList.outline.table"));
    }
    // The review's rows that stand for items (not groups), top down.
    std::vector<std::shared_ptr<OperationDisplayItem>> reviewItems() {
        // Walks two levels. A top row is taken if it is an item itself, and then its children are
        // looked at; rows that fail the cast, such as groups, are skipped. One group holding
        // folder4 and folder5 therefore gives two entries in row order. Without a list or the
        // expected model the result is empty.
        std::vector<std::shared_ptr<OperationDisplayItem>> items;
        QAbstractItemView* list = reviewList();
        auto* model = list ? qobject_cast<OperationsOutlineModel*>(list->model()) : nullptr;
        if (!model) return items;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex group = model->index(r, 0);
            if (auto item = std::dynamic_pointer_cast<OperationDisplayItem>(model->itemAt(group))) items.push_back(item);
            for (int c = 0; c < model->rowCount(group); ++c) {
                if (auto item = std::dynamic_pointer_cast<OperationDisplayItem>(model->itemAt(model->index(c, 0, group))))
                    items.push_back(item);
            }
        }
        return items;
    }
};

TEST_F(CollectionKeyboardLaunchTest, TicksFollowARescanToTheSameFilesAndLeaveWithFilesThatChanged) {
    ASSERT_TRUE(scanAndActivate());
    for (const char* name : {"folder3", "folder4", "folder5"}) tick(name);
    ASSERT_EQ(footerCount(), 3);
    // folder4 goes away and another folder takes folder3's name; folder5 stays as it was.
    std::filesystem::remove_all(volume + "/folder4");
    // A rename keeps the folder's identity on disk, so moved3 is the folder that was ticked, and
    // the folder3 made next is a new one that shares only the name.
    std::filesystem::rename(volume + "/folder3", volume + "/moved3");
    file(volume + "/folder3/other", 1000);

    rescanByKey();
    EXPECT_TRUE(ticked("folder5")) << "the tick did not follow the same folder";
    EXPECT_FALSE(ticked("folder3")) << "a tick went over to another folder of the same name";
    // Of the three ticks, folder4 was deleted and folder3 replaced, which leaves 1.
    EXPECT_EQ(footerCount(), 1) << "the footer counts what no row shows";
    // Only folder5's bytes may remain in the total: 409600 * 5 = 2048000.
    EXPECT_EQ(panel().mainStorage()->getTotalSize(), 409600 * 5);

    openReview();
    const auto items = reviewItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->path(), volume + "/folder5");
    ev::click(ev::findControl(&window(), "removeList.remove.button"));
    // The removal is awaited on the disk itself, for up to 10 seconds, rather than read from the
    // window.
    EXPECT_TRUE(runUntil([&] { return !std::filesystem::exists(volume + "/folder5"); }, 10)) << "not removed";
    // Neither the new folder3 nor the renamed one, which still holds file3, may go along with
    // folder5.
    EXPECT_TRUE(std::filesystem::exists(volume + "/folder3/other"));
    EXPECT_TRUE(std::filesystem::exists(volume + "/moved3/file3"));
}

}  // namespace

namespace {

TEST_F(CollectionKeyboardLaunchTest, InTheReviewTabReachesTheRowsAndSpaceTogglesTheFocusedOnesTick) {
    for (const ScreenshotLook& look : kScreenshotLooks) {
        SCOPED_TRACE(look.suffix);
        // Set before the launch, so the window is built in the look under test.
        AppAppearanceManager::shared().setMode(look.appearance == Appearance::dark ? AppAppearanceType::dark
                                                                                   : AppAppearanceType::light);
        ASSERT_TRUE(scanAndActivate());
        for (const char* name : {"folder4", "folder5"}) tick(name);
        openReview();
        QAbstractItemView* list = reviewList();
        ASSERT_TRUE(list);
        const auto key = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            // Sent to the native window and not to a chosen widget, so Qt delivers the key to
            // whatever has the focus; this is what makes the Tab and Space checks meaningful.
            QTest::keyClick(window().windowHandle(), key, modifiers);
            pump(0.15);
        };
        // Stops as soon as the list has the focus; the limit of 12 presses keeps a focus chain
        // that never gets there from looping forever.
        for (int press = 0; press < 12 && QApplication::focusWidget() != list; ++press) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list) << "Tab never reached the review's rows";
        pump(0.2);
        EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/review_rows_focused"), look.suffix));
        const auto items = reviewItems();
        ASSERT_EQ(items.size(), 2u);
        // Both start ticked, so each Space below has a known state to flip: the first clears
        // items[0], and after Down the next two clear items[1] and set it again.
        ASSERT_TRUE(items[0]->isSelected() && items[1]->isSelected());

        key(Qt::Key_Space);
        EXPECT_FALSE(items[0]->isSelected()) << "Space did not untick the focused row";
        EXPECT_TRUE(items[1]->isSelected());
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        EXPECT_FALSE(items[1]->isSelected()) << "Space did not untick the row Down went to";
        key(Qt::Key_Space);
        EXPECT_TRUE(items[1]->isSelected()) << "a second Space did not tick it again";
        EXPECT_TRUE(shown(&window(), "removeList.remove.button")) << "Space closed the review";
        pump(0.3);
        EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/review_row_by_keyboard"), look.suffix));
        // Ends this look's launch, so that the next pass scans in a fresh window with nothing
        // ticked by the pass before.
        launch.reset();
    }
}

}  // namespace
