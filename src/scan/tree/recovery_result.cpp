/*
 * Works out the start and end sizes of a volume's purgeable and unscanned items once, then sets
 * them to a requested point in between. The constructor only records tasks and changes no size;
 * updateSizeWith plays them and passes each change on to the parent. The completion is kept for
 * the caller to run, and nothing here calls it.
 */
#include "scan/tree/recovery_result.h"

#include <algorithm>
#include <limits>

#include "scan/tree/volume_system_item.h"

namespace {

// An overflow needs two operands of the same sign, so the sign of b tells which limit was passed.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

RecoveryResultObject::RecoveryResultObject(VolumeSystemItem& root, std::int64_t deletedItemsSize,
                                           SpecialSystemItem* purgeableItem,
                                           std::int64_t newPurgeableSize,
                                           std::function<void()> completion)
    : completion_(std::move(completion)) {
    // Without a purgeable item there is nothing recovered to show.
    if (purgeableItem != nullptr) {
        for (FileSystemItem* child : root.children()) {
            auto* unscanned = dynamic_cast<SpecialSystemItem*>(child);
            // Size 0 is passed over, which covers items from initForLeftOutFolder as long as no
            // size was set on them.
            if (unscanned == nullptr || !unscanned->isUnscanned() || unscanned->gettotalsize() <= 0) {
                continue;
            }
            const std::int64_t recovered = purgeableItem->gettotalsize() - newPurgeableSize;
            if (recovered > 0) {
                const std::int64_t start = unscanned->gettotalsize();
                // With 10 GB purgeable falling to 4, 2 GB of deleted files and 1 GB unscanned, the
                // end is 1 + (6 - 2) = 5 GB. Deleted files larger than the gain can take the sum
                // below zero, hence the floor.
                const std::int64_t end =
                    std::max<std::int64_t>(0, saturatingAdd(start, recovered - deletedItemsSize));
                updateTasks_.push_back({ItemRef<SpecialSystemItem>(unscanned), start, end, true});
            }
            break;
        }
        updateTasks_.push_back({ItemRef<SpecialSystemItem>(purgeableItem),
                                purgeableItem->gettotalsize(), newPurgeableSize, true});
    }
}

void RecoveryResultObject::updateSizeWith(double fraction) {
    for (const UpdateItemSizeTask& task : updateTasks_) {
        // The change is measured from the item's present size, not from startSize, so repeated
        // calls hand the parent only what moved since the last one.
        const std::int64_t before = task.item->gettotalsize();
        const double start = static_cast<double>(task.startSize);
        const double end = static_cast<double>(task.endSize);
        task.item->setSize(static_cast<std::int64_t>(start - (start - end) * fraction));
        if (!task.updateParentSize) continue;
        FolderSystemItem* parent = task.item->getParent();
        if (parent == nullptr) continue;
        const std::int64_t after = task.item->gettotalsize();
        if (after < before) {
            parent->decreaseTotalSize(before - after);
        } else {
            parent->increaseTotalSize(after - before);
        }
    }
}
