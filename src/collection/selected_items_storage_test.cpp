/*
 * Drives the storage with items of a small tree and checks the held set, the collected flags, the
 * summary, the alerts and the listener calls after each step. Alerts and listener calls are
 * recorded by test doubles the fixture owns. Fold events are posted to the main queue, so tests
 * drain it before they judge them. One last test covers the ordered FileSystemArray on its own.
 */
#include "collection/selected_items_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "collection/collection_test_support.h"
#include "collection/file_system_array.h"

namespace {

using namespace collectiontest;
using Items = SelectedItemsStorage::Items;

// Items that share a path collapse into one entry here, so tests that care about the number of
// members check count() as well.
std::set<std::string> pathsOf(const Items& items) {
    std::set<std::string> paths;
    for (const auto& item : items) paths.insert(item->getFullPath());
    return paths;
}

// The listener gets its paths in no set order, so they are compared as sets; a path told twice
// would not show up in such a comparison.
std::set<std::string> asSet(const std::vector<std::string>& paths) { return {paths.begin(), paths.end()}; }

// The test framework builds a new fixture for each test, so flags and records start clean there. A
// test that loops over cases has to reset them itself.
class StorageTest : public ::testing::Test {
protected:
    std::shared_ptr<SelectedItemsStorage> makeStorage(bool marking) {
        // The storage keeps the listener weakly, so the fixture's own pointer is what keeps the
        // recorder alive.
        return SelectedItemsStorage::initWithSaveSelectionToItem(marking, listener, alerts);
    }

    FreshDefaults fresh;
    SmallTree tree;
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<RecordingStorageListener> listener = std::make_shared<RecordingStorageListener>();
};

// Picking by the folding rules: each case picks `before` first (and forgets what that told),
// then `pick` in one call.
TEST_F(StorageTest, PickingFoldsFoldersAndTheirContents) {
    const std::string already = SelectedItemsStorage::kSuppressFileIsInCollectionKey;
    const std::string parent = SelectedItemsStorage::kSuppressParentIsInCollectionKey;
    const std::string duplicates = SelectedItemsStorage::kSuppressRemovedChildrenKey;
    // `held` is the set after the pick and `added` the paths of its single notification, where an
    // empty set means that no notification came. `updated` counts the posted fold events.
    struct Case {
        const char* name;
        bool marking;
        std::vector<ItemRef<FileSystemItem>> before, pick;
        bool entered;
        std::set<std::string> held, added;
        std::vector<std::string> alertKeys;
        int updated;
    };
    // The items of the fixture's tree serve here just to name paths; the loop swaps them for items
    // of a new tree. In the first case `added` has two paths and `held` one, because the file
    // entered before its folder took its place.
    const std::vector<Case> cases = {
        {"a file, then its folder, in one call", true, {}, {tree.x, tree.a}, true,
         {"/r/a"}, {"/r/a/x", "/r/a"}, {duplicates}, 1},
        {"a folder, then its file, in one call", true, {}, {tree.a, tree.x}, true,
         {"/r/a"}, {"/r/a"}, {parent}, 0},
        {"an item held already", true, {tree.f}, {tree.f}, false, {"/r/f"}, {}, {already}, 0},
        {"a folder over two held files", true, {tree.x, tree.y}, {tree.a}, true,
         {"/r/a"}, {"/r/a"}, {duplicates}, 1},
        {"a sibling whose name extends the folder's is not inside it", true, {tree.z}, {tree.a}, true,
         {"/r/a", "/r/ab/z"}, {"/r/a"}, {}, 0},
        {"the root over everything", true, {tree.x, tree.z, tree.f}, {tree.root}, true,
         {"/r"}, {"/r"}, {duplicates}, 1},
        {"the one-off storage folds without alert or event", false, {tree.x, tree.y}, {tree.a}, true,
         {"/r/a"}, {"/r/a"}, {}, 0},
        {"the one-off storage refuses a file of a held folder", false, {tree.a}, {tree.x}, false,
         {"/r/a"}, {}, {parent}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallTree fresh;  // flags start clear
        // Finds the item with the same path in this round's tree, so flags set by an earlier case
        // cannot leak in. If the lookup finds nothing, the root is used, which covers the case
        // that picks the root itself.
        auto remap = [&](const std::vector<ItemRef<FileSystemItem>>& items) {
            std::vector<ItemRef<FileSystemItem>> out;
            for (const auto& item : items) {
                auto found = fresh.root->getItemByFilePath(item->getFullPath());
                out.push_back(found ? found : ItemRef<FileSystemItem>(fresh.root));
            }
            return out;
        };
        auto storage = makeStorage(c.marking);
        storage->selectItems(remap(c.before));
        // Drained before the records are reset: a fold event left over from `before` would
        // otherwise be counted for `pick`.
        drainMainQueue();
        *listener = RecordingStorageListener();
        alerts->alerts.clear();

        EXPECT_EQ(storage->selectItems(remap(c.pick)), c.entered);
        drainMainQueue();
        EXPECT_EQ(pathsOf(storage->getItems()), c.held);
        if (c.added.empty()) {
            EXPECT_TRUE(listener->added.empty());
        } else {
            // Several items entering in one call make one notification. The assertion also guards
            // the index on the next line, and as a fatal one it ends the whole test, so later
            // cases would not run.
            ASSERT_EQ(listener->added.size(), 1u);
            EXPECT_EQ(asSet(listener->added[0]), c.added);
        }
        // Children dropped by a fold are not reported as removed; the alert and the updated event
        // are the signs of them.
        EXPECT_TRUE(listener->removed.empty());
        EXPECT_EQ(alerts->keys(), c.alertKeys);
        EXPECT_EQ(listener->updated, c.updated);
        // The flags follow membership in the marking storage and are never touched otherwise.
        for (const char* path : {"/r", "/r/a", "/r/a/x", "/r/a/y", "/r/ab/z", "/r/f"}) {
            auto item = std::string(path) == "/r" ? ItemRef<FileSystemItem>(fresh.root) : fresh.root->getItemByFilePath(path);
            // For a folder picked over two held files this expects the flag on "/r/a" and a
            // cleared one on both files, so it checks the clearing as well as the setting.
            EXPECT_EQ(item->isCollected(), c.marking && c.held.count(path) != 0) << path;
        }
        EXPECT_EQ(storage->count(), c.held.size());
    }
}

TEST_F(StorageTest, AlertsNameTheItemsAndTheirFolders) {
    auto storage = makeStorage(true);
    storage->selectItems(Items{tree.a});
    // Both are refused, the file for its held folder and the folder for being held itself, and the
    // alerts come in the order of the list.
    storage->selectItems(Items{tree.x, tree.a});
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0].messageText, "Cannot add the item to the Selected list");
    EXPECT_EQ(alerts->alerts[0].informativeText,
              "The parent folder \"a\" of the \"x\" item has already been added to the Selected list.");
    EXPECT_EQ(alerts->alerts[1].informativeText, "The item \"a\" has already been added to the Selected list.");
    storage->doErase();
    // With the set empty again the file enters first and the folder then replaces it. The recorded
    // alerts were not cleared, so this one is the third, at index 2.
    storage->selectItems(Items{tree.x, tree.a});
    EXPECT_EQ(alerts->alerts[2].messageText, "Avoid duplication in the Selected list");
    EXPECT_EQ(alerts->alerts[2].informativeText,
              "The folder \"a\" contains files already added to the Selected list. These files will be cleaned "
              "from the Selected list to avoid duplication.");
}

