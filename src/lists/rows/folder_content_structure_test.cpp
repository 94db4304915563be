/*
 * Builds small folder trees under "/r", hands a folder to one structure and checks the rows,
 * groups and placeholders that come back. The structure lives through a whole test, so updating
 * the same folder again checks that rows and groups are reused, while updating with another folder
 * checks that they are dropped. The counting sources record how often names are asked for, so some
 * tests check the cost of a build as well as its order. A file of one kMB is large enough for a
 * row of its own; one of a few hundred bytes is small.
 */
#include "lists/rows/folder_content_structure.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "lists/rows/rows_test_support.h"
#include "scan/tree/cut_items.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

using namespace rowstest;
using Group = OutlineListGroupItemImpl;

// Reading a name can itself ask the counting source, so tests that count questions look at the
// counts before calling this, or expect rows that have kept their names.
std::vector<std::string> namesOf(const OutlineListItems& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row->name());
    return names;
}

// An index past the end throws, and a row that is no group gives null, so a test that dereferences
// the result at once relies on a group being there.
std::shared_ptr<Group> groupAt(const FolderContentStructureImpl& structure, std::size_t index) {
    return std::dynamic_pointer_cast<Group>(structure.childrens().at(index));
}

// Keeps the reported groups in the order of the calls, so a test can check both how many reports
// came and which group they named.
class RecordingStructureListener : public FolderContentStructureListener {
public:
    void structureGroupExpansionChanged(FolderContentStructure&,
                                        const std::shared_ptr<OutlineListGroupItem>& group) override {
        groups.push_back(group);
    }
    std::vector<std::shared_ptr<OutlineListGroupItem>> groups;
};

class StructureTest : public ::testing::Test {
protected:
    // Rows take their sizes from the nodes as they stand, so a folder's totals are computed before
    // the structure reads them. A node that is no folder goes in as it is.
    void update(const ItemRef<FileSystemItem>& folder) {
        if (auto asFolder = itemCast<FolderSystemItem>(folder)) asFolder->calctotalsize();
        structure.update(folder);
    }

    collectiontest::FreshDefaults defaults;
    // Declared before the structure, which is built with these sources: members are destroyed in
    // reverse order, so the sources outlive the structure and its rows.
    CountingSources counting;
    FolderContentStructureImpl structure{counting.sources};
    ItemRef<FolderSystemItem> root = folder("/r");
};

// Size decides first, so "c" with 2 kMB comes last. Among the three ties, folding case alone would
// put "a10" before "A9", since '1' is below '9'; comparing the digits as numbers turns that round.
TEST_F(StructureTest, EqualSizesOrderByNumericCaselessName) {
    file("b", root.get(), 5 * kMB);
    file("c", root.get(), 2 * kMB);
    file("a10", root.get(), 5 * kMB);
    file("A9", root.get(), 5 * kMB);
    update(root);
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"A9", "a10", "b", "c"}));
}

// Only a tie in size makes the sort read names: those rows' names come in one batch, the
// others are read when shown.
TEST_F(StructureTest, TiedSizesReadTheirNamesInOneBatch) {
    for (const char* name : {"b", "a", "c"}) file(name, root.get(), 5 * kMB);
    file("big", root.get(), 7 * kMB);
    file("tiny", root.get(), 20);
    file("tiny2", root.get(), 30);
    update(root);
    // Only the three rows of 5 kMB tie. "big" has a size of its own, and "tiny" and "tiny2" differ
    // by 10 bytes inside the small group, so none of these needs a name for sorting.
    EXPECT_EQ(counting.nameBatches, (std::vector<std::size_t>{3}));
    EXPECT_EQ(counting.nameQuestions, 3);
    update(root);
    EXPECT_EQ(counting.nameBatches.size(), 1u) << "a rebuild asks again";
    file("a2", root.get(), 5 * kMB);
    update(root);
    // "a2" makes it a tie of four, but the three older rows were reused and still hold their
    // names, so the second batch asks for one.
    EXPECT_EQ(counting.nameBatches, (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"big", "a", "a2", "b", "c", "Small items"}));
}

