/*
 * Builds small scan trees in memory and checks what folders and volume roots report about them:
 * totals, child order, depths, flags, locks and largest sizes by depth. The helpers at the top
 * make nodes that join their parent at once, while the gathering helper makes files that stay
 * outside the tree until a folder adopts them. Most cases follow the same path: build, recompute
 * totals, then sort or edit, then compare child names or sizes. The recomputation comes before the
 * sort because folders are ordered by their totals. Expected orders put larger sizes first and
 * break ties by name, with digit runs read as numbers.
 */
#include "scan/tree/folder_system_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

ItemRef<FolderSystemItem> root(std::string_view path = "/r") {
    return FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
}

// The new folder joins `parent` at once and the tree keeps it alive, so a caller may drop the
// returned reference and go on with the raw pointer.
ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name,
                                 bool hidden = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, false, 0, hidden, false);
}

// A package takes no child nodes, so its size has to be fed in through addFileSizeForAll. Callers
// run calctotalsize before they read it as a total.
ItemRef<FolderSystemItem> package(FolderSystemItem* parent, std::string_view name,
                                  std::int64_t added) {
    auto p = FolderSystemItem::initWithPathSize(name, parent, 0, true, 0, false, false);
    p->addFileSizeForAll(added);
    return p;
}

ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// Copies the names into strings, so a list stays comparable after the tree changes or its nodes
// go.
std::vector<std::string> childNames(const FolderSystemItem& f) {
    std::vector<std::string> names;
    for (FileSystemItem* child : f.children()) names.emplace_back(child->relativePath());
    return names;
}

TEST(FolderSystemItem, TotalsOfFilesFoldersAndPackages) {
    auto top = root();
    file(top.get(), "five", 5);
    file(top.get(), "seven", 7);
    auto empty = folder(top.get(), "empty");
    EXPECT_EQ(top->calctotalsize(), 12);
    EXPECT_EQ(empty->gettotalsize(), 0);

    auto app = package(top.get(), "MyApp.app", 30);
    EXPECT_EQ(app->calctotalsize(), 30);
    EXPECT_TRUE(app->isPack());
    EXPECT_EQ(app->numberOfChildren(), 0);
    EXPECT_EQ(app->childAtIndex(0), nullptr);
    EXPECT_FALSE(app->childrenArray().has_value());
    // The 12 bytes of the two files plus the package's 30; the empty folder adds nothing.
    EXPECT_EQ(top->calctotalsize(), 42);

    // A package takes no children; a folder that is no package takes no package sizes.
    file(app.get(), "inside", 99);
    EXPECT_EQ(app->numberOfChildren(), 0);
    // Had the plain folder taken this size, the recomputed total would be 1042 instead of 42.
    top->addFileSizeForAll(1000);
    EXPECT_EQ(top->nAddSize(), 0);
    EXPECT_EQ(top->calctotalsize(), 42);
}

TEST(FolderSystemItem, LeafPackageDropsChildrenItHeld) {
    auto top = root();
    auto f = folder(top.get(), "f");
    auto child = file(f.get(), "c", 3);
    f->SetitsLeafPackage();
    EXPECT_TRUE(f->isPack());
    EXPECT_EQ(f->numberOfChildren(), 0);
    EXPECT_EQ(f->getChildDepth(), 0);
    // The one reference left is the test's own `child`, which shows that the folder released its
    // hold when it became a package.
    EXPECT_EQ(child->referenceCount(), 1u);
}

