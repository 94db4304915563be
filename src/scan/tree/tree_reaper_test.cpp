#include "scan/tree/tree_reaper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run_loop.h"

namespace {

// A root with `folders` folders of `files` files of one byte each.
ItemRef<FolderSystemItem> makeTree(int folders, int files) {
    auto root = FolderSystemItem::initWithPathSize("/t", nullptr, 0, 0, false, false);
    for (int i = 0; i < folders; ++i) {
        auto folder = FolderSystemItem::initWithPathSize("d" + std::to_string(i), root.get(), 0, 0, false, false);
        for (int j = 0; j < files; ++j) {
            FileSystemItem::initWithPathSize("f" + std::to_string(j), folder.get(), 1, 0, false, false);
        }
    }
    root->calctotalsize();
    return root;
}

bool runUntilFreed() {
    return platform::RunLoop::main().runUntil([] { return TreeReaper::pendingCount() == 0; }, platform::Seconds(30));
}

TEST(TreeReaper, FreesADroppedTreeInSlicesAndLeavesHeldNodesWhole) {
    auto root = makeTree(300, 200);
    ItemRef<FileSystemItem> held(static_cast<FolderSystemItem*>(root->childAtIndex(7))->childAtIndex(3));
    auto* heldFolder = static_cast<FolderSystemItem*>(root->childAtIndex(11));
    ItemRef<FolderSystemItem> heldSubtree(heldFolder);
    ItemWeakRef<FileSystemItem> watched(root->childAtIndex(20));

    TreeReaper::release(std::move(root));
    EXPECT_GT(TreeReaper::pendingCount(), 0u) << "a big tree is not freed within the drop";
    ASSERT_TRUE(runUntilFreed());

    EXPECT_TRUE(watched.expired());
    // What others hold lives on without its parent, as after the folder's destruction.
    EXPECT_EQ(held->relativePath(), "f3");
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(heldSubtree->getParent(), nullptr);
    EXPECT_EQ(heldSubtree->numberOfChildren(), 200);
    EXPECT_EQ(heldSubtree->calctotalsize(), 200);
}

TEST(TreeReaper, TreesDroppedBeforeTheLastIsFreedAndRootsHeldElsewhere) {
    auto first = makeTree(200, 100);
    auto second = makeTree(200, 100);
    auto shared = makeTree(10, 10);
    ItemRef<FolderSystemItem> otherHolder = shared;

    TreeReaper::release(std::move(first));
    platform::RunLoop::main().processPending();  // one slice of the first
    TreeReaper::release(std::move(second));      // a rescan drops the next before the first is gone
    TreeReaper::release(std::move(shared));      // not the last reference: left whole
    ASSERT_TRUE(runUntilFreed());
    EXPECT_EQ(otherHolder->numberOfChildren(), 10);
    EXPECT_EQ(otherHolder->calctotalsize(), 100);

    TreeReaper::release(makeTree(50, 50));
    TreeReaper::drain();
    EXPECT_EQ(TreeReaper::pendingCount(), 0u);
}

}  // namespace
