// Every item of the main menu in each state of the window the program shows: enabled as the table
// says (a disabled one with its reason), and an enabled one, triggered, changes something a user
// can see. The shortcuts go as key presses through the shown window. Then the export through its
// save dialog, the lists while their tree is scanned, and the end of the program with its window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/launch/launch_test_support.h"
#include "app/menu/main_menu_bar.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "collection/panel/collection_panel_controller.h"
#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "foundation/cached_settings.h"
#include "foundation/no_file_manager_test_support.h"
#include "foundation/workspace_helpers.h"
#include "lists/biggest/biggest_files_controller.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_view_controller.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "lists/outline/outline_list_controller.h"
#include "localization/ui_accessibility_id.h"
#include "preview/pane/preview_view_controller.h"
#include "preview/quick_look_controller.h"
#include "widgets/views/path_controls.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item_view_controller.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "search/search_panel_presenter.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/volumes_table_view.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/views/main_content_container.h"

namespace {

namespace fs = std::filesystem;
using launchtest::pump;
using launchtest::runUntil;

// What the desktop was asked to open or show.
class RecordingLauncher : public WorkspaceLauncher {
public:
    // One count for all four kinds of request. seen() prints it as "desktop", so a menu item whose
    // whole effect is a call to the desktop still changes the snapshot.
    int calls = 0;
    // The comma counts the call and then yields true, so the caller takes the request as done and
    // shows no failure alert of its own.
    bool showItems(const std::vector<std::string>&) override { return ++calls, true; }
    bool showFolders(const std::vector<std::string>&) override { return ++calls, true; }
    bool showItemProperties(const std::vector<std::string>&) override { return ++calls, true; }
    bool spawnDetached(const std::vector<std::string>&) override { return ++calls, true; }
};

// The order matters: the value is the index into Row::disabledWhy, so beforeScan reads the first
// of a row's four strings and sheet the last. A new state needs a new string in every row and a
// case in name() and enter().
enum class State { beforeScan, scanning, scanned, sheet };
const char* name(State state) {
    switch (state) {
    case State::beforeScan: return "before a scan";
    case State::scanning: return "scanning";
    case State::scanned: return "scanned, the diagram drilled into a folder";
    case State::sheet: return "the review sheet shown";
    }
    return "";
}

// The fixture behind every test here. enter() brings the window to a state and ends with
// findMenu(), which fills the items the table reads; seen() sums up what is visible, so that a
// snapshot before an action can be compared with one after it. The closer timer runs all the while
// and dismisses modal dialogs, which would otherwise block the test in their own event loop.
class MainMenuTableTest : public launchtest::LaunchOnMachine {
protected:
    MainMenuTableTest() {
        // The sizes rise with the number, from 4096 bytes in folder1 to 20480 in folder5, so no
        // two of these folders are equal.
        for (int f = 1; f < 6; ++f) file(volume + "/folder" + std::to_string(f) + "/a", 4096u * static_cast<std::size_t>(f));
        // Gives folder5 a folder of its own, so the diagram still has a folder to show once it is
        // drilled into folder5.
        file(volume + "/folder5/inner/b", 1000);
        // The launcher is created by its member initializer, so it exists here, before any launch.
        // From now on requests to the desktop are counted instead of opening real programs.
        VXWorkspace::setLauncherForTesting(launcher);
        // Ending the application becomes a count, so the test process lives on after Quit or a
        // closed main window and can check that the end was asked for.
        setApplicationEndForTesting([this] { ++ends; });
        // Modal and window-modal dialogs the items open are noted and closed again.
        closer.setInterval(30);
        // Timers also fire inside the nested event loop of a dialog run with exec(), which is how
        // the dialog gets closed while the code that opened it is still waiting for its result.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The null test comes first on purpose: window() needs a launch, and the timer already
            // ticks before there is one.
            if (!modal || modal == &window()) return;
            ++dialogs;
            if (onDialog) {
                // The handler is taken out before it is called, so it serves one dialog. The next
                // modal is dismissed as usual unless the test sets onDialog again.
                std::exchange(onDialog, {})(modal);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // Rejecting gives the opener the same answer as Cancel, so no file is picked and
                // nothing is written or scanned on its account.
                dialog->reject();
            } else {
                modal->close();
            }
        });
        closer.start();
    }
    // Runs before the base class takes the launch down, so the main window still exists here. The
    // timer goes first, because its handler uses the window.
    ~MainMenuTableTest() override {
        closer.stop();
        VXWorkspace::setLauncherForTesting(nullptr);
        // The handler holds this fixture's address and must not stay installed once the fixture is
        // gone.
        setApplicationEndForTesting(nullptr);
        // The shared preferences window goes with the test, not after the application.
        PreferencesWC::resetSharedForTesting();
        // Windows an item left open are hidden while the main window can still be told apart from
        // them; the base destructor destroys it next.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window() && top->isVisible()) top->hide();
    }

    // Until findMenu() has run this is an empty set, so the reference is valid even when enter()
    // stopped early.
    const MainMenuItems& items() const {
        static MainMenuItems none;
        return menuItems ? *menuItems : none;
    }
    RadialController& radial() { return window().rightPanel().radialViewController(); }
    // A cast to a reference throws std::bad_cast if the collection is of another type, so a test
    // fails there and no null needs checking.
    CollectionPanelController& panel() {
        return dynamic_cast<CollectionPanelController&>(window().rightPanel().collection());
    }
    // Finds the items anew from the shown window, so the table tests the actions a user gets. Call
    // it after a launch; enter() does so itself, while tests that launch directly must call it
    // before items().
    void findMenu() {
        // The menu bar lives in the window; its items are the window's actions.
        auto* bar = window().findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        // Cleared first, so an item that no test below matches stays unset and the table's check
        // for null reports it.
        found = {};
        found.mainMenu = bar;
        // The search goes down into the submenus. Each action is known by its text, its shortcut
        // or its command property, and the chain stops at the first match, so one action fills at
        // most one entry. If two actions match the same test, the later one is kept; the
        // visibility tests on the last two keep hidden actions out.
        for (QAction* action : bar->findChildren<QAction*>()) {
            const QString text = action->text();
            // Compares the whole text, decoded as UTF-8 because titles such as "Settings…" hold a
            // character outside ASCII.
            auto is = [&](const char* title) { return text == QString::fromUtf8(title); };
            if (text.startsWith("About")) found.aboutMenuItem = action;
            else if (is("Settings…") || is("Preferences…")) found.showPreferencesMenuItem = action;
            else if (text.startsWith("Quit")) found.quitMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R)) found.scanMenuItem = action;
            else if (action->shortcut() == QKeySequence::Open) found.scanCustomFolderMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E)) found.exportReportMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_D)) found.addFolderFavoritesMenuItem = action;
            else if (text.startsWith("Remove Folder")) found.removeFromFavoritesMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)) found.fileShowInFinderMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_I)) found.fileGetInfoMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Y)) found.fileQuickLookMenuItem = action;
            else if (action->shortcut() == QKeySequence::Find) found.findMenuItem = action;
            else if (text.endsWith("Category List")) found.categoryListMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_1)) found.foldersOutlineMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_2)) found.biggestFilesMenuItem = action;
            else if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_3)) found.showHidePieChart = action;
            else if (action->shortcut() == QKeySequence::FullScreen) found.fullScreenMenuItem = action;
            else if (is("Go to Parent Folder")) found.goToParentFolderMenuItem = action;
            else if (is("Go to Root Folder")) found.goToRootFolderMenuItem = action;
            else if (action->property(kCommandProperty) == "remove") found.removeMenuItem = action;
            else if (action->property(kCommandProperty) == "moveToFolder") found.moveToFolderMenuItem = action;
            else if (action->property(kCommandProperty) == "copyToFolder") found.toFolderCopyMenuItem = action;
            else if (action->property(kCommandProperty) == "deselectAll") found.deselectAllMenuItem = action;
            else if (action->shortcut() == QKeySequence::HelpContents) found.helpMenuItem = action;
            else if (is("News")) found.newsMenuItem = action;
            else if (is("Help Desk")) found.helpDeskMenuItem = action;
            else if (is("Contact Us")) found.contactUsMenuItem = action;
            else if (is("Show News Automatically") && action->isVisible()) found.showNewsAutomaticallyMenuItem = action;
            else if (is("Safe Mode") && action->isVisible()) found.safeModeMenuItem = action;
        }
        // Set last, so items() switches from the empty set to the found one when it is filled.
        menuItems = &found;
    }

    // A failed ASSERT leaves this function and not the test that called it, so callers must check
    // HasFatalFailure() before they go on.
    void enter(State state) {
        switch (state) {
        case State::beforeScan:
            // With no path argument the launch is not asked to scan, and the window stays in its
            // first state.
            launchApp({});
            break;
        case State::scanning:
            // The gate is closed before the launch, because the launch itself starts the scan;
            // closed later, the walker might already have passed folder3.
            files->hold(volume + "/folder3");
            launchApp({"pathToScan:" + volume});
            // Waits until the walker stands at the gate, not just until the scan has begun. From
            // then on the scan cannot end by itself, and the state holds until files->release().
            ASSERT_TRUE(runUntil([&] { return window().treeController().isProcessing() && files->isWaiting(); }, 10));
            break;
        case State::scanned: {
            ASSERT_TRUE(launchAndScan());
            // At the volume's top there is no parent to go to; one level down, Go to Parent Folder
            // and Go to Root Folder both have work to do.
            drillIntoFolder5();
            break;
        }
        case State::sheet:
            ASSERT_TRUE(launchAndScan());
            // The review needs something collected, so one folder goes in before the button is
            // pressed.
            panel().addItemsToCollection({radial().getItemByFilePath(volume + "/folder2")});
            panel().onMainActionButtonPressed();  // "Review to Remove"
            ASSERT_TRUE(runUntil([&] { return panel().isReviewWindowVisible(); }, 10));
            break;
        }
        // Shortcuts are sent to the window as key presses, so it has to be on screen and active
        // before the table begins.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        window().activateWindow();
        pump(0.3);
        // Reached only when the state was set up. After a failed assertion above, items() still
        // gives the empty set.
        findMenu();
    }
    void drillIntoFolder5() {
        auto* folder = dynamic_cast<FolderSystemItem*>(radial().getItemByFilePath(volume + "/folder5").get());
        ASSERT_NE(folder, nullptr);
        // The drill is animated, so the call returns before the new root is shown; the wait below
        // is part of the step.
        radial().startDrillInAnimation(folder);
        // Both conditions are needed: the diagram is at rest, and it rests at folder5 and not at
        // the folder it started from.
        ASSERT_TRUE(runUntil([&] { return !radial().isAnimating() && rootPath() == volume + "/folder5"; }, 10));
    }
    // Empty when the diagram has no root or the root has no folder, as before a scan. Callers can
    // compare the result with a path without a check of their own.
    std::string rootPath() {
        const auto& root = radial().rootItem();
        FolderSystemItem* node = root ? root->folderNode() : nullptr;
        return node ? node->getFullPath() : std::string();
    }

    // What a user can see of the program, in one line.
    std::string seen() {
        std::ostringstream out;
        // A set, so the order in which Qt lists the windows does not matter. Windows of one class
        // count once: a second window of a class already open does not change this part.
        std::set<std::string> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &window()) windows.insert(top->metaObject()->className());
        for (const auto& w : windows) out << w << ',';
        RQTreeController& tree = window().treeController();
        RightPanelPresenter& right = window().rightPanel();
        QWidget* focus = QApplication::focusWidget();
        // Each part has its own label, so a failed comparison shows which one moved: "|scan 0"
        // turning into "|scan 1", for example. An item whose effect is in none of these parts
        // would look like one that does nothing, so a new kind of effect needs a new part here.
        out << "|focus " << (focus ? focus->metaObject()->className() : "none") << "|scan " << tree.isProcessing()
            << "|segment " << right.selectedSegment() << "|chart " << right.isDiagramCollapsed()->value() << "|menu "
            << window().sidebar().isMenuCollapsed()->value() << "|full " << window().isFullScreen() << "|sheet "
            << window().contentContainer().hasSheetView()->value() << "|root " << rootPath() << "|desktop "
            << launcher->calls << "|dialogs " << dialogs << "|news "
            << isNeedShowNewsAutomatically() << "|selected " << window().sidebar().getSelectedVolume() << "|rows "
            << window().sidebar().numberOfRowsInTableView() << "|collected " << panel().mainStorage()->count()
            << "|clipboard " << QGuiApplication::clipboard()->text().toStdString() << "|search "
            << window().rightPanel().contentController().searchPanel().isSearchBarEnabled() << "|checks ";
        // The check marks as the menus show them.
        if (QMenuBar* bar = window().findChild<QMenuBar*>()) {
            // The menus refresh their check marks when they are about to open, so they are told so
            // before the marks are read. This also makes seen() validate the items again each time
            // it is called.
            for (QMenu* menu : bar->findChildren<QMenu*>()) emit menu->aboutToShow();
            // One digit for each action, in a fixed order, so a single toggled item changes a
            // single digit: "0100" becomes "0110".
            for (QAction* action : bar->findChildren<QAction*>()) out << (action->isChecked() ? '1' : '0');
        }
        return out.str();
    }

    // Shared with VXWorkspace, which uses it as the launcher, while the fixture keeps its own hold
    // to read the count.
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    QTimer closer;
    // Goes up at each tick of the closer that finds a modal dialog, so it serves to show that
    // something opened and not as an exact number of dialogs.
    int dialogs = 0;
    int ends = 0;
    // What to do with the next modal dialog in place of dismissing it. Set it before the action
    // that opens the dialog.
    std::function<void(QWidget*)> onDialog;
    // The storage findMenu() fills; menuItems below points to it once it is filled and is null
    // until then.
    MainMenuItems found;
    const MainMenuItems* menuItems = nullptr;
};