TEST_F(StructureTest, NamesThatDifferOnlyInCaseKeepTheFoldersOrder) {
    // All five tie in size. The three spellings of "readme" compare equal and stay in the order
    // they were added, while the two names that are no valid UTF-8 differ in their last byte, so
    // 0xfe moves before 0xff.
    for (const char* name : {"readme", "README", "ReadMe", "a\xff", "a\xfe"}) file(name, root.get(), kMB);
    update(root);
    EXPECT_EQ(namesOf(structure.childrens()),
              (std::vector<std::string>{"a\xfe", "a\xff", "readme", "README", "ReadMe"}));
}

TEST_F(StructureTest, SmallAndHiddenItemsFoldIntoGroupsAfterTheRest) {
    file("one", root.get(), 3 * kMB);
    file("small1", root.get(), 100);
    file("two", root.get(), 2 * kMB);
    // The largest file of all, to show that the hidden flag outweighs size: it lands in the last
    // group and not at the top.
    file(".hidden", root.get(), 50 * kMB, true);
    file("small2", root.get(), 300);
    file("three", root.get(), 1 * kMB);
    update(root);

    // Six files give three plain rows, then the small group, then the hidden group.
    ASSERT_EQ(structure.numberOfChildren(nullptr), 5);
    EXPECT_EQ(namesOf({structure.childrens().begin(), structure.childrens().begin() + 3}),
              (std::vector<std::string>{"one", "two", "three"}));
    auto small = groupAt(structure, 3);
    auto hidden = groupAt(structure, 4);
    ASSERT_TRUE(small && hidden);
    EXPECT_EQ(small->type(), Group::GroupType::smallest);
    EXPECT_FALSE(small->isExpanded());
    EXPECT_EQ(namesOf(small->children()), (std::vector<std::string>{"small2", "small1"}));
    EXPECT_EQ(small->size(), 400);
    EXPECT_EQ(hidden->type(), Group::GroupType::hidden);
    EXPECT_FALSE(hidden->isExpanded());
    EXPECT_EQ(namesOf(hidden->children()), (std::vector<std::string>{".hidden"}));

    // The structure takes an untyped pointer and knows rows by address. OutlineListItem is a
    // virtual base of the group, so its address can differ from that of the group object; without
    // the cast the lookup could miss the row.
    EXPECT_EQ(structure.numberOfChildren(static_cast<const OutlineListItem*>(small.get())), 2);
    EXPECT_EQ(structure.child(1, static_cast<const OutlineListItem*>(small.get())), small->children()[1]);
    EXPECT_EQ(structure.numberOfChildren(structure.childrens()[0].get()), 0);
    EXPECT_EQ(small->children()[0]->groupItem(), small);
    EXPECT_FALSE(structure.childrens()[0]->groupItem());
}

// Sizes run from 1000 to 4000, all below the small limit. With no larger row to stand beside,
// nothing is folded away, and the rows come largest first as usual.
TEST_F(StructureTest, OnlySmallItemsArePlainRows) {
    for (int i = 0; i < 4; ++i) file("s" + std::to_string(i), root.get(), 1000 * (i + 1));
    update(root);
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"s3", "s2", "s1", "s0"}));
    for (const auto& row : structure.childrens()) EXPECT_FALSE(std::dynamic_pointer_cast<Group>(row));
}

TEST_F(StructureTest, OnlyHiddenItemsGiveOneOpenGroup) {
    file(".a", root.get(), kMB, true);
    // At 10 bytes this file is small as well as hidden. Hidden wins, so it joins ".a" and no
    // second group appears.
    file(".b", root.get(), 10, true);
    update(root);
    ASSERT_EQ(structure.childrens().size(), 1u);
    // With no plain row beside it, the hidden group starts open; in the mixed folder of the test
    // before last it starts closed.
    EXPECT_TRUE(groupAt(structure, 0)->isExpanded());
    EXPECT_EQ(groupAt(structure, 0)->children().size(), 2u);

    // A hidden folder: every child counts as hidden, however large.
    auto hiddenFolder = folder(".config", root.get(), true);
    file("big", hiddenFolder.get(), 900 * kMB);
    file("tiny", hiddenFolder.get(), 1);
    update(hiddenFolder);
    ASSERT_EQ(structure.childrens().size(), 1u);
    EXPECT_EQ(groupAt(structure, 0)->type(), Group::GroupType::hidden);
    EXPECT_TRUE(groupAt(structure, 0)->isExpanded());
    EXPECT_EQ(namesOf(groupAt(structure, 0)->children()), (std::vector<std::string>{"big", "tiny"}));
}

