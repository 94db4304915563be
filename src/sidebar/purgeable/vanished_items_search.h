#pragma once

// After a drop of a purgeable-space estimate: which scanned items below a few cache and log
// folders have gone from disk, so the diagram can cut them out of the tree.
//
// - The tree is read on the main thread only: take() copies the paths and sizes below the
//   folders; find() then tests them against the disk on any thread, the folders in parallel.
// - Something exists when lstat finds it (a dangling link exists); only "no such file" or "not a
//   folder" on the way counts as gone, so an unreadable place never cuts items.
// - A vanished folder counts whole and is not entered. Paths stay the file system's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VolumeSystemItem;

struct VanishedItems {
    std::vector<std::string> paths;  // in no defined order
    std::int64_t size = 0;
};

class VanishedItemsSearch {
public:
    // The seven folders, in order, the user's home in place of "~/".
    static std::vector<std::string> purgeableFolders();

    // The items below each folder of `folders` that is in the tree (hidden folders searched,
    // nothing created). Main thread.
    static VanishedItemsSearch take(VolumeSystemItem& root, const std::vector<std::string>& folders);
    // What of it has gone from disk. Any thread.
    VanishedItems find() const;

    bool empty() const { return folders_.empty(); }

private:
    struct Entry {
        std::string path;
        std::int64_t size = 0;
        std::size_t end = 0;  // index just past the entry's subtree
    };
    // One folder's items in pre-order.
    std::vector<std::vector<Entry>> folders_;
};