// One item: how to find it, its shortcut pressed as keys (none: triggered as the menu does), and
// in each state whether it is enabled, or why not.
struct Row {
    const char* title;
    // A pointer to a member, not to an action, so the table can be a constant made before any
    // window exists. The test resolves it against items() of the window at hand.
    QAction* MainMenuItems::*item;
    // A combination is sent to the window as a key press, which tests the shortcut's whole way to
    // the item; kMenuOnly triggers the action directly.
    QKeyCombination keys;
    // Per state: empty when enabled, else the reason it is disabled.
    const char* disabledWhy[4];
    // Where the keyboard focus is first: the items of the sidebar's entry follow its table.
    bool sidebarFocus = false;
};

// The default combination, which holds no real key, so it cannot be mistaken for a shortcut in the
// table.
constexpr QKeyCombination kMenuOnly{};
// An empty reason is what marks an item as enabled; the name makes the rows readable.
const char* const kOn = "";

// The rows run from top to bottom in one window, so each starts from what the earlier ones left.
// To read one: "Export report" while scanning takes the string at index 1, "the location is being
// scanned", so the item must be disabled; once scanned, index 2 is empty, so it must be enabled,
// and Ctrl+E is pressed and has to change something.
const Row kRows[] = {
    {"About", &MainMenuItems::aboutMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Settings", &MainMenuItems::showPreferencesMenuItem, Qt::CTRL | Qt::Key_Comma, {kOn, kOn, kOn, kOn}},
    {"Show News Automatically", &MainMenuItems::showNewsAutomaticallyMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Export report", &MainMenuItems::exportReportMenuItem, Qt::CTRL | Qt::Key_E,
     {"nothing scanned yet", "the location is being scanned", kOn, kOn}},
    {"Scan Custom Folder", &MainMenuItems::scanCustomFolderMenuItem, kMenuOnly,
     {kOn, "a scan runs", kOn, "the review sheet is shown"}},
    {"Add Folder to Favorites", &MainMenuItems::addFolderFavoritesMenuItem, kMenuOnly,
     {"a volume is selected, no recent folder", "a volume is selected, no recent folder",
      "a volume is selected, no recent folder", "a volume is selected, no recent folder"}},
    {"Remove Folder from Favorites", &MainMenuItems::removeFromFavoritesMenuItem, kMenuOnly,
     {"a volume is selected: it is in no list", "a volume is selected: it is in no list",
      "a volume is selected: it is in no list", "a volume is selected: it is in no list"}},
    {"Show in Finder", &MainMenuItems::fileShowInFinderMenuItem, kMenuOnly, {kOn, kOn, kOn, "the review sheet is shown"}, true},
    {"Get Info", &MainMenuItems::fileGetInfoMenuItem, kMenuOnly, {kOn, kOn, kOn, "the review sheet is shown"}, true},
    {"Quick Look", &MainMenuItems::fileQuickLookMenuItem, kMenuOnly, {kOn, kOn, kOn, "the review sheet is shown"}, true},
    {"Find", &MainMenuItems::findMenuItem, Qt::CTRL | Qt::Key_F,
     {"nothing scanned to search", "nothing scanned to search yet", kOn, kOn}},
    {"Category List", &MainMenuItems::categoryListMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Biggest Files", &MainMenuItems::biggestFilesMenuItem, Qt::CTRL | Qt::Key_2,
     {kOn, kOn, kOn, "the review sheet is shown"}},
    {"Folders Outline", &MainMenuItems::foldersOutlineMenuItem, Qt::CTRL | Qt::Key_1,
     {kOn, kOn, kOn, "the review sheet is shown"}},
    {"Show Chart", &MainMenuItems::showHidePieChart, Qt::CTRL | Qt::Key_3,
     {"no chart before a scan", kOn, kOn, kOn}},
    {"Full Screen", &MainMenuItems::fullScreenMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Go to Parent Folder", &MainMenuItems::goToParentFolderMenuItem, kMenuOnly,
     {"the diagram shows no folder", "the diagram shows the location's top", kOn, "the review sheet is shown"}},
    {"Go to Root Folder", &MainMenuItems::goToRootFolderMenuItem, kMenuOnly,
     {"the diagram shows no folder", "the diagram shows the location's top", kOn, "the review sheet is shown"}},
    // With the review shown, the review's own removal.
    {"Remove", &MainMenuItems::removeMenuItem, kMenuOnly,
     {"nothing listed", "nothing listed during the scan", "no list row has the keyboard focus", kOn}},
    {"Move to Folder", &MainMenuItems::moveToFolderMenuItem, kMenuOnly,
     {"nothing listed", "nothing listed during the scan", "no list row has the keyboard focus", "the review sheet is shown"}},
    {"Copy to Folder", &MainMenuItems::toFolderCopyMenuItem, kMenuOnly,
     {"nothing listed", "nothing listed during the scan", "no list row has the keyboard focus", "the review sheet is shown"}},
    {"Deselect All", &MainMenuItems::deselectAllMenuItem, kMenuOnly,
     {"nothing collected", "nothing collected", "nothing collected", "the review sheet is shown"}},
    {"Help", &MainMenuItems::helpMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"News", &MainMenuItems::newsMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Help Desk", &MainMenuItems::helpDeskMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Contact Us", &MainMenuItems::contactUsMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    {"Safe Mode", &MainMenuItems::safeModeMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
    // Last: it starts or stops the scan, and ends the application.
    {"Scan", &MainMenuItems::scanMenuItem, kMenuOnly, {kOn, kOn, kOn, "the review sheet is shown"}},
    {"Quit", &MainMenuItems::quitMenuItem, kMenuOnly, {kOn, kOn, kOn, kOn}},
};

// Joins the fixture with the state as parameter: each state gets its own launch, and the whole
// table runs within it.
class MainMenuTable : public MainMenuTableTest, public ::testing::WithParamInterface<State> {};

TEST_P(MainMenuTable, EveryEnabledItemDoesWhatItSaysAndEveryDisabledOneHasItsReason) {
    const State state = GetParam();
    SCOPED_TRACE(name(state));
    enter(state);
    // Without the window in its state the rows would fail one after the other for the same cause.
    if (HasFatalFailure()) return;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.title);
        QAction* item = items().*row.item;
        // Null means findMenu() recognised no action for this row, for instance after a title or
        // shortcut was changed. The whole table stops here, as the item is used right below.
        ASSERT_NE(item, nullptr);
        // The menus validate when they open; a shortcut validates before it is looked up.
        for (QObject* menu : item->associatedObjects())
            if (auto* asMenu = qobject_cast<QMenu*>(menu)) emit asMenu->aboutToShow();
        // Moves the focus before the item's state is read: with the focus elsewhere these items
        // would have no sidebar entry to act on.
        if (row.sidebarFocus) window().sidebarView()->disksTableList()->setFocus();
        const std::string why = row.disabledWhy[static_cast<int>(state)];
        // An expectation and not an assertion, so one wrong item does not hide the results of the
        // rows after it. The reason from the table becomes the failure message.
        EXPECT_EQ(item->isEnabled(), why.empty()) << (why.empty() ? "should be enabled" : why);
        // A hidden item still has its enabled state checked above, but no user could choose it, so
        // it is not triggered.
        if (!item->isEnabled() || !item->isVisible()) continue;

        // Quit shows in the count of ends, which seen() leaves out, so it has a check of its own.
        // It skips the cleanup below, which is fine for the last row.
        if (row.item == &MainMenuItems::quitMenuItem) {
            item->trigger();
            EXPECT_TRUE(runUntil([&] { return ends == 1; }, 3)) << "the application did not end";
            continue;
        }
        // Taken after the menus were validated and the focus was set, so that neither counts as an
        // effect of the item.
        const std::string before = seen();
        if (row.keys != kMenuOnly) {
            testsupport::keyClick(&window(), row.keys.key(), row.keys.keyboardModifiers());
        } else {
            item->trigger();
        }
        // A walker held at the gate ends its walk only once let go.
        if (state == State::scanning && row.item == &MainMenuItems::scanMenuItem) files->release();
        // Dialogs, animations and scans show their effect some time after the key, hence the wait.
        // Its result is not used, because the comparison below reports a failure with both
        // snapshots.
        runUntil([&] { return seen() != before; }, 5);
        EXPECT_NE(seen(), before) << "an enabled item that changes nothing";

        // Back to the state of the table for the next row.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window() && top->isVisible() && !qobject_cast<QMenu*>(top)) top->hide();
        // Full screen is undone here, but the loop does not switch back the chosen segment, the
        // chart or the category list: later rows meet them as they were left.
        if (window().isFullScreen()) window().showNormal();
        // The diagram spins for as long as a scan runs.
        if (state != State::scanning) runUntil([&] { return !radial().isAnimating(); }, 5);
        // Go to Parent Folder leaves the diagram at the volume's top, where Go to Root Folder, the
        // next row, would be disabled. Drilling in again restores the folder the table assumes.
        if (state == State::scanned && rootPath() != volume + "/folder5") drillIntoFolder5();
        // In the sheet state the review is the state under test and must stay; in the others it
        // would disable the items of later rows.
        if (state != State::sheet && panel().isReviewWindowVisible()) {
            window().contentContainer().dismissSheet(false);
            runUntil([&] { return !window().contentContainer().hasSheetView()->value(); }, 10);
        }
        // A dialog or window just closed may have had the activation, and the next shortcut needs
        // the main window to have it.
        window().activateWindow();
        pump(0.2);
    }
}

// Four tests, each with a fixture, a launch and a made-up volume of its own, so nothing carries
// over from one state to the next.
INSTANTIATE_TEST_SUITE_P(EachWindowState, MainMenuTable,
                         ::testing::Values(State::beforeScan, State::scanning, State::scanned, State::sheet));

// Show in File Manager, by its keys with the sidebar's row focused, says over the main window that
// no file manager showed the folder.
TEST_F(MainMenuTableTest, ShowInFileManagerWithoutAFileManagerSaysSo) {
    enter(State::beforeScan);
    if (HasFatalFailure()) return;
    auto none = std::make_shared<NoFileManagerLauncher>();
    // Takes the place of the recording launcher for this test alone; the fixture's destructor
    // removes whichever launcher is set.
    VXWorkspace::setLauncherForTesting(none);
    // The shortcut acts on the sidebar's entry only when its table has the focus.
    window().sidebarView()->disksTableList()->setFocus();
    const std::string selected = window().sidebar().getSelectedVolume();
    testsupport::keyClick(&window(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    using alert_test::shownAlert;
    ASSERT_TRUE(runUntil([&] { return shownAlert() != nullptr; }, 5)) << "the user is told";
    // One attempt: the failure is reported and no second command is tried.
    ASSERT_EQ(none->started.size(), 1u);
    // The command gets the folder that holds the selected volume, not the volume itself: for a
    // volume at /m/Data it is /m.
    EXPECT_EQ(none->started[0], (std::vector<std::string>{"xdg-open", fs::path(selected).parent_path().string()}));
    const std::shared_ptr<VXAlert> alert = shownAlert();
    EXPECT_EQ(alert->messageText(), "The file manager could not be opened");
    // The alert has two texts: the headline checked above says what failed, and this one says why.
    const std::string why = alert->customAlertWindow().informativeTextLabel->attributedString().string();
    EXPECT_NE(why.find("No file manager is set up to show this folder."), std::string::npos) << why;
    testsupport::click(alert->customAlertWindow().firstButton.data());
    EXPECT_TRUE(runUntil([&] { return shownAlert() == nullptr; }, 5));
}

// ---- the export ----

// As a user does: the full path typed into the name field, then Return.
void typeNameAndAccept(QFileDialog* dialog, const std::string& path) {
    // The name Qt gives the field in its own file dialog; a native dialog of the platform would
    // have no such child.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The dialog may suggest a name. With it selected, the typed path replaces it instead of being
    // added to it.
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(path));
    // A Return that the completion list takes only closes the list, as on screen.
    for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
        // While the completion list is open it is the one that gets the keys, so Return goes there
        // first. Typically the first Return closes the list and the second accepts the dialog;
        // three attempts leave one to spare.
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
        // Lets the list or the dialog close before the loop looks at it again.
        QApplication::processEvents();
    }
}

// The report's rows, each split at its tabs, without the header. A file that cannot be opened
// gives no rows, which the caller sees as missing items.
std::vector<std::vector<std::string>> reportRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        // std::getline yields nothing after a final tab, so an empty last field is dropped: "a",
        // tab, "b", tab gives two fields. Check the size before using an index.
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST_F(MainMenuTableTest, CtrlEWritesTheScannedTreeThroughTheSaveDialog) {
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const std::string target = home + "/scan.csv";
    bool shot = false;
    // Set before the key is pressed. The closer calls it from the event loop while the dialog is
    // open, and it works on the test's locals, which outlive the wait below.
    onDialog = [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // An assertion in the handler leaves the handler alone. The test then goes on and fails at
        // the wait for the file.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The picture is taken before the typing, while the dialog is as the user first sees it.
        shot = saveScreenshot(dialog->grab().toImage(), QStringLiteral("launch/export_dialog"));
        typeNameAndAccept(dialog, target);
    };
    // This test launches without enter(), so it has to look up the menu items itself.
    findMenu();
    ASSERT_TRUE(items().exportReportMenuItem);
    testsupport::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return fs::exists(target); }, 10))
        << "dialogs seen: " << dialogs << " enabled " << items().exportReportMenuItem->isEnabled() << " focus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_TRUE(shot);

    // Every item of the folder on disk has its row, with its path.
    std::set<std::string> onDisk{volume};
    for (const auto& entry : fs::recursive_directory_iterator(volume)) onDisk.insert(entry.path().string());
    std::set<std::string> reported;
    for (const auto& fields : reportRows(target)) {
        // Guards the look at the fourth field, since a short line gives fewer fields.
        ASSERT_GE(fields.size(), 4u);
        // The fourth field tells the kind of row; rows that are neither a file nor a folder have
        // no counterpart on disk to compare with.
        if (fields[3] != "file" && fields[3] != "dir") continue;
        // Drops the quotation marks around the path: a field of 6 characters, "/m/a" with its
        // quotes, gives the 4 from index 1, /m/a.
        std::string path = fields[0].substr(1, fields[0].size() - 2);
        if (fs::exists(path)) reported.insert(path);
    }
    // Comparing whole sets catches both an item on disk without a row and a row for an existing
    // path outside the volume.
    EXPECT_EQ(reported, onDisk);
}

