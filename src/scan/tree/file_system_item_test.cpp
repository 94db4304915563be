/*
 * Builds small item trees in memory and checks how nodes name themselves, pass marks along the
 * parent chain, total their sizes, enter the biggest-files list and stay alive. Short helpers
 * create roots, folders and files, and joining happens inside the init call, so a child's handle
 * can be dropped while its folder lists it. Tests keep the root in a local handle, since a child
 * that is still listed does not keep its folder alive. The lifetime tests vary just that: they
 * remove nodes or end a scope, then look at what survives. The last test checks the name
 * comparison alone, from a table.
 */
#include "scan/tree/file_system_item.h"

#include <gtest/gtest.h>

#include <string>

#include "scan/tree/folder_system_item.h"
#include "scan/tree/name_compare.h"

namespace {

ItemRef<FolderSystemItem> root(std::string_view path) {
    return FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
}

ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, 0, false, false);
}

ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// A root stores its whole path as its name text, so name() has to cut out the last component while
// fullPath() gives the text back. The root "/" is the edge case: its name stays "/", and joining
// must give "/b", not "//b".
TEST(FileSystemItem, NamesAndPathsOfRootsAndChildren) {
    auto data = root("/Volumes/Data");
    auto a = file(data.get(), "a", 1);
    EXPECT_EQ(data->name(), "Data");
    EXPECT_EQ(data->fullPath(), "/Volumes/Data");
    EXPECT_EQ(a->fullPath(), "/Volumes/Data/a");
    EXPECT_EQ(a->name(), "a");

    auto slash = root("/");
    auto b = file(slash.get(), "b", 1);
    EXPECT_EQ(slash->name(), "/");
    EXPECT_EQ(b->fullPath(), "/b");
}

// Names are not normalised or validated. The two spellings of the same accented word stay
// different names, and both can sit in one folder.
TEST(FileSystemItem, NamesAreKeptAsBytes) {
    auto top = root("/r");
    const std::string composed = "caf\xC3\xA9";       // é as one code point
    const std::string decomposed = "cafe\xCC\x81";   // e + combining accent
    // The explicit length counts three letters and two bytes; 0xFF and 0xFE never occur in UTF-8,
    // so a conversion to text would change this name.
    const std::string notUtf8 = std::string("bad\xFF\xFE", 5);
    auto one = file(top.get(), composed, 1);
    auto two = file(top.get(), decomposed, 1);
    auto three = file(top.get(), notUtf8, 1);
    EXPECT_EQ(one->relativePath(), composed);
    EXPECT_EQ(two->relativePath(), decomposed);
    EXPECT_EQ(three->fullPath(), "/r/" + notUtf8);
    EXPECT_NE(compareNamesNumeric(composed, decomposed), 0);
    EXPECT_EQ(top->numberOfChildren(), 3);

    // A name longer than a file name may be (a deep root path) and a replaced name.
    const std::string longPath = "/" + std::string(300, 'x');
    // This name is 301 bytes long, and updatePath() then replaces it with a shorter one; both must
    // read back whole.
    auto deep = root(longPath);
    EXPECT_EQ(deep->relativePath(), longPath);
    deep->updatePath("/elsewhere");
    EXPECT_EQ(deep->fullPath(), "/elsewhere");
}

// 0x1F has five bits set and the time code keeps the low four, 0xF. The fifth must not leak into a
// neighbouring flag, hence the checks that the other marks are still false.
TEST(FileSystemItem, ConstructionKeepsOnlyTheTimeCodeAndHiddenFlag) {
    auto item = FileSystemItem::initWithPathSizeNoParent("f", nullptr, 1, 0x1F, true, true);
    EXPECT_EQ(item->getTimeCode(), 0xF);
    EXPECT_FALSE(item->isCollected());
    EXPECT_FALSE(item->isTrashFlag());
    EXPECT_FALSE(item->isSorted());
    EXPECT_TRUE(item->isHiddenFlag());
    EXPECT_TRUE(item->isCloudStored());
    EXPECT_FALSE(item->accessDenied());
}

