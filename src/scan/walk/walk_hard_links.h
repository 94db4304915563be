#pragma once

// The files of a walk that have several links (hard links: backups made with links, compiler
// caches, ...), so each counts once.
//
// While the walk runs, the first link a walker finds carries the file's bytes and the others
// count 0. Which link is first depends on thread timing, so at the end the bytes move to the
// link with the smallest full path in byte order: the same link carries them in every walk of
// the same tree. Links outside the walked folder are never found, so a file whose other links
// lie elsewhere counts once, where it was found. Files with one link never come here.
//
// Threads: addLink from the walker threads; settle on the main thread after the walkers ended.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "scan/tree/folder_system_item.h"

class BiggestFilesSink;

class TWalkHardLinks {
public:
    // One link: a file node, or (inside a package, where files get no node) the package it
    // counts into with the file's full path. Answers whether this link carries the bytes now.
    bool addLink(std::uint64_t device, std::uint64_t fileId, std::int64_t bytes, std::string path,
                 ItemRef<FileSystemItem> node, ItemRef<FolderSystemItem> package);
    // Moves each file's bytes to its link with the smallest full path; offers the nodes that
    // now carry bytes to the list. Answers whether a size changed. Forgets every link.
    bool settle(BiggestFilesSink* sink);

private:
    struct Link {
        std::string path;  // inside a package only; a node's is asked of the node at the end
        ItemRef<FileSystemItem> node;
        ItemRef<FolderSystemItem> package;
    };
    struct LinkedFile {
        std::int64_t bytes = 0;
        std::vector<Link> links;  // the first carries the bytes until settle
    };
    static void carry(const Link& link, std::int64_t bytes);

    std::mutex mutex_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, LinkedFile> files_;
};
