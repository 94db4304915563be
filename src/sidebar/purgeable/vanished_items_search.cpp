/*
 * Finds which items of a scanned volume tree no longer exist on disk, in two steps. take() copies
 * paths and sizes from the tree into flat pre-order lists, one per folder found; find() then reads
 * only those copies and the disk, so it can run away from the thread that owns the tree. Each
 * entry's end index marks where its subtree stops, which lets find() pass over what lies inside a
 * vanished folder.
 */
#include "sidebar/purgeable/vanished_items_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "foundation/paths_generator.h"
#include "platform/parallel_for.h"
#include "scan/tree/volume_system_item.h"

namespace {

// lstat looks at a link itself, not at its target. Other errors, such as EACCES, count as still
// there, so an item that cannot be reached is not reported as deleted.
bool isGone(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace

std::vector<std::string> VanishedItemsSearch::purgeableFolders() {
    const PathsGenerator& paths = PathsGenerator::GetInstance();
    return {"/Library/Caches/",
            "/System/Library/",
            "/private/var/",
            "/Library/Logs/DiagnosticReports/Retired",
            paths.expandTildeInPath("~/Library/Caches/"),
            paths.expandTildeInPath("~/Library/Logs/DiagnosticReports/Retired/"),
            paths.expandTildeInPath("~/Library/Mobile Documents/")};
}

VanishedItemsSearch VanishedItemsSearch::take(VolumeSystemItem& root, const std::vector<std::string>& folders) {
    VanishedItemsSearch search;
    std::lock_guard lock(root.totalSizeLock());
    std::vector<const FolderSystemItem*> taken;
    for (const std::string& folderPath : folders) {
        const ItemRef<FolderSystemItem> folder = root.getFolderItemByFolderPath(folderPath, true, false);
        // A folder named twice counts once.
        if (!folder || std::find(taken.begin(), taken.end(), folder.get()) != taken.end()) continue;
        taken.push_back(folder.get());
        std::vector<Entry> entries;
        // Pre-order by hand: trees can be deep.
        struct Frame {
            const FolderSystemItem* folder;
            std::size_t next;
            std::size_t entry;  // the folder's own entry; none for the start folder
        };
        std::vector<Frame> stack{{folder.get(), 0, SIZE_MAX}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto children = top.folder->children();
            if (top.next == children.size()) {
                // With all descendants added, a folder at index 4 that holds two files gets end 7.
                if (top.entry != SIZE_MAX) entries[top.entry].end = entries.size();
                stack.pop_back();
                continue;
            }
            // next moves on before the push below, because pushing may relocate the stack and
            // leave top dangling.
            const FileSystemItem* child = children[top.next++];
            // The end starts as that of an empty subtree: the item at index 4 gets end 5.
            entries.push_back({child->getFullPath(), child->gettotalsize(), entries.size() + 1});
            if (const auto* sub = dynamic_cast<const FolderSystemItem*>(child); sub && !sub->children().empty()) {
                stack.push_back({sub, 0, entries.size() - 1});
            }
        }
        search.folders_.push_back(std::move(entries));
    }
    return search;
}

VanishedItems VanishedItemsSearch::find() const {
    VanishedItems found;
    std::mutex mutex;
    platform::parallelFor(folders_.size(), [&](std::size_t index) {
        const std::vector<Entry>& entries = folders_[index];
        for (std::size_t i = 0; i < entries.size();) {
            const Entry& entry = entries[i];
            if (!isGone(entry.path)) {
                ++i;  // a folder that exists is entered: its children follow
                continue;
            }
            {
                std::lock_guard lock(mutex);
                found.paths.push_back(entry.path);
                found.size += entry.size;
            }
            // Skips the subtree: the folder's size already includes it, so adding its children
            // would count the space twice.
            i = entry.end;
        }
    });
    return found;
}