// The NoParent variant sets the upward link but leaves the parent's child list alone, so such an
// item does not count towards the parent's children.
TEST(FileSystemItem, NonJoiningConstructorLinksWithoutJoining) {
    auto top = root("/r");
    auto item = FileSystemItem::initWithPathSizeNoParent("f", top.get(), 1, 0, false, false);
    EXPECT_EQ(item->getParent(), top.get());
    EXPECT_EQ(top->numberOfChildren(), 0);
}

// Marks are looked up through ancestors: the leaf sees one set two levels above it, its own flag
// stays false, and the root has no ancestor to ask.
TEST(FileSystemItem, CollectedAndHiddenMarksOfAncestors) {
    auto top = root("/r");
    auto middle = folder(top.get(), "m");
    auto leaf = file(middle.get(), "f", 1);
    top->setCollected(true);
    EXPECT_TRUE(leaf->isTopCollected());
    EXPECT_TRUE(leaf->isParentCollected());
    EXPECT_FALSE(leaf->isCollected());
    EXPECT_FALSE(top->isParentCollected());

    // A mark in the middle is seen from below and not from above.
    middle->setHiddenFlag(true);
    EXPECT_TRUE(leaf->isTopHiddenFlag());
    EXPECT_FALSE(top->isTopHiddenFlag());

    // With the second argument true the sorted mark travels upwards, from the leaf to both
    // folders.
    leaf->setSorted(true, true);
    EXPECT_TRUE(middle->isSorted());
    EXPECT_TRUE(top->isSorted());
}

// The stored size is read after the computation on purpose: calctotalsize() answers 0 for -5 but
// must not write the clamped value back.
TEST(FileSystemItem, NegativeSizeClampsOnlyInTheComputedTotal) {
    auto item = FileSystemItem::initWithPathSizeNoParent("f", nullptr, -5, 0, false, false);
    EXPECT_EQ(item->calctotalsize(), 0);
    EXPECT_EQ(item->gettotalsize(), -5);
}

// Depth 14 is past the deepest recorded level: the size is still returned but the maxima stay
// zero. Depth 13 is still recorded.
TEST(FileSystemItem, MaximaByDepthStopAtDepth13) {
    auto item = FileSystemItem::initWithPathSizeNoParent("f", nullptr, 40, 0, false, false);
    MaxSizesByLevels maxima{};
    EXPECT_EQ(item->calcTotalSizeWithMaxSizes(maxima, 14), 40);
    EXPECT_EQ(maxima, MaxSizesByLevels{});
    EXPECT_EQ(item->calcTotalSizeWithMaxSizes(maxima, 13), 40);
    EXPECT_EQ(maxima[13], 40);
}

class BiggestFiles : public ::testing::Test {
protected:
    // 100 entries of 109 down to 10 bytes.
    void SetUp() override {
        top = root("/r");
        // Sizes fall as i grows, so f98 has 11 bytes and f99, the last entry, has 10. The tests
        // below rely on these two at the end of a full list.
        for (int i = 0; i < 100; ++i) {
            auto item = file(top.get(), "f" + std::to_string(i), 109 - i);
            ASSERT_TRUE(item->insert2BiggestFilesArray(list));
        }
    }
    ItemRef<FolderSystemItem> top;
    BiggestFilesArray list;
};

// An item must be strictly larger than the last entry to enter a full list. The 10-byte tie is
// refused; the 11-byte item pushes out f99 and lands at index 99, behind f98 of the same size.
TEST_F(BiggestFiles, FullListRefusesATieAndTakesALargerItem) {
    ASSERT_EQ(list.size(), 100u);
    auto tie = file(top.get(), "tie", 10);
    EXPECT_FALSE(tie->insert2BiggestFilesArray(list));
    EXPECT_EQ(list.size(), 100u);
    EXPECT_EQ(list.back()->gettotalsize(), 10);

    auto larger = file(top.get(), "larger", 11);
    EXPECT_TRUE(larger->insert2BiggestFilesArray(list));
    EXPECT_EQ(list.size(), 100u);
    EXPECT_EQ(list[99], larger);
    EXPECT_EQ(list[98]->gettotalsize(), 11);  // the earlier 11-byte entry stays ahead
}

