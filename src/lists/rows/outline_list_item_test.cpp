/*
 * Checks rows one by one, without a folder structure around them: file rows over small trees,
 * groups filled by hand, the placeholder, and which actions a node allows. Counting sources show
 * that names and icons are asked for once and then kept. A row holds the size its node had when
 * the row was made, so tests that change a tree total it first and then call updateSize() on the
 * row.
 */
#include "lists/rows/outline_list_item.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "foundation/cached_settings.h"
#include "lists/rows/item_actions.h"
#include "lists/rows/rows_test_support.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

using namespace rowstest;
using Group = OutlineListGroupItemImpl;

class RowsTest : public ::testing::Test {
protected:
    collectiontest::FreshDefaults defaults;
    // Rows keep a pointer to these sources, so they live in the fixture and outlast the rows that
    // a test makes.
    CountingSources counting;
    ItemRef<FolderSystemItem> root = folder("/r");
};

TEST_F(RowsTest, SmallAndHiddenRows) {
    auto hiddenFolder = folder(".cache", root.get(), true);
    file("big", hiddenFolder.get(), 10'000 * kMB);
    // The row reads its size from the folder node, so the total is computed before the row is
    // made; that is what makes this folder large as well as hidden.
    hiddenFolder->calctotalsize();
    auto inHidden = file("deep", hiddenFolder.get(), 10 * kMB);
    struct Case {
        ItemRef<FileSystemItem> node;
        bool isSmall;
        bool isHidden;
        bool isSmallOrHidden;
    };
    // The limit itself is not small: 499,999 bytes are, 500,000 are not. "deep" was made without
    // the hidden flag and counts as hidden through its parent folder.
    const std::vector<Case> cases = {
        {file("under", root.get(), 499'999), true, false, true},
        {file("at", root.get(), 500'000), false, false, false},
        {file("kilo", root.get(), 1'000), true, false, true},
        {hiddenFolder, false, true, true},
        {inHidden, false, true, true},
        {file("zero", root.get(), 0), true, false, true},
    };
    for (const Case& c : cases) {
        auto row = OutlineListSubItem::create(c.node, counting.sources);
        EXPECT_EQ(row->isSmall(), c.isSmall) << c.node->name();
        EXPECT_EQ(row->isHidden(), c.isHidden) << c.node->name();
        EXPECT_EQ(row->isSmallOrHidden(), c.isSmallOrHidden) << c.node->name();
    }
}

TEST_F(RowsTest, FileRowReadsItsNode) {
    auto sub = folder("sub", root.get());
    auto inside = file("x", sub.get(), 7 * kMB);
    auto package = FolderSystemItem::initWithPathSize("App.app", root.get(), 3 * kMB, true, 0, false, false);
    root->calctotalsize();

    auto row = OutlineListSubItem::create(sub, counting.sources);
    EXPECT_TRUE(row->isFolder());
    // A package is a directory on disk, but it is shown as one item and does not count as a
    // folder.
    EXPECT_FALSE(OutlineListSubItem::create(package, counting.sources)->isFolder());
    EXPECT_FALSE(OutlineListSubItem::create(inside, counting.sources)->isFolder());
    EXPECT_EQ(row->systemItem(), sub);
    EXPECT_EQ(row->path(), "/r/sub");
    EXPECT_EQ(row->size(), 7 * kMB);
    EXPECT_TRUE(row->children().empty());

    EXPECT_EQ(row->name(), "sub");
    // Repeated on purpose: the second read has to come from the row, which leaves the count below
    // at one.
    EXPECT_EQ(row->name(), "sub");
    EXPECT_EQ(counting.nameQuestions, 1);
    // Replaces the name kept in the row; the node is not renamed.
    row->setDisplayName("Renamed");
    EXPECT_EQ(row->name(), "Renamed");

    // The size follows the node only when asked.
    file("y", sub.get(), 2 * kMB);
    root->calctotalsize();
    // The node now totals 7 + 2 = 9 kMB, while the row still shows what it read when it was made.
    EXPECT_EQ(row->size(), 7 * kMB);
    row->updateSize();
    EXPECT_EQ(row->size(), 9 * kMB);

    EXPECT_FALSE(row->isCollected());
    row->setCollected(true);
    // The write went through the row to the node, and the row reads it back from there.
    EXPECT_TRUE(sub->isCollected());
    EXPECT_TRUE(row->isCollected());
}

TEST_F(RowsTest, SelectionLockReasonHasThreeStates) {
    auto collected = folder("c", root.get());
    auto below = file("below", collected.get(), kMB);
    collected->setCollected(true);
    auto plain = file("plain", root.get(), kMB);

    EXPECT_EQ(OutlineListSubItem::create(plain, counting.sources)->selectionLockReason(),
              SelectionAvailabilityType::available());
    // "below" was not collected itself; the collected folder above it is what locks it.
    EXPECT_EQ(OutlineListSubItem::create(below, counting.sources)->selectionLockReason(),
              SelectionAvailabilityType::locked(SelectionLockReason::topSelected()));
    // A row without a node answers everything with an empty or unavailable value.
    auto empty = OutlineListSubItem::create(nullptr, counting.sources);
    EXPECT_EQ(empty->selectionLockReason(), SelectionAvailabilityType::notAvailable());
    EXPECT_EQ(empty->size(), 0);
    EXPECT_EQ(empty->name(), "");
    EXPECT_TRUE(empty->icon().isNull());
    // There is no node to carry the mark, so the write is dropped and the row stays uncollected.
    empty->setCollected(true);
    EXPECT_FALSE(empty->isCollected());
    // The missing node is noticed before a source is called, so neither source ever receives a
    // null item.
    EXPECT_EQ(counting.nameQuestions + counting.iconQuestions, 0);
}

TEST_F(RowsTest, PseudoNodeIsNamedByItsDescription) {
    auto volume = VolumeSystemItem::initWithPath("/", 100 * kMB, 50 * kMB);
    auto unscanned = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, volume.get(),
                                                     "Unscanned space", 5 * kMB);
    auto row = OutlineListSubItem::create(unscanned, counting.sources);
    EXPECT_EQ(row->name(), "Unscanned space");
    // The title was taken from the node's description when the row was made, so the name source is
    // not needed.
    EXPECT_EQ(counting.nameQuestions, 0);
}

TEST_F(RowsTest, AnIconSourceAnsweringNoneIsAskedOnce) {
    auto row = OutlineListSubItem::create(file("f", root.get(), kMB), counting.sources);
    EXPECT_TRUE(row->icon().isNull());
    // The null icon from the first call is kept as an answer, so this second call does not reach
    // the source.
    EXPECT_TRUE(row->icon().isNull());
    EXPECT_EQ(counting.iconQuestions, 1);
}

class RecordingGroupListener : public OutlineListGroupItemListener {
public:
    // Reads the state from inside the call, so the record also shows that the group stores its new
    // value before it tells the listener.
    void expandedStateDidChange() override { seen.push_back(group->isExpanded()); }
    // A strong link, so the group cannot be freed until this listener is released.
    std::shared_ptr<Group> group;
    std::vector<bool> seen;
};

TEST_F(RowsTest, GroupFillsReplacesAndNotifiesEveryWrite) {
    auto group = Group::create(Group::GroupType::smallest, false);
    EXPECT_EQ(group->size(), 0);
    EXPECT_EQ(group->name(), VolumeContentContainerLocalizable::smallItemsGroupTitle());
    EXPECT_EQ(Group::create(Group::GroupType::hidden, true)->name(),
              VolumeContentContainerLocalizable::hiddenItemsGroupTitle());
    EXPECT_FALSE(group->groupItem());

    auto a = OutlineListSubItem::create(file("a", root.get(), 100), counting.sources);
    auto b = OutlineListSubItem::create(file("b", root.get(), 250), counting.sources);
    auto c = OutlineListSubItem::create(file("c", root.get(), 40), counting.sources);
    group->setChildren({a, b});
    EXPECT_EQ(group->size(), 350);
    EXPECT_EQ(group->children(), (OutlineListItems{a, b}));
    EXPECT_EQ(a->groupItem(), group);
    EXPECT_EQ(b->groupItem(), group);

    // A second call replaces the children instead of adding to them: the size falls from 350 to 40
    // and is not 390.
    group->setChildren({c});
    EXPECT_EQ(group->size(), 40);
    EXPECT_EQ(group->children(), (OutlineListItems{c}));
    group->setChildren({});
    EXPECT_EQ(group->size(), 0);
    EXPECT_TRUE(group->children().empty());

    auto listener = std::make_shared<RecordingGroupListener>();
    listener->group = group;
    group->setListener(listener);
    // The group is closed already, yet this write is reported as well, which accounts for the
    // first false in the record. The repeated true below does the same.
    group->setExpanded(false);
    group->setExpanded(true);
    group->setExpanded(true);
    EXPECT_EQ(listener->seen, (std::vector<bool>{false, true, true}));

    // Weak links: the group keeps neither its listener nor, through a child, itself.
    std::weak_ptr<Group> weakGroup = group;
    // The listener holds the group, so it has to go first. The write that follows finds the weak
    // link expired and tells nobody.
    listener.reset();
    group->setExpanded(false);
    // The group now holds "a", and "a" points back to it. Were that link strong, the two would
    // keep each other alive and the reset below would free nothing.
    group->setChildren({a});
    group.reset();
    EXPECT_TRUE(weakGroup.expired());
    // "a" is still held by the test and outlives the group; its link then reads as no group, not
    // as a dangling pointer.
    EXPECT_FALSE(a->groupItem());
}

TEST(GroupType, RawValues) {
    EXPECT_EQ(Group::groupTypeFromRawValue(0), Group::GroupType::smallest);
    EXPECT_EQ(Group::groupTypeFromRawValue(1), Group::GroupType::hidden);
    // Values on either side of the known range give no type at all instead of falling back to one
    // of the two.
    EXPECT_EQ(Group::groupTypeFromRawValue(2), std::nullopt);
    EXPECT_EQ(Group::groupTypeFromRawValue(-1), std::nullopt);
}

// Each question a row can be asked gets an empty answer, so a caller needs no check for null.
TEST(EmptyItem, IsAPlaceholder) {
    OutlineListItemEmptyItem empty;
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.size(), 0);
    EXPECT_TRUE(empty.icon().isNull());
    EXPECT_TRUE(empty.children().empty());
    EXPECT_FALSE(empty.groupItem());
}

// "/" with the system folder "etc", a plain folder with a collected folder in it, hidden and
// cloud-stored items and a pseudo-node in a hidden folder.
TEST_F(RowsTest, ActionsByKind) {
    // Passed to every call below in place of the shared checker, which is the default argument.
    const SystemFilesChecker checker(SystemPathsSources{});
    // The volume sits at "/" so that its child "etc" gets a full path that the checker knows as a
    // system one.
    auto volume = VolumeSystemItem::initWithPath("/", 100 * kMB, 50 * kMB);
    auto etc = file("etc", volume.get(), kMB);
    auto data = folder("data", volume.get());
    auto plain = file("plain", data.get(), kMB);
    auto collected = folder("picked", data.get());
    auto belowCollected = file("below", collected.get(), kMB);
    collected->setCollected(true);
    auto hidden = file(".hidden", data.get(), kMB, true);
    auto cloud = file("cloud", data.get(), kMB, false, true);
    auto hiddenCloud = file(".cloud", data.get(), kMB, true, true);
    auto hiddenFolder = folder(".stash", data.get(), true);
    auto pseudo = SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, hiddenFolder.get(),
                                                  "Inaccessible", kMB);
    auto pseudoInVolume = SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, volume.get(),
                                                          "Purgeable", kMB);
    // Checked before the table runs: if the path were not known as a system one, the "system file"
    // case would be testing a plain file.
    ASSERT_TRUE(checker.contains(etc->fullPath()));

    struct Case {
        const char* what;
        ItemRef<FileSystemItem> node;
        bool remove;
        bool move;
        bool copy;
    };
    // A collected folder can still be acted on; only what lies below it is locked. A plain cloud
    // file is locked and neither system nor hidden, so even copying is refused, while the hidden
    // cloud file passes the last check for copying. The pseudo-node in the hidden folder would
    // pass that check too, were pseudo-nodes not refused first.
    const std::vector<Case> cases = {
        {"plain file", plain, true, true, true},
        {"collected folder itself", collected, true, true, true},
        {"system file", etc, false, false, true},
        {"below a collected folder", belowCollected, false, false, false},
        {"hidden file", hidden, false, false, true},
        {"cloud-stored file", cloud, false, false, false},
        {"hidden cloud-stored file", hiddenCloud, false, false, true},
        {"pseudo-node in a hidden folder", pseudo, false, false, false},
        {"pseudo-node", pseudoInVolume, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canPerformWithAction(*c.node, CollectionAction::remove, checker), c.remove) << c.what;
        EXPECT_EQ(canPerformWithAction(*c.node, CollectionAction::move, checker), c.move) << c.what;
        EXPECT_EQ(canPerformWithAction(*c.node, CollectionAction::copy, checker), c.copy) << c.what;
    }

    // Allowing hidden items makes them removable; a hidden cloud item stays copy-only.
    setAllowRemovingHiddenFiles(true);
    // The nodes and the checker are the same as before, so the setting is read at each question
    // and not when the tree is built.
    EXPECT_TRUE(canPerformWithAction(*hidden, CollectionAction::remove, checker));
    EXPECT_FALSE(canPerformWithAction(*hiddenCloud, CollectionAction::move, checker));
    // Pseudo-nodes are turned away by their type before the setting can matter.
    EXPECT_FALSE(canPerformWithAction(*pseudo, CollectionAction::copy, checker));
}

}  // namespace
