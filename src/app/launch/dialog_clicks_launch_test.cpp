// Clicks a user makes in the dialogs of the program main() builds, each sent at the control's place
// through the shown window: Select in Choose Folder right after typing a folder, "Go to Settings"
// in the review list's info popover, and Replace for a taken name in the export's save dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/launch/launch_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "collection/operation_item.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/cells/operation_cells.h"
#include "collection/remove_list/operations_outline_model.h"
#include "collection/remove_list/outline/remove_list_outline.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "collection/remove_list/window/remove_list_view_controller.h"
#include "diagram/radial_controller.h"
#include "foundation/cached_settings.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/popovers/message_popover.h"

namespace {

namespace fs = std::filesystem;
namespace ev = testsupport;
using launchtest::pump;
using launchtest::runUntil;

// Gives the first visible top-level widget of type T, or null. Qt's list also holds hidden
// windows, so the visibility check keeps a dialog that is built but not shown from counting.
template <class T>
T* shownTopLevel() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(top); found && found->isVisible()) return found;
    return nullptr;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sorted because a directory iterator promises no order. Hidden names are listed too, so a
// leftover temporary file would show up in the comparison.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class DialogClicksLaunchTest : public launchtest::LaunchOnMachine {
protected:
    // The preferences are shared by the whole process, so they are reset here; otherwise a window
    // opened by one test would still count as shown in the next. This body runs before the base
    // class takes the launch down.
    ~DialogClicksLaunchTest() override { PreferencesWC::resetSharedForTesting(); }

    // Compares whole paths, so a row for /Alphabet does not pass for /Alpha. Rows without an item
    // are passed over.
    bool inSidebar(const std::string& path) {
        const VolumesTableController& sidebar = window().sidebar();
        for (int row = 0; row < sidebar.numberOfRowsInTableView(); ++row)
            if (auto item = sidebar.getItemByRow(row); item && item->getFullPath() == path) return true;
        return false;
    }
    // A cast to a reference throws std::bad_cast when the collection is of another type, so
    // callers need no null check.
    CollectionPanelController& panel() {
        return dynamic_cast<CollectionPanelController&>(window().rightPanel().collection());
    }
    bool activate() {
        QApplication::setActiveWindow(&window());
        return QTest::qWaitForWindowActive(&window());
    }
};

// The folders Alpha and Alphabet share a beginning, so the typed path is a complete folder and at
// the same time the start of another one's name.
TEST_F(DialogClicksLaunchTest, SelectInChooseFolderTakesOneClickAfterTypingAFolder) {
    file(volume + "/Alpha/a.txt", 3000);
    file(volume + "/Alphabet/b.txt", 3000);
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    ASSERT_TRUE(activate());
    pump(0.5);
    auto buttons = window().findChildren<ChooseOtherFolderButton*>();
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(ev::reachable(buttons.front())) << ev::describe(ev::widgetUnder(buttons.front()));
    ev::click(buttons.front());
    QFileDialog* dialog = nullptr;
    // The assignment inside the condition leaves the dialog found by the last poll in the variable
    // once the wait ends.
    ASSERT_TRUE(runUntil([&] { return (dialog = shownTopLevel<QFileDialog>()) != nullptr; }, 5));
    pump(0.5);

    // Typed as a user types: the name field's completion list comes up under it.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // fileNameEdit is the object name of the line edit in Qt's own file dialog. A native dialog
    // has no such child, and the lookup would give null.
    ASSERT_NE(name, nullptr);
    ev::click(name);
    ev::keyClicks(name, QString::fromStdString(volume + "/Alpha"));
    // The completion list has to be open before Select is clicked. A popup holds the mouse, so a
    // click outside it may do no more than close it; the test wants that same click to select as
    // well.
    ASSERT_TRUE(runUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3)) << "the completion list shows";
    // The order of the buttons depends on the platform's layout, so the text is checked before the
    // first one is clicked.
    QAbstractButton* select = dialog->findChild<QDialogButtonBox*>()->buttons().front();
    ASSERT_EQ(select->text(), "Select");
    ev::click(select);
    // No second click is sent, so a click spent on closing the completion list makes this wait run
    // out.
    EXPECT_TRUE(runUntil([&] { return !dialog->isVisible(); }, 3)) << "one click selects";
    EXPECT_TRUE(runUntil([&] { return inSidebar(volume + "/Alpha"); }, 5));
    // An unset volume becomes an empty string and fails the comparison instead of throwing.
    EXPECT_EQ(window().treeController().getProcessingVol().value_or(""), volume + "/Alpha");
}