TEST(FolderSystemItem, SortBySizeThenNumericNames) {
    auto top = root();
    file(top.get(), "b", 10);
    file(top.get(), "a", 20);
    file(top.get(), "file10", 5);
    file(top.get(), "file9", 5);
    auto sub = folder(top.get(), "sub");
    file(sub.get(), "y", 1);
    file(sub.get(), "x", 2);
    top->calctotalsize();
    top->sortChildrenBySize(false);
    // Sizes run 20, 10, 5, 5 and then 3 for `sub` (1 + 2). The tie at 5 is settled by number, so
    // file9 precedes file10 although '1' sorts before '9' as a byte.
    EXPECT_EQ(childNames(*top), (std::vector<std::string>{"a", "b", "file9", "file10", "sub"}));
    EXPECT_TRUE(top->isSorted());
    // The sort was called on `top` alone, yet it reaches the subfolders: x (2) now precedes y (1),
    // the reverse of the order they were added in.
    EXPECT_EQ(childNames(*sub), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(sub->isSorted());
}

// The sort reads each child's size and name once; the order must be the one the comparison
// of the nodes themselves gives, pseudo-items and long names included, in small folders and
// large ones (a sort of their own).
TEST(FolderSystemItem, SortGivesTheOrderOfTheNodeComparison) {
    // A fixed seed gives the same trees on every run, so a failure can be repeated.
    std::mt19937 random(18);
    for (int count : {2, 9, 17, 400}) {
        auto top = root();
        for (int i = 0; i < count; ++i) {
            // Varies the shape of the names: every seventh starts with its number instead of "f",
            // every fifth lacks ".txt", and i = 3, 100, 197 and so on carry 300 extra bytes. The
            // index at the end keeps all names distinct.
            const std::string name = (i % 7 ? "f" : "") + std::to_string(random() % 1000) + (i % 5 ? ".txt" : "") +
                                     std::string(i % 97 == 3 ? 300 : 0, 'x') + "_" + std::to_string(i);
            if (i % 9 == 0) {
                auto sub = folder(top.get(), name);
                // Sizes are drawn from a handful of multiples of 4096, so that many children tie
                // and the names must decide.
                file(sub.get(), "inside", static_cast<std::int64_t>(random() % 3) * 4096);
            } else {
                file(top.get(), name, static_cast<std::int64_t>(random() % 4) * 4096);
            }
        }
        // The three pseudo-items get sizes that ordinary children have too (4096, 8192 and 0), so
        // they can land in the same ties.
        SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, top.get(), "", 4096);
        SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, top.get(), "", 8192);
        SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, top.get(), "", 0);
        // Both orders below compare sizes, so the subfolders need their totals first.
        top->calctotalsize();
        // A copy of the child pointers, taken before the tree is sorted, so the reference sort
        // starts from the same list and leaves the folder alone.
        std::vector<FileSystemItem*> expected(top->children().begin(), top->children().end());
        std::stable_sort(expected.begin(), expected.end(), FolderSystemItem::childComesBefore);
        top->sortChildrenBySize(true);
        const std::vector<FileSystemItem*> got(top->children().begin(), top->children().end());
        // Compares node addresses, not names, so two swapped nodes would show however alike they
        // look.
        EXPECT_EQ(got, expected) << count << " children";
    }
}

// A walker's files for one folder: made without joining, gathered, sorted off the tree, and
// taken by the folder whole (or after the children it has); a package refuses them, and
// files no folder took go with their gathering.
FolderSystemItem::GatheredFiles gather(FolderSystemItem* into,
                                       const std::vector<std::pair<std::string, std::int64_t>>& files) {
    FolderSystemItem::GatheredFiles gathered(into);
    gathered.reserve(static_cast<std::uint32_t>(files.size()) + 3);  // room other entries took
    for (const auto& [name, size] : files) {
        gathered.append(FileSystemItem::initWithPathSizeNoParent(name, into, size, 0, false, false));
    }
    // Three more places were reserved than files were added, so there is unused room when this
    // call is made.
    gathered.fit();
    return gathered;
}