TEST_F(StorageTest, ASuppressedAlertIsSkippedAndTheItemTreatedAlike) {
    FakeAlertPackage package(/*autoClose=*/true);
    auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(
        true, listener, VXAlertCollectionSink::make(fresh.defaults()));
    // Each kind of alert has its own key, so silencing this one leaves the already-collected alert
    // in force.
    fresh.defaults()->setBool(true, SelectedItemsStorage::kSuppressParentIsInCollectionKey);

    // The first folder enters, its file is refused with the silenced alert, and the repeated
    // folder is refused with the one that shows. One item entered, so the call returns true.
    EXPECT_TRUE(storage->selectItems(Items{tree.a, tree.x, tree.a}));
    drainMainQueue();
    EXPECT_EQ(pathsOf(storage->getItems()), std::set<std::string>{"/r/a"});
    ASSERT_EQ(package.shown.size(), 1u);  // the already-collected one only
    EXPECT_EQ(package.shown[0]->informative, "The item \"a\" has already been added to the Selected list.");
    EXPECT_EQ(package.shown[0]->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(package.shown[0]->showsSuppression);
}

TEST_F(StorageTest, AbsentOrEmptyListsChangeNothingAndTellNobody) {
    auto storage = makeStorage(true);
    struct Counter : SelectionInfoListener {
        void onSelectionInfoChanged() override { ++calls; }
        int calls = 0;
    };
    auto counter = std::make_shared<Counter>();
    storage->selectionInfo()->addListener(counter);
    EXPECT_FALSE(storage->selectItems(std::nullopt));
    EXPECT_FALSE(storage->selectItems(Items{}));
    storage->deselectItem({});
    drainMainQueue();
    // Zero shows that these calls return before the summary is touched, which a check of the
    // totals alone could not tell.
    EXPECT_EQ(counter->calls, 0);
    EXPECT_TRUE(listener->added.empty());
    EXPECT_TRUE(listener->removed.empty());
}

TEST_F(StorageTest, PathlessItemsArePassedOver) {
    auto storage = makeStorage(true);
    auto pathless = FileSystemItemSirota::initWithPathSize("", "", 5, false);
    EXPECT_FALSE(storage->selectItems(Items{ItemRef<FileSystemItem>(pathless)}));
    EXPECT_EQ(storage->count(), 0u);
    // An empty path counts as a prefix of any other, so these methods return early instead of
    // treating the item as a folder over everything.
    EXPECT_FALSE(storage->removeChildrenOf(*pathless));
    EXPECT_FALSE(storage->tryFindSelectedParentOfItem(*pathless));
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(StorageTest, DeselectingItemsTellsWhatLeftEvenWhenNothingDid) {
    auto storage = makeStorage(true);
    storage->selectItems(Items{tree.x, tree.f});
    storage->deselectItem(Items{tree.z});
    ASSERT_EQ(listener->removed.size(), 1u);
    EXPECT_TRUE(listener->removed[0].empty());
    // Just one of the two is held, so the second notification lists "/r/a/x" and leaves out the
    // other path.
    storage->deselectItem(Items{tree.x, tree.z});
    EXPECT_EQ(listener->removed[1], std::vector<std::string>{"/r/a/x"});
    EXPECT_FALSE(tree.x->isCollected());
    EXPECT_TRUE(tree.f->isCollected());
}

TEST_F(StorageTest, ErasingTellsAlsoWhenEmptyAndZeroesTheSummary) {
    auto storage = makeStorage(true);
    storage->doErase();
    ASSERT_EQ(listener->removed.size(), 1u);
    EXPECT_TRUE(listener->removed[0].empty());
    storage->selectItems(Items{tree.a, tree.f});
    // The folder counts 10 + 20 for its files, so the remaining 80 of the 110 belong to the file
    // f.
    EXPECT_EQ(storage->selectionInfo()->selectedTotals(), (SelectionTotals{2, 110}));
    storage->doErase();
    EXPECT_EQ(asSet(listener->removed[1]), (std::set<std::string>{"/r/a", "/r/f"}));
    EXPECT_EQ(storage->selectionInfo()->selectedTotals(), (SelectionTotals{0, 0}));
    EXPECT_FALSE(tree.a->isCollected());
}

TEST_F(StorageTest, TheSummaryCountsFoldersWithTheirWholeSubtree) {
    auto storage = makeStorage(true);
    storage->selectItems(Items{tree.a, tree.z});
    EXPECT_EQ(storage->getTotalSize(), 10 + 20 + 40);
    EXPECT_EQ(storage->selectionInfo()->selectedTotals(), (SelectionTotals{2, 70}));
}

TEST_F(StorageTest, DroppingPathsAfterAnActionGoesByComponentAndTellsNobody) {
    auto storage = makeStorage(true);
    storage->selectItems(Items{tree.x, tree.z, tree.f});
    listener->added.clear();
    // The folder itself is not held and the flag is off, so the file below it stays and nothing
    // leaves.
    EXPECT_FALSE(storage->deselectItemsWith({"/r/a"}, false));
    EXPECT_EQ(storage->count(), 3u);
    // "/r/a" takes what is below it, never the sibling "/r/ab".
    EXPECT_TRUE(storage->deselectItemsWith({"/r/a", "/r/f"}, true));
    EXPECT_EQ(pathsOf(storage->getItems()), std::set<std::string>{"/r/ab/z"});
    EXPECT_FALSE(tree.x->isCollected());
    EXPECT_FALSE(tree.f->isCollected());
    EXPECT_TRUE(tree.z->isCollected());
    EXPECT_FALSE(storage->deselectItemsWith({"/nowhere"}, true));
    // Both files left above, yet no removal was recorded, unlike after deselectItem or doErase.
    EXPECT_TRUE(listener->removed.empty());
    EXPECT_EQ(storage->selectionInfo()->selectedTotals(), (SelectionTotals{1, 40}));
}

TEST_F(StorageTest, TwoItemsOfOnePathFromTwoTreesAreTwoMembers) {
    SmallTree other;
    auto storage = makeStorage(true);
    // The second folder enters because it is another object and an equal path is not a proper
    // ancestor. The file is refused although its own parent object is not the folder that came
    // first, as the parent test goes by path.
    EXPECT_TRUE(storage->selectItems(Items{tree.a, other.a, other.x}));
    EXPECT_EQ(storage->count(), 2u);  // other.x lies inside a held "/r/a"
    EXPECT_EQ(asSet(listener->added[0]), std::set<std::string>{"/r/a"});
    EXPECT_FALSE(storage->tryFindSelectedParentOfItem(*other.a));
    // One path takes both members, since the lookup erases the whole range of equal keys.
    EXPECT_EQ(storage->deselectItemsWith({"/r/a"}, false), true);
    EXPECT_EQ(storage->count(), 0u);
}

TEST_F(StorageTest, PathQueriesSeeHeldItemsAndWhatLiesInside) {
    auto storage = makeStorage(false);
    storage->selectItems(Items{tree.a});
    struct Case {
        const char* path;
        bool contained;
    };
    // "/r/a/deeper/still" counts as contained although the tree has no such item: the answer comes
    // from the path text alone. "/r" lies above the held folder and "/r/ab" merely shares its
    // leading letters.
    for (const Case& c : std::vector<Case>{{"/r/a", true},
                                           {"/r/a/x", true},
                                           {"/r/a/deeper/still", true},
                                           {"/r", false},
                                           {"/r/ab", false},
                                           {"/r/ab/z", false},
                                           {"", false}}) {
        EXPECT_EQ(storage->containsItemWith(c.path), c.contained) << c.path;
    }
    EXPECT_EQ(storage->tryFindSelectedParentOfItem(*tree.x), tree.a);
    EXPECT_FALSE(storage->tryFindSelectedParentOfItem(*tree.a));
    EXPECT_FALSE(storage->tryFindSelectedParentOfItem(*tree.z));
}

TEST_F(StorageTest, SelectedStateComesFromTheFlagOrFromMembership) {
    auto marking = makeStorage(true);
    auto oneOff = makeStorage(false);
    // Sets the flag without going through a storage, so the two modes must disagree: the marking
    // one reads the flag, the one-off one looks in its own set.
    tree.f->setCollected(true);  // marked by someone else
    EXPECT_TRUE(marking->isItemSelected(*tree.f));
    EXPECT_FALSE(oneOff->isItemSelected(*tree.f));
    oneOff->setWithSelected(true, tree.x);
    EXPECT_TRUE(oneOff->isItemSelected(*tree.x));
    EXPECT_FALSE(tree.x->isCollected());
    oneOff->setWithSelected(false, tree.x);
    EXPECT_FALSE(oneOff->isItemSelected(*tree.x));
}

TEST_F(StorageTest, AReleasedListenerIsNotCalled) {
    auto storage = makeStorage(true);
    std::weak_ptr<RecordingStorageListener> weak = listener;
    // Drops the last strong reference. Had the storage kept one of its own, the pointer would not
    // have expired at the end, where the storage is still alive.
    listener.reset();
    // The fold posts an event for later and doErase calls the listener directly, so both ways of
    // reaching it run with the listener gone.
    storage->selectItems(Items{tree.x, tree.a});
    storage->doErase();
    drainMainQueue();
    EXPECT_TRUE(weak.expired());
}

// Collecting on the main thread while an action's completion drops paths on another.
TEST_F(StorageTest, ChangesFromTwoThreadsKeepTheSetWhole) {
    auto storage = makeStorage(true);
    std::vector<SmallTree> trees(50);
    std::thread dropper([&] {
        // Uses a removal that does not call the listener, so the recorder is written from the
        // test's own thread alone.
        for (int round = 0; round < 200; ++round) storage->deselectItemsWith({"/r/a", "/r/f"}, true);
    });
    for (SmallTree& t : trees) storage->selectItems(Items{t.x, t.z, t.f});
    dropper.join();
    // The other thread may finish before the last items enter, so a final drop after the join
    // makes the result certain: of 150 items picked, the 50 named z remain.
    storage->deselectItemsWith({"/r/a", "/r/f"}, true);
    EXPECT_EQ(storage->count(), trees.size());  // every z stays
    for (const auto& item : storage->getItems()) EXPECT_EQ(item->getFullPath(), "/r/ab/z");
    drainMainQueue();
}

TEST(FileSystemArray, KeepsOrderAndAnswersByIdentity) {
    SmallTree tree;
    FileSystemArray list({tree.x, tree.y});
    EXPECT_EQ(list.indexOfObject(tree.z.get()), FileSystemArray::kNotFound);
    // The marker is a large positive number, so a caller has to compare with it and cannot test
    // for a negative index.
    EXPECT_EQ(FileSystemArray::kNotFound, std::numeric_limits<std::int64_t>::max());
    // The list goes from [x, y] to [z, x, y], then to [z, y, x] by the swap; swapping an index
    // with itself changes nothing. Adding f and removing the last brings it back to three.
    list.insertObject(tree.z, 0);
    list.exchangeObjectAtIndex(1, 2);
    list.exchangeObjectAtIndex(1, 1);
    EXPECT_EQ(list.indexOfObject(tree.z.get()), 0);
    EXPECT_EQ(list.objectAtIndex(1), tree.y);
    EXPECT_EQ(list.lastObject(), tree.x);
    list.addObject(tree.f);
    list.removeLastObject();
    EXPECT_EQ(list.count(), 3u);
    FileSystemArray empty({});
    // Asking an empty list for its last item gives an empty reference.
    EXPECT_FALSE(empty.lastObject());
}

}  // namespace
