#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scan/tree/special_system_item.h"

class VolumeSystemItem;

// One pseudo-item's size change, played along the cut animation.
struct UpdateItemSizeTask {
    ItemRef<SpecialSystemItem> item;
    std::int64_t startSize = 0;
    std::int64_t endSize = 0;
    bool updateParentSize = true;
};

// The size changes of a volume's pseudo-items after a purgeable-space recovery: the
// purgeable item shrinks to the new estimate, and the unscanned item takes up the part of
// the recovered space that the deleted files do not account for.
class RecoveryResultObject {
public:
    // `deletedItemsSize`: the total of the tree items the recovery deleted (they leave
    // through the cut animation); `newPurgeableSize` is not negative.
    RecoveryResultObject(VolumeSystemItem& root, std::int64_t deletedItemsSize,
                         SpecialSystemItem* purgeableItem, std::int64_t newPurgeableSize,
                         std::function<void()> completion);

    // Moves every item to its size at `fraction` (0 start, 1 end) and carries each change
    // into the parent's total.
    void updateSizeWith(double fraction);

    std::function<void()> completion() const { return completion_; }
    const std::vector<UpdateItemSizeTask>& updateTasks() const { return updateTasks_; }

private:
    std::function<void()> completion_;
    std::vector<UpdateItemSizeTask> updateTasks_;
};