TEST(FolderSystemItem, GatheredFilesJoinTheirFolderInOneStep) {
    auto top = root();
    auto leaf = folder(top.get(), "leaf");
    FolderSystemItem::GatheredFiles first = gather(leaf.get(), {{"b", 10}, {"a", 30}, {"c", 20}});
    EXPECT_EQ(first.largest(), 30);
    first.sortBySize();
    leaf->adoptChildren(std::move(first));
    EXPECT_TRUE(first.files().empty());
    // The folder keeps the order the gathering was sorted into (30, 20, 10); adopting does not
    // sort by itself.
    EXPECT_EQ(childNames(*leaf), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(leaf->gettotalsize(), 60);  // taken with the list, not recomputed
    EXPECT_EQ(top->calcStaleTotalSizeEx(), 60);

    leaf->adoptChildren(gather(leaf.get(), {{"d", 5}}));
    EXPECT_EQ(childNames(*leaf), (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(top->calcStaleTotalSizeEx(), 65);  // appended: the folder's total was marked stale
    EXPECT_EQ(leaf->children()[3]->getParent(), leaf.get());

    auto pack = package(top.get(), "p.app", 7);
    // A weak reference does not keep the file alive, so it can tell later whether the refused file
    // was destroyed.
    ItemWeakRef<FileSystemItem> refused;
    {
        FolderSystemItem::GatheredFiles gathered = gather(pack.get(), {{"inside", 9}});
        refused = ItemWeakRef<FileSystemItem>(gathered.files()[0]);
        pack->adoptChildren(std::move(gathered));
        EXPECT_TRUE(pack->children().empty());
    }
    // The inner block has ended `gathered`, and with it the file the package refused.
    EXPECT_FALSE(refused.lock());
    // 65 from the leaf folder plus the package's own 7; the refused 9 bytes appear nowhere.
    EXPECT_EQ(top->calctotalsize(), 72);
}

// Folders that take their files whole are passed by the recomputations of a walk; its totals
// and a volume's maxima by depth must still be what a whole pass gives, in whatever order
// folders and files join (files may join a folder before the folder joins its parent).
TEST(VolumeSystemItem, GatheredFilesLeaveTotalsAndMaximaAsAWholePassHasThem) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 1000, 10);
    file(volume.get(), "seed", 1);
    volume->calctotalsizeex();  // the walk's first pass makes the maxima valid
    // These three folders are given a parent but are not yet among its children; each joins
    // through addChild, which lets the test choose the order of joining.
    auto a = FolderSystemItem::initWithPathSizeNoParent("a", volume.get(), 0, false, 0, false, false);
    auto deep = FolderSystemItem::initWithPathSizeNoParent("deep", a.get(), 0, false, 0, false, false);
    auto twice = FolderSystemItem::initWithPathSizeNoParent("twice", a.get(), 0, false, 0, false, false);
    volume->addChild(a);
    a->addChild(twice);
    // Run while `twice` is in the tree but still empty and `deep` is outside, so the later passes
    // have to notice both the files and the folder that arrive afterwards.
    volume->calcStaleTotalSizeEx();
    deep->adoptChildren(gather(deep.get(), {{"big", 700}, {"small", 3}}));  // before `deep` joins
    twice->adoptChildren(gather(twice.get(), {{"x", 20}}));
    // A second gathering for a folder that already has files: it is appended, and the total must
    // become 20 + 400.
    twice->adoptChildren(gather(twice.get(), {{"y", 400}}));
    volume->adoptChildren(gather(volume.get(), {{"rootfile", 50}}));
    volume->calcStaleTotalSizeEx();
    a->addChild(deep);
    const std::int64_t total = volume->calcStaleTotalSizeEx();
    // Copied out before the whole pass below recomputes the maxima, or there would be nothing to
    // compare them with.
    const MaxSizesByLevels maxima = *volume->getMaxSizesByLevels();

    // The full recomputation is the reference: it must arrive at the 1174 bytes the stale-only
    // passes reached.
    EXPECT_EQ(volume->calctotalsizeex(), total);
    EXPECT_EQ(total, 1 + 700 + 3 + 20 + 400 + 50);
    EXPECT_EQ(*volume->getMaxSizesByLevels(), maxima);
    EXPECT_EQ(maxima[3], 700);  // the files of `deep`, which no recomputation passed
    EXPECT_EQ(deep->gettotalsize(), 703);
}

// The final sort of a walk shares the tree out to helper threads: the order must be the one
// sortChildrenBySize(false) gives, folders marked sorted (and what lies below them) left as
// they are, down to trees too small to share.
TEST(FolderSystemItem, ASharedTreeSortGivesTheOrderOfTheWholeSort) {
    // Width 1 gives a chain of three folders below the root; width 12 gives 12 + 144 + 1728 = 1884
    // of them, enough work to share out.
    for (const int width : {1, 3, 12}) {
        // Called twice for each width. The generator is seeded with the width, so both calls give
        // trees of the same names, sizes and order.
        const auto build = [width] {
            std::mt19937 random(width);
            auto top = root();
            // Raw pointers are enough here, as each folder is held by its parent and the root by
            // `top`.
            std::vector<FolderSystemItem*> level{top.get()};
            for (int depth = 0; depth < 3; ++depth) {
                std::vector<FolderSystemItem*> below;
                for (FolderSystemItem* parent : level) {
                    for (int i = 0; i < width; ++i) {
                        file(parent, "f" + std::to_string(random() % 50), static_cast<std::int64_t>(random() % 5) * 4096);
                        below.push_back(folder(parent, "d" + std::to_string(i)).get());
                    }
                }
                // After the third round this holds the deepest folders, which then get one file
                // each.
                level = below;
            }
            for (FolderSystemItem* leaf : level) file(leaf, "x", static_cast<std::int64_t>(random() % 7) * 4096);
            top->calctotalsize();
            // A folder marked sorted keeps its order, however it lies.
            auto* kept = static_cast<FolderSystemItem*>(top->children().back());
            // Each round adds a file and then a folder, so the root's last child is a folder,
            // which the cast above relies on. Being marked, it must come through both sorts with
            // its children untouched.
            kept->setSorted(true);
            return top;
        };
        // Lists the child names of every folder in the tree, walking with an explicit stack. The
        // walk follows the child order itself, so a difference at any level changes the result.
        const auto orders = [](FolderSystemItem* top) {
            std::vector<std::vector<std::string>> all;
            std::vector<FolderSystemItem*> folders{top};
            while (!folders.empty()) {
                FolderSystemItem* next = folders.back();
                folders.pop_back();
                all.push_back(childNames(*next));
                for (FileSystemItem* child : next->children()) {
                    if (child->isDir()) folders.push_back(static_cast<FolderSystemItem*>(child));
                }
            }
            return all;
        };
        auto whole = build();
        auto shared = build();
        // Stops the test if the two trees differ before sorting, as a comparison afterwards would
        // then prove nothing.
        ASSERT_EQ(orders(whole.get()), orders(shared.get()));
        whole->sortChildrenBySize(false);
        {
            // The shared sort is called with the tree's lock held, unlike sortChildrenBySize
            // above. The block releases it before the order is read.
            std::lock_guard<TreeLock> guard(shared->totalSizeLock());
            shared->sortTreeBySize(4);
        }
        EXPECT_EQ(orders(shared.get()), orders(whole.get())) << width;
    }
}

TEST(FolderSystemItem, SortedInsertionAndForcedResort) {
    auto top = root();
    file(top.get(), "big", 30);
    file(top.get(), "file10", 10);
    file(top.get(), "small", 5);
    // The children already stand in descending order (30, 10, 5), which gives sorted insertion a
    // place to find. This one ties with file10 at 10 bytes and goes before it by number.
    top->insertChildSorting(FileSystemItem::initWithPathSizeNoParent("file9", top.get(), 10, 0, false, false));
    top->insertChildSorting(FileSystemItem::initWithPathSizeNoParent("tiny", top.get(), 1, 0, false, false));
    top->insertChildSorting(FileSystemItem::initWithPathSizeNoParent("huge", top.get(), 99, 0, false, false));
    EXPECT_EQ(childNames(*top),
              (std::vector<std::string>{"huge", "big", "file9", "file10", "small", "tiny"}));

    // Sorted folders are skipped unless forced.
    top->setSorted(true);
    // A plain join appends without looking at sizes, so 1000 bytes end up last in a folder still
    // marked sorted.
    file(top.get(), "late", 1000);
    top->sortChildrenBySize(false);
    EXPECT_EQ(childNames(*top).back(), "late");
    top->sortChildrenBySize(true);
    EXPECT_EQ(childNames(*top).front(), "late");
}

TEST(FolderSystemItem, TrashBitNeedsAHiddenFolderNamedTrash) {
    auto top = root();
    auto trash = folder(top.get(), ".Trash", true);
    auto trashes = folder(top.get(), ".Trashes", true);
    // Shares its name with the first folder, so only the missing hidden flag can make the
    // difference.
    auto visible = folder(top.get(), ".Trash", false);
    auto other = folder(top.get(), ".Trashy", true);
    EXPECT_TRUE(trash->isTrashFlag());
    EXPECT_TRUE(trashes->isTrashFlag());
    EXPECT_FALSE(visible->isTrashFlag());
    EXPECT_FALSE(other->isTrashFlag());
    auto inside = file(trash.get(), "old.txt", 1);
    // A direct child of the trash folder is marked as a top item in the trash, but does not count
    // as a trash folder itself.
    EXPECT_TRUE(inside->isTopTrashFlag());
    EXPECT_FALSE(inside->isTrashFlag());
}

TEST(FolderSystemItem, DepthsAndLevelsToParent) {
    auto top = root();
    auto child = folder(top.get(), "c");
    auto grandchild = folder(child.get(), "g");
    file(grandchild.get(), "f", 1);
    folder(top.get(), "empty");
    EXPECT_EQ(grandchild->calcLevelsToParent(top.get()), 2);
    EXPECT_EQ(grandchild->calcLevelsToParent(child.get()), 1);
    auto stranger = root("/other");
    // A folder that is not among the ancestors gives a negative answer, which keeps it apart from
    // any real distance.
    EXPECT_LT(grandchild->calcLevelsToParent(stranger.get()), 0);
    EXPECT_EQ(grandchild->getChildDepth(), 1);
    // Counts the levels of the longest branch, c, g and f; the empty folder beside it does not
    // shorten that.
    EXPECT_EQ(top->getChildDepth(), 3);
    EXPECT_EQ(grandchild->getTopParent(), top.get());
}

TEST(FolderSystemItem, FifteenLevelsFillFourteenMaxima) {
    auto top = root();
    FolderSystemItem* current = top.get();
    std::vector<ItemRef<FolderSystemItem>> chain;
    // Hangs fourteen folders one below the other, leaving `current` at the deepest, so the file
    // added to it lies at depth 15.
    for (int depth = 1; depth <= 14; ++depth) {
        chain.push_back(folder(current, "d" + std::to_string(depth)));
        current = chain.back().get();
    }
    file(current, "deep", 8);  // depth 15
    file(top.get(), "shallow", 2);
    MaxSizesByLevels maxima{};
    // The second argument is the depth `top` itself counts as, so its total of 8 + 2 lands in the
    // first maximum.
    EXPECT_EQ(top->calcTotalSizeWithMaxSizes(maxima, 0), 10);
    EXPECT_EQ(maxima[0], 10);
    // Each folder of the chain totals 8, as the one deep file lies below them all. At depth 1 that
    // beats the shallow file's 2.
    for (std::size_t d = 1; d < kMaxSizeLevels; ++d) EXPECT_EQ(maxima[d], 8) << d;
    EXPECT_EQ(chain.back()->gettotalsize(), 8);  // depth 14 counts in the totals only
}

TEST(FolderSystemItem, TotalChangesTravelUpTheChain) {
    auto top = root();
    auto a = folder(top.get(), "a");
    auto b = folder(a.get(), "b");
    auto c = folder(b.get(), "c");
    file(c.get(), "f", 500);
    top->calctotalsize();
    // The change is applied to the folder and each of its ancestors without a recomputation: 500 -
    // 100 = 400 on all four.
    c->decreaseTotalSize(100);
    for (FolderSystemItem* f : {c.get(), b.get(), a.get(), top.get()}) EXPECT_EQ(f->gettotalsize(), 400);
    b->increaseTotalSize(50);
    // Changes go upwards only: `c` lies below `b` and keeps 400, while the root rises to 450.
    EXPECT_EQ(c->gettotalsize(), 400);
    EXPECT_EQ(top->gettotalsize(), 450);
}

TEST(FolderSystemItem, RemovingAndReplacingChildren) {
    auto top = root();
    auto a = file(top.get(), "a", 10);
    auto b = file(top.get(), "b", 20);
    top->calctotalsize();

    auto stranger = FileSystemItem::initWithPathSizeNoParent("s", nullptr, 5, 0, false, false);
    top->removeChildAndRecalc(stranger.get());  // not a child: no change
    // Replacing a node that is not a child must not add the new one either.
    top->replaceChild(stranger.get(), stranger);
    EXPECT_EQ(top->gettotalsize(), 30);
    EXPECT_EQ(childNames(*top), (std::vector<std::string>{"a", "b"}));

    // Has the same 10 bytes as the file it replaces, so the total of 30 stays right; it must also
    // take that file's position in the list.
    auto replacement = FileSystemItem::initWithPathSizeNoParent("a2", top.get(), 10, 0, false, false);
    top->replaceChild(a.get(), replacement);
    EXPECT_EQ(childNames(*top), (std::vector<std::string>{"a2", "b"}));

    top->removeChildAndRecalc(b.get());
    // 30 less the 20 bytes of `b`.
    EXPECT_EQ(top->gettotalsize(), 10);
    EXPECT_FALSE(top->containsObject(b.get()));
}

TEST(FolderSystemItem, BiggestFilesFillSkipsHiddenGroupsAndListsPackagesWhole) {
    auto top = root();
    file(top.get(), "a", 5);
    auto sub = folder(top.get(), "sub");
    file(sub.get(), "deep", 50);
    package(top.get(), "Big.app", 70);
    auto group = FileSystemHiddenItem::initWithPathSize("hidden", top.get(), 0, false);
    // At 1000 bytes the group would head the list if it were let in.
    group->addHiddenItem(1000);
    top->calctotalsize();
    BiggestFilesArray list;
    top->fillBiggestFilesArray(list);
    std::vector<std::string> names;
    for (const auto& item : list) names.emplace_back(item->relativePath());
    // Largest first: 70, 50, 5. The package stands as one entry, while `sub` is entered and only
    // its file is listed.
    EXPECT_EQ(names, (std::vector<std::string>{"Big.app", "deep", "a"}));
}

TEST(FolderSystemItem, DuplicateCopiesTheSubtree) {
    auto top = root();
    auto src = folder(top.get(), "src");
    file(src.get(), "f", 4);
    package(src.get(), "P.app", 6)->calctotalsize();
    auto dst = folder(top.get(), "dst");
    auto copy = src->addDuplicateToParent(dst.get());
    // The copy comes back as a general item reference; the cast holds because the source is a
    // folder.
    auto* copied = static_cast<FolderSystemItem*>(copy.get());
    EXPECT_EQ(dst->childAtIndex(0), copied);
    EXPECT_EQ(childNames(*copied), (std::vector<std::string>{"f", "P.app"}));
    EXPECT_TRUE(copied->childAtIndex(1)->isPack());
    // The path leads through `dst`, so the copied file hangs below the copied folder and not below
    // the source.
    EXPECT_EQ(copied->childAtIndex(0)->fullPath(), "/r/dst/src/f");
    // Compares addresses: the copy must use the very lock of the tree it was put in.
    EXPECT_EQ(&copied->totalSizeLock(), &top->totalSizeLock());
}

TEST(FolderSystemItem, FoldersOfOneTreeShareItsLock) {
    auto top = root();
    auto sub = folder(top.get(), "sub");
    auto other = root("/o");
    EXPECT_EQ(&sub->totalSizeLock(), &top->totalSizeLock());
    EXPECT_NE(&other->totalSizeLock(), &top->totalSizeLock());
    auto moved = folder(sub.get(), "moved");
    auto below = folder(moved.get(), "below");
    moved->setParent(other.get());
    // Only `moved` was given a new parent, but what lies below it has to follow to the other
    // tree's lock. Otherwise two threads could work on one tree under different locks.
    EXPECT_EQ(&below->totalSizeLock(), &other->totalSizeLock());
}

// ---- volume roots ----

constexpr std::int64_t kGB = 1000000000;

TEST(VolumeSystemItem, OccupiedSizeRatioAndDrawnSize) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 500 * kGB, 200 * kGB);
    EXPECT_TRUE(volume->isVol());
    EXPECT_EQ(volume->getParent(), nullptr);
    EXPECT_EQ(volume->getWholeItemSize(), 500 * kGB);
    // With no total computed yet, the size falls back to capacity less free space, 500 - 200.
    EXPECT_EQ(volume->getTheSize(), 300 * kGB);  // total still 0

    auto f = file(volume.get(), "f", 250 * kGB);
    volume->calctotalsize();
    // Occupied space is still what the volume reports, 300, as the 250 found in files is less. The
    // ratio is 300 / 500.
    EXPECT_EQ(volume->getOccSize(), 300 * kGB);
    EXPECT_DOUBLE_EQ(volume->getFullRatio(), 0.6);
    EXPECT_EQ(volume->getTheSize(), 250 * kGB);

    volume->increaseTotalSize(100 * kGB);
    // The total is now 250 + 100 = 350, more than the 300 the volume reports as used, so the
    // larger figure wins.
    EXPECT_EQ(volume->getOccSize(), 350 * kGB);
    volume->setUseFreeSector(true);
    // With free space included, the drawn size is the whole capacity.
    EXPECT_EQ(volume->getTheSize(), 500 * kGB);

    auto empty = VolumeSystemItem::initWithPath("/Volumes/Empty", 0, 0);
    // A capacity of zero must give a ratio of 0 and not a division by zero.
    EXPECT_EQ(empty->getFullRatio(), 0.0);
}

