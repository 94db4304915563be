/*
 * Checks special space items and cut items on small trees built in memory. The helpers below
 * create nodes that join their parent at once, so many tests drop the returned reference and reach
 * the node through the tree. Cut items differ: they know their parent but are not in its list
 * until a test adds them. The special item tests cover sizes, sorting and the biggest files list,
 * and the cut item tests follow an item from its creation through scaling to its replacement by an
 * ordinary node.
 */
#include "scan/tree/cut_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

// The own size is 0, so a test folder gets its total from the files put into it.
ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, false, 0, false, false);
}

ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

ItemRef<SpecialSystemItem> special(FolderSystemItem* parent, SpecialSystemItemType type,
                                   std::int64_t size) {
    return SpecialSystemItem::initWithType(type, parent, SpecialSystemItem::descriptionForType(type),
                                           size);
}

// Special items have an empty relative path and all appear as "<special>", so a test that needs
// their kind has to ask the item itself.
std::vector<std::string> childNames(const FolderSystemItem& f) {
    std::vector<std::string> names;
    for (FileSystemItem* child : f.children()) {
        names.emplace_back(child->relativePath().empty() ? "<special>" : child->relativePath());
    }
    return names;
}

// ---- special items ----

TEST(SpecialSystemItem, KindsTextsAndSizes) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 100, 10);
    auto unscanned = special(volume.get(), SpecialSystemItemType::Unscanned, 3);
    auto inaccessible = special(volume.get(), SpecialSystemItemType::Inaccessible, 4);
    auto purgeable = special(volume.get(), SpecialSystemItemType::Purgeable, 5);
    EXPECT_TRUE(unscanned->isUnscanned());
    EXPECT_TRUE(inaccessible->isInaccessible());
    EXPECT_TRUE(purgeable->isPurgeable());
    EXPECT_FALSE(purgeable->isUnscanned());
    EXPECT_EQ(unscanned->getDesc(), "Unscanned Disk Space");
    EXPECT_EQ(inaccessible->getDesc(), "Inaccessible Disk Space");
    EXPECT_EQ(purgeable->getDesc(), "Purgeable Disk Space");
    EXPECT_EQ(purgeable->relativePath(), "");
    EXPECT_EQ(volume->numberOfChildren(), 3);

    unscanned->setSize(30);
    inaccessible->setSize(40);
    purgeable->setSize(50);
    EXPECT_EQ(unscanned->gettotalsize(), 30);
    // An inaccessible item ignores `setSize` and keeps the 4 it was created with, while the other
    // two kinds take the new value.
    EXPECT_EQ(inaccessible->gettotalsize(), 4);
    EXPECT_EQ(purgeable->gettotalsize(), 50);
}

TEST(SpecialSystemItem, VolumeRootLinksItsPurgeableItemWhileHoldingIt) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 100, 10);
    special(volume.get(), SpecialSystemItemType::Inaccessible, 4);
    // An inaccessible item alone must not set the link; only the purgeable kind does.
    EXPECT_EQ(volume->purgeableSpaceItem(), nullptr);
    auto purgeable = special(volume.get(), SpecialSystemItemType::Purgeable, 5);
    EXPECT_EQ(volume->purgeableSpaceItem(), purgeable.get());
    volume->removeChild(purgeable.get());
    // `purgeable` still refers to the item here, so the null comes from its removal from the
    // volume and not from its release.
    EXPECT_EQ(volume->purgeableSpaceItem(), nullptr);
}

TEST(SpecialSystemItem, NeverListedAmongTheBiggestFiles) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 100, 10);
    file(volume.get(), "f", 1);
    // Both special items are far larger than the one-byte file, so size alone would put them at
    // the head of the list.
    auto huge = special(volume.get(), SpecialSystemItemType::Purgeable, 1'000'000);
    special(volume.get(), SpecialSystemItemType::Unscanned, 1'000'000);
    BiggestFilesArray list;
    volume->fillBiggestFilesArray(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->relativePath(), "f");
    // Offering the item directly must fail too, not just the walk from the volume.
    EXPECT_FALSE(huge->insert2BiggestFilesArrayWithCheck_Added(list));
    EXPECT_EQ(list.size(), 1u);
}

