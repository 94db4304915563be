#pragma once

// The walk over a folder's sectors that a frame and the accessibility elements share, so both
// see the same sectors in the same order.
//
// - Children in child order; each one that passes the visibility test at ring a is handed to
//   `onChild(child, start, share)`, which draws it and descends if it wants to.
// - In a sorted folder the first child of positive size that fails the test ends the walk: the
//   rest of the folder (its occupied size less the children handed over and its pseudo-items)
//   goes to `onRest(start, share)` when positive, then each drawable pseudo-item to
//   `onSpecial`. A pseudo-item bigger than the whole total ends that loop.
// - Shares are of the controller's total; the result is the end fraction before the pseudo-items.
// - The caller holds the tree's lock.

#include <cstdint>

#include "diagram/radial_controller.h"
#include "scan/tree/file_system_item.h"

namespace sector_walk {

// The pseudo-items from index `first`; the end fraction, 0 when one is bigger than the total.
template <class Node, class OnSpecial>
double specialChildren(const RadialController& controller, const Node& folder, int a, double x, std::uint64_t first,
                       OnSpecial&& onSpecial) {
    const double total = static_cast<double>(controller.totalSize());
    if (!(total > 0)) return 0;
    const std::int64_t count = folder.numberOfChildren();
    for (std::uint64_t i = first; count > 0 && i < static_cast<std::uint64_t>(count); ++i) {
        const FileSystemItem* child = folder.childAtIndex(i);
        if (!child) continue;
        const double q = static_cast<double>(child->gettotalsize()) / total;
        if (q > 1) return 0;
        if (controller.CanDrawItem(child, a)) onSpecial(*child, x, q);
        x += q;
    }
    return x;
}

template <class Node, class OnChild, class OnRest, class OnSpecial>
double children(const RadialController& controller, const Node& folder, int a, double s, OnChild&& onChild,
                OnRest&& onRest, OnSpecial&& onSpecial) {
    const double total = static_cast<double>(controller.totalSize());
    if (!(total > 0)) return s;
    double x = s;
    std::int64_t handed = 0;
    bool endedEarly = false;
    const std::int64_t count = folder.numberOfChildren();
    for (std::int64_t i = 0; i < count; ++i) {
        const FileSystemItem* child = folder.childAtIndex(static_cast<std::uint64_t>(i));
        if (!child) continue;
        const std::int64_t size = child->gettotalsize();
        const double q = static_cast<double>(size) / total;
        if (controller.CanDrawItem(child, a)) {
            onChild(*child, x, q);
            handed += size;
        } else if (folder.isSorted() && size > 0) {
            endedEarly = true;
            break;
        }
        x += q;
    }
    if (!endedEarly) return x;
    std::uint64_t first = 0;
    const std::int64_t pseudo = folder.specialItemsSize(first);
    const double r = static_cast<double>(folder.getOccSize() - handed - pseudo) / total;
    // A negative rest (sizes changing under a frame) is left out.
    if (r > 0) {
        onRest(x, r);
        x += r;
    }
    if (pseudo > 0) specialChildren(controller, folder, a, x, first, onSpecial);
    return x;
}

}  // namespace sector_walk
