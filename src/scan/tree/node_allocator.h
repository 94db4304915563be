#pragma once

#include <cstddef>

// Memory for size-tree nodes. A large disk holds tens of millions of nodes of a few dozen
// bytes each; the general allocator's per-block header and rounding would add about a fifth
// to each of them. Nodes therefore come from slabs split into blocks of one size per class
// (8-byte steps), with a free list per class. Freed blocks are reused by later nodes of the
// same class; slabs stay with the process. Each thread cuts its blocks from a piece of a slab
// of its own, so threads that make nodes at the same time (the walkers) take a lock only once
// per piece; what a thread holds when it ends goes back to the free lists.
//
// Sanitizer builds take every block from the general allocator, so that use after free and
// leaks of single nodes stay visible.
namespace scan_memory {

void* allocateNodeBlock(std::size_t bytes);
void freeNodeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace scan_memory