TEST(SpecialSystemItem, UnreadSpaceSortsLastWhateverItsSize) {
    auto top = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    special(top.get(), SpecialSystemItemType::Unscanned, 1000);
    file(top.get(), "b", 10);
    special(top.get(), SpecialSystemItemType::Inaccessible, 900);
    file(top.get(), "a", 20);
    // By size alone the order would be 1000, 900, 20, 10. The ordinary files come first, largest
    // first, and the special items follow.
    top->sortChildrenBySize(true);
    EXPECT_EQ(childNames(*top), (std::vector<std::string>{"a", "b", "<special>", "<special>"}));
    EXPECT_TRUE(top->childAtIndex(2)->isUnscanned());  // the two keep their order
}

TEST(SpecialSystemItem, TrailingPseudoItemsSize) {
    // `total` is the sum of the special items at the end of the list and `index` is where that run
    // starts. In the first case the folder is at 0 and the run starts at 1, giving 5 + 7 = 12.
    // Without such a run the total is 0 and the index equals the number of children, as in the
    // second case.
    struct Case {
        std::vector<int> kinds;  // -1 folder, -2 file, else a SpecialSystemItemType
        std::vector<std::int64_t> sizes;
        std::int64_t total;
        std::uint64_t index;
    };
    const Case cases[] = {
        {{-1, 2, 1}, {100, 5, 7}, 12, 1},
        {{-1, -2}, {100, 5}, 0, 2},
        {{0}, {3}, 3, 0},
        {{2, -2, 1}, {5, 1, 7}, 7, 2},  // only the trailing run counts
    };
    for (const Case& c : cases) {
        auto top = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            if (c.kinds[i] == -1) {
                // The folder helper sets no size of its own, so the case's size goes into a file
                // inside it.
                auto f = folder(top.get(), "d" + std::to_string(i));
                file(f.get(), "x", c.sizes[i]);
            } else if (c.kinds[i] == -2) {
                file(top.get(), "f" + std::to_string(i), c.sizes[i]);
            } else {
                special(top.get(), static_cast<SpecialSystemItemType>(c.kinds[i]), c.sizes[i]);
            }
        }
        top->calctotalsize();
        // No case has this many children, so 99 left in place would show that the call did not
        // write the index.
        std::uint64_t index = 99;
        EXPECT_EQ(top->specialItemsSize(index), c.total);
        EXPECT_EQ(index, c.index);
    }

    // An emptied list answers index 0; a folder that never had one leaves the index alone.
    auto emptied = FolderSystemItem::initWithPathSize("/e", nullptr, 0, 0, false, false);
    auto gone = file(emptied.get(), "g", 1);
    emptied->removeChild(gone.get());
    std::uint64_t index = 99;
    EXPECT_EQ(emptied->specialItemsSize(index), 0);
    EXPECT_EQ(index, 0u);
    auto bare = FolderSystemItem::initWithPathSize("/b", nullptr, 0, 0, false, false);
    index = 99;
    EXPECT_EQ(bare->specialItemsSize(index), 0);
    EXPECT_EQ(index, 99u);
}

// ---- cut items ----

TEST(CutItems, CoefficientScalesTheReportedSize) {
    auto top = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    auto plain = file(top.get(), "f", 1000);
    auto sub = folder(top.get(), "d");
    file(sub.get(), "x", 1000);
    top->calctotalsize();
    ItemRef<FileSystemItem> fileCut = plain->createOrGetCutItem();
    // This moves "x" out of `sub` into the cut item, so the folder sizes checked below are those
    // of the moved child.
    ItemRef<FileSystemItem> folderCut = sub->createOrGetCutItem();
    ASSERT_TRUE(fileCut->isCutItem());
    ASSERT_TRUE(folderCut->isCutItem());
    // A cut item answers with itself, so asking again never wraps one cut item in another.
    EXPECT_EQ(fileCut->createOrGetCutItem(), fileCut);
    EXPECT_FALSE(plain->isCutItem());
    plain->setdrawkoef(0.5);
    EXPECT_EQ(plain->getdrawkoef(), 1.0);  // ordinary nodes ignore the coefficient

    const std::pair<double, std::int64_t> cases[] = {{1.0, 1000}, {0.5, 500}, {0.3333, 333}, {0.0, 0}};
    for (const auto& [koef, expected] : cases) {
        fileCut->setdrawkoef(koef);
        folderCut->setdrawkoef(koef);
        EXPECT_EQ(fileCut->gettotalsize(), expected) << koef;
        EXPECT_EQ(fileCut->calctotalsize(), expected) << koef;
        // The recalculation runs before the plain read on purpose: if it stored the scaled value,
        // the read would scale it again and give 250 instead of 500 at 0.5.
        EXPECT_EQ(folderCut->calctotalsize(), expected) << koef;
        EXPECT_EQ(folderCut->gettotalsize(), expected) << koef;
    }
}

