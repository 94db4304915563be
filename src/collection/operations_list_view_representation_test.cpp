/*
 * Checks how the list model turns item results into rows and how often it notifies. The first test
 * runs a table of item mixes through fresh models, then looks inside the two groups of the mixed
 * case and rebuilds them. The second attaches a counting listener and follows its two counters
 * through setState, setAction and update.
 */
#include "collection/operations_list_view_representation.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"

using collectiontest::itemAt;
using Items = OperationsListViewRepresentation::Items;

namespace {

// Counts the two notices separately, so a test can tell a state change from a row change.
class CountingListener : public OperationsListViewRepresentationListener {
public:
    void representationDidChangeState() override { ++states; }
    void representationDidChangeItems() override { ++rows; }
    int states = 0, rows = 0;
};

std::shared_ptr<OperationItem> itemIn(const std::string& path, OperationResult state) {
    auto item = itemAt(path);
    item->setState(std::move(state));
    return item;
}

// Shows a row that is not an OperationItem as "group", so one list of strings can describe flat
// and grouped rows alike.
std::vector<std::string> pathsOf(const OperationsListViewRepresentation::Rows& rows) {
    std::vector<std::string> paths;
    for (const auto& row : rows) {
        auto item = std::dynamic_pointer_cast<OperationItem>(row);
        paths.push_back(item ? item->path() : "group");
    }
    return paths;
}

}  // namespace

TEST(OperationsListViewRepresentationTest, RowsAreFlatUnlessBothOutcomesAreThere) {
    const auto done = [](const std::string& p) { return itemIn(p, OperationResult::success()); };
    const auto warned = [](const std::string& p) { return itemIn(p, OperationResult::success(WarningMessage{"t", "m"})); };
    const auto failed = [](const std::string& p) { return itemIn(p, OperationResult::failedWithErrno(EACCES)); };
    const auto waiting = [](const std::string& p) { return itemAt(p); };
    struct Case {
        const char* what;
        Items items;
        std::vector<std::string> rows;
    };
    // A success with a warning still counts as removed and a waiting item as not removed, so the
    // last case splits into /b, /d and /a, /c. That case must stay last, because the checks after
    // the loop take it with cases.back().
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"before a run", {waiting("/a"), waiting("/b")}, {"/a", "/b"}},
        {"all succeeded", {done("/a"), warned("/b")}, {"/a", "/b"}},
        {"all failed", {failed("/a"), waiting("/b")}, {"/a", "/b"}},
        {"both", {done("/a"), failed("/b"), warned("/c"), waiting("/d")}, {"group", "group"}},
    };
    for (const auto& [what, items, rows] : cases) {
        SCOPED_TRACE(what);
        OperationsListViewRepresentation model(items);
        EXPECT_EQ(pathsOf(model.displayItems()), rows);
        EXPECT_EQ(model.numberOfChildren(nullptr), rows.size());
        // Compares pointers, not paths: the root's children must be the very row objects in
        // displayItems.
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(model.child(i, nullptr), model.displayItems()[i]);
    }

    OperationsListViewRepresentation model(cases.back().items);
    const auto notRemoved = std::dynamic_pointer_cast<OperationsGroup>(model.displayItems()[0]);
    const auto removed = std::dynamic_pointer_cast<OperationsGroup>(model.displayItems()[1]);
    // Stops the test here if a cast failed, since the lines below dereference both groups.
    ASSERT_TRUE(notRemoved && removed);
    EXPECT_EQ(notRemoved->name(), "Not removed items");
    EXPECT_EQ(removed->name(), "Removed items");
    EXPECT_TRUE(notRemoved->isExpanded() && removed->isExpanded());
    // The count is asserted before the children are read, because child throws on an index that is
    // too large. /b before /d shows that a group keeps the input order.
    ASSERT_EQ(model.numberOfChildren(notRemoved.get()), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<OperationItem>(model.child(0, notRemoved.get()))->path(), "/b");
    EXPECT_EQ(std::dynamic_pointer_cast<OperationItem>(model.child(1, notRemoved.get()))->path(), "/d");
    ASSERT_EQ(model.numberOfChildren(removed.get()), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<OperationItem>(model.child(0, removed.get()))->path(), "/a");
    EXPECT_EQ(std::dynamic_pointer_cast<OperationItem>(model.child(1, removed.get()))->path(), "/c");
    EXPECT_EQ(model.numberOfChildren(model.child(0, removed.get()).get()), 0u);

    // A rebuild makes new groups, expanded again.
    notRemoved->setExpanded(false);
    model.rebuildDisplayItems();
    // notRemoved still holds the old group, so the new one cannot reuse its address and the
    // comparison of pointers is sound.
    EXPECT_NE(model.displayItems()[0], notRemoved);
    EXPECT_TRUE(std::dynamic_pointer_cast<OperationsGroup>(model.displayItems()[0])->isExpanded());
}

TEST(OperationsListViewRepresentationTest, TellsItsListenerOncePerChange) {
    const auto item = itemAt("/a");
    OperationsListViewRepresentation model({item});
    // The model keeps only a weak pointer, so this local is what keeps the listener alive. It is
    // attached after construction, so the constructor's own rebuild is not counted.
    auto listener = std::make_shared<CountingListener>();
    model.setListener(listener);

    model.setState(OperationsManagerState::inProgress(0.5));
    EXPECT_EQ(listener->states, 1);
    model.setAction(CollectionAction::copy);
    EXPECT_EQ(listener->states, 2);
    EXPECT_EQ(model.action(), CollectionAction::copy);
    EXPECT_EQ(listener->rows, 0);

    item->setState(OperationResult::success());
    // One update gives one notice of each kind: states goes from 2 to 3 and rows from 0 to 1.
    model.update(OperationsManagerState::completed(1, 1, 0), {item}, "/dest");
    EXPECT_EQ(listener->states, 3);
    EXPECT_EQ(listener->rows, 1);
    EXPECT_EQ(model.state(), OperationsManagerState::completed(1, 1, 0));
    EXPECT_EQ(model.destinationFolder(), "/dest");
}
