/*
 * Runs the volumes sidebar as a user would, with real clicks, keys and menus against a real
 * controller and panel in a shown window. A Stage builds the rows, and its delegate writes down
 * what the controller asks for, so most checks compare recorded strings, selected rows or
 * geometry. Time is in the hands of a ManualQueue: runNow() does the work already due, runLater()
 * lets a slide or a width change arrive. A test that expects the result of a movement must
 * therefore call runLater() first. The last test draws the panel in both widths for the
 * screenshots.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "platform/fake_machine_test_support.h"
#include "platform/user_defaults.h"
#include "scan/locations/volume_item.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/switch_left_menu_width_state.h"
#include "sidebar/views/volume_item_cell_view.h"
#include "sidebar/views/volumes_section_cell_view.h"
#include "sidebar/views/volumes_table_view.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "widgets/program_pictures_test_support.h"

namespace {

// Keeps the controller's calls as short texts in the order they came, so one vector comparison
// checks what was called, on which item and that nothing else was. The callbacks with empty bodies
// leave no trace, and a test cannot conclude anything about them from an empty list.
class Delegate : public VolumesTableControllerDelegate {
public:
    void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("select " + item->getName()); }
    void onAmbrySelectionChanged(VolumesTableController&, bool) override {}
    void startScanOfLocation(const std::shared_ptr<TopLevelItem>&) override { calls.push_back("start"); }
    void stopAction() override { calls.push_back("stop"); }
    std::optional<std::string> getProcessingVol() const override { return processing; }
    void simpleUpdateVolumesInfo() override {}
    void actionScanFolder() override { calls.push_back("choose"); }
    void openFileItemsInFinder(const std::shared_ptr<TopLevelItem>&) override {}
    void openQuickLookInFinder(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("quick look " + item->getName()); }
    void openQuickLookInFinderIfVisible(const std::shared_ptr<TopLevelItem>&) override {}
    void openItemInfoInFinder(const std::shared_ptr<TopLevelItem>&) override {}
    void disableDiagramResizing() override {}
    void enableDiagramResizing() override {}
    void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>&) override {}
    // The three values are enabled, hidden and an optional title. Quick look comes back as {false,
    // false, none}, shown but disabled; the add-to-favourites item as {true, true, none}, enabled
    // but hidden; scan gets its title replaced.
    VolumesMenuItemLook validateVolumesMenuItem(VolumesMenuItem item) override {
        if (item == VolumesMenuItem::scan) return {true, false, std::string("Rescan")};
        return {item != VolumesMenuItem::quickLook, item == VolumesMenuItem::addToFavorites, std::nullopt};
    }
    // The number is the enumerator's value, so reordering VolumesMenuItem changes the texts the
    // tests expect.
    void performVolumesMenuItem(VolumesMenuItem item) override { calls.push_back("menu " + std::to_string(static_cast<int>(item))); }

    std::optional<std::string> processing;
    std::vector<std::string> calls;
};

// Two volume kinds, the home folder as the only favourite, one recent folder.
struct Stage {
    using Locations = VolumesTableController::Locations;
    // The order of these members matters, as they are destroyed from the bottom up: the window
    // with the panel goes first, then the controller, and only then the delegate, the queue and
    // the home folder they were given.
    testsupport::ScopedHome home;
    ManualQueue queue;
    Delegate delegate;
    std::shared_ptr<VolumesTableController> controller;
    std::unique_ptr<QWidget> window;
    // Not deleted here; it is created with the window as its parent widget.
    VolumesSidebarPanel* panel = nullptr;
    // The volumes first, then the home folder, then Downloads. With the two default volumes, home
    // is locations[2] and Downloads is locations.back(). The extra favourite is not in this list,
    // so tests find it by its row.
    std::vector<std::shared_ptr<TopLevelItem>> locations;

    // Without volumes: a root and a backup volume. `favourite`: a second favourite besides home.
    explicit Stage(bool collapsed = false, std::vector<std::shared_ptr<TopLevelItem>> volumes = {},
                   VolumesTableControllerDelegate* otherDelegate = nullptr, const std::string& favourite = {}) {
        // The reset has to come before the collapsed flag is written, and the flag before the
        // panel is built, because the panel takes its first width from the stored value.
        platform::UserDefaults::resetForTesting();
        platform::UserDefaults::standard()->setBool(collapsed, VolumesTableController::kMenuCollapsedKey);
        const std::string homePath = home.home().string();
        controller = std::make_shared<VolumesTableController>(homePath);
        controller->setDelegate(otherDelegate ? otherDelegate : &delegate);
        if (volumes.empty())
            volumes = {VolumeItem::initWithPath("/", "System", 500'000'000'000, 200'000'000'000, 0),
                       VolumeItem::initWithPath("/media/ann/Backup", "Backup", 1000, 900, 0)};
        locations = volumes;
        locations.push_back(FolderItem::initWithPath(homePath, "ann", 0, 0, 0));
        locations.push_back(FolderItem::initWithPath(homePath + "/Downloads", "Downloads", 0, 0, 0));
        window = std::make_unique<QWidget>();
        window->resize(400, 520);
        panel = new VolumesSidebarPanel(*controller, window.get(), queue);
        panel->setGeometry(0, 0, panel->width(), 520);
        controller->setVolumesArray(volumes, false);
        // The home folder is the last but one entry, whatever number of volumes came before it.
        Locations favourites{locations[locations.size() - 2]};
        if (!favourite.empty()) favourites.push_back(FolderItem::initWithPath(homePath + "/" + favourite, favourite, 0, 0, 0));
        controller->addFFolders(favourites, {locations.back()});
        controller->reloadData(false);
        // Selects again what the controller itself names as selected, which is the home folder on
        // a fresh Stage.
        controller->selectVolumeByNameOrAny(controller->getSelectedVolume());
        window->show();
        // Clicks and focus need a window that is really on screen. This is an EXPECT because the
        // ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Work queued while the rows were built is done here, so each test starts from a settled
        // panel.
        queue.runNow();
    }
    VolumesTableView& table() const { return *panel->disksTableList(); }
    QPoint centreOfRow(int row) const { return table().rectOfRow(row).center(); }
};

// The rows are home at 0 without a header, System at 2, Backup at 4 and Downloads at 6, with
// headers at 1, 3 and 5. Other tests with the default Stage rely on these numbers.
TEST(VolumesSidebarPanelTest, RowsGetTheirCellsAndTheButtonSitsUnderTheLastRow) {
    Stage stage;
    VolumesTableController& controller = *stage.controller;
    ASSERT_EQ(controller.numberOfRowsInTableView(), 7);  // home, 2 x (header, volume), header, recent
    ASSERT_EQ(stage.table().model()->rowCount(), 7);
    for (int row = 0; row < 7; ++row) {
        QWidget* cell = stage.panel->cellAt(row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(qobject_cast<VolumesSectionCellView*>(cell) != nullptr, controller.isGroupRow(row)) << row;
        // Headers are 20 high and locations 36; the button's position below is added up from these
        // two.
        EXPECT_EQ(stage.table().rowHeight(row), controller.isGroupRow(row) ? 20 : 36) << row;
    }
    EXPECT_EQ(static_cast<VolumeItemCellView*>(stage.panel->cellAt(0))->item(), stage.locations[2]);
    EXPECT_EQ(stage.table().selectedRow(), 0) << "the home folder, selected by the first rebuild";
    // Three headers and four locations give 60 + 144 = 204, and a gap of 12 puts the button at
    // 216.
    EXPECT_EQ(stage.panel->chooseOtherFolderBtn()->y(), 3 * 20 + 4 * 36 + 12);
    EXPECT_EQ(stage.panel->width(), 204);

    // A rebuild hands the old cells to the pool and takes them out again.
    QWidget* first = stage.panel->cellAt(0);
    controller.reloadData(true);
    // No item cell may be left over in the pool: there are as many location rows after the rebuild
    // as before, so each pooled cell finds a row again.
    EXPECT_FALSE(stage.panel->reusePool().hasEntry(QStringLiteral("VolumeItemCellView")));
    // Which row gets which pooled cell is not fixed, so the old first cell may turn up at any
    // location row.
    EXPECT_TRUE(stage.panel->cellAt(0) == first || stage.panel->cellAt(1) == first || stage.panel->cellAt(2) == first ||
                stage.panel->cellAt(4) == first || stage.panel->cellAt(6) == first)
        << "a cell is reused, not made anew";
}

// With no recent folder the rebuild still shows "Folders" in the panel, under the last favourite,
// and the choose-folder button moves up under it.
TEST(VolumesSidebarPanelTest, TheFoldersHeadingIsShownOverNoRecentFolder) {
    Stage stage;
    VolumesTableController& controller = *stage.controller;
    // Replaces what the Stage set up with the same volumes and home folder but an empty list of
    // recents, so the last header has no row under it.
    controller.resetVolumesArray();
    controller.setVolumesArray({stage.locations[0], stage.locations[1]}, false);
    controller.addFFolders({stage.locations[2]}, {});
    controller.reloadData(false);
    stage.queue.runNow();
    ASSERT_EQ(controller.numberOfRowsInTableView(), 6);  // home, 2 x (header, volume), header
    const int last = 5;
    auto* heading = qobject_cast<VolumesSectionCellView*>(stage.panel->cellAt(last));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->textLabel()->shownText(), "Folders");
    // Having a cell for the row is not enough; the heading must also be where the user can see and
    // reach it.
    EXPECT_TRUE(testsupport::reachable(heading)) << "on screen where its row is";
    // One location fewer than on the full Stage: 60 + 108 + 12 = 180 instead of 216.
    EXPECT_EQ(stage.panel->chooseOtherFolderBtn()->y(), 3 * 20 + 3 * 36 + 12);
}

// The recorded calls are cleared before each step, so each expectation sees just the calls of its
// own click or key.
TEST(VolumesSidebarPanelTest, ClicksDoubleClicksAndKeys) {
    Stage stage;
    stage.delegate.calls.clear();
    QWidget* viewport = stage.table().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, stage.centreOfRow(2));
    stage.queue.runLater();  // the mark's move ends
    EXPECT_EQ(stage.delegate.calls, std::vector<std::string>{"select System"});
    EXPECT_EQ(stage.controller->selectedRow(), 2);

    stage.delegate.calls.clear();
    // No runLater() here: the row is selected already, so nothing has to slide and the call must
    // have arrived when the click returns.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, stage.centreOfRow(2));
    EXPECT_EQ(stage.delegate.calls, std::vector<std::string>{"select System"}) << "the selected row again re-roots";

    stage.delegate.calls.clear();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, stage.centreOfRow(1));  // a header
    stage.queue.runLater();
    // A header may leave the list empty or cause the selected volume to be reported again. What it
    // must not do is start a scan.
    EXPECT_TRUE(stage.delegate.calls.empty() || stage.delegate.calls == std::vector<std::string>{"select System"});
    stage.delegate.calls.clear();
    // The double click also moves the selection from System to Backup, so other calls may come
    // before the start; only the last one is compared.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, stage.centreOfRow(4));
    stage.queue.runLater();
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(stage.delegate.calls.empty());
    EXPECT_EQ(stage.delegate.calls.back(), "start");
    EXPECT_EQ(stage.controller->getObjectForSelectedRow(), stage.locations[1]);

    stage.delegate.calls.clear();
    stage.table().setFocus();
    // The answer depends on where the focus is, which is why the table takes it first and the
    // panel takes it away at the end.
    EXPECT_TRUE(stage.controller->canPerformMainMenuAction(1));
    // Space previews the selected row, Backup since the double click. Tab must add no call of its
    // own.
    QTest::keyClick(&stage.table(), Qt::Key_Space);
    QTest::keyClick(&stage.table(), Qt::Key_Tab);
    EXPECT_EQ(stage.delegate.calls, (std::vector<std::string>{"quick look Backup"})) << "Tab is the window's";
    stage.panel->setFocus();
    EXPECT_FALSE(stage.controller->canPerformMainMenuAction(1)) << "only with the table focused";
}

// A row the controller selects (a dropped folder, a scan's start) while the mark still slides to
// a clicked row stays selected: the slide's end does not report the clicked one over it.
TEST(VolumesSidebarPanelTest, ARowTheControllerSelectsDuringTheMarksMoveStaysSelected) {
    Stage stage;
    QTest::mouseClick(stage.table().viewport(), Qt::LeftButton, {}, stage.centreOfRow(2));
    // Without a slide under way the rest would pass without testing anything.
    ASSERT_TRUE(stage.table().isSelectionMoving());
    // The slide is heading for row 2 while the controller picks Downloads in row 6. When the slide
    // ends, row 6 has to win.
    ASSERT_TRUE(stage.controller->selectVolumeByName(stage.locations.back()->getFullPath()));
    stage.queue.runLater();  // the move's end
    EXPECT_EQ(stage.controller->getObjectForSelectedRow(), stage.locations.back());
    // The view and the controller keep a selected row each, and the two must agree after the
    // slide.
    EXPECT_EQ(stage.table().selectedRow(), stage.controller->selectedRow());
}

TEST(VolumesSidebarPanelTest, TheMenuTakesItsLookFromTheDelegate) {
    Stage stage;
    QMenu* menu = stage.panel->menu();
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(stage.panel->menuItem(VolumesMenuItem::showInFinder)->text(), "Show in File Manager");
    EXPECT_EQ(stage.panel->menuItem(VolumesMenuItem::removeFromFavorites)->objectName(),
              "sidebarMenu.removeFromFavorites.menuItem");
    // The looks are fetched when the menu is about to show, so sending the signal by hand is
    // enough to test them without opening the menu.
    emit menu->aboutToShow();
    EXPECT_EQ(stage.panel->menuItem(VolumesMenuItem::scan)->text(), "Rescan");
    EXPECT_FALSE(stage.panel->menuItem(VolumesMenuItem::quickLook)->isEnabled());
    EXPECT_FALSE(stage.panel->menuItem(VolumesMenuItem::addToFavorites)->isVisible());
    stage.panel->menuItem(VolumesMenuItem::scan)->trigger();
    // 3 is the value of VolumesMenuItem::scan.
    EXPECT_EQ(stage.delegate.calls.back(), "menu 3");
    EXPECT_EQ(stage.table().menuForEvent(stage.centreOfRow(1)), nullptr) << "no menu over a header";
}

// Answers for the selected location as the main window does: the favourites' item only for a
// recent folder, the remove item titled by the list and hidden for a volume and the home folder.
class SelectedRowMenuDelegate : public Delegate {
public:
    VolumesMenuItemLook validateVolumesMenuItem(VolumesMenuItem item) override {
        const auto selected = controller->getObjectForSelectedRow();
        const bool recent = selected && selected->getName() == "Downloads";
        const bool favourite = selected && !selected->isVol() && !recent && selected->getName() != "ann";
        switch (item) {
            case VolumesMenuItem::addToFavorites: return {recent, !recent, std::nullopt};
            case VolumesMenuItem::removeFromFavorites:
                return {recent || favourite, !recent && !favourite,
                        recent ? "Remove Folder from Recents" : "Remove Folder from Favorites"};
            case VolumesMenuItem::scan: return {true, false, std::string("Scan")};
            default: return {true, false, std::nullopt};
        }
    }
    // Writes the selected location's name beside the item's number, which shows on which row the
    // action would work. A dash stands for no selection.
    void performVolumesMenuItem(VolumesMenuItem item) override {
        const auto selected = controller->getObjectForSelectedRow();
        performed.push_back(std::to_string(static_cast<int>(item)) + " " + (selected ? selected->getName() : "-"));
    }

    // Set by the test once the Stage exists. Both overrides use it without a check, so no menu may
    // be asked for before that.
    VolumesTableController* controller = nullptr;
    std::vector<std::string> performed;
};

// Gives the texts in menu order and leaves out hidden items. A disabled item is still listed.
std::vector<std::string> shownItems(QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        if (action->isVisible()) texts.push_back(action->text().toStdString());
    return texts;
}

// Rows: home, [Storages] System, [Storages] Backup, [Favorite folders] Projects, [Folders] Downloads.
TEST(VolumesSidebarPanelTest, TheMenuIsBuiltForTheRowRightClickedAndActsOnIt) {
    // Declared before the Stage so that it outlives the controller, which is given a plain pointer
    // to it.
    SelectedRowMenuDelegate delegate;
    Stage stage(false, {}, &delegate, "Projects");
    // The controller is made inside the Stage, so the delegate can get it only now.
    delegate.controller = stage.controller.get();
    ASSERT_EQ(stage.controller->getItemByRow(6)->getName(), "Projects");
    ASSERT_EQ(stage.controller->getItemByRow(8)->getName(), "Downloads");
    ASSERT_EQ(stage.controller->selectedRow(), 0);
    QMenu& menu = *stage.panel->menu();
    // These four are shown for each row tried; the items a row adds come after them.
    const std::string common[] = {"Show in File Manager", "Properties", "Preview", "Scan"};
    // The rows go 2, 6, 8, 0 from a start at 0, so each right click lands on a row that is not
    // selected yet and has to move the selection itself.
    const struct {
        int row;
        std::vector<std::string> extra;
        VolumesMenuItem chosen;
        std::string performed;
    } cases[] = {
        {2, {}, VolumesMenuItem::showInFinder, "0 System"},
        {6, {"Remove Folder from Favorites"}, VolumesMenuItem::removeFromFavorites, "5 Projects"},
        {8, {"Add to Favorites", "Remove Folder from Recents"}, VolumesMenuItem::addToFavorites, "4 Downloads"},
        {0, {}, VolumesMenuItem::scan, "3 ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.performed);
        testsupport::rightClick(stage.table().viewport(), stage.centreOfRow(c.row));
        // The menu opens through the event loop, so the test waits for it instead of checking at
        // once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
        std::vector<std::string> expected(std::begin(common), std::end(common));
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(shownItems(menu), expected);
        EXPECT_EQ(stage.controller->selectedRow(), c.row) << "selected at once, not after the mark's slide";
        QAction* chosen = stage.panel->menuItem(c.chosen);
        // A click on the item inside the open menu, so the path from the mouse to the delegate is
        // tested, not just the action's trigger.
        testsupport::click(&menu, menu.actionGeometry(chosen).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
        ASSERT_FALSE(delegate.performed.empty());
        EXPECT_EQ(delegate.performed.back(), c.performed);
        stage.queue.runLater();  // any slide still due ends without taking the selection elsewhere
        EXPECT_EQ(stage.controller->selectedRow(), c.row);
    }

    // Right after a click on another row, while the mark still slides there.
    QTest::mouseClick(stage.table().viewport(), Qt::LeftButton, {}, stage.centreOfRow(2));
    ASSERT_TRUE(stage.table().isSelectionMoving());
    testsupport::rightClick(stage.table().viewport(), stage.centreOfRow(8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    // The add item is visible for a recent folder alone, so the menu was built for Downloads and
    // not for the row the mark is sliding to.
    EXPECT_TRUE(stage.panel->menuItem(VolumesMenuItem::addToFavorites)->isVisible());
    stage.queue.runLater();  // the click's slide ends while the menu is open
    testsupport::click(&menu, menu.actionGeometry(stage.panel->menuItem(VolumesMenuItem::removeFromFavorites)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }));
    // Had the finished slide taken the selection, this would read "5 System".
    EXPECT_EQ(delegate.performed.back(), "5 Downloads");
}

TEST(VolumesSidebarPanelTest, TheWidthMovesByTheQueuesClockAndLabelsHideAtTheEnd) {
    Stage stage;
    // Holding on to one cell shows that its label is hidden at the end of the narrowing.
    auto* cell = static_cast<VolumeItemCellView*>(stage.panel->cellAt(2));
    stage.panel->changeMenuSizeBtn()->performActionIfPossible();
    stage.queue.runNow();  // the button's action
    // The setting is stored as soon as the button acts, while the panel still has its old width of
    // 204.
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey(VolumesTableController::kMenuCollapsedKey));
    EXPECT_TRUE(cell->nameLabel()->isVisible()) << "while it narrows";
    EXPECT_EQ(stage.panel->width(), 204);
    stage.queue.runLater();  // the width arrives
    EXPECT_EQ(stage.panel->width(), 96);
    EXPECT_FALSE(cell->nameLabel()->isVisible());
    EXPECT_TRUE(stage.controller->isMenuInCollapedMode());

    // A new Stage resets the user defaults, so it must come after the checks on the first one.
    Stage collapsed(true);
    EXPECT_EQ(collapsed.panel->width(), 96) << "the stored width at the start";
}

// A machine with a SATA root, a USB stick, a disk image, a share and a DVD.
TEST(VolumesSidebarPanelScreenshotTest, TheSidebarWideAndCollapsed) {
    ProgramPictures pictures;
    platformtest::FakeMachine machine;
    machine.mounts(platformtest::mountInfoLine(1, "8:1", "/", "/", "rw", "ext4", "/dev/sda1"));
    std::vector<std::shared_ptr<TopLevelItem>> volumes{VolumeItem::initWithPath("/", "System", 500'000'000'000, 200'000'000'000, 0)};
    const struct {
        const char* name;
        const char* device;
        const char* type;
        const char* source;
    } mounts[] = {{"USB Stick", "8:17", "vfat", "/dev/sdb1"},
                  {"Installer", "7:0", "hfsplus", "/dev/loop0"},
                  {"Team Share", "0:60", "nfs", "server:/team"},
                  {"Holiday DVD", "11:0", "iso9660", "/dev/sr0"}};
    // Each location gets a folder and a mount on the fake machine before its VolumeItem is made
    // for the same path. The root was mounted above.
    for (const auto& mount : mounts) {
        const std::string point = machine.folder(mount.name);
        machine.mount(point, mount.device, mount.type, mount.source, platform::FileSystemSizes{1000, 400, 10});
        volumes.push_back(VolumeItem::initWithPath(point, mount.name, 64'000'000'000, 20'000'000'000, 0));
    }
    for (const auto& look : kScreenshotLooks) {
        // Has to live as long as the Stages below, which are built and drawn under this look.
        ScopedScreenshotLook current(look.appearance);
        for (const bool collapsed : {false, true}) {
            // A fresh Stage for each width, since the collapsed setting is read when the panel is
            // built. The volume items themselves are shared between all the Stages.
            Stage stage(collapsed, volumes);
            // Shows the USB stick as being scanned. Its own state and the path the delegate
            // reports are both set before the reload, so the rebuilt cells can show them.
            volumes[1]->setScanningState(ScanningState::Scanning);
            stage.delegate.processing = volumes[1]->getFullPath();
            stage.controller->reloadData(true);
            stage.queue.runNow();
            const QImage image = stage.panel->grab().toImage();
            // An EXPECT, so one picture that fails does not keep the others from being made.
            EXPECT_TRUE(saveScreenshot(image, collapsed ? QStringLiteral("sidebar/sidebar_collapsed")
                                                        : QStringLiteral("sidebar/sidebar_wide"),
                                       look.suffix));
        }
    }
}

}  // namespace