TEST(CutItems, OnlyAFullCoefficientEntersTheBiggestList) {
    auto top = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    auto cut = file(top.get(), "f", 1000)->createOrGetCutItem();
    auto sub = folder(top.get(), "d");
    file(sub.get(), "x", 10);
    auto folderCut = sub->createOrGetCutItem();
    BiggestFilesArray list;
    // A value just below 1 shows that the check is exact and has no tolerance.
    cut->setdrawkoef(0.999);
    folderCut->setdrawkoef(0.999);
    EXPECT_FALSE(cut->insert2BiggestFilesArray(list));
    // The folder call returns nothing, so the empty list is the evidence that "x" was not reached.
    folderCut->fillBiggestFilesArray(list);
    EXPECT_TRUE(list.empty());
    cut->setdrawkoef(1.0);
    folderCut->setdrawkoef(1.0);
    EXPECT_TRUE(cut->insert2BiggestFilesArray(list));
    folderCut->fillBiggestFilesArray(list);
    // One entry comes from the cut file and one from the file inside the cut folder.
    EXPECT_EQ(list.size(), 2u);
}

// Both ways of making a cut item must answer with an empty reference for these nodes, so code that
// cuts or copies has to handle that result.
TEST(CutItems, HiddenGroupsAndVolumeRootsHaveNone) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 100, 10);
    auto group = FileSystemHiddenItem::initWithPathSize("h", volume.get(), 0, false);
    EXPECT_FALSE(group->createOrGetCutItem());
    EXPECT_FALSE(group->createDuplicatedCutItemForParent(volume.get(), "copy"));
    EXPECT_FALSE(volume->createOrGetCutItem());
    EXPECT_FALSE(volume->createDuplicatedCutItemForParent(volume.get(), "copy"));
}

TEST(CutItems, GrowingFolderBecomesAnOrdinaryFolderThatAdoptsItsChildren) {
    auto top = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    auto src = folder(top.get(), "src");
    file(src.get(), "a", 3);
    auto dst = folder(top.get(), "dst");
    ItemRef<FileSystemItem> grown = src->createDuplicatedCutItemForParent(dst.get(), "src 2");
    // This raw pointer stays usable after the replacement because `grown` still holds the cut
    // item.
    auto* cut = static_cast<FolderSystemItem*>(grown.get());
    EXPECT_EQ(dst->numberOfChildren(), 0);  // not joined by its maker
    EXPECT_FALSE(grown->replaceToSuperItem());  // its parent does not hold it yet
    dst->addChild(grown);
    ASSERT_EQ(cut->numberOfChildren(), 1);
    EXPECT_NE(cut->childAtIndex(0), src->childAtIndex(0));  // a duplicate

    // The same call that failed above succeeds now that `dst` holds the item, and the failed
    // attempt has not cost it its child.
    EXPECT_TRUE(grown->replaceToSuperItem());
    // The ordinary folder takes over the position of the cut item, so it is found at the same
    // index.
    auto* plain = static_cast<FolderSystemItem*>(dst->childAtIndex(0));
    EXPECT_FALSE(plain->isCutItem());
    EXPECT_EQ(plain->relativePath(), "src 2");
    ASSERT_EQ(plain->numberOfChildren(), 1);
    // The child's parent link has to move along with the list, because the full path is built
    // through the parents and would otherwise still lead through the replaced item.
    EXPECT_EQ(plain->childAtIndex(0)->getParent(), plain);
    EXPECT_EQ(plain->childAtIndex(0)->fullPath(), "/r/dst/src 2/a");
    // The children were moved and not copied, so the cut item is left empty.
    EXPECT_EQ(cut->numberOfChildren(), 0);

    auto fileCut = file(top.get(), "f", 9)->createDuplicatedCutItemForParent(dst.get(), "f 2");
    dst->addChild(fileCut);
    EXPECT_TRUE(fileCut->replaceToSuperItem());
    // "src 2" is at index 0, so the file copy added after it is at 1 and stays there when it is
    // replaced.
    EXPECT_FALSE(dst->childAtIndex(1)->isCutItem());
    EXPECT_EQ(dst->childAtIndex(1)->gettotalsize(), 9);
}

}  // namespace
