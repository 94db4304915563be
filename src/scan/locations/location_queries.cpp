/*
 * Runs blocking file system calls for a path on a worker thread and gives the caller either the
 * value or nothing within the time limit. Each query method builds a key from a prefix and the
 * path and passes it with a lambda to runLimited, which registers the key, lets the performer run
 * the lambda and merges "too late" with "no value". The registry of running keys is shared between
 * the object and its tasks, so a task that is still stuck keeps its key taken. The lambdas own
 * copies of what they use, because they can outlive the call that started them.
 */
#include "scan/locations/location_queries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QMimeDatabase>

#include <cstdlib>
#include <utility>

#include "foundation/limited_time_performer.h"
#include "scan/locations/item_icons.h"

namespace {

// Clears its key as soon as the query has its value (before the caller sees it, so a caller
// may ask again at once), or when the query goes without one.
struct InFlightMark {
    InFlightMark(std::shared_ptr<LocationQueries::InFlight> r, std::string k)
        : registry(std::move(r)), key(std::move(k)) {}
    // A copy would clear the key when it is destroyed, while the query it stands for may still be
    // running, so tasks share one mark through a shared_ptr instead.
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;
    ~InFlightMark() { release(); }
    void release() {
        std::lock_guard guard(registry->mutex);
        // Erases once only. After the first release another caller may have registered the same
        // key again, and the later destructor must leave that new entry alone.
        if (!released) registry->keys.erase(key);
        released = true;
    }
    // Shared ownership keeps the registry alive for a stuck task that ends after its
    // LocationQueries is gone.
    std::shared_ptr<LocationQueries::InFlight> registry;
    std::string key;
    bool released = false;  // guarded by the registry's mutex
};

// Runs `query` under the limit unless one with the same key is still running. The query may return
// T or an optional T, since both convert to the optional built in the task.
template <class T, class Query>
std::optional<T> runLimited(LimitedTimePerformer& performer, double limit,
                            const std::shared_ptr<LocationQueries::InFlight>& registry,
                            std::string key, Query query) {
    {
        std::lock_guard guard(registry->mutex);
        // Looking up and inserting are one step under the lock, so of two threads asking with the
        // same key just one goes on. The lock is dropped before the query starts, so a stuck query
        // does not hold up those with other keys.
        if (!registry->keys.insert(key).second) return std::nullopt;
    }
    // The task holds its own reference to the mark. After a timeout this function lets go of its
    // reference, but the key stays taken until the task releases it or is destroyed; a query that
    // throws is covered by the destructor.
    auto mark = std::make_shared<InFlightMark>(registry, std::move(key));
    auto answer = performer.perform(limit, std::nullopt, [mark, query = std::move(query)] {
        std::optional<T> value(query());
        mark->release();
        return value;
    });
    // The outer optional is empty when no answer came in time, the inner one when the query itself
    // had no value. Callers see both as none.
    return answer ? *answer : std::nullopt;
}

// Adds the two parts as nanoseconds before converting to the clock's own tick, so the fraction is
// kept as far as the clock can hold it: 10 s and 500,000,000 ns give 10.5 s after the epoch.
std::optional<ItemDate> toDate(const struct statx_timestamp& stamp) {
    using namespace std::chrono;
    return ItemDate(duration_cast<system_clock::duration>(seconds(stamp.tv_sec) +
                                                          nanoseconds(stamp.tv_nsec)));
}

}  // namespace

LocationQueries& LocationQueries::shared() {
    // Built on the first call, with the default limit and the stat probe; the language makes this
    // initialisation happen once even when threads race for it.
    static LocationQueries queries;
    return queries;
}

LocationQueries::LocationQueries(double timeLimit, ExistenceProbe existenceProbe)
    : timeLimit_(timeLimit),
      existenceProbe_(existenceProbe ? std::move(existenceProbe) : ExistenceProbe([](const std::string& path) {
          struct stat info {};
          // Every failure of stat counts as "nothing there", which includes a dangling link and a
          // parent folder that may not be searched.
          return ::stat(path.c_str(), &info) == 0;
      })),
      performer_(std::make_unique<LimitedTimePerformer>(nullptr, 8)),
      inFlight_(std::make_shared<InFlight>()) {}

// Defined here because destroying the unique_ptr needs the complete LimitedTimePerformer, which
// the header only declares.
LocationQueries::~LocationQueries() = default;

std::optional<platform::FileSystemSizes> LocationQueries::sizes(
    const platform::MountedVolumes& volumes, const std::string& mountPoint) {
    // The volumes and the mount point are captured by value: after a timeout the caller's
    // references may be gone while the query still uses its copies.
    return runLimited<platform::FileSystemSizes>(
        *performer_, timeLimit_, inFlight_, "sizes:" + mountPoint,
        [volumes, mountPoint] { return volumes.sizesOf(mountPoint); });
}

