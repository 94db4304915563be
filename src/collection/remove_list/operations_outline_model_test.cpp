/*
 * Checks the outline model against a live representation: its two shapes (groups with items below,
 * or items alone), the open or closed state kept over a reload, and its answers once rows have
 * left. Each test builds a representation through represent(), hands it to a model and reads it
 * back through the ordinary item model calls. The model holds the representation weakly, so the
 * test's own shared_ptr has to live as long as answers are expected.
 */
#include "collection/remove_list/operations_outline_model.h"

#include <QAbstractItemModelTester>
#include <QSize>

#include <gtest/gtest.h>

#include <cerrno>

#include "collection/collection_test_support.h"

namespace {

using namespace collectiontest;

class OperationsOutlineModelTest : public ::testing::Test {
protected:
    // The members are initialized before this body runs, so failed already exists and only needs
    // its result.
    OperationsOutlineModelTest() { failed->setState(OperationResult::failedWithErrno(EACCES)); }

    std::shared_ptr<OperationsListViewRepresentation> represent(OperationsListViewRepresentation::Items items) {
        return std::make_shared<OperationsListViewRepresentation>(std::move(items));
    }
    // The result is set before the item reaches a representation, so the grouping sees it from the
    // start.
    std::shared_ptr<OperationItem> succeeded(const ItemRef<FileSystemItem>& treeItem) {
        auto item = OperationItem::init(treeItem, {});
        item->setState(OperationResult::success());
        return item;
    }

    // Must stay above failed, whose initializer reads tree.x: members are built in the order they
    // are declared.
    SmallTree tree;
    std::shared_ptr<OperationItem> failed = OperationItem::init(tree.x, {});
};

TEST_F(OperationsOutlineModelTest, BothOutcomesGiveTwoGroupsWithTheirItemsBelow) {
    auto representation = represent({failed, succeeded(tree.y), succeeded(tree.f)});
    OperationsOutlineModel model(representation);
    // Runs its consistency checks at once and again on the model's signals. In Warning mode a
    // violation is logged and does not by itself fail the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    // Three items with two outcomes: the one failure makes the first group, the two successes the
    // second.
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex notRemoved = model.index(0, 0), removed = model.index(1, 0);
    EXPECT_EQ(model.data(notRemoved, Qt::DisplayRole).toString(), "Not removed items");
    EXPECT_EQ(model.data(notRemoved, Qt::SizeHintRole).toSize().height(), 44);
    EXPECT_TRUE(model.hasChildren(notRemoved));
    EXPECT_EQ(model.rowCount(notRemoved), 1);
    EXPECT_EQ(model.rowCount(removed), 2);

    const QModelIndex y = model.index(0, 0, removed);
    EXPECT_EQ(model.parent(y), removed);
    EXPECT_EQ(model.data(y, Qt::DisplayRole).toString(), "y");
    EXPECT_EQ(model.data(y, Qt::SizeHintRole).toSize().height(), 68);
    EXPECT_FALSE(model.hasChildren(y));
    EXPECT_EQ(model.rowCount(y), 0);
    EXPECT_EQ(model.itemAt(model.index(0, 0, notRemoved)), failed);
    // The removed group has rows 0 and 1, so row 2 is the first past its end.
    EXPECT_FALSE(model.index(2, 0, removed).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
}

TEST_F(OperationsOutlineModelTest, OneOutcomeListsTheItemsAtTheTop) {
    auto representation = represent({failed, OperationItem::init(tree.z, {})});
    OperationsOutlineModel model(representation);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // z has no result and still counts with the failure, so there is one outcome and no group row:
    // row 1 is the item itself.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.parent(model.index(1, 0)).isValid());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "z");
}

TEST_F(OperationsOutlineModelTest, AGroupStaysClosedOverAReload) {
    auto representation = represent({failed, succeeded(tree.y)});
    OperationsOutlineModel model(representation);
    model.setGroupExpanded(model.index(1, 0), false);
    model.setGroupExpanded(model.index(0, 0, model.index(0, 0)), false);  // an item: ignored
    // A reload ends the old indexes, so the results below are compared with indexes made after it.
    model.reload();
    const auto expansions = model.groupExpansions();
    ASSERT_EQ(expansions.size(), 2u);
    EXPECT_EQ(expansions[0].index, model.index(0, 0));
    EXPECT_TRUE(expansions[0].expanded);
    EXPECT_EQ(expansions[1].index, model.index(1, 0));
    EXPECT_FALSE(expansions[1].expanded);
    EXPECT_TRUE(OperationsOutlineModel(represent({failed})).groupExpansions().empty());  // no groups
}

TEST_F(OperationsOutlineModelTest, RowsThatLeftTheRepresentationAnswerNothing) {
    auto representation = represent({failed, succeeded(tree.y)});
    OperationsOutlineModel model(representation);
    // Both indexes are taken before the update and no reload() follows, so the answers below
    // depend on the model checking an old index against the representation.
    const QModelIndex oldGroup = model.index(1, 0);
    const QModelIndex oldItem = model.index(0, 0, oldGroup);
    representation->update(OperationsManagerState::review(), {failed}, std::nullopt);  // groups are new objects

    EXPECT_FALSE(model.itemAt(oldItem));
    EXPECT_FALSE(model.itemAt(oldGroup));
    EXPECT_FALSE(model.data(oldItem, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(0, 0, oldGroup).isValid());
    EXPECT_EQ(model.rowCount(oldGroup), 0);

    // This was the last strong reference; the model's weak one runs out and it answers as an empty
    // model.
    representation.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
}

TEST_F(OperationsOutlineModelTest, NamesShowAsTheyAreWithoutMarkupOrValidText) {
    // A file name cannot hold "/", so the closing tag stays unclosed.
    auto markup = FileSystemItem::initWithPathSize("<b>a&amp;b<b>.txt", tree.root.get(), 1, 0, false, false);
    // The hex escape ends at the dot, leaving the single byte 0xE9 there. That is not valid UTF-8,
    // so only the two ends of the decoded name are compared.
    auto bytes = FileSystemItem::initWithPathSize("caf\xe9.txt", tree.root.get(), 1, 0, false, false);
    auto representation = represent({OperationItem::init(markup, {}), OperationItem::init(bytes, {})});
    OperationsOutlineModel model(representation);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "<b>a&amp;b<b>.txt");
    const QString decoded = model.data(model.index(1, 0), Qt::DisplayRole).toString();
    EXPECT_TRUE(decoded.startsWith("caf"));
    EXPECT_TRUE(decoded.endsWith(".txt"));
    const auto* item = dynamic_cast<const OperationItem*>(model.itemAt(model.index(1, 0)).get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->path(), "/r/caf\xe9.txt");  // the bytes stay as they were
}

}  // namespace
