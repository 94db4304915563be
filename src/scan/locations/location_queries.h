#pragma once

// Queries of a location's path that can block: statvfs and statx of a mount point hang for as
// long as a dead network server does not answer. Locations are made on the main thread, so
// these queries run on a worker thread under a time limit: a query that does not answer in
// time gives no value, and while it is still stuck a new query of the same kind and path
// answers "no value" at once instead of taking another thread.

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/mounted_volumes.h"

class LimitedTimePerformer;

using ItemDate = std::chrono::system_clock::time_point;

// The three dates of a path; each may be missing.
struct FileDates {
    std::optional<ItemDate> creation;
    std::optional<ItemDate> modification;
    std::optional<ItemDate> access;
};

class LocationQueries {
public:
    static constexpr double kTimeLimit = 0.5;

    // Whether anything is at a path, asked directly (stat, following links); may block.
    using ExistenceProbe = std::function<bool(const std::string& path)>;

    static LocationQueries& shared();

    // An empty probe asks the file system; tests hand in one that hangs like a dead mount.
    explicit LocationQueries(double timeLimit = kTimeLimit, ExistenceProbe existenceProbe = {});
    ~LocationQueries();
    LocationQueries(const LocationQueries&) = delete;
    LocationQueries& operator=(const LocationQueries&) = delete;

    // The file-system sizes of a mount point through the volumes' size query.
    std::optional<platform::FileSystemSizes> sizes(const platform::MountedVolumes& volumes,
                                                   const std::string& mountPoint);
    // Creation, content modification and content access dates; all empty when the path cannot
    // be read in time.
    FileDates dates(const std::string& path);
    // The path with its symbolic links resolved; none when it cannot be resolved in time (a
    // missing path, a dead mount).
    std::optional<std::string> resolvingSymlinks(const std::string& path);
    // Whether a folder is empty; none when it is no folder, cannot be listed or does not answer
    // in time.
    std::optional<bool> isEmptyFolder(const std::string& path);
    // Whether the path names a folder (a link to one counts); none when it does not answer in time.
    std::optional<bool> isFolder(const std::string& path);
    // Whether anything is at the path (a link counts by what it points at); none when it does
    // not answer in time.
    std::optional<bool> exists(const std::string& path);
    // stat(2) of the path; none when it fails or does not answer in time.
    std::optional<struct stat> status(const std::string& path);
    // access(2) of the path with `mode`; none when it does not answer in time.
    std::optional<bool> accessible(const std::string& path, int mode);
    // The shared MIME database's description of what is at the path ("folder", "mount point",
    // "PDF document"); none when the path cannot be read in time or the type has no description.
    std::optional<std::string> fileTypeDescription(const std::string& path);

    // Whether the path names a folder (a link to one counts), asked directly; may block.
    static bool isFolderNow(const std::string& path);
    // Reads the dates directly, without a limit (statx).
    static FileDates readDates(const std::string& path);

    struct InFlight {
        std::mutex mutex;
        std::set<std::string> keys;
    };

private:
    double timeLimit_;
    ExistenceProbe existenceProbe_;
    std::unique_ptr<LimitedTimePerformer> performer_;
    std::shared_ptr<InFlight> inFlight_;
};
