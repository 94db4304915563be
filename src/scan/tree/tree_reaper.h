#pragma once

// Takes dropped trees apart a slice at a time on the main thread.
//
// Freeing a tree of a million nodes takes about a tenth of a second, too long for one block of
// the main thread. A dropped root goes here instead: each slice dismantles folders and frees
// nodes for a few milliseconds and posts the next slice, so events run in between. Nodes that
// someone else still holds (a list's entry, a locked weak handle) are only let go of, as when
// their folder is destroyed: they live on, their parent link cleared. The slices run on the
// main thread rather than a background one because holders of such nodes read their parent
// links there without a lock.

#include <cstddef>

#include "scan/tree/folder_system_item.h"

class TreeReaper {
public:
    // Main thread: lets go of `root`; when that was the last reference, the tree is freed in
    // slices. From any other thread the reference is simply released.
    static void release(ItemRef<FolderSystemItem> root);
    // Main thread: frees everything still waiting, at once.
    static void drain();
    // Main thread: nodes waiting to be freed.
    static std::size_t pendingCount();
};
