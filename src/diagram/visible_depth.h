#pragma once

// The deepest ring of a diagram of `levels` rings that shows a sector below a folder whose
// children start at `ring`: a child that `canDraw` passes shows at its ring and its own children
// follow, and a too-small child of a sorted folder shows in the folder's rest at that ring. Ends
// early once the outer ring is reached; `ring - 1` when the ring shows nothing. The caller holds
// the tree's lock.

#include <algorithm>
#include <cstdint>

#include "scan/tree/file_system_item.h"

template <class Node, class CanDraw>
int deepestVisibleRing(const Node& item, int ring, int levels, const CanDraw& canDraw) {
    int best = ring - 1;
    const std::int64_t count = item.numberOfChildren();
    for (std::int64_t i = 0; i < count; ++i) {
        const FileSystemItem* child = item.childAtIndex(static_cast<std::uint64_t>(i));
        if (!child) continue;
        if (canDraw(child, ring)) {
            if (ring == levels) return ring;
            best = std::max(best, ring);
            if (child->isDir() && !child->isPack()) {
                const int deeper = deepestVisibleRing(*child, ring + 1, levels, canDraw);
                if (deeper >= levels) return levels;
                best = std::max(best, deeper);
            }
        } else if (item.isSorted() && child->gettotalsize() > 0) {
            if (ring == levels) return ring;
            best = std::max(best, ring);
        }
    }
    return best;
}