// Uses its own short list; the fixture lends just the folder. An item already at index 0 cannot
// move up, so the checking insertion answers false for it.
TEST_F(BiggestFiles, GrownItemMovesUpAndTheFirstAnswersFalse) {
    BiggestFilesArray small;
    auto first = FileSystemItem::initWithPathSizeNoParent("first", nullptr, 50, 0, false, false);
    auto second = FileSystemItem::initWithPathSizeNoParent("second", nullptr, 40, 0, false, false);
    first->insert2BiggestFilesArray(small);
    second->insert2BiggestFilesArray(small);
    ASSERT_EQ(small[1], second);
    EXPECT_FALSE(first->insert2BiggestFilesArrayWithCheck_Added(small));

    // A package that grew past the first entry.
    auto package = FolderSystemItem::initWithPathSize("p.app", top.get(), 0, true, 0, false, false);
    package->addFileSizeForAll(40);
    package->calctotalsize();
    package->insert2BiggestFilesArray(small);
    package->addFileSizeForAll(30);
    package->calctotalsize();
    // The package entered with 40 bytes behind 50 and 40. After growing to 70 it moves to the
    // front instead of being listed twice, so the size stays 3. Its total had to be recomputed
    // first, because added bytes do not show in it until then.
    EXPECT_TRUE(package->insert2BiggestFilesArrayWithCheck_Added(small));
    EXPECT_EQ(small[0], package);
    EXPECT_EQ(small.size(), 3u);
    EXPECT_FALSE(package->insert2BiggestFilesArrayWithCheck_Added(small));

    // Not listed yet: inserted as by the plain insertion.
    auto fresh = FileSystemItem::initWithPathSizeNoParent("fresh", nullptr, 45, 0, false, false);
    // 45 goes between 50 and 40, giving 70, 50, 45, 40.
    EXPECT_TRUE(fresh->insert2BiggestFilesArrayWithCheck_Added(small));
    EXPECT_EQ(small[2], fresh);
}

// Two of the three calls count an entry, while all three add bytes: 10 + 5 + 1 = 16. The parent's
// total is computed first, and that pass also brings the group's own total up to date.
TEST(FileSystemHiddenItem, GroupsHiddenEntriesAndStaysOutOfTheBiggestList) {
    auto top = root("/r");
    auto group = FileSystemHiddenItem::initWithPathSize("hidden", top.get(), 0, false);
    group->addFileSize(10);
    group->addHiddenItem(5);
    group->addFileSizeForAll(1);  // added size only, no count, no ancestor
    EXPECT_EQ(group->getHiddenCount(), 2u);
    EXPECT_TRUE(group->isHidden());
    EXPECT_FALSE(group->isHiddenFlag());
    EXPECT_EQ(top->calctotalsize(), 16);
    EXPECT_EQ(group->gettotalsize(), 16);
    BiggestFilesArray list;
    EXPECT_FALSE(group->insert2BiggestFilesArray(list));
    EXPECT_TRUE(list.empty());
    group->setHiddenName();
    EXPECT_EQ(group->relativePath(), "");
}

// The duplicate joins the parent behind the original, at index 1, and must keep its subclass data;
// the cast is needed because the copy comes back as a base handle.
TEST(FileSystemItem, SmallSubclasses) {
    auto top = root("/r");
    auto link = FileVaultDirItem::initWithPathSize("vault", top.get(), 10, "/Volumes/Other", false);
    link->addFileSize(5);
    EXPECT_EQ(link->gettotalsize(), 15);
    EXPECT_TRUE(link->isFileVaultDir());
    auto copy = link->addDuplicateToParent(top.get());
    EXPECT_EQ(static_cast<FileVaultDirItem*>(copy.get())->getVolumeLinkPath(), "/Volumes/Other");
    EXPECT_EQ(top->childAtIndex(1), copy.get());

    // This item has no parent to build a path from, so the full path is passed in beside the name.
    auto loose = FileSystemItemSirota::initWithPathSize(".hidden", "/tmp/x/.hidden", 3, true);
    EXPECT_EQ(loose->getFullPath(), "/tmp/x/.hidden");
    EXPECT_TRUE(loose->isDir());
    EXPECT_TRUE(loose->isHiddenFlag());
    EXPECT_EQ(loose->getParent(), nullptr);
}