TEST_F(MainMenuTableTest, AnExportThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const std::string locked = home + "/locked";
    fs::create_directories(locked);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // made in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // A disk mounted read-only (where the system lets the test mount one); and, for a user other
    // than root, a folder without the right to write.
    struct Case {
        std::string path;
        std::string why;
    };
    testsupport::MountedTmpfs readOnly("size=1m,mode=0755", MS_RDONLY);
    std::vector<Case> cases;
    if (readOnly.mounted()) cases.push_back({readOnly.str() + "/scan.csv", "a disk mounted read-only"});
    // Root passes over the permission bits, so for root the export to this folder would succeed
    // and the case would prove nothing.
    if (::geteuid() != 0) cases.push_back({locked + "/scan.csv", "a folder the user cannot write"});
    // Skipped rather than passed, so the result shows that neither failure could be brought about
    // on this machine.
    if (cases.empty()) GTEST_SKIP() << "no read-only disk: " << readOnly.why();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set again for every case, because the closer uses a handler up with the first dialog.
        onDialog = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            typeNameAndAccept(dialog, c.path);
            // The alert that follows is the test's to answer.
            closer.stop();
        };
        // The handler of the case before stopped the timer, and without it the save dialog would
        // stay open.
        closer.start();
        const int before = dialogs;
        testsupport::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(runUntil([&] { return vx_topSheet(&window()) != nullptr; }, 10))
            << "no alert after the failed export; dialogs " << dialogs - before;
        // Gives the alert time to finish appearing before it is looked up again and its picture
        // taken.
        pump(0.5);
        QWidget* alert = vx_topSheet(&window());
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(saveScreenshot(alert->grab().toImage(), QStringLiteral("launch/export_failed")));
        auto* icon = alert->findChild<QLabel*>(QStringLiteral("vxAlert.icon.image"));
        EXPECT_TRUE(icon && !icon->pixmap().isNull()) << "the alert shows the program's icon";
        // Nothing under the chosen name, and no temporary file beside it.
        const fs::path folder = fs::path(c.path).parent_path();
        // Looks for ".csv" anywhere in the name, so a leftover such as scan.csv with a further
        // suffix is found as well.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".csv"), std::string::npos) << entry.path();
        // Return answers the alert's only button.
        testsupport::keyClick(alert, Qt::Key_Return);
        // The alert has to be gone before the next case, whose wait for a sheet would otherwise be
        // met by this one.
        ASSERT_TRUE(runUntil([&] { return vx_topSheet(&window()) == nullptr; }, 10));
    }
    // Gives the owner the write permission back, so the temporary home can be cleared without
    // trouble.
    fs::permissions(locked, fs::perms::owner_all);
}