FileDates LocationQueries::dates(const std::string& path) {
    auto dates = runLimited<FileDates>(*performer_, timeLimit_, inFlight_, "dates:" + path,
                                       [path] { return readDates(path); });
    return dates.value_or(FileDates{});
}

std::optional<std::string> LocationQueries::resolvingSymlinks(const std::string& path) {
    return runLimited<std::string>(*performer_, timeLimit_, inFlight_, "realpath:" + path,
                                   [path]() -> std::optional<std::string> {
                                       // With a null buffer realpath allocates the result itself,
                                       // so it has to be given back with free once the text is
                                       // copied.
                                       char* resolved = ::realpath(path.c_str(), nullptr);
                                       if (resolved == nullptr) return std::nullopt;
                                       std::string text(resolved);
                                       std::free(resolved);
                                       return text;
                                   });
}

std::optional<bool> LocationQueries::isEmptyFolder(const std::string& path) {
    return runLimited<bool>(*performer_, timeLimit_, inFlight_, "empty:" + path,
                            [path]() -> std::optional<bool> {
                                TaskResult<bool> empty = isDirectoryEmpty(path);
                                if (empty.isFailed()) return std::nullopt;
                                return empty.value();
                            });
}

std::optional<bool> LocationQueries::isFolder(const std::string& path) {
    // A path that cannot be read gives false, not none, because isFolderNow turns a failed stat
    // into false. None is left for a missing answer.
    return runLimited<bool>(*performer_, timeLimit_, inFlight_, "folder:" + path,
                            [path]() -> std::optional<bool> { return isFolderNow(path); });
}

std::optional<struct stat> LocationQueries::status(const std::string& path) {
    return runLimited<struct stat>(*performer_, timeLimit_, inFlight_, "stat:" + path,
                                   [path]() -> std::optional<struct stat> {
                                       struct stat info {};
                                       if (::stat(path.c_str(), &info) != 0) return std::nullopt;
                                       return info;
                                   });
}

std::optional<bool> LocationQueries::accessible(const std::string& path, int mode) {
    // The mode is part of the key, so a stuck check with one mode does not block a check of the
    // same path with another: mode 4 on /data uses "access4:/data".
    return runLimited<bool>(*performer_, timeLimit_, inFlight_, "access" + std::to_string(mode) + ":" + path,
                            [path, mode]() -> std::optional<bool> { return ::access(path.c_str(), mode) == 0; });
}

bool LocationQueries::isFolderNow(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<bool> LocationQueries::exists(const std::string& path) {
    // The probe is copied into the task, which may still be running it after this object is
    // destroyed.
    return runLimited<bool>(*performer_, timeLimit_, inFlight_, "exists:" + path,
                            [path, probe = existenceProbe_]() -> std::optional<bool> { return probe(path); });
}

std::optional<std::string> LocationQueries::fileTypeDescription(const std::string& path) {
    return runLimited<std::string>(
        *performer_, timeLimit_, inFlight_, "kind:" + path, [path]() -> std::optional<std::string> {
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0) return std::nullopt;
            // By the file's own mode and name only: the database's content sniffing would open
            // the path again by a decoded name, which a name that is not UTF-8 does not survive.
            const QMimeDatabase database;
            QMimeType type;
            if (S_ISDIR(info.st_mode)) {
                // A folder is a mount point when its parent lies on another device. The root is
                // its own parent, so the device numbers would match and it is named explicitly. If
                // the parent cannot be read, the path is described as a plain folder.
                struct stat above {};
                const bool mountPoint = path == "/" || (::stat((path + "/..").c_str(), &above) == 0 &&
                                                        above.st_dev != info.st_dev);
                type = database.mimeTypeForName(mountPoint ? QStringLiteral("inode/mount-point")
                                                           : QStringLiteral("inode/directory"));
            } else {
                type = database.mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString(path)),
                                                QMimeDatabase::MatchExtension);
            }
            const QString comment = type.isValid() ? type.comment() : QString();
            if (comment.isEmpty()) return std::nullopt;
            return comment.toStdString();
        });
}

FileDates LocationQueries::readDates(const std::string& path) {
    FileDates dates;
    struct statx info {};
    // Flags of 0 make statx follow links, so the dates are those of the target; a relative path
    // starts at the working directory. On failure all three dates stay empty.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_ATIME, &info) != 0) {
        return dates;
    }
    // The kernel sets a mask bit for each field it filled in. A file system without creation times
    // leaves that bit clear, and the test keeps the zeroed field from being shown as a date in
    // 1970.
    if (info.stx_mask & STATX_BTIME) dates.creation = toDate(info.stx_btime);
    if (info.stx_mask & STATX_MTIME) dates.modification = toDate(info.stx_mtime);
    if (info.stx_mask & STATX_ATIME) dates.access = toDate(info.stx_atime);
    return dates;
}
