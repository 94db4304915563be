#pragma once

// Disjoint sets over the integers 0 ... n-1 (union by rank, path compression).
// Not synchronised: one thread at a time.

#include <cstddef>
#include <vector>

class VXUnionFind {
public:
    // Every element its own root, all ranks 0.
    explicit VXUnionFind(std::ptrdiff_t count);

    // The root of index's set. An index out of range is treated as element 0.
    std::ptrdiff_t find(std::ptrdiff_t index);
    // Joins the sets of the two indices.
    void unite(std::ptrdiff_t a, std::ptrdiff_t b);
    // Whether the two indices are in one set.
    bool connected(std::ptrdiff_t a, std::ptrdiff_t b);

    const std::vector<std::ptrdiff_t>& parent() const { return parent_; }
    const std::vector<std::ptrdiff_t>& rank() const { return rank_; }

private:
    std::vector<std::ptrdiff_t> parent_;
    std::vector<std::ptrdiff_t> rank_;
};
