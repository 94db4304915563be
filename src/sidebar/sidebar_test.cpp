#include <gtest/gtest.h>

#include <QListWidget>

#include <string>
#include <vector>

#include "scan/locations/volume_item.h"
#include "scan/tree/folder_system_item.h"
#include "sidebar/plain_volumes_table.h"

namespace {

class RecordingDelegate : public VolumesTableControllerDelegate {
public:
    void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) override { selected.push_back(item->getFullPath()); }
    void onAmbrySelectionChanged(VolumesTableController&, bool) override {}
    std::vector<std::string> selected;
};

class PlainVolumesTableTest : public ::testing::Test {
protected:
    PlainVolumesTableTest() {
        home = FolderItem::initWithPath("/home/anna", "anna", 100, 50, 0);
        recent = FolderItem::initWithPath("/home/anna/Music", "Music", 100, 50, 0);
        root = VolumeItem::initWithPath("/", "System", 1000, 400, 0);
        stick = VolumeItem::initWithPath("/media/stick", "Stick", 100, 10, 0);
        table.setDelegate(&delegate);
        table.setVolumesArray({root, stick}, false);
        table.addFFolders({home}, {recent});
        table.reloadData(false);
    }
    PlainVolumesTable table{"/home/anna"};
    RecordingDelegate delegate;
    std::shared_ptr<TopLevelItem> home, recent, root, stick;
};

TEST_F(PlainVolumesTableTest, SelectedPathFallsBackToTheLastSelectedThenHome) {
    EXPECT_EQ(table.getSelectedVolume(), "/home/anna") << "nothing selected yet";
    EXPECT_EQ(table.getObjectForSelectedRow(), nullptr);
    ASSERT_TRUE(table.selectVolumeByName("/media/stick"));
    EXPECT_EQ(table.getObjectForSelectedRow(), stick);
    table.volumesCountChanged(0, "/media/stick", nullptr);
    EXPECT_EQ(table.getObjectForSelectedRow(), nullptr);
    EXPECT_EQ(table.getSelectedVolume(), "/media/stick") << "the last selected path";
    EXPECT_EQ(table.rows(), (VolumesTableController::Locations{root, home, recent}));
    EXPECT_FALSE(table.selectVolumeByName("/media/stick"));
    EXPECT_FALSE(table.selectVolumeByNameOrAny("/media/stick"));
    EXPECT_EQ(table.getObjectForSelectedRow(), root) << "any entry: the first";
}

TEST_F(PlainVolumesTableTest, TheDelegateHearsEachNewLocationOnce) {
    table.selectVolumeByName("/home/anna/Music");
    table.selectVolumeByName("/home/anna/Music");
    table.reloadData(true);
    EXPECT_EQ(table.getObjectForSelectedRow(), recent);
    table.reloadData(false);
    EXPECT_EQ(table.getObjectForSelectedRow(), nullptr);
    table.selectVolumeByNameOrAny("/home/anna/Music");
    EXPECT_EQ(table.selectHomeFolder(), home);
    table.selectRow(0);
    table.selectRow(7);
    EXPECT_EQ(delegate.selected, (std::vector<std::string>{"/home/anna/Music", "/home/anna", "/"}));
}

TEST_F(PlainVolumesTableTest, TheRootGoesToTheLocationOfItsPathVolumesFirst) {
    auto shadow = FolderItem::initWithPath("/", "root as a favourite", 0, 0, 0);
    table.addFFolders({home, shadow}, {recent});
    auto scanned = FolderSystemItem::initWithPathSize("/", nullptr, 0, 0, false, false);
    table.setScannedRootInfo(scanned, ScanningState::Scanning);
    EXPECT_EQ(root->scannedRoot(), scanned);
    EXPECT_EQ(root->scanningState(), ScanningState::Scanning);
    EXPECT_FALSE(shadow->isScanned());
    auto music = FolderSystemItem::initWithPathSize("/home/anna/Music", nullptr, 0, 0, false, false);
    table.setScannedRootInfo(music, ScanningState::Cancelled);
    EXPECT_EQ(recent->scannedRoot(), music);
    EXPECT_EQ(recent->scanningState(), ScanningState::Cancelled);
}

TEST_F(PlainVolumesTableTest, TheViewShowsTheRowsAndAClickSelects) {
    QWidget parent;
    QListWidget* view = table.makeView(&parent);
    table.setScannedRootInfo(FolderSystemItem::initWithPathSize("/", nullptr, 0, 0, false, false), ScanningState::Scanning);
    ASSERT_EQ(view->count(), 4);
    EXPECT_EQ(view->item(0)->text(), table.rowText(*root));
    EXPECT_TRUE(view->item(0)->text().endsWith(QStringLiteral("\u2026"))) << "scanning";
    EXPECT_EQ(view->item(2)->text(), "anna");
    view->setCurrentRow(2);
    EXPECT_EQ(table.getObjectForSelectedRow(), home);
    EXPECT_EQ(delegate.selected, std::vector<std::string>{"/home/anna"});
}

}  // namespace
