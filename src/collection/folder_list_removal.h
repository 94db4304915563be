#pragma once

// The favourites and recents after an action removed or moved items away: an entry that is a
// removed path or lies inside one leaves its list; every other entry drops the removed paths
// from the tree of its last scan.
//
// - Paths compare byte for byte; /a/b contains /a/b/c but not /a/bc (isFolderParentPath).
// - An entry without a path is left alone.
// - `save` runs once, and only when entries left the list.
// - Runs on the caller's thread; each tree takes its own lock while it changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scan/locations/top_level_item.h"

struct FolderListRemoval {
    // Any entry's tree changed or any entry left the list.
    bool changed = false;
    // Entries left the list (and it was saved).
    bool removedFolder = false;
};

// Appends the tree items taken out of the entries' trees to `resItems`.
FolderListRemoval updateFolderListAfterRemovingFiles(const std::vector<std::string>& removedPaths,
                                                     std::vector<std::shared_ptr<TopLevelItem>>& folders,
                                                     std::vector<ItemRef<FileSystemItem>>& resItems,
                                                     const std::function<void()>& save);