TEST_F(StructureTest, ListsOfThreeThousandRowsKeepTheFoldersOrder) {
    auto large = folder("large", root.get());
    auto limit = folder("limit", root.get());
    // Sizes grow with the index, so the front row tells the cases apart: the smallest in front
    // means that the folder's order was kept, the largest means that the rows were sorted. 2999
    // rows are still sorted, 3000 are not.
    for (int i = 0; i < 3000; ++i) file("f" + std::to_string(i), large.get(), kMB + i);
    for (int i = 0; i < 2999; ++i) file("f" + std::to_string(i), limit.get(), kMB + i);
    update(large);
    ASSERT_EQ(structure.childrens().size(), 3000u);
    EXPECT_EQ(structure.childrens().front()->size(), kMB);
    EXPECT_EQ(structure.childrens().back()->size(), kMB + 2999);
    update(limit);
    ASSERT_EQ(structure.childrens().size(), 2999u);
    EXPECT_EQ(structure.childrens().front()->size(), kMB + 2998);
    EXPECT_EQ(structure.childrens().back()->size(), kMB);

    // A folder marked sorted is taken as it stands.
    limit->setSorted(true);
    update(limit);
    // The same rows stood largest first a moment ago, so the sorted flag also takes effect on a
    // folder that is already shown.
    EXPECT_EQ(structure.childrens().front()->size(), kMB);
}

TEST_F(StructureTest, RebuildKeepsRowsAndAUserOpenedGroup) {
    auto listener = std::make_shared<RecordingStructureListener>();
    structure.setListener(listener);
    auto big = file("big", root.get(), 8 * kMB);
    file("small", root.get(), 10);
    update(root);
    // A copy of the list, which keeps the old rows alive. An address compared with them later can
    // therefore not belong to a new row that took over freed memory.
    const OutlineListItems first = structure.childrens();
    auto small = groupAt(structure, 1);
    // Creating a closed group while building is no change of expansion and is not reported.
    EXPECT_TRUE(listener->groups.empty());

    small->setExpanded(true);
    big->setFileSize(9 * kMB);
    file("small2", root.get(), 20);
    file("new", root.get(), 12 * kMB);
    update(root);
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"new", "big", "Small items"}));
    // "big" moved from first to second place and grew from 8 to 9 kMB, yet it is the same row
    // object with its size taken again.
    EXPECT_EQ(structure.childrens()[1], first[0]);
    EXPECT_EQ(structure.childrens()[1]->size(), 9 * kMB);
    EXPECT_EQ(groupAt(structure, 2), small);
    EXPECT_TRUE(small->isExpanded());
    EXPECT_EQ(small->size(), 30);
    // The one report comes from the setExpanded call; the rebuild after it keeps the group open
    // without adding another.
    ASSERT_EQ(listener->groups.size(), 1u);
    EXPECT_EQ(listener->groups[0], small);
    // The root is the folder on show and has no row in its own list, so it drops out of the
    // answer.
    EXPECT_EQ(structure.displayItems({big.get(), root.get()}), (OutlineListItems{first[0]}));
    const int questions = counting.nameQuestions;
    update(root);
    namesOf(structure.childrens());
    EXPECT_EQ(counting.nameQuestions, questions);  // a row reads its name once

    // Another folder, then this one again: all new rows.
    auto other = folder("other", root.get());
    file("x", other.get(), kMB);
    update(other);
    EXPECT_TRUE(structure.displayItems({big.get()}).empty());
    update(root);
    EXPECT_NE(structure.childrens()[1], first[0]);
    // The group is now at index 3, because "other" has become a row of 1 kMB between "big" and the
    // small items. It is a new group, so the user's opening is forgotten.
    EXPECT_FALSE(groupAt(structure, 3)->isExpanded());
}