// ---- the lists during a scan ----

// Remove, Move and Copy of a list's context menu, as they would show now for its selection.
std::vector<bool> changeEntriesEnabled(FileContextMenuContoller& menu) {
    // The entries are validated when the menu is about to open. The signal does that without
    // showing the menu, so the test need not close one.
    emit menu.menu()->aboutToShow();
    std::vector<bool> enabled;
    // The order of the result: Remove, Move, Copy. The expected vectors in the test below rely on
    // it.
    for (std::string_view id : {UIAccessibilityID::fileMenuQuickRemove, UIAccessibilityID::fileMenuMoveToFolder,
                                UIAccessibilityID::fileMenuCopyToFolder}) {
        // The length is passed along because a string_view need not end in a zero byte.
        QAction* action = menu.menu()->findChild<QAction*>(QString::fromUtf8(id.data(), qsizetype(id.size())));
        // An entry that is not in the menu counts as disabled, as the user cannot choose it either
        // way.
        enabled.push_back(action && action->isEnabled());
    }
    return enabled;
}

TEST_F(MainMenuTableTest, ListsRefuseToChangeTheTreesWhileAScanRunsUntilItsEnd) {
    // Written before the launch, because launchApp() derives the disk's sizes from the bytes
    // counted so far: 61440 in the five folders, 1000 in inner and these 9000 make 71440.
    for (const char* name : {"a.txt", "b.txt", "docs/c.txt"}) file(home + "/" + name, 3000);
    launchApp({});
    RQTreeController& tree = window().treeController();
    // A scan is over when its walk and the work after it are both done; between the two the tree
    // is not yet ready.
    auto scanned = [&] { return !tree.isProcessing() && !tree.isFinalizing(); };
    tree.doScanFolder(home);
    // The start is awaited before the end. Asked at once, scanned() could be true simply because
    // the scan had not begun.
    ASSERT_TRUE(runUntil([&] { return tree.isProcessing(); }, 10) && runUntil(scanned, 20));
    // The volume's scan runs while the home folder's tree is shown in the lists.
    files->hold(volume + "/folder3");
    // This scan stops at the gate and so stays running for the whole first check, however long
    // that takes.
    tree.doScanFolder(volume);
    ASSERT_TRUE(runUntil([&] { return tree.isProcessing() && files->isWaiting(); }, 10));
    // Puts the finished tree of the home folder in the lists without ending the scan of the
    // volume: the lists then show one location while another is scanned.
    tree.selectVolumeByName(home);

    auto& browser = dynamic_cast<OutlineColumnsController&>(window().rightPanel().outlineVC());
    auto* preview = dynamic_cast<PreviewViewController*>(&browser.previewVC());
    ASSERT_NE(preview, nullptr);
    auto& biggest = dynamic_cast<BiggestFilesController&>(window().rightPanel().biggestVC());
    auto* biggestPreview = dynamic_cast<PreviewViewController*>(&biggest.previewVC());
    ASSERT_NE(biggestPreview, nullptr);
    // Takes the first button of the pane's toolbar as Remove. A toolbar without buttons counts as
    // disabled.
    auto removeButtonEnabled = [](PreviewViewController& pane) {
        const auto& controllers = pane.buttonsToolbar().controllers();
        return !controllers.empty() && !controllers.front().first->state().isDisabled;
    };
    // Each list with a selected row: the state its row menu reads (a right-click's menu offers
    // Remove, Move and Copy only when no scan runs), and its preview pane's menu and Remove button.
    using S = ScanningStateObserverState;
    // Makes the same checks for both lists, during the scan and after it. Its assertions leave the
    // lambda alone, hence the HasFatalFailure() after the first call.
    auto check = [&](S listState, const std::vector<bool>& expected, bool removeEnabled, const char* when) {
        SCOPED_TRACE(when);
        window().rightPanel().switchToOutline();
        // The columns are filled after the switch, so a row can be selected only once there is
        // one.
        ASSERT_TRUE(runUntil([&] { return browser.numberOfColumns() > 0 && browser.columns()[0]->hasRows(); }, 10));
        OutlineListConrtoller& column = *browser.columns()[0];
        column.selectFirstRow();
        pump(0.3);
        ASSERT_TRUE(column.hasSelection());
        EXPECT_EQ(column.currentScanningState(), listState) << "the outline's menu";
        // The preview follows the selection. Without an item in it, its entries could be disabled
        // for that reason and not because of the scan.
        ASSERT_TRUE(preview->hasItems());
        EXPECT_EQ(changeEntriesEnabled(preview->menuController()), expected) << "the outline's preview";
        EXPECT_EQ(removeButtonEnabled(*preview), removeEnabled) << "the outline's preview button";

        window().rightPanel().switchToBiggestTab();
        ASSERT_TRUE(runUntil([&] { return biggest.listController().hasItems(); }, 10));
        biggest.listController().activate(true);
        pump(0.3);
        ASSERT_TRUE(biggest.listController().hasSelection());
        const auto& source = biggest.listController().scanningState();
        // A list that was given no scanning state is read as one with no scan running.
        EXPECT_EQ(source ? source->state() : S::notScanning, listState) << "the biggest files' menu";
        ASSERT_TRUE(biggestPreview->hasItems());
        EXPECT_EQ(changeEntriesEnabled(biggestPreview->menuController()), expected) << "the biggest files' preview";
        EXPECT_EQ(removeButtonEnabled(*biggestPreview), removeEnabled) << "the biggest files' preview button";
    };
    // The home folder's own scan is long over, yet all three entries and the button must be off: a
    // scan of any other location is enough to block changes.
    check(S::scanningOtherLocation, {false, false, false}, false, "while the volume is scanned");
    if (HasFatalFailure()) return;

    // Opens the gate, so the walker held at folder3 can finish and the scan can end.
    files->release();
    ASSERT_TRUE(runUntil(scanned, 20));
    // The home folder is selected again, so the second check looks at the same tree as the first
    // and the scan's end is what differs.
    tree.selectVolumeByName(home);
    pump(0.3);
    check(S::notScanning, {true, true, true}, true, "after the scan");
}

