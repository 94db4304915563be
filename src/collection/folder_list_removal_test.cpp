/*
 * Checks which entries leave the list and how often it is saved, what is cut from a scanned tree,
 * and what happens with no removed paths or an entry without a path. Small helpers build entries,
 * read their paths back in list order and run the update with a callback that counts saves, so the
 * tests can compare plain values.
 */
#include "collection/folder_list_removal.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"

namespace {

std::shared_ptr<TopLevelItem> entry(const std::string& path) {
    return FolderItem::initWithPath(path, "", 0, 0, 0);
}

std::vector<std::string> paths(const std::vector<std::shared_ptr<TopLevelItem>>& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item->getPath());
    return out;
}

struct Outcome {
    FolderListRemoval result;
    std::vector<ItemRef<FileSystemItem>> resItems;
    int saves = 0;
};

Outcome removeFrom(std::vector<std::shared_ptr<TopLevelItem>>& list, const std::vector<std::string>& removed) {
    Outcome run;
    // The callback holds run by reference, which works because the update calls it before
    // returning and keeps no copy.
    run.result = updateFolderListAfterRemovingFiles(removed, list, run.resItems, [&] { ++run.saves; });
    return run;
}

}  // namespace

TEST(FolderListAfterRemoval, EntriesAtOrBelowARemovedPathLeaveAndTheListIsSavedOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        std::vector<std::string> left;
    };
    // With /a removed, both /a/b and /a/bc leave; with /a/bc removed, /a/b stays because it is
    // neither that path nor inside it.
    const Case cases[] = {
        {"the entry itself", {"/a/b"}, {"/a/bc", "/x"}},
        {"a parent of it", {"/a"}, {"/x"}},
        {"a sibling whose name starts alike", {"/a/bc"}, {"/a/b", "/x"}},
        {"two paths, each taking one", {"/a/b", "/x"}, {"/a/bc"}},
        {"a file inside an entry", {"/a/b/c"}, {"/a/b", "/a/bc", "/x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<TopLevelItem>> list{entry("/a/b"), entry("/a/bc"), entry("/x")};
        const Outcome run = removeFrom(list, c.removed);
        EXPECT_EQ(paths(list), c.left) << c.name;
        const bool left = list.size() < 3;
        EXPECT_EQ(run.result.removedFolder, left) << c.name;
        EXPECT_EQ(run.result.changed, left) << c.name << ": no tree holds the path";
        EXPECT_EQ(run.saves, left ? 1 : 0) << c.name;
    }
}

TEST(FolderListAfterRemoval, AFileInsideAnEntrysTreeLeavesItsTreeAndIsReturned) {
    collectiontest::SmallTree tree("/r");
    auto favourite = entry("/r");
    favourite->setScannedRoot(tree.root);
    // The path /ra shares its first characters with /r but does not contain /r/a/x, and this entry
    // is given no tree.
    auto other = entry("/ra");
    std::vector<std::shared_ptr<TopLevelItem>> list{favourite, other};

    const Outcome run = removeFrom(list, {"/r/a/x"});

    EXPECT_EQ(paths(list), (std::vector<std::string>{"/r", "/ra"}));
    EXPECT_TRUE(run.result.changed);
    EXPECT_FALSE(run.result.removedFolder);
    EXPECT_EQ(run.saves, 0);
    ASSERT_EQ(run.resItems.size(), 1u);
    EXPECT_EQ(run.resItems[0]->getFullPath(), "/r/a/x");
    // Pointers are compared, so the check holds whether the lookup finds nothing or finds a
    // different item.
    EXPECT_NE(tree.root->getItemByFilePath("/r/a/x").get(), tree.x.get()) << "cut from the favourite's tree";
}

TEST(FolderListAfterRemoval, NothingRemovedOrAPathlessEntryChangesNothing) {
    std::vector<std::shared_ptr<TopLevelItem>> list{entry(""), entry("/a")};
    Outcome run = removeFrom(list, {});
    EXPECT_FALSE(run.result.changed);
    EXPECT_FALSE(run.result.removedFolder);
    EXPECT_EQ(run.saves, 0);

    // The root contains /a, so that entry leaves and one save follows. The other entry is skipped
    // before its path is compared. Since run is replaced whole, its save count starts again from
    // 0.
    run = removeFrom(list, {"/"});
    EXPECT_EQ(paths(list), (std::vector<std::string>{""})) << "the entry without a path stays";
    EXPECT_EQ(run.saves, 1);
}
