/*
 * Checks how a purgeable-space recovery divides its gain between the pseudo-items and how the
 * changes reach the volume's total. Each test builds a Volume, makes a RecoveryResultObject from
 * it and reads the sizes back after updateSizeWith.
 */
#include "scan/tree/recovery_result.h"

#include <gtest/gtest.h>

#include "scan/tree/volume_system_item.h"

namespace {

constexpr std::int64_t kGB = 1'000'000'000;

// A volume with 20 GB of files, a purgeable item and an unscanned item.
struct Volume {
    explicit Volume(std::int64_t purgeable, std::int64_t unscanned) {
        root = VolumeSystemItem::initWithPath("/Volumes/Data", 100 * kGB, 10 * kGB);
        FileSystemItem::initWithPathSize("files", root.get(), 20 * kGB, 0, false, false);
        // The total is computed while only the file is in the tree; the size of each pseudo-item
        // is then added by hand after it joins.
        root->calctotalsize();
        purgeableItem = SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(),
                                                        "p", purgeable);
        root->increaseTotalSize(purgeable);
        unscannedItem = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(),
                                                        "u", unscanned);
        root->increaseTotalSize(unscanned);
    }
    ItemRef<VolumeSystemItem> root;
    ItemRef<SpecialSystemItem> purgeableItem;
    ItemRef<SpecialSystemItem> unscannedItem;
};

TEST(RecoveryResultObject, RecoveredSpaceOutsideTheDeletedFilesGoesToTheUnscannedItem) {
    Volume volume(10 * kGB, 1 * kGB);
    const std::int64_t before = volume.root->gettotalsize();
    int completions = 0;
    RecoveryResultObject recovery(*volume.root, 2 * kGB, volume.purgeableItem.get(), 4 * kGB,
                                  [&] { ++completions; });
    ASSERT_EQ(recovery.updateTasks().size(), 2u);
    // Fraction 0 sets the start sizes once more, so no total may move.
    recovery.updateSizeWith(0.0);
    EXPECT_EQ(volume.unscannedItem->gettotalsize(), 1 * kGB);
    EXPECT_EQ(volume.root->gettotalsize(), before);
    recovery.updateSizeWith(1.0);
    EXPECT_EQ(volume.unscannedItem->gettotalsize(), 5 * kGB);
    EXPECT_EQ(volume.purgeableItem->gettotalsize(), 4 * kGB);
    // The purgeable item loses 6 GB and the unscanned item gains 4, so the root falls by exactly
    // the 2 GB of deleted files.
    EXPECT_EQ(volume.root->gettotalsize(), before - 2 * kGB);
    recovery.completion()();
    EXPECT_EQ(completions, 1);
}

TEST(RecoveryResultObject, DeletedFilesLargerThanTheRecoveryEmptyTheUnscannedItem) {
    Volume volume(10 * kGB, 1 * kGB);
    RecoveryResultObject recovery(*volume.root, 8 * kGB, volume.purgeableItem.get(), 4 * kGB, {});
    recovery.updateSizeWith(1.0);
    // 1 + (6 - 8) GB would be -1 GB, so the end size is held at 0.
    EXPECT_EQ(volume.unscannedItem->gettotalsize(), 0);
    // The unscanned item's task is at the front because the constructor adds it before the
    // purgeable item's.
    EXPECT_EQ(recovery.updateTasks().front().endSize, 0);
}

TEST(RecoveryResultObject, NoRecoveryLeavesTheUnscannedItemAlone) {
    Volume volume(10 * kGB, 1 * kGB);
    // The new estimate is above the old one: 10 - 11 leaves no recovered space, so the purgeable
    // item grows and has the only task.
    RecoveryResultObject recovery(*volume.root, 0, volume.purgeableItem.get(), 11 * kGB, {});
    ASSERT_EQ(recovery.updateTasks().size(), 1u);
    EXPECT_EQ(recovery.updateTasks()[0].item, volume.purgeableItem);
    recovery.updateSizeWith(1.0);
    EXPECT_EQ(volume.purgeableItem->gettotalsize(), 11 * kGB);
    EXPECT_EQ(volume.unscannedItem->gettotalsize(), 1 * kGB);

    // An unscanned item of size 0 gets no task, even though 6 GB were recovered.
    Volume noUnscanned(10 * kGB, 0);
    RecoveryResultObject only(*noUnscanned.root, 0, noUnscanned.purgeableItem.get(), 4 * kGB, {});
    EXPECT_EQ(only.updateTasks().size(), 1u);
}

TEST(RecoveryResultObject, IntermediateSizesAreTruncated) {
    // These are single bytes: halfway from 1001 to 0 is 500.5, and the cast to an integer drops
    // the half.
    for (const auto& [start, expected] : {std::pair<std::int64_t, std::int64_t>{1000, 500}, {1001, 500}}) {
        Volume volume(start, 0);
        RecoveryResultObject recovery(*volume.root, 0, volume.purgeableItem.get(), 0, {});
        recovery.updateSizeWith(0.5);
        EXPECT_EQ(volume.purgeableItem->gettotalsize(), expected) << start;
    }
}

}  // namespace
