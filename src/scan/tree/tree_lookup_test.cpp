/*
 * Exercises the path lookups of the size tree on one small volume, from plain searches to changes
 * made by path. A fixture builds the volume anew for each `TEST_F`, with nodes that attach
 * themselves to the parent they are given, so a test may add, cut or copy nodes without touching
 * the next one. Paths are given in full from the volume root, and lookups compare whole
 * components. The later tests check what removal, copying and collecting by path leave behind in
 * the tree, and the last one checks the path splitter alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/tree/cut_items.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/path_components.h"
#include "scan/tree/volume_system_item.h"

namespace {

ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name, bool package = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, package, 0, false, false);
}

ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// /Volumes/Data with a/b.txt, a/c/d, MyApp.app (package) and caf<e-acute> (composed).
class Lookups : public ::testing::Test {
protected:
    // Children join in the order of these calls, so before any sorting `a` is the root's child 0.
    // The references held by the fixture let tests compare nodes by identity and look at a node
    // after the tree has let go of it.
    void SetUp() override {
        root = VolumeSystemItem::initWithPath("/Volumes/Data", 1000, 100);
        a = folder(root.get(), "a");
        bTxt = file(a.get(), "b.txt", 10);
        c = folder(a.get(), "c");
        d = file(c.get(), "d", 20);
        app = folder(root.get(), "MyApp.app", true);
        cafe = file(root.get(), "caf\xC3\xA9", 5);
        // Sums the totals that later tests rely on: `a` gets 10 + 20 = 30 and the root 30 + 0 + 5
        // = 35.
        root->calctotalsize();
    }
    ItemRef<VolumeSystemItem> root;
    ItemRef<FolderSystemItem> a, c, app;
    ItemRef<FileSystemItem> bTxt, d, cafe;
};

TEST_F(Lookups, FindItemsByPath) {
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data"), root.get());
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/a/b.txt"), bTxt.get());
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/a/c/d"), d.get());
    // The search may start at a folder below the root, but the path is still the full one and not
    // relative to that folder.
    EXPECT_EQ(a->getItemByFilePath("/Volumes/Data/a/c"), c.get());
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/caf\xC3\xA9"), cafe.get());

    // Each path fails for a different reason, and the failing one is printed by the loop below.
    const char* none[] = {
        "/Volumes/Database/x",                // text prefix, other component
        "/Volumes/Data/a/b.txt/more",         // through a file
        "/Volumes/Data/MyApp.app/Contents",   // into a package
        "/Volumes/Data/a/missing",
        "/Volumes/Data/cafe\xCC\x81",         // the decomposed form is another name
        "/Volumes",
        "/elsewhere",
    };
    for (const char* path : none) EXPECT_FALSE(root->getItemByFilePath(path)) << path;
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/MyApp.app"), app.get());
}

TEST_F(Lookups, FolderLookupMakesMissingFoldersOnlyWhenAsked) {
    // The second argument turns on the search of hidden groups, the third the making of missing
    // folders. Making is the default, as the calls with a path alone show.
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Data/n/m", false, false));
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Data/a/m", false, false));
    // Counting the children proves that the failed lookups left no half-made path behind, neither
    // at the root nor in `a`.
    EXPECT_EQ(root->numberOfChildren(), 3);
    EXPECT_EQ(a->numberOfChildren(), 2);

    // Both `n` and `.m` are missing, so one call makes two levels and answers the deepest.
    ItemRef<FolderSystemItem> m = root->getFolderItemByFolderPath("/Volumes/Data/n/.m");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fullPath(), "/Volumes/Data/n/.m");
    // Folders made on the way carry time code 1, unlike the 0 the fixture passes, and a total of
    // 0.
    EXPECT_EQ(m->getTimeCode(), 1);
    EXPECT_EQ(m->gettotalsize(), 0);
    // The hidden flag is set for the dot name alone; it does not spread to the parent `n`.
    EXPECT_TRUE(m->isHiddenFlag());
    FolderSystemItem* n = m->getParent();
    EXPECT_EQ(n->getTimeCode(), 1);
    EXPECT_FALSE(n->isHiddenFlag());
    EXPECT_EQ(n->getParent(), root.get());
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/n/.m"), m.get());  // found now

    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/a/c"), c.get());
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data"), root.get());
    // Through a file or into a package: none, and nothing is made.
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Data/a/b.txt/x"));
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Data/MyApp.app/Contents"));
    // A package is a folder node too, so its child count has to be checked to show that nothing
    // was made inside.
    EXPECT_EQ(app->numberOfChildren(), 0);
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Database/x"));
    // The number passed equals the count of components, and the answer is null rather than the
    // root.
    EXPECT_EQ(root->createFolderItemByComponents({"/", "Volumes", "Data"}, 3), nullptr);
}

TEST_F(Lookups, HiddenGroupsAreSearchedOnlyWhenAsked) {
    // A hidden group is attached under a name that a path could also spell, which makes the two
    // search modes differ.
    auto group = FileSystemHiddenItem::initWithPathSize("h", root.get(), 0, false);
    EXPECT_FALSE(root->getItemByFilePath("/Volumes/Data/h"));
    // Passed over: the folder is made beside it.
    auto made = root->getFolderItemByFolderPath("/Volumes/Data/h", false, true);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isHidden());
    // Searched: the group decides, and it is no folder.
    auto other = FileSystemHiddenItem::initWithPathSize("g", root.get(), 0, false);
    EXPECT_FALSE(root->getFolderItemByFolderPath("/Volumes/Data/g", true, true));
    // The three children of the fixture, the groups `h` and `g`, and the folder `h` made beside
    // its group; the refused lookup of `g` added none.
    EXPECT_EQ(root->numberOfChildren(), 6);
}

TEST_F(Lookups, RemovalReplacesNodesByShrinkingCutItemsInPlace) {
    std::vector<ItemRef<FileSystemItem>> removing;
    // One of three paths yields a cut item: `missing` has no node, and a volume root answers an
    // empty cut item. One success is enough for the call to answer true.
    EXPECT_TRUE(root->updateRemovingItemsByPaths(
        {"/Volumes/Data/a", "/Volumes/Data/missing", "/Volumes/Data"}, removing));
    ASSERT_EQ(removing.size(), 1u);
    // The cut item takes the index of the node it replaces, so the count stays 3 and the other
    // rows do not move.
    FileSystemItem* cut = root->childAtIndex(0);
    EXPECT_EQ(cut, removing[0].get());
    EXPECT_TRUE(cut->isCutItem());
    // A cut item starts at full size, 1.0, and shrinks from there; an added copy starts at 0.0.
    EXPECT_EQ(cut->getdrawkoef(), 1.0);
    EXPECT_EQ(root->numberOfChildren(), 3);
    EXPECT_FALSE(root->isSorted());

    // The cut folder holds the children; their paths stay valid once the old node is gone.
    auto* cutFolder = static_cast<FolderSystemItem*>(cut);
    // The children are moved and not copied: the old folder is left empty, and each child's parent
    // link must point to the cut folder before the old one is freed.
    EXPECT_EQ(a->numberOfChildren(), 0);
    ASSERT_EQ(cutFolder->numberOfChildren(), 2);
    a.reset();
    EXPECT_EQ(cutFolder->childAtIndex(1)->getParent(), cutFolder);
    EXPECT_EQ(cutFolder->childAtIndex(1)->fullPath(), "/Volumes/Data/a/c");
    EXPECT_EQ(cut->gettotalsize(), 30);

    // With the root as the only path nothing is cut, so the answer is false.
    EXPECT_FALSE(root->updateRemovingItemsByPaths({"/Volumes/Data"}, removing));
}

TEST_F(Lookups, CopiesGrowAtTheirSizePositionOrAtTheEnd) {
    root->sortChildrenBySize(true);  // a (30), caf<e> (5), MyApp.app (0)
    // This source has no parent. The copy takes its name from the `CopiedFileItem`, not from the
    // source.
    auto source = FileSystemItem::initWithPathSizeNoParent("big", nullptr, 7, 0, false, false);
    std::vector<ItemRef<FileSystemItem>> adding;
    EXPECT_TRUE(root->addFileItems({CopiedFileItem(source, "big copy")}, "/Volumes/Data", adding));
    ASSERT_EQ(adding.size(), 1u);
    // The place is chosen by the source's size, 7, which falls between 30 and 5 and gives index 1.
    EXPECT_EQ(root->childAtIndex(1), adding[0].get());
    EXPECT_EQ(adding[0]->getdrawkoef(), 0.0);
    // The copy reports 0 while it stands before a child of 5, so the order by size no longer holds
    // and the sorted mark has to go.
    EXPECT_EQ(adding[0]->gettotalsize(), 0);
    EXPECT_EQ(adding[0]->relativePath(), "big copy");
    EXPECT_FALSE(root->isSorted());

    // An unsorted destination, made on the way, gets it at the end; folders copy their subtree.
    adding.clear();
    EXPECT_TRUE(root->addFileItems({CopiedFileItem(a, "a copy")}, "/Volumes/Data/new/place", adding));
    ASSERT_EQ(adding.size(), 1u);
    auto* copy = static_cast<FolderSystemItem*>(adding[0].get());
    EXPECT_EQ(copy->fullPath(), "/Volumes/Data/new/place/a copy");
    EXPECT_EQ(copy->numberOfChildren(), 2);
    EXPECT_EQ(copy->childAtIndex(0)->relativePath(), "c");  // a's children were sorted
    EXPECT_EQ(static_cast<FolderSystemItem*>(copy->childAtIndex(0))->numberOfChildren(), 1);
    EXPECT_EQ(a->numberOfChildren(), 2);  // the source keeps its children

    adding.clear();
    // The destination is a file, so there is no folder to add to and the list stays empty.
    EXPECT_FALSE(root->addFileItems({CopiedFileItem(source, "x")}, "/Volumes/Data/a/b.txt", adding));
    EXPECT_TRUE(adding.empty());
}

TEST_F(Lookups, CollectedMarksFollowTheListOfPaths) {
    // Marked first to show that collecting a folder clears marks below it, so that nothing is
    // collected twice.
    bTxt->setCollected(true);
    root->updateAddedItemsToCollection({"/Volumes/Data/a"});
    EXPECT_TRUE(a->isCollected());
    EXPECT_FALSE(bTxt->isCollected());  // the folder stands for it

    root->updateRemovedItemsInCollection({"/Volumes/Data/a"});
    EXPECT_FALSE(a->isCollected());

    // Marking nodes deep in the tree leaves the folders above them unmarked.
    root->updateAddedItemsToCollection({"/Volumes/Data/a/c/d", "/Volumes/Data/MyApp.app"});
    EXPECT_TRUE(d->isCollected());
    EXPECT_TRUE(app->isCollected());
    EXPECT_FALSE(c->isCollected());
    EXPECT_FALSE(a->isCollected());
    // The mark that `b.txt` lost to its folder did not return when the folder was removed from the
    // collection.
    EXPECT_TRUE(bTxt->isTopCollected() == false);

    // Removal touches the listed path and leaves the mark on the package, which `cleanCollected`
    // then clears.
    root->updateRemovedItemsInCollection({"/Volumes/Data/a/c/d"});
    EXPECT_FALSE(d->isCollected());
    EXPECT_TRUE(app->isCollected());
    root->cleanCollected();
    EXPECT_FALSE(app->isCollected());
}

TEST(PathComponents, SlashFirstRepeatsAndTrailingSlashesIgnored) {
    EXPECT_EQ(pathComponents("/a//b/"), (std::vector<std::string>{"/", "a", "b"}));
    EXPECT_EQ(pathComponents("/"), (std::vector<std::string>{"/"}));
    // A relative path gets no "/" component, which keeps it apart from an absolute one.
    EXPECT_EQ(pathComponents("a/b"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
