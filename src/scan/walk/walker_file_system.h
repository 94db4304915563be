#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bulk_directory_reader.h"

// The three file-system calls of a walker, below the hang guard. The walk uses the real ones;
// tests hand a walk calls that fail, hang or answer made-up entries.
//
// A call the guard gave up on may still be running: readEntries then writes into a buffer
// that the walker no longer reads, and a late openFolder's descriptor is closed by the walker's
// guard wrapper, so implementations need no care of their own for that.
class TWalkerFileSystem {
public:
    virtual ~TWalkerFileSystem() = default;
    // A descriptor of the folder, or a negative value. Only the walk's start folder may be
    // reached through a symbolic link (`followLink`): below it, a folder that was swapped for a
    // link since its listing is not followed out of the tree.
    virtual int openFolder(const std::string& path, bool followLink) = 0;
    // Records in the bulk layout of platform/bulk_directory_reader.h: their count, 0 at the
    // end, -1 on an error.
    virtual int readEntries(int fd, const platform::BulkAttributeRequest& request, void* buffer,
                            std::size_t size, std::uint64_t options) = 0;
    virtual int closeFolder(int fd) = 0;
};

// open, the bulk reader and close of the system.
std::shared_ptr<TWalkerFileSystem> systemWalkerFileSystem();
