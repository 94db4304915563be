#pragma once

// What the preview shows of one file's status: its type, size and four dates, read with one
// statx call. The call can block for as long as a dead network mount does not answer, so callers
// on the main thread run it on a queue. Names are bytes and go to the system call unchanged.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct FileFacts {
    using Time = std::chrono::system_clock::time_point;
    enum class Type { regular, directory, symlink, other };

    Type type = Type::other;
    std::int64_t size = 0;            // bytes (of the link itself for a link not followed)
    std::int64_t allocated = 0;       // bytes on disk, the figure the scan counts
    std::optional<Time> created;      // birth time, only when the file system reports one
    std::optional<Time> modified;     // mtime
    std::optional<Time> changed;      // ctime (status change)
    std::optional<Time> accessed;     // atime, the stand-in for "last opened"

    // Links are described themselves unless followed; a link followed to nothing gives none.
    enum class Links { describe, follow };

    // None when the path cannot be looked up (vanished, unreadable folder on the way, empty).
    static std::optional<FileFacts> read(const std::string& path, Links links = Links::describe);
};

// Where readers get facts from: FileFacts::read itself, or a fake in tests (one that blocks, one
// that reports no birth time). Called off the main thread.
using FileFactsSource = std::function<std::optional<FileFacts>(const std::string& path)>;
FileFactsSource systemFileFactsSource();

// The desktop's kind text of a file ("PNG image", "Folder"): its MIME type's comment with a
// capital first letter, or none
// when the path cannot be looked up. A regular file's first bytes may be read to tell its type,
// so this too runs off the main thread; any other kind of file (a FIFO, a device) is never opened.
std::optional<std::string> localizedKindDescription(const std::string& path);