TEST_F(StructureTest, PseudoAndCutNodesNeverShow) {
    auto volume = VolumeSystemItem::initWithPath("/v", 100 * kMB, 10 * kMB);
    file("kept", volume.get(), 2 * kMB);
    auto gone = file("gone", volume.get(), 3 * kMB);
    // The cut item takes the file's place among the volume's children, so there is still a node
    // there that the structure has to pass over.
    volume->replaceChild(gone.get(), gone->createOrGetCutItem());
    // At 40 kMB this node would head the list if pseudo-nodes were given rows.
    SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, volume.get(), "Unscanned", 40 * kMB);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, volume.get(), "Purgeable", 5 * kMB);
    update(volume);
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(structure.countOfUnscannedFiles(), 0);
    EXPECT_EQ(structure.countOfUnscannedFolders(), 0);
}

// A folder the walk left out is no space to fold away: its row shows under the folder's name
// after the rows of known size, also beside small items only, and never in the small group.
TEST_F(StructureTest, AFolderTheWalkLeftOutShowsAsItsOwnRowUnlikeTheOtherPseudoNodes) {
    file("big", root.get(), 5 * kMB);
    file("tiny", root.get(), 1000);
    SpecialSystemItem::initForLeftOutFolder(root.get(), "stuck");
    SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, root.get(), "Inaccessible", 4 * kMB);
    update(root);
    ASSERT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"big", "stuck", "Small items"}));
    const auto stuck = std::dynamic_pointer_cast<OutlineListSubItem>(structure.childrens()[1]);
    ASSERT_NE(stuck, nullptr);
    EXPECT_TRUE(stuck->isLeftOutFolder());
    // isSmall() rules out a left-out folder whatever its size, which is what keeps this row out of
    // the small group.
    EXPECT_FALSE(stuck->isSmallOrHidden());
    EXPECT_EQ(namesOf(groupAt(structure, 2)->children()), (std::vector<std::string>{"tiny"}));

    auto onlySmall = folder("onlySmall", root.get());
    file("a", onlySmall.get(), 1000);
    SpecialSystemItem::initForLeftOutFolder(onlySmall.get(), "late");
    update(onlySmall);
    // A lone small file would be a plain row, as nothing larger stands beside it. The left-out
    // folder counts as such a row, so "a" is folded into a group of one.
    EXPECT_EQ(namesOf(structure.childrens()), (std::vector<std::string>{"late", "Small items"}));
}

TEST_F(StructureTest, BadInputGivesAnEmptyListOrAPlaceholder) {
    file("a", root.get(), kMB);
    update(root);
    // The structure's own address serves as a pointer that belongs to no row. It arrives untyped,
    // so it may be compared with known rows but must not be read as one.
    const void* notARow = &structure;
    EXPECT_EQ(structure.numberOfChildren(notARow), 0);
    auto placeholder = std::dynamic_pointer_cast<OutlineListItemEmptyItem>(structure.child(0, notARow));
    ASSERT_TRUE(placeholder);
    // The list has one row, so index 1 is just past the end.
    EXPECT_TRUE(std::dynamic_pointer_cast<OutlineListItemEmptyItem>(structure.child(1, nullptr)));
    EXPECT_TRUE(std::dynamic_pointer_cast<OutlineListItemEmptyItem>(structure.child(-1, nullptr)));
    EXPECT_TRUE(std::dynamic_pointer_cast<OutlineListItemEmptyItem>(
        structure.child(0, structure.childrens()[0].get())));

    auto package = FolderSystemItem::initWithPathSize("App.app", root.get(), kMB, true, 0, false, false);
    auto never = folder("never", nullptr);  // a folder that never got a children list
    // Four inputs without rows to show: no node, a plain file, a package and a folder without a
    // children list. The structure still holds a row when the loop starts, so the first round also
    // checks that old rows are cleared.
    for (const ItemRef<FileSystemItem>& input :
         {ItemRef<FileSystemItem>(), file("f", root.get(), kMB), ItemRef<FileSystemItem>(package),
          ItemRef<FileSystemItem>(never)}) {
        structure.update(input);
        EXPECT_TRUE(structure.childrens().empty());
        EXPECT_EQ(structure.numberOfChildren(nullptr), 0);
        // The input is remembered even where it gives no rows.
        EXPECT_EQ(structure.item(), input);
    }
}

}  // namespace