TEST_F(DialogClicksLaunchTest, GoToSettingsInTheReviewListsPopoverShowsThePreferences) {
    file(volume + "/.cache.db", 3000);
    file(volume + "/plain.txt", 3000);
    // Hidden items may be collected; the setting goes off while the review is up, which locks
    // the row and gives it the info button.
    setAllowRemovingHiddenFiles(true);
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(activate());
    const ItemRef<FileSystemItem> hidden = window().rightPanel().radialViewController().getItemByFilePath(volume + "/.cache.db");
    ASSERT_TRUE(hidden);
    panel().addItemsToCollection({hidden});
    pump(0.3);
    ev::click(panel().mainActionButton());  // "Review to Remove"
    // The presenter is asked only once the review window is visible, and the test goes on only
    // when the list can take an action.
    ASSERT_TRUE(runUntil([&] { return panel().isReviewWindowVisible() && panel().removeListPresenter()->canHandleAction(); }, 10));
    setAllowRemovingHiddenFiles(false);
    pump(0.5);

    RemoveListOutline& list = panel().removeListPresenter()->vc().outline();
    ReviewOpearionsOutlineView* view = list.outlineView();
    QModelIndex row;
    // Walks the tree depth first and keeps the first locked item. It is a std::function because
    // the lambda calls itself by name. Once row is valid the loop condition fails at every level,
    // so the remaining calls return without looking further. Rows that are not an OperationItem
    // fail the cast and are merely descended into.
    const std::function<void(const QModelIndex&)> find = [&](const QModelIndex& parent) {
        for (int r = 0; r < list.model()->rowCount(parent) && !row.isValid(); ++r) {
            const QModelIndex index = list.model()->index(r, 0, parent);
            if (auto item = std::dynamic_pointer_cast<OperationItem>(list.model()->itemAt(index));
                item && item->availability().kind == SelectionAvailabilityType::Kind::locked) {
                row = index;
            }
            find(index);
        }
    };
    // An empty index stands for the model's invisible root, so the walk starts at the top rows.
    find({});
    ASSERT_TRUE(row.isValid()) << "the hidden item's row is locked";
    view->scrollTo(row);
    view->viewport()->update();
    pump(0.3);
    // The info button is part of the painted cell, not a widget, so its place comes from the
    // cell's geometry: a locked row has it where the checkbox would be. The row's rectangle is in
    // viewport coordinates, hence the scroll before it is read and the click on the viewport.
    const QPoint info = operationItemCellGeometry(QRectF(view->visualRect(row))).checkbox.center().toPoint();
    ev::click(view->viewport(), info);
    MessagePopoverActionButton* action = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            // The popover's top-level window is not known here, so the visible action button is
            // looked for below each of them.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* button : top->findChildren<MessagePopoverActionButton*>())
                    if (button->isVisible()) action = button;
            return action != nullptr;
        },
        5))
        << "the info popover shows";
    pump(0.3);  // its fade
    EXPECT_EQ(action->title(), "Go to Settings");
    ASSERT_TRUE(ev::reachable(action)) << ev::describe(ev::widgetUnder(action));
    // Without this check, preferences that were already open would satisfy the wait after the
    // click.
    ASSERT_FALSE(PreferencesWC::isShown());
    ev::click(action);
    EXPECT_TRUE(runUntil([] { return PreferencesWC::isShown(); }, 5)) << "the preferences show";
}

TEST_F(DialogClicksLaunchTest, ReplaceInTheExportDialogReplacesTheFileAndLeavesNoCopy) {
    file(volume + "/Scanned/report source.txt", 3000);
    const fs::path folder = fs::path(home) / "Reports";
    fs::create_directories(folder);
    const fs::path chosen = folder / "scan.csv";
    // The temporary stream closes at the end of the statement, so the old report is on disk before
    // the program starts.
    std::ofstream(chosen) << "last month's report\n";
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(activate());

    // The name typed and Return in the save dialog; then Yes in its question about the taken name.
    bool typed = false, replaced = false;
    // The question runs its own loop inside the Return, where the typing timer cannot fire again.
    QTimer answerer;
    answerer.setInterval(30);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QAbstractButton* yes = question ? question->button(QMessageBox::Yes) : nullptr;
        if (!yes || !yes->isVisible() || replaced) return;
        // Set before the click, because handling the click may run an event loop in which this
        // timer fires again and would press Yes twice.
        replaced = true;
        ev::click(yes);
    });
    answerer.start();
    QTimer driver;
    driver.setInterval(200);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // With no file dialog as the active modal widget, the cast gives null and the tick does
        // nothing.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || replaced) return;
        if (!typed) {
            // The path is typed once; the first tick types it and presses Return, later ticks only
            // press Return. Selecting all first makes the typed path replace any suggested name.
            typed = true;
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(chosen.string()));
        }
        // A busy machine may show the completion list again after a Return closed it: each tick
        // presses Return once more until the question comes.
        QWidget* popup = QApplication::activePopupWidget();
        // An open completion list gets the keys before the field does, so Return goes to the list
        // while it is up.
        QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
    });
    driver.start();
    // The save dialog runs its loop inside this key's handling, so both timers must be running
    // before the key is sent.
    ev::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return replaced && readAll(chosen) != "last month's report\n"; }, 20))
        << "typed: " << typed << ", asked: " << replaced;
    driver.stop();
    answerer.stop();
    EXPECT_NE(readAll(chosen).find("Path\tName\tExtension"), std::string::npos) << readAll(chosen);
    // The whole folder is compared, so one extra name of any kind fails.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"scan.csv"}) << "no scan-1.csv, no temporary";
}

}  // namespace
