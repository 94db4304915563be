/*
 * Checks the model against small in-memory trees, from index round trips and the flattened row
 * list to resets, expansion signals and name decoding. A QAbstractItemModelTester in fatal mode
 * watches the model throughout, so a broken index, parent or reset aborts the run even where no
 * expectation looks at it. Most cases share one fixture tree, and the last one uses the standard
 * row sources instead of the counting ones.
 */
#include "lists/rows/outline_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "lists/rows/rows_test_support.h"

namespace {

using namespace rowstest;
using Group = OutlineListGroupItemImpl;

// The sizes give big and mid rows of their own and put tiny and wee into the small group. The
// hidden .dot goes to the hidden group although it is larger than mid.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        file("big", root.get(), 9 * kMB);
        file("mid", root.get(), 3 * kMB);
        file("tiny", root.get(), 10);
        file("wee", root.get(), 20);
        file(".dot", root.get(), 5 * kMB, true);
        root->calctotalsize();
    }

    collectiontest::FreshDefaults defaults;
    // Declared before the model because the lambdas in its sources point back at this object;
    // members die in reverse order, so it outlives the model.
    CountingSources counting;
    OutlineListModel model{counting.sources};
    // Attached while the model is still empty, so it sees the first reset too.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ItemRef<FolderSystemItem> root = folder("/r");
};

std::vector<std::string> namesOf(const OutlineListItems& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row->name());
    return names;
}

TEST_F(ModelTest, IndexesPointAtTheCachedRows) {
    model.setFolder(root);
    // big, mid and the two groups.
    ASSERT_EQ(model.rowCount(), 4);
    const QModelIndex small = model.index(2, 0);
    EXPECT_TRUE(model.data(small, OutlineListModel::IsGroupRole).toBool());
    EXPECT_EQ(model.rowCount(small), 2);
    const QModelIndex wee = model.index(0, 0, small);
    // Children run from large to small: wee has 20 bytes, tiny 10.
    EXPECT_EQ(model.data(wee).toString(), "wee");
    EXPECT_EQ(model.data(wee, OutlineListModel::SizeRole).toLongLong(), 20);
    // Index equality covers row, column, internal pointer and model, so parent() has to rebuild
    // exactly what index() returned.
    EXPECT_EQ(model.parent(wee), small);
    EXPECT_EQ(model.itemAt(wee).get(), wee.internalPointer());
    EXPECT_EQ(model.itemAt(wee), model.structure().child(0, small.internalPointer()));
    EXPECT_EQ(model.indexOf(model.itemAt(wee).get()), wee);
    EXPECT_EQ(model.indexOf(model.itemAt(small).get()), small);
    EXPECT_FALSE(model.parent(model.index(0, 0)).isValid());
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    // The group has two children, so row 2 is the first one out of range.
    EXPECT_FALSE(model.index(2, 0, small).isValid());
    EXPECT_FALSE(model.itemAt(QModelIndex()));
}

TEST_F(ModelTest, VisibleRowsInlineOpenGroups) {
    model.setFolder(root);
    EXPECT_EQ(namesOf(model.visibleRows()), (std::vector<std::string>{"big", "mid", "Small items", "Hidden items"}));
    auto hidden = std::dynamic_pointer_cast<Group>(model.itemAt(model.index(3, 0)));
    auto small = std::dynamic_pointer_cast<Group>(model.itemAt(model.index(2, 0)));
    // Opened in the opposite order to their rows, to show that the flattened list follows row
    // order.
    hidden->setExpanded(true);
    small->setExpanded(true);
    EXPECT_EQ(namesOf(model.visibleRows()),
              (std::vector<std::string>{"big", "mid", "Small items", "wee", "tiny", "Hidden items", ".dot"}));
}

TEST_F(ModelTest, GroupsOpenAndCloseAcrossRebuildsAndFolders) {
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy expansions(&model, &OutlineListModel::groupExpansionChanged);
    model.setFolder(root);
    auto small = std::dynamic_pointer_cast<Group>(model.itemAt(model.index(2, 0)));
    small->setExpanded(true);

    // A refresh keeps the user's group open and tells the list where it now stands.
    file("huge", root.get(), 20 * kMB);
    // huge becomes a new top-level row and moves the small group from row 2 to row 3; speck joins
    // the group as its third child.
    file("speck", root.get(), 1);
    root->calctotalsize();
    model.setFolder(root);
    // One reset for each setFolder() call; the spy was attached before the first.
    EXPECT_EQ(resets.count(), 2);
    ASSERT_EQ(expansions.count(), 1);
    const QModelIndex announced = expansions.at(0).at(0).value<QModelIndex>();
    EXPECT_EQ(announced, model.index(3, 0));
    // The refresh reuses the group object, so the pointer taken before it still matches.
    EXPECT_EQ(model.itemAt(announced), small);
    EXPECT_TRUE(model.data(announced, OutlineListModel::IsExpandedRole).toBool());
    EXPECT_EQ(model.rowCount(announced), 3);

    small->setExpanded(false);
    model.setFolder(root);
    // Still 1: a group that was closed and stays closed is not announced.
    EXPECT_EQ(expansions.count(), 1);

    // Only hidden items: the group opens by itself.
    auto dotted = folder(".dotted", root.get(), true);
    // The file itself isn't flagged hidden, only its folder is, yet it is listed under the hidden
    // group.
    file("a", dotted.get(), kMB);
    model.setFolder(dotted);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.data(model.index(0, 0), OutlineListModel::IsExpandedRole).toBool());
    EXPECT_EQ(namesOf(model.visibleRows()), (std::vector<std::string>{"Hidden items", "a"}));

    // A null folder empties the model.
    model.setFolder(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.visibleRows().empty());
}

// The byte 0xff is never valid UTF-8. The row must keep it unchanged in name(), while the display
// text is decoded and must merely not be empty.
TEST_F(ModelTest, NamesAreDecodedOnlyForDisplay) {
    auto named = folder("n", root.get());
    file("caf\xc3\xa9", named.get(), kMB);
    // At 2 MB it sorts above the 1 MB file and takes row 0.
    file("bad\xff", named.get(), 2 * kMB);
    model.setFolder(named);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(model.itemAt(model.index(0, 0))->name(), "bad\xff");
    EXPECT_FALSE(model.data(model.index(0, 0)).toString().isEmpty());
}

// The shared icon and display-name caches behind a row, as the application uses them.
TEST(ModelWithStandardSources, ShowsRealRows) {
    collectiontest::FreshDefaults defaults;
    auto top = folder("/tmp/ordwell-rows-model");
    file("notes.txt", top.get(), 2 * kMB);
    auto sub = folder("pictures", top.get());
    // These 5 MB are all that pictures holds, and they place the folder above the 2 MB notes.txt.
    file("p.png", sub.get(), 5 * kMB);
    top->calctotalsize();
    OutlineListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setFolder(top);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "pictures");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "notes.txt");
    EXPECT_EQ(std::dynamic_pointer_cast<OutlineListFileItem>(model.itemAt(model.index(1, 0)))->path(),
              "/tmp/ordwell-rows-model/notes.txt");
}

}  // namespace
