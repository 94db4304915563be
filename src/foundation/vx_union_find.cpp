/*
 * Keeps a forest in which parent_ leads from each element to its root and rank_ decides which root
 * goes under the other. unite() and connected() both go through find(), which shortens paths, so
 * even a query writes to parent_.
 */
#include "foundation/vx_union_find.h"

#include <numeric>

// A negative count gives an empty structure.
VXUnionFind::VXUnionFind(std::ptrdiff_t count)
    : parent_(static_cast<size_t>(count > 0 ? count : 0)), rank_(parent_.size(), 0) {
    std::iota(parent_.begin(), parent_.end(), std::ptrdiff_t{0});
}

std::ptrdiff_t VXUnionFind::find(std::ptrdiff_t index) {
    const auto n = static_cast<std::ptrdiff_t>(parent_.size());
    if (index < 0 || index >= n) {
        // An empty structure has no element 0 to stand in.
        if (n == 0) return 0;
        index = 0;
    }
    // Iterative, so that a long chain cannot exhaust the stack.
    std::ptrdiff_t root = index;
    while (parent_[static_cast<size_t>(root)] != root) root = parent_[static_cast<size_t>(root)];
    // With 3 -> 2 -> 1 -> 0, find(3) points 3 and 2 straight at 0 and stops at 1, which already
    // does.
    while (parent_[static_cast<size_t>(index)] != root) {
        std::ptrdiff_t next = parent_[static_cast<size_t>(index)];
        parent_[static_cast<size_t>(index)] = root;
        index = next;
    }
    return root;
}

void VXUnionFind::unite(std::ptrdiff_t a, std::ptrdiff_t b) {
    if (parent_.empty()) return;
    const std::ptrdiff_t ra = find(a);
    const std::ptrdiff_t rb = find(b);
    if (ra == rb) return;
    auto& rankA = rank_[static_cast<size_t>(ra)];
    auto& rankB = rank_[static_cast<size_t>(rb)];
    if (rankA < rankB) {
        parent_[static_cast<size_t>(ra)] = rb;
    } else if (rankB < rankA) {
        parent_[static_cast<size_t>(rb)] = ra;
    } else {
        parent_[static_cast<size_t>(rb)] = ra;
        // Only a tie deepens the tree: joining two single elements gives rank 1.
        ++rankA;
    }
}

bool VXUnionFind::connected(std::ptrdiff_t a, std::ptrdiff_t b) { return find(a) == find(b); }
