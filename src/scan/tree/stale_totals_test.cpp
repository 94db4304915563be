#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "scan/tree/folder_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

// The total of a node from its files and packages alone, never from a stored total.
std::int64_t sumOfFiles(const FileSystemItem* item) {
    if (!item->isDir()) return std::max<std::int64_t>(item->gettotalsize(), 0);
    const auto* folder = static_cast<const FolderSystemItem*>(item);
    if (folder->isPack()) return folder->nAddSize();
    std::int64_t total = 0;
    for (const FileSystemItem* child : folder->children()) total += sumOfFiles(child);
    return total;
}

void expectTotalsMatchFiles(const FileSystemItem* item) {
    if (!item->isDir()) return;
    ASSERT_EQ(item->gettotalsize(), sumOfFiles(item)) << item->fullPath();
    for (const FileSystemItem* child : static_cast<const FolderSystemItem*>(item)->children()) {
        expectTotalsMatchFiles(child);
    }
}

// A tree made the way a walk makes it: nodes know their parents from the start and join their
// parents' children later, in any order, batch by batch.
struct WalkLikeTree {
    ItemRef<VolumeSystemItem> root = VolumeSystemItem::initWithPath("/v", 1 << 30, 0);
    std::vector<ItemRef<FolderSystemItem>> folders{ItemRef<FolderSystemItem>(root.get())};
    std::vector<ItemRef<FolderSystemItem>> packages;
    std::vector<ItemRef<FileSystemItem>> unlinked;

    explicit WalkLikeTree(std::mt19937& random, int folderCount, int fileCount) {
        for (int i = 0; i < folderCount; ++i) {
            FolderSystemItem* parent = folders[random() % folders.size()].get();
            const bool isPackage = i % 50 == 7;
            auto node = FolderSystemItem::initWithPathSizeNoParent("d" + std::to_string(i), parent, 0, isPackage,
                                                                   0, false, false);
            (isPackage ? packages : folders).push_back(node);
            unlinked.push_back(node);
        }
        for (int i = 0; i < fileCount; ++i) {
            FolderSystemItem* parent = folders[random() % folders.size()].get();
            unlinked.push_back(FileSystemItem::initWithPathSizeNoParent(
                "f" + std::to_string(i), parent, static_cast<std::int64_t>(random() % 100'000), 0, false, false));
        }
        std::shuffle(unlinked.begin(), unlinked.end(), random);
    }

    // Links the next `count` nodes and lets packages grow.
    void linkSome(std::mt19937& random, std::size_t count) {
        for (std::size_t i = 0; i < count && !unlinked.empty(); ++i) {
            ItemRef<FileSystemItem> node = std::move(unlinked.back());
            unlinked.pop_back();
            node->getParent()->addChild(node);
        }
        for (auto& package : packages) {
            if (random() % 3 == 0) package->addFileSizeForAll(static_cast<std::int64_t>(random() % 10'000));
        }
    }
};

TEST(StaleTotals, FlushesThroughChangedFoldersGiveTheTotalsOfAWholePass) {
    std::mt19937 random(18);
    WalkLikeTree tree(random, 3'000, 40'000);
    for (int flush = 0; !tree.unlinked.empty(); ++flush) {
        tree.linkSome(random, flush % 2 ? 9'000 : 2'500);
        const std::int64_t total = tree.root->calcStaleTotalSizeEx();
        EXPECT_EQ(total, sumOfFiles(tree.root.get()));
        expectTotalsMatchFiles(tree.root.get());
        // The maxima by depth raised on the way are those a whole pass refills.
        const MaxSizesByLevels raised = *tree.root->getMaxSizesByLevels();
        EXPECT_EQ(tree.root->calctotalsizeex(), total);
        EXPECT_EQ(raised, *tree.root->getMaxSizesByLevels()) << "after flush " << flush;
    }
}

TEST(StaleTotals, RemovalsAndLeafPackagesAreCountedAtTheNextRecompute) {
    std::mt19937 random(7);
    WalkLikeTree tree(random, 400, 4'000);
    tree.linkSome(random, tree.unlinked.size());
    tree.root->calcStaleTotalSizeEx();
    // A folder that vanished, one that turned out to be a package, one replaced by a file.
    FolderSystemItem* gone = tree.folders[5].get();
    gone->getParent()->removeChild(gone);
    tree.folders[9]->SetitsLeafPackage();
    FolderSystemItem* replaced = tree.folders[12].get();
    replaced->getParent()->replaceChild(
        replaced, FileSystemItem::initWithPathSizeNoParent("file", replaced->getParent(), 77, 0, false, false));
    tree.root->calcStaleTotalSize(nullptr, 0);
    expectTotalsMatchFiles(tree.root.get());
}

}  // namespace