// ---- the path bar ----

TEST_F(MainMenuTableTest, ThePathBarsQuickLookPreviewsTheCellsItem) {
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    VXPathControl* bar = window().rightPanel().contentController().pathControl();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->pathItems().empty());
    // Were a preview already open, the check at the end would pass without the menu having done
    // anything.
    ASSERT_FALSE(QuickLookController::isVisible());
    QMenu* menu = nullptr;
    // Walks along the middle of the bar in steps of 4 pixels, as a pointer would, until a cell
    // gives a menu. This needs no knowledge of how wide the cells are.
    for (int x = 4; x < bar->width() && !menu; x += 4) {
        const int index = bar->cellIndexAt(QPointF(x, bar->height() / 2.0));
        // A negative index means no cell lies under the point, and a cell without a path has no
        // item to preview; both are passed over.
        if (index >= 0 && bar->pathItems()[std::size_t(index)].path) menu = bar->menuAt(QPointF(x, bar->height() / 2.0));
    }
    ASSERT_NE(menu, nullptr);
    QAction* quickLook = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Preview")) quickLook = action;
    // The entry is found by its visible text, so a renamed entry stops the test here.
    ASSERT_NE(quickLook, nullptr);
    quickLook->trigger();
    EXPECT_TRUE(runUntil([] { return QuickLookController::isVisible(); }, 5)) << "no preview of the cell's item";
    // Closes the preview again, so that it does not stay open into the next test.
    window().treeController().closePreviewPanel();
}

// ---- the end ----

TEST_F(MainMenuTableTest, ClosingTheMainWindowEndsTheApplicationWhateverElseIsOpen) {
    launchApp({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // Another window stays open.
    PreferencesWC::showPreferences();
    // Qt by itself ends an application when its last window is closed, which would not happen here
    // with the preferences still open. The end must therefore come from the main window's closing.
    window().close();
    EXPECT_TRUE(runUntil([&] { return ends == 1; }, 3)) << "the application did not end";
}

}  // namespace