// ---- lifetime ----

TEST(ItemLifetime, NodeHeldElsewhereOutlivesItsRemovalAndItsTree) {
    ItemRef<FileSystemItem> kept;
    {
        auto top = root("/Volumes/Data");
        auto sub = folder(top.get(), "sub");
        kept = file(sub.get(), "kept.bin", 7);
        // Removal turns the child's link into an owning one. With sub removed from top as well,
        // kept holds sub and sub holds top, so the path survives the end of the block.
        sub->removeChild(kept.get());
        EXPECT_EQ(sub->numberOfChildren(), 0);
        top->removeChild(sub.get());
    }
    // The removed node still answers its path: its link held what it needs.
    EXPECT_EQ(kept->fullPath(), "/Volumes/Data/sub/kept.bin");
    // The chain owns upwards only: the test's handle is the single reference to the file.
    EXPECT_EQ(kept->referenceCount(), 1u);
}

// Here the file is never removed, so its link does not own the folder. The folder's destructor
// clears the link, and the path shrinks to the bare name.
TEST(ItemLifetime, DestroyedTreeClearsTheLinksOfNodesItStillHeld) {
    ItemRef<FileSystemItem> kept;
    {
        auto top = root("/r");
        kept = file(top.get(), "f", 1);
    }
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->fullPath(), "f");
}

TEST(ItemLifetime, ReAddingALetGoChildLeavesNoCycle) {
    ItemWeakRef<FolderSystemItem> watch;
    {
        auto top = root("/r");
        watch = ItemWeakRef<FolderSystemItem>(top);
        auto child = file(top.get(), "f", 1);
        top->removeChild(child.get());
        EXPECT_EQ(top->referenceCount(), 2u);  // the let-go child holds its parent
        // Adding the child back must drop the link's reference, taking the count from 2 to 1;
        // otherwise folder and child would hold each other and the weak handle below would still
        // lock.
        top->addChild(child);
        EXPECT_EQ(top->referenceCount(), 1u);
    }
    EXPECT_FALSE(watch.lock());
}

// Weak handles made from a strong handle and from a raw pointer must both notice the node's end,
// and neither may raise its reference count.
TEST(ItemLifetime, WeakHandleFollowsTheNode) {
    auto item = FileSystemItem::initWithPathSizeNoParent("f", nullptr, 1, 0, false, false);
    ItemWeakRef<FileSystemItem> weak(item);
    ItemWeakRef<FileSystemItem> second(item.get());
    EXPECT_EQ(weak.lock(), item);
    EXPECT_EQ(item->referenceCount(), 1u);  // lock() answered a temporary reference
    item.reset();
    EXPECT_FALSE(weak.lock());
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(ItemWeakRef<FileSystemItem>().lock());
}

// ---- name order ----

TEST(NameOrder, DigitRunsCompareAsNumbersOtherwiseBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Edge cases: "x007" and "x7" have equal numbers, so the longer run of zeros goes first; "10"
    // beats "9a" because 10 > 9 is settled before the letter; byte 0xC3 sorts after 'z' only if
    // bytes compare as unsigned.
    const Case cases[] = {
        {"file9", "file10", -1},  {"file10", "file9", 1}, {"file2", "file2", 0},
        {"a", "b", -1},           {"B", "a", -1},         {"file", "file1", -1},
        {"a1b", "a1c", -1},       {"x007", "x7", -1},     {"x7", "x007", 1},
        {"10", "9a", 1},          {"a\xC3\xA9", "az", 1},
    };
    for (const Case& c : cases) {
        const int got = compareNamesNumeric(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since just its sign matters.
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
    }
}

}  // namespace
