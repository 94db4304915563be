/*
 * Drives a VolumesTableController through fakes and checks its rows, selection, scanning, keys and
 * width. The fixture mounts made-up volumes on a FakeMachine, and fill() rebuilds the table from
 * them as a mount change would. What the controller sends out ends up in RecordingDelegate, as
 * lines of text in order of arrival, or in the fields of FakeSurface, so a test acts and then
 * compares. Most tests clear delegate.calls first, since filling and selecting leave entries of
 * their own. The last tests need no fixture and call static functions of the controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake_machine_test_support.h"
#include "platform/user_defaults.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/folder_system_item.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/temp_home.h"

namespace {

using Locations = VolumesTableController::Locations;

// Every call up, as text, and the answers the sidebar reads.
class RecordingDelegate : public VolumesTableControllerDelegate {
public:
    // Only the path goes into the text, so two items with the same path look alike in calls. Tests
    // that care which object was used compare pointers instead.
    void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("select " + item->getFullPath()); }
    void onAmbrySelectionChanged(VolumesTableController&, bool selected) override {
        calls.push_back(selected ? "tools on" : "tools off");
    }
    void startScanOfLocation(const std::shared_ptr<TopLevelItem>&) override { calls.push_back("start"); }
    void stopAction() override { calls.push_back("stop"); }
    // Empty until a test sets `processing`, so the controller is told that no location is being
    // worked on.
    std::optional<std::string> getProcessingVol() const override { return processing; }
    void simpleUpdateVolumesInfo() override { calls.push_back("sizes"); }
    void actionScanFolder() override { calls.push_back("choose"); }
    void openFileItemsInFinder(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("reveal " + item->getFullPath()); }
    void openQuickLookInFinder(const std::shared_ptr<TopLevelItem>& item) override {
        calls.push_back("quick look " + item->getFullPath());
    }
    // Left out of calls on purpose of the exact comparisons: a test that expects a full list of
    // calls will not notice whether this one came.
    void openQuickLookInFinderIfVisible(const std::shared_ptr<TopLevelItem>&) override {}
    void openItemInfoInFinder(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("info " + item->getFullPath()); }
    void disableDiagramResizing() override { calls.push_back("diagram holds"); }
    void enableDiagramResizing() override { calls.push_back("diagram resizes"); }
    // Runs onDrop while the controller is still inside its call, so a test can look at the state
    // at that very moment and not only after it. The root is kept as a bare pointer, good for
    // comparing; the test has to hold the tree itself.
    void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) override {
        droppedRoots.push_back(root.get());
        if (onDrop) onDrop();
    }
    VolumesMenuItemLook validateVolumesMenuItem(VolumesMenuItem) override { return {}; }
    void performVolumesMenuItem(VolumesMenuItem) override {}

    std::optional<std::string> processing;
    std::vector<std::string> calls;
    std::vector<FolderSystemItem*> droppedRoots;
    std::function<void()> onDrop;
};

// Stands in for the widgets: it keeps the last value or a count of what the controller asks for
// and draws nothing. The controller gets its address, so it has to outlive the controller or be
// taken away with setSurface(nullptr).
class FakeSurface : public VolumesTableSurface {
public:
    void reloadRows() override { ++reloads; }
    void reloadRow(int row) override { reloadedRows.push_back(row); }
    void showSelectedRow(int row) override { shownRow = row; }
    void scrollRowToVisible(int row) override { scrolledTo = row; }
    bool isTableFirstResponder() const override { return focused; }
    void setChooseButtonTop(double top) override { chooseTop = top; }
    // An animated change does not finish by itself: its completion waits in `pending` until the
    // test calls it, which lets the test look at the state halfway. A change without animation
    // completes at once, and there an empty completion is allowed.
    void setMenuWidth(double width, bool animated, std::function<void()> completion) override {
        widths.push_back(width);
        if (animated)
            pending = std::move(completion);
        else if (completion)
            completion();
    }
    void embedExtraTools(QWidget*) override { ++embedded; }

    int reloads = 0;
    std::vector<int> reloadedRows;
    int shownRow = -1;
    int scrolledTo = -1;
    // True from the start because the main menu actions are refused while the table has no focus;
    // a test sets it to false to see that refusal.
    bool focused = true;
    double chooseTop = 0;
    std::vector<double> widths;
    std::function<void()> pending;
    int embedded = 0;
};

// A tools panel without a widget. setIsSelected() only stores the value and does not call the
// delegate back, so a click on the panel is played by calling extraToolsViewControllerOnSelected()
// on the stored delegate.
class FakeTools : public ExtraToolsViewController {
public:
    void setDelegate(ExtraToolsViewControllerDelegate* delegate) override { this->delegate = delegate; }
    bool isSelected() const override { return selected; }
    void setIsSelected(bool value) override { selected = value; }
    void applyShortStyles() override { styles.push_back("short"); }
    void applyLongStyles() override { styles.push_back("long"); }
    QWidget* view() override { return nullptr; }

    ExtraToolsViewControllerDelegate* delegate = nullptr;
    bool selected = false;
    std::vector<std::string> styles;
};

// Rows as text: a header in brackets, a location by its path.
std::vector<std::string> rowTexts(const VolumesTableController& table) {
    std::vector<std::string> texts;
    for (int row = 0; row < table.numberOfRowsInTableView(); ++row) {
        // A row is either a header or a location. The item is dereferenced without a check, so a
        // row that is neither would crash here.
        if (auto group = table.getGroupByRow(row))
            texts.push_back("[" + group->groupName + "]");
        else
            texts.push_back(table.getItemByRow(row)->getFullPath());
    }
    return texts;
}

// Each call makes a new tree, so two calls with the same path give two different roots for one
// location. The test of replaced roots depends on that.
ItemRef<FolderSystemItem> treeAt(const std::string& path) {
    return FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
}

// A made-up machine with one volume of each kind the sidebar tells apart, in this mount order:
// SATA root, internal NVMe, USB stick, loop image, a second USB stick, NFS, SATA DVD and an
// NVMe disk the system reports as removable (external).
class VolumesTableControllerTest : public ::testing::Test {
protected:
    VolumesTableControllerTest() {
        // Has to come before the controller is made: the selected path and the collapsed width are
        // stored in the defaults, and values left by an earlier test would change what this one
        // starts with.
        platform::UserDefaults::resetForTesting();
        // The partition numbers given here, 8:33 and 259:9, have to agree with those passed to
        // mount() for "stick2" and "portable" below, as they tie a mount to its disk.
        machine.disk("pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/target7:0:0/7:0:0:0/block/sdc", "8:32",
                     {{"sdc1", "8:33"}}, "1", "Second Stick");
        machine.disk("pci0000:00/0000:00:1c.0/0000:05:00.0/nvme/nvme1/nvme1n1", "259:8", {{"nvme1n1p1", "259:9"}}, "1",
                     "Portable SSD");
        // The root gets its mount line directly because mount() makes a new folder for its volume,
        // and "/" cannot be one.
        machine.mounts(platformtest::mountInfoLine(1, "8:1", "/", "/", "rw", "ext4", "/dev/sda1"));
        const platform::FileSystemSizes sizes{1000, 400, 10};
        machine.setSizes("/", sizes);
        add("/", "System");
        // mount() is evaluated as the argument of add(), so the path is mounted on the fake
        // machine before a VolumeItem is made for it. The order of these calls is the order in
        // which the table receives the volumes.
        add(mount("data", "259:2", "ext4", "/dev/nvme0n1p2"), "Data");
        stick = add(mount("stick", "8:17", "vfat", "/dev/sdb1"), "Stick");
        add(mount("image", "7:0", "ext4", "/dev/loop0"), "Image");
        stick2 = add(mount("stick2", "8:33", "vfat", "/dev/sdc1"), "Stick 2");
        add(mount("share", "0:60", "nfs", "server:/export"), "Share");
        dvd = add(mount("dvd", "11:0", "iso9660", "/dev/sr0"), "DVD");
        add(mount("portable", "259:9", "ext4", "/dev/nvme1n1p1"), "Portable");

        home = FolderItem::initWithPath(homePath, "anna", 0, 0, 0);
        pictures = FolderItem::initWithPath(homePath + "/Pictures", "Pictures", 0, 0, 0);
        music = FolderItem::initWithPath(homePath + "/Music", "Music", 0, 0, 0);
        table = std::make_shared<VolumesTableController>(homePath);
        table->setDelegate(&delegate);
        table->setSurface(&surface);
    }

    std::string mount(const std::string& name, const std::string& device, const std::string& type, const std::string& source) {
        const std::string point = machine.folder(name);
        // The same sizes as in add(), so the machine and the item agree about the volume.
        machine.mount(point, device, type, source, platform::FileSystemSizes{1000, 400, 10});
        return point;
    }
    std::shared_ptr<TopLevelItem> add(const std::string& point, const std::string& name) {
        volumes.push_back(VolumeItem::initWithPath(point, name, 1000, 400, 10));
        return volumes.back();
    }
    // The rebuild of the main window controller.
    void fill(const Locations& favourites, const Locations& recents) {
        // Read before the rows are emptied and given back as the last step, when the volumes and
        // folders are in place and the path can be found again.
        const std::string selected = table->getSelectedVolume();
        table->resetVolumesArray();
        table->setVolumesArray(volumes, false);
        table->addFFolders(favourites, recents);
        table->reloadData(false);
        table->selectVolumeByNameOrAny(selected);
    }
    // Asks for the folder by the same name as mount() does, so the result is the mount point of
    // that volume. The comparisons with row paths rest on this.
    std::string at(const std::string& name) const { return machine.folder(name); }

    // The order of these members matters. homePath is initialised from tempHome, which therefore
    // stands before it. The table comes last and so is destroyed first, while the delegate and
    // surface it was given by address still exist.
    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    std::string homePath = tempHome.home().string();
    Locations volumes;
    std::shared_ptr<TopLevelItem> stick, stick2, dvd, home, pictures, music;
    RecordingDelegate delegate;
    FakeSurface surface;
    std::shared_ptr<VolumesTableController> table;
};

TEST_F(VolumesTableControllerTest, VolumesStandUnderTheHeaderOfTheirKindInTheOrderKindsFirstCome) {
    fill({home}, {music});
    EXPECT_EQ(rowTexts(*table), (std::vector<std::string>{
                                    homePath,  // the only favourite: no header of its own
                                    "[Storages]", "/",
                                    "[Storages]", at("data"),  // internal NVMe: a storage, not external
                                    "[External Disks]", at("stick"), at("stick2"),  // one header for both sticks
                                    "[Disk Images]", at("image"),
                                    "[Network Disks]", at("share"),
                                    "[Optical Disks]", at("dvd"),
                                    "[External Disks]", at("portable"),  // external NVMe: its own header
                                    "[Folders]", homePath + "/Music",
                                }));
    EXPECT_TRUE(table->isGroupRow(1));
    EXPECT_EQ(table->heightOfRow(1), 20);
    EXPECT_EQ(table->heightOfRow(2), 36);
    EXPECT_FALSE(table->shouldSelectRow(1));
    const auto& volume = dynamic_cast<const VolumeItem&>(*stick);
    // The expected flags are read from the stick itself and not written out, so the check stays
    // about the header copying them. Row 5 is that header: rows 0 to 4 are the home folder, two
    // "Storages" headers and their two volumes.
    const VolumeItemGrop expected{volume.writeble(), volume.unmountable(), volume.removable(), "External Disks", 1};
    EXPECT_EQ(*table->getGroupByRow(5), expected) << "the header takes the stick's flags";
    // List height: 8 headers and 10 locations, plus 12; the button sits right under it.
    EXPECT_EQ(table->documentTotalHeight(), 8 * 20 + 10 * 36 + 12);
    EXPECT_EQ(surface.chooseTop, table->documentTotalHeight());
}

TEST_F(VolumesTableControllerTest, FavouritesAndRecentsMakeTheirSections) {
    fill({}, {});
    const std::vector<std::string> volumeRows = rowTexts(*table);
    // No favourites: neither the home folder nor its header; empty recents still show "Folders".
    ASSERT_FALSE(volumeRows.empty());
    EXPECT_EQ(volumeRows.front(), "[Storages]");
    EXPECT_EQ(volumeRows.back(), "[Folders]");

    // The last recent folder goes: the rebuild keeps its heading.
    fill({home}, {music});
    ASSERT_EQ(rowTexts(*table).back(), homePath + "/Music");
    fill({home}, {});
    EXPECT_EQ(rowTexts(*table).back(), "[Folders]");

    // Pictures is both a favourite and a recent folder and keeps a row in each section; being in
    // one does not remove it from the other.
    fill({pictures, home}, {music, pictures});
    std::vector<std::string> rows = rowTexts(*table);
    EXPECT_EQ(rows.front(), homePath) << "the home folder leads, also when it is not the first favourite";
    const std::vector<std::string> tail(rows.end() - 5, rows.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"[Favorite folders]", homePath + "/Pictures", "[Folders]",
                                              homePath + "/Music", homePath + "/Pictures"}));
}

TEST_F(VolumesTableControllerTest, AVolumeThatGoesTakesItsHeaderWhenItWasTheLastOfItsKind) {
    fill({}, {});
    const std::size_t before = rowTexts(*table).size();
    table->volumesCountChanged(false, at("stick"), nullptr);
    std::vector<std::string> rows = rowTexts(*table);
    // The pass also drops the "Folders" header over no recent folder, until the next rebuild.
    EXPECT_EQ(rows.size(), before - 2);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "[Folders]"), 0);
    // One header is over stick2 and the other over the external NVMe disk, which has its own.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "[External Disks]"), 2) << "the second stick keeps the header";
    table->volumesCountChanged(false, at("dvd"), nullptr);
    rows = rowTexts(*table);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "[Optical Disks]"), 0);
    const int reloads = surface.reloads;
    table->volumesCountChanged(false, "/nowhere", nullptr);
    EXPECT_EQ(surface.reloads, reloads) << "an unknown path changes nothing";

    table->volumesCountChanged(true, at("dvd"), dvd);
    rows = rowTexts(*table);
    // The DVD does not return to its old place before the portable disk. Its header went with it,
    // so both are added anew at the end.
    EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()), (std::vector<std::string>{"[Optical Disks]", at("dvd")}));
}

TEST_F(VolumesTableControllerTest, SelectionFallsBackAndIsRemembered) {
    EXPECT_EQ(table->getSelectedVolume(), homePath) << "nothing selected or remembered: the home folder";
    fill({home, pictures}, {music});
    EXPECT_EQ(table->getObjectForSelectedRow(), home);

    ASSERT_TRUE(table->selectVolumeByName(at("stick")));
    EXPECT_EQ(delegate.calls.back(), "select " + at("stick"));
    // Counts the calls so far, to show that selecting the same row again still succeeds but tells
    // the delegate nothing.
    const std::size_t heard = delegate.calls.size();
    EXPECT_TRUE(table->selectVolumeByName(at("stick")));
    EXPECT_EQ(delegate.calls.size(), heard) << "the selected row again: nothing";

    // A path that went: the first location.
    table->volumesCountChanged(false, at("stick"), nullptr);
    EXPECT_FALSE(table->selectVolumeByName(at("stick")));
    EXPECT_TRUE(table->selectVolumeByNameOrAny(at("stick")));
    EXPECT_EQ(table->getObjectForSelectedRow(), home);

    // A selected row that became a header: the row above it.
    ASSERT_TRUE(table->selectVolumeByName(homePath + "/Pictures"));
    const int row = table->selectedRow();
    // fill() hands over the fixture's own list, which still holds the stick taken out of the table
    // above. Its row comes back and moves the later ones down by one, so the "Folders" header
    // lands on row 16, where Pictures stood before.
    fill({home}, {music});
    ASSERT_TRUE(table->isGroupRow(row)) << "the favourite's row is now the Folders header";
    EXPECT_EQ(table->getObjectForSelectedRow(), table->getItemByRow(row - 1));

    // The remembered path survives a restart; a value of another type is no path.
    table->selectVolumeByName(at("dvd"));
    // This controller has neither delegate nor surface and shares nothing with the first but the
    // stored defaults, so the path it selects can only have come from there.
    auto restarted = std::make_shared<VolumesTableController>(homePath);
    restarted->setVolumesArray(volumes, false);
    restarted->addFFolders({home}, {music});
    restarted->reloadData(false);
    restarted->selectVolumeByNameOrAny(restarted->getSelectedVolume());
    EXPECT_EQ(restarted->getObjectForSelectedRow()->getFullPath(), at("dvd"));
    platform::UserDefaults::standard()->setInteger(7, VolumesTableController::kCachedSelectedVolumeNameKey);
    EXPECT_EQ(VolumesTableController(homePath).getSelectedVolume(), homePath);

    // Below the first row, just past the last row and far past it: each is answered with null or
    // false, so callers may pass a row without checking it.
    for (const int bad : {-1, table->numberOfRowsInTableView(), 1000}) {
        EXPECT_EQ(table->getItemByRow(bad), nullptr);
        EXPECT_FALSE(table->isGroupRow(bad));
        EXPECT_FALSE(table->shouldSelectRow(bad));
    }
}

TEST_F(VolumesTableControllerTest, ANewRootDropsTheCollectedItemsOfTheLocationsOldTree) {
    fill({home}, {music});
    const ItemRef<FolderSystemItem> first = treeAt(at("stick"));
    table->setScannedRootInfo(first, ScanningState::Scanning);
    EXPECT_EQ(stick->scannedRoot(), first);
    EXPECT_EQ(stick->scanningState(), ScanningState::Scanning);
    // Exactly one row is reloaded, the one of the location whose path the root has; filling the
    // table before adds none to this list.
    EXPECT_EQ(surface.reloadedRows, std::vector<int>{*table->rowOfItem(stick)}) << "the row shows the new state";
    EXPECT_TRUE(delegate.droppedRoots.empty()) << "no tree before";

    // The same root with a new state only updates the state. Dropping here would throw away items
    // collected from a tree that is still in use.
    table->setScannedRootInfo(first, ScanningState::Finished);
    EXPECT_TRUE(delegate.droppedRoots.empty()) << "the same root twice";
    EXPECT_EQ(stick->scanningState(), ScanningState::Finished);

    const ItemRef<FolderSystemItem> second = treeAt(at("stick"));
    // The check runs inside the delegate's call. If the new root were stored first, the delegate
    // would be asked to drop items of a tree the location no longer holds. The lambda refers to
    // the local `first`, so it is valid only within this test.
    delegate.onDrop = [&] { EXPECT_EQ(stick->scannedRoot(), first) << "dropped before the new root is stored"; };
    table->setScannedRootInfo(second, ScanningState::Scanning);
    EXPECT_EQ(delegate.droppedRoots, std::vector<FolderSystemItem*>{first.get()});
    EXPECT_EQ(stick->scannedRoot(), second);

    const ItemRef<FolderSystemItem> recent = treeAt(homePath + "/Music");
    // onDrop is still set, but Music had no tree before, so nothing is dropped and the count below
    // stays at one.
    table->setScannedRootInfo(recent, ScanningState::Cancelled);
    EXPECT_EQ(music->scannedRoot(), recent);
    table->setScannedRootInfo(treeAt("/nowhere"), ScanningState::Finished);
    table->setScannedRootInfo({}, ScanningState::Finished);
    EXPECT_EQ(delegate.droppedRoots.size(), 1u) << "an unknown root changes nothing";
}

TEST_F(VolumesTableControllerTest, ClicksAndKeysOfTheTable) {
    fill({home}, {music});
    table->selectVolumeByName(at("stick"));
    const int stickRow = table->selectedRow();
    delegate.calls.clear();

    stick2->setScanningState(ScanningState::Scanning);
    // The row after the stick is stick2, which is being scanned, so a double click on it neither
    // selects it nor starts a second scan.
    table->doubleTabAction(stickRow + 1);
    table->doubleTabAction(1);   // a header
    table->doubleTabAction(-1);  // below the rows
    EXPECT_TRUE(delegate.calls.empty());
    table->doubleTabAction(0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"select " + homePath, "sizes", "start"}));

    delegate.calls.clear();
    EXPECT_TRUE(table->shouldTrackCell(0)) << "a press on the selected row";
    table->setSelectionChanging(true);
    EXPECT_FALSE(table->shouldTrackCell(0));
    table->setSelectionChanging(false);
    EXPECT_TRUE(table->processKeyDownWith(VolumesTableController::kQuickLookKey));
    EXPECT_FALSE(table->processKeyDownWith(Qt::Key_Tab)) << "Tab is the window's";
    EXPECT_FALSE(table->processKeyDownWith('A'));
    // The selection is reported once more although row 0 was already selected, unlike
    // selectVolumeByName(), which stays silent in that case. The two refused keys add nothing.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"select " + homePath, "quick look " + homePath}));
    // Return scans the selected location, as a double click does.
    for (const int key : {VolumesTableController::kReturnKey, VolumesTableController::kEnterKey}) {
        delegate.calls.clear();
        EXPECT_TRUE(table->processKeyDownWith(key));
        EXPECT_EQ(delegate.calls, (std::vector<std::string>{"sizes", "start"}));
    }
    delegate.calls.clear();

    delegate.calls.clear();
    // Actions 0, 1 and 2 are reveal, quick look and info, in the order of the list expected below.
    // Number 3 is past the end and refused.
    for (int action = 0; action < 3; ++action) {
        EXPECT_TRUE(table->canPerformMainMenuAction(action));
        table->performMainMenuAction(action);
    }
    EXPECT_FALSE(table->canPerformMainMenuAction(3));
    surface.focused = false;
    EXPECT_FALSE(table->canPerformMainMenuAction(0));
    // Nothing is added to the calls: performing checks for the focus as well, and does not rely on
    // the caller having asked canPerformMainMenuAction().
    table->performMainMenuAction(0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"reveal " + homePath, "quick look " + homePath, "info " + homePath}));

    delegate.calls.clear();
    table->stopScanItem(stick2);
    // This folder has no row in the table, so the request ends without a selection or a start.
    // Stopping stick2 before it did select that row first.
    table->startScanItem(FolderItem::initWithPath("/elsewhere", "elsewhere", 0, 0, 0));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"select " + at("stick2"), "stop"}));
    EXPECT_FALSE(table->hasProccessingVolume());
    // It is the delegate's answer that turns hasProccessingVolume() true, and isOperatingItem()
    // then holds for the item with that path only.
    delegate.processing = at("stick2");
    EXPECT_TRUE(table->hasProccessingVolume());
    EXPECT_TRUE(table->isOperatingItem(stick2.get()));
    EXPECT_FALSE(table->isOperatingItem(stick.get()));
}

TEST_F(VolumesTableControllerTest, CollapsingStoresTheStateFirstAndHidesLabelsOnlyAtTheNarrowWidth) {
    auto tools = std::make_unique<FakeTools>();
    FakeTools& panel = *tools;
    // The factory gives its panel away, so a second call would return null. `panel` refers to an
    // object the table now owns and must not be used after table.reset().
    table->loadExtraTools([&tools]() -> std::unique_ptr<ExtraToolsViewController> { return std::move(tools); });
    EXPECT_EQ(panel.delegate, table.get());
    EXPECT_EQ(surface.embedded, 1);
    const auto defaults = platform::UserDefaults::standard();

    table->switchMenuSizeMode();
    EXPECT_TRUE(defaults->boolForKey(VolumesTableController::kMenuCollapsedKey)) << "stored before the width moves";
    EXPECT_FALSE(table->isMenuCollapsed()->value()) << "labels still show while it narrows";
    EXPECT_TRUE(table->isMenuWidthAnimating());
    EXPECT_EQ(surface.widths, std::vector<double>{96});
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"diagram holds"});
    // Plays the end of the animation. Only now does the observable state change, so labels are not
    // cut off halfway, and the diagram may resize again.
    surface.pending();
    EXPECT_TRUE(table->isMenuCollapsed()->value());
    EXPECT_FALSE(table->isMenuWidthAnimating());
    EXPECT_EQ(delegate.calls.back(), "diagram resizes");

    table->switchMenuSizeMode();
    EXPECT_FALSE(defaults->boolForKey(VolumesTableController::kMenuCollapsedKey));
    EXPECT_FALSE(table->isMenuCollapsed()->value()) << "labels show before it widens";
    EXPECT_EQ(surface.widths.back(), 204);
    surface.pending();
    // Covers loading, one collapse and one widening. "short" comes twice in a row, so a panel has
    // to accept a style it already has.
    EXPECT_EQ(panel.styles, (std::vector<std::string>{"long", "short", "short", "long"}));

    // A width that arrives after the sidebar went does nothing.
    table->switchMenuSizeMode();
    // A copy, so the callback outlives the surface's hold on it and runs after the controller is
    // gone. It has to notice that by itself; touching the controller here would be a use of freed
    // memory.
    std::function<void()> late = surface.pending;
    table->setSurface(nullptr);
    table.reset();
    late();

    // The stored width is the next sidebar's.
    EXPECT_TRUE(VolumesTableController(homePath).isMenuInCollapedMode());
}

TEST_F(VolumesTableControllerTest, TheToolsPanelReplacesTheSelectedLocation) {
    auto made = std::make_unique<FakeTools>();
    FakeTools& panel = *made;
    table->loadExtraTools([&made]() -> std::unique_ptr<ExtraToolsViewController> { return std::move(made); });
    fill({home}, {music});
    table->selectHomeFolder();
    delegate.calls.clear();
    // Calls what a click on the panel would call, through the delegate the controller set when it
    // loaded the panel.
    panel.delegate->extraToolsViewControllerOnSelected(panel);
    EXPECT_TRUE(panel.selected);
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(surface.shownRow, -1);
    table->reloadData(true);
    EXPECT_EQ(table->selectedRow(), -1) << "a reload keeps the panel selected";
    table->selectHomeFolder();
    EXPECT_FALSE(panel.selected);
    // The panel is switched off before the location is reported, so the two are never shown as
    // selected together. The reload in between reports nothing.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"tools on", "tools off", "select " + homePath}));
}

TEST(VolumesTableControllerCellsTest, UsedShareInHundredthsOfAPerCent) {
    struct Case {
        std::int64_t size, free;
        std::int32_t share;
    };
    // For 1000 with 250 free, 750 are used, which gives 7500; 1 of 3 gives 3333. A size of zero or
    // less has no share and gives -1, and results are kept within 0 and 10000. With INT64_MAX the
    // used size times 10000 would not fit in 64 bits, so the share cannot be worked out by that
    // plain product.
    for (const Case& c : {Case{1000, 250, 7500}, Case{3, 2, 3333}, Case{0, 0, -1}, Case{-5, 0, -1},
                          Case{1000, 2000, 0},  // free above the size
                          Case{1000, -10, 10000}, Case{INT64_MAX, 0, 10000}, Case{INT64_MAX, INT64_MAX / 2, 5000}}) {
        const auto volume = VolumeItem::initWithPath("/nowhere", "v", c.size, c.free, 0);
        EXPECT_EQ(VolumesTableController::ocuppPercentageForCell(volume.get()), c.share) << c.size << " " << c.free;
    }
    // As a volume these numbers would give 10000. An item that is not a volume gives 0, as null
    // does, and not the -1 of a volume without a usable size.
    const auto folder = FolderItem::initWithPath("/tmp", "tmp", 1000, 0, 0);
    EXPECT_EQ(VolumesTableController::ocuppPercentageForCell(folder.get()), 0);
    EXPECT_EQ(VolumesTableController::ocuppPercentageForCell(nullptr), 0);
}

TEST(VolumesTableControllerTitlesTest, AVolumeWithoutMediaIsAStorage) {
    EXPECT_EQ(VolumesTableController::getGroupNameForItem(nullptr), "Storages");
}

}  // namespace
