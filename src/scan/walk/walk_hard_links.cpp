/*
 * Groups links by device and file number while walkers run, then corrects the tree once. addLink
 * only records a link and tells the caller whether it carries the bytes; settle empties the map,
 * compares paths and moves bytes by subtracting them from one link and adding them to another.
 */
#include "scan/walk/walk_hard_links.h"

#include "scan/walk/biggest_files_sink.h"

bool TWalkHardLinks::addLink(std::uint64_t device, std::uint64_t fileId, std::int64_t bytes, std::string path,
                             ItemRef<FileSystemItem> node, ItemRef<FolderSystemItem> package) {
    std::lock_guard guard(mutex_);
    LinkedFile& file = files_[{device, fileId}];
    // Later links do not change the size, so settle moves the amount recorded with the first link.
    if (file.links.empty()) file.bytes = bytes;
    file.links.push_back(Link{std::move(path), std::move(node), std::move(package)});
    return file.links.size() == 1;
}

void TWalkHardLinks::carry(const Link& link, std::int64_t bytes) {
    if (link.node) {
        link.node->setFileSize(link.node->gettotalsize() + bytes);
        if (FolderSystemItem* parent = link.node->getParent()) {
            parent->markTotalsStale();
            parent->setSorted(false);  // a flush may have sorted a folder of files by size already
        }
    } else if (link.package) {
        link.package->addFileSizeForAll(bytes);
        if (FolderSystemItem* parent = link.package->getParent()) parent->setSorted(false);
    }
}

bool TWalkHardLinks::settle(BiggestFilesSink* sink) {
    std::map<std::pair<std::uint64_t, std::uint64_t>, LinkedFile> files;
    {
        std::lock_guard guard(mutex_);
        // Taking the whole map out keeps the lock from being held while the tree changes.
        files.swap(files_);
    }
    bool changed = false;
    for (auto& [key, file] : files) {
        if (file.links.size() < 2) continue;
        // Index 0 is the current carrier. If it is "/r/m/data" and link 1 is "/r/c/2", best
        // becomes 1 and the bytes move there.
        std::size_t best = 0;
        std::string bestPath;
        for (std::size_t i = 0; i < file.links.size(); ++i) {
            const Link& link = file.links[i];
            std::string path = link.node ? link.node->getFullPath() : link.path;
            if (i == 0 || path < bestPath) {
                best = i;
                bestPath = std::move(path);
            }
        }
        if (best == 0) continue;
        carry(file.links[0], -file.bytes);
        carry(file.links[best], file.bytes);
        changed = true;
        if (sink) {
            for (const Link* link : {&file.links[0], &file.links[best]}) {
                FileSystemItem* item = link->node ? static_cast<FileSystemItem*>(link->node.get()) : link->package.get();
                if (item != nullptr) sink->tryAddtoScanArray(item, true);
            }
        }
    }
    return changed;
}