TEST(VolumeSystemItem, MaximaByDepthAfterRecomputation) {
    auto volume = VolumeSystemItem::initWithPath("/Volumes/Data", 100, 10);
    auto a = folder(volume.get(), "a");
    auto b = folder(a.get(), "b");
    auto leaf = file(b.get(), "leaf", 7);  // depth 3
    file(volume.get(), "top", 3);
    EXPECT_FALSE(volume->isMaxSizesValid());
    EXPECT_EQ(volume->calctotalsizeex(), 10);
    const MaxSizesByLevels maxima = *volume->getMaxSizesByLevels();
    EXPECT_EQ(maxima[0], 10);
    // Folder `a` holds the leaf's 7 bytes and outweighs the 3-byte file beside it; the same 7
    // carries through depths 2 and 3.
    EXPECT_EQ(maxima[1], 7);
    EXPECT_EQ(maxima[2], 7);
    EXPECT_EQ(maxima[3], 7);
    for (std::size_t d = 4; d < kMaxSizeLevels; ++d) EXPECT_EQ(maxima[d], 0) << d;
    EXPECT_TRUE(volume->isMaxSizesValid());

    volume->removeChildAndRecalc(a.get());
    // The total can be corrected by subtraction (10 - 7 = 3), but the maxima are marked invalid
    // until a pass rebuilds them.
    EXPECT_FALSE(volume->isMaxSizesValid());
    EXPECT_EQ(volume->gettotalsize(), 3);

    volume->calctotalsizeex();
    EXPECT_TRUE(volume->isMaxSizesValid());
    // This recomputation does not leave valid maxima behind, so code that needs them has to run
    // calctotalsizeex again.
    volume->calctotalsize();
    EXPECT_FALSE(volume->isMaxSizesValid());
    // A folder that is not a volume has no maxima to give, hence the empty optional.
    EXPECT_FALSE(root()->getMaxSizesByLevels().has_value());
}

}  // namespace
