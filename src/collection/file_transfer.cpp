#include "collection/file_transfer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "foundation/string_helpers.h"
#include "platform/dispatch.h"
#include "platform/item_reach.h"

namespace filetransfer {
namespace {

Failure systemFailure(int code) { return Failure{code, std::nullopt}; }

Failure stoppableFailure(int code) {
    if (code == ECANCELED) return Failure{ECANCELED, "The program ended before the copy was finished"};
    return systemFailure(code);
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string join(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool isSpecial(mode_t mode) { return S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

Failure specialFailure(const std::string& path) {
    return Failure{ENOTSUP, "\"" + CoreStringOps::getDisplayNameAtPath(path) +
                                "\" is a socket, device or pipe, which cannot be copied"};
}

std::optional<std::string> realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// A folder cannot go into itself or below itself.
Outcome checkNotIntoItself(const std::string& source, const struct stat& st, const std::string& target) {
    if (!S_ISDIR(st.st_mode)) return std::nullopt;
    const auto from = realPath(source);
    const auto into = realPath(parentOf(target));
    if (from && into && (*into == *from || CoreStringOps::isInFolder(*into, *from == "/" ? "" : *from))) {
        return Failure{EINVAL, "The folder \"" + CoreStringOps::getDisplayNameAtPath(source) +
                                   "\" cannot be placed inside itself"};
    }
    return std::nullopt;
}

// Keeps owner (where allowed), mode and times of the entry `name` of the open folder `folder`,
// through `fd` when the entry is open; the mode after the owner, which clears set-id bits.
Outcome keepAttributes(int fd, int folder, const std::string& name, const struct stat& st) {
    const bool link = S_ISLNK(st.st_mode);
    const int chownResult = fd >= 0 ? ::fchown(fd, st.st_uid, st.st_gid)
                                    : ::fchownat(folder, name.c_str(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW);
    if (chownResult != 0 && errno != EPERM) return systemFailure(errno);
    if (!link) {
        mode_t mode = st.st_mode & 07777;
        // Set-id bits grant the owner's (or group's) rights: on a copy the copier now owns, another
        // user's program would run as the copier.
        if (chownResult != 0 && (mode & (S_ISUID | S_ISGID))) {
            struct stat made {};
            if ((fd >= 0 ? ::fstat(fd, &made) : ::fstatat(folder, name.c_str(), &made, AT_SYMLINK_NOFOLLOW)) != 0)
                return systemFailure(errno);
            if (made.st_uid != st.st_uid) mode &= ~(S_ISUID | S_ISGID);
            if (made.st_gid != st.st_gid) mode &= ~S_ISGID;
        }
        const int chmodResult = fd >= 0 ? ::fchmod(fd, mode) : ::fchmodat(folder, name.c_str(), mode, 0);
        if (chmodResult != 0) return systemFailure(errno);
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    const int timesResult = fd >= 0 ? ::futimens(fd, times) : ::utimensat(folder, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
    // Some file systems keep no times on links.
    if (timesResult != 0 && !(link && errno == EOPNOTSUPP)) return systemFailure(errno);
    return std::nullopt;
}

class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return fd_; }
    // Closes now and answers the close's error (a full disk may show only here).
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

bool stopping(const Hooks& hooks) { return hooks.stopping ? hooks.stopping() : platform::dispatchedWorkEnding(); }

// In steps small enough that the end of the program is seen within a moment on a slow disk.
int copyContents(int in, int out, const Hooks& hooks) {
    bool plain = false;
    std::vector<char> buffer;
    for (;;) {
        if (stopping(hooks)) return ECANCELED;
        if (!plain) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 8 << 20, 0);
            if (n > 0) continue;
            if (n == 0) return 0;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return errno;
            plain = true;
            buffer.resize(1 << 20);
        }
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += w;
        }
    }
}

// An entry as looked at, with its birth time where the file system keeps one: a file made in
// a removed one's place may be given its inode number at once.
struct Seen {
    struct stat st {};
    std::uint64_t mountId = 0;
    std::optional<std::pair<std::int64_t, std::uint32_t>> birth;
};

// Looks at the entry `name` of an open folder, not followed; an empty name: the open entry itself.
bool lookAt(int folder, const std::string& name, Seen& out) {
    struct statx stx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name.empty() ? AT_EMPTY_PATH : 0);
    if (::statx(folder, name.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID, &stx) != 0) return false;
    out = Seen{};
    struct stat& st = out.st;
    st.st_dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    st.st_ino = stx.stx_ino;
    st.st_mode = stx.stx_mode;
    st.st_nlink = stx.stx_nlink;
    st.st_uid = stx.stx_uid;
    st.st_gid = stx.stx_gid;
    st.st_rdev = makedev(stx.stx_rdev_major, stx.stx_rdev_minor);
    st.st_size = static_cast<off_t>(stx.stx_size);
    st.st_blksize = static_cast<blksize_t>(stx.stx_blksize);
    st.st_blocks = static_cast<blkcnt_t>(stx.stx_blocks);
    st.st_atim = {static_cast<time_t>(stx.stx_atime.tv_sec), static_cast<long>(stx.stx_atime.tv_nsec)};
    st.st_mtim = {static_cast<time_t>(stx.stx_mtime.tv_sec), static_cast<long>(stx.stx_mtime.tv_nsec)};
    st.st_ctim = {static_cast<time_t>(stx.stx_ctime.tv_sec), static_cast<long>(stx.stx_ctime.tv_nsec)};
    if (stx.stx_mask & STATX_MNT_ID) out.mountId = stx.stx_mnt_id;
    if (stx.stx_mask & STATX_BTIME) out.birth = std::pair{stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec};
    return true;
}

// The entry looked at then is the one looked at now: device, inode, type, and birth where both know it.
bool sameFile(const Seen& now, const Seen& then) {
    return now.st.st_dev == then.st.st_dev && now.st.st_ino == then.st.st_ino &&
           (now.st.st_mode & S_IFMT) == (then.st.st_mode & S_IFMT) &&
           (!now.birth || !then.birth || *now.birth == *then.birth);
}

// An entry that became another one between its look and its opening: not what was chosen.
Failure swappedFailure(const std::string& path) {
    return Failure{ESTALE, platform::reachRefusalText(platform::ReachRefusal::replaced, ESTALE, path)};
}

// The reached item as it is used from here on: opened without following it and checked to be
// what the reach matched to the recorded identity; later steps compare with this, never with
// another look at the name.
Outcome holdReached(const platform::ReachedItem& item, const std::string& path, Seen& held) {
    const platform::UniqueFd fd(::openat(item.folder.get(), item.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) return Failure{ENOENT, platform::reachRefusalText(platform::ReachRefusal::gone, ENOENT, path)};
        return systemFailure(errno);
    }
    if (!lookAt(fd.get(), "", held)) return systemFailure(errno);
    const platform::ItemIdentity identity{held.st.st_dev, held.st.st_ino, held.mountId};
    if (!identity.matches(item.state.identity) || (held.st.st_mode & S_IFMT) != (item.state.mode & S_IFMT))
        return swappedFailure(path);
    return std::nullopt;
}

using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

Identity identityOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// What a copy made, so that its clean-up touches nothing else: every entry it made, and the top
// of its tree, held open from the moment it was made when it is a folder.
struct Made {
    std::set<Identity> entries;
    std::optional<Identity> top;
    platform::UniqueFd topFolder;
};

// The names in an open folder, without "." and "..".
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// The name under which an open folder now holds the entry; none when it holds it under none.
std::optional<std::string> nameHolding(int folder, const Identity& identity) {
    for (const auto& name : namesIn(folder)) {
        Seen seen;
        if (lookAt(folder, name, seen) && identityOf(seen.st) == identity) return name;
    }
    return std::nullopt;
}

void removeMade(int folder, const std::string& name, const std::set<Identity>& made);

// Removes from a held folder the entries the copy made; anything else in it stays.
void emptyMade(int folder, const std::set<Identity>& made) {
    for (const auto& name : namesIn(folder)) removeMade(folder, name, made);
}

// Removes the entry `name` of an open folder if the copy made it. A folder is opened without
// following a link, checked to be the one made, given back its owner's rights (a finished
// sub-folder may carry a read-only mode) and emptied through that descriptor.
void removeMade(int folder, const std::string& name, const std::set<Identity>& made) {
    Seen seen;
    if (!lookAt(folder, name, seen) || !made.contains(identityOf(seen.st))) return;
    if (!S_ISDIR(seen.st.st_mode)) {
        ::unlinkat(folder, name.c_str(), 0);
        return;
    }
    const platform::UniqueFd held(::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    Seen opened;
    if (!held || !lookAt(held.get(), "", opened) || identityOf(opened.st) != identityOf(seen.st)) return;
    ::chmod(("/proc/self/fd/" + std::to_string(held.get())).c_str(), 0700);
    if (const platform::UniqueFd inside(::openat(held.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); inside)
        emptyMade(inside.get(), made);
    // Only an empty folder goes, so what took the name meanwhile cannot lose anything here.
    if (lookAt(folder, name, seen) && identityOf(seen.st) == identityOf(opened.st))
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

// Removes the tree a copy made in the open folder, under `name` or wherever it went since.
void removeCopy(int folder, const std::string& name, const Made& made) {
    if (!made.top) return;
    if (made.topFolder) {
        ::fchmod(made.topFolder.get(), 0700);
        emptyMade(made.topFolder.get(), made.entries);
    }
    Seen seen;
    if (lookAt(folder, name, seen) && identityOf(seen.st) == *made.top) {
        removeMade(folder, name, made.entries);
    } else if (const auto now = nameHolding(folder, *made.top)) {
        removeMade(folder, *now, made.entries);
    }
}

// Whether the item may be taken out of the open folder `folder` (`folderSt` its look): write and
// search on the folder, and in a sticky folder only by the item's or the folder's owner.
Outcome checkMayLeave(int folder, const struct stat& folderSt, const struct stat& itemSt, const std::string& path) {
    const std::string item = "\u201C" + CoreStringOps::getDisplayNameAtPath(path) + "\u201D";
    const std::string from = "\u201C" + CoreStringOps::getDisplayNameAtPath(parentOf(path)) + "\u201D";
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        if (errno == EACCES || errno == EPERM)
            return Failure{EACCES, item + " was not moved: you may not remove items from its folder " + from + "."};
        return systemFailure(errno);
    }
    const uid_t me = ::geteuid();
    if ((folderSt.st_mode & S_ISVTX) && me != 0 && itemSt.st_uid != me && folderSt.st_uid != me) {
        return Failure{EPERM, item + " was not moved: in its folder " + from + " only its owner may remove it."};
    }
    return std::nullopt;
}

// Whether an opened folder is the one this process has just made with mode 0700 in the chosen
// folder (`chosen` its look just before): the user's (or, on a file system that shows one owner
// for everything, the chosen folder's owner's), with that mode, and born (where no birth is kept:
// changed) no earlier than the chosen folder's last change, on the file system's own clock.
bool isJustMade(const Seen& made, const struct stat& chosen) {
    if ((made.st.st_uid != ::geteuid() && made.st.st_uid != chosen.st_uid) || (made.st.st_mode & 07777) != 0700 ||
        made.st.st_nlink > 2)
        return false;
    const auto [seconds, nanoseconds] =
        made.birth ? *made.birth : std::pair<std::int64_t, std::uint32_t>{made.st.st_ctim.tv_sec,
                                                                           static_cast<std::uint32_t>(made.st.st_ctim.tv_nsec)};
    return seconds > chosen.st_ctim.tv_sec || (seconds == chosen.st_ctim.tv_sec && nanoseconds >= chosen.st_ctim.tv_nsec);
}

Failure exchangedTopFailure(const std::string& path) {
    return Failure{ESTALE, "The hidden folder \u201C" + CoreStringOps::getDisplayNameAtPath(path) + "\u201D in \u201C" +
                               CoreStringOps::getDisplayNameAtPath(parentOf(path)) +
                               "\u201D was exchanged for another folder just after it was made, so nothing was copied. "
                               "Both folders were left as they are."};
}

// One end of a copy: an entry `name` of an open folder, and its path for records and messages.
struct Place {
    int folder;
    std::string name;
    std::string path;
};

// Copies one tree to a place that must not exist yet, every entry reached relative to its open
// folder and never through a link. Records the copied sources, children before their folder,
// so that a move removes exactly those.
class TreeCopier {
public:
    // leaving: the source is moved, so each entry must be free to leave its folder.
    TreeCopier(const Hooks& hooks, bool leaving) : hooks_(hooks), leaving_(leaving) {}

    // created: whether anything was made at target.
    Outcome copy(const Place& source, const Seen& seen, const Place& target, bool& created) {
        created = false;
        if (stopping(hooks_)) return stoppableFailure(ECANCELED);
        if (S_ISLNK(seen.st.st_mode)) return copyLink(source, seen, target, created);
        if (S_ISREG(seen.st.st_mode)) return copyFile(source, seen, target, created);
        if (S_ISDIR(seen.st.st_mode)) return copyFolder(source, seen, target, created);
        return specialFailure(source.path);
    }

    // Each copied entry with its state when it was read.
    const std::vector<std::pair<std::string, platform::ItemState>>& copied() const { return copied_; }
    Made& made() { return made_; }

private:
    Outcome copyLink(const Place& source, const Seen& seen, const Place& target, bool& created) {
        const struct stat& st = seen.st;
        const platform::UniqueFd link(::openat(source.folder, source.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link) return systemFailure(errno);
        Seen opened;
        if (!lookAt(link.get(), "", opened)) return systemFailure(errno);
        if (!sameFile(opened, seen)) return swappedFailure(source.path);
        std::string linkTarget(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlinkat(link.get(), "", linkTarget.data(), linkTarget.size());
            if (n < 0) return systemFailure(errno);
            if (static_cast<std::size_t>(n) < linkTarget.size()) {
                linkTarget.resize(static_cast<std::size_t>(n));
                break;
            }
            linkTarget.resize(linkTarget.size() * 2);
        }
        if (::symlinkat(linkTarget.c_str(), target.folder, target.name.c_str()) != 0) return systemFailure(errno);
        created = true;
        Seen made;
        if (!lookAt(target.folder, target.name, made)) return systemFailure(errno);
        if (!S_ISLNK(made.st.st_mode)) return swappedFailure(target.path);
        noteMade(made.st);
        if (auto failed = keepAttributes(-1, target.folder, target.name, st)) return failed;
        noteCopied(source.path, st);
        return std::nullopt;
    }

    Outcome copyFile(const Place& source, const Seen& seen, const Place& target, bool& created) {
        const struct stat& st = seen.st;
        if (hooks_.beforeUse) hooks_.beforeUse(source.path);
        // Not blocking, so that a pipe put in the file's place cannot hold the copy up in open.
        FdGuard in(hooks_.openForReading
                       ? hooks_.openForReading(source.folder, source.name, source.path)
                       : ::openat(source.folder, source.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (in.get() < 0) return systemFailure(errno);
        // What is read: a file saved anew or written to after this is not what was copied.
        Seen opened;
        if (!lookAt(in.get(), "", opened)) return systemFailure(errno);
        if (!sameFile(opened, seen)) return swappedFailure(source.path);
        const struct stat& read = opened.st;
        // Some file systems (FUSE) honour the flag on plain files too: the reads wait as usual.
        const int flags = ::fcntl(in.get(), F_GETFL);
        if (flags < 0 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return systemFailure(errno);
        FdGuard out(::openat(target.folder, target.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.get() < 0) return systemFailure(errno);
        created = true;
        Seen made;
        if (!lookAt(out.get(), "", made)) return systemFailure(errno);
        noteMade(made.st);
        if (const int error = copyContents(in.get(), out.get(), hooks_)) return stoppableFailure(error);
        if (auto failed = keepAttributes(out.get(), target.folder, target.name, st)) return failed;
        if (const int error = out.close()) return systemFailure(error);
        noteCopied(source.path, read);
        return std::nullopt;
    }

    Outcome copyFolder(const Place& source, const Seen& seen, const Place& target, bool& created) {
        const struct stat& st = seen.st;
        const bool top = !made_.top;
        Seen chosen;
        if (top && !lookAt(target.folder, "", chosen)) return systemFailure(errno);
        if (::mkdirat(target.folder, target.name.c_str(), 0700) != 0) return systemFailure(errno);
        created = true;
        if (top && hooks_.afterMakingTop) hooks_.afterMakingTop(target.path);
        FdGuard into(::openat(target.folder, target.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (into.get() < 0) return systemFailure(errno);
        Seen made;
        if (!lookAt(into.get(), "", made)) return systemFailure(errno);
        if (top) {
            // Linux makes no folder and hands back a descriptor to it in one step, and the top
            // stands in the chosen folder, where others may write: what was opened under its name
            // must be the folder just made, or it is left alone.
            if (!isJustMade(made, chosen.st) || !namesIn(into.get()).empty()) return exchangedTopFailure(target.path);
            made_.topFolder = platform::UniqueFd(::fcntl(into.get(), F_DUPFD_CLOEXEC, 0));
            if (!made_.topFolder) return systemFailure(errno);
        }
        noteMade(made.st);
        const int fd =
            ::openat(source.folder, source.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return systemFailure(errno);
        Seen opened;
        if (!lookAt(fd, "", opened) || !sameFile(opened, seen)) {
            ::close(fd);
            return swappedFailure(source.path);
        }
        // The listing reads through its own descriptor; the entries are reached through `from`.
        FdGuard from(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        DIR* dir = from.get() >= 0 ? ::fdopendir(fd) : nullptr;
        if (!dir) {
            const int error = errno;
            ::close(fd);
            return systemFailure(error);
        }
        Outcome outcome;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(dir);
            if (!entry) {
                if (errno != 0) outcome = systemFailure(errno);
                break;
            }
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            Seen child;
            if (!lookAt(from.get(), name, child)) {
                outcome = systemFailure(errno);
                break;
            }
            if (leaving_ && (outcome = checkMayLeave(from.get(), opened.st, child.st, join(source.path, name)))) break;
            bool childCreated = false;
            if ((outcome = copy({from.get(), name, join(source.path, name)}, child,
                                {into.get(), name, join(target.path, name)}, childCreated)))
                break;
        }
        ::closedir(dir);
        if (outcome) return outcome;
        if (auto failed = keepAttributes(into.get(), target.folder, target.name, st)) return failed;
        noteCopied(source.path, st);
        return std::nullopt;
    }

    void noteMade(const struct stat& st) {
        if (!made_.top) made_.top = identityOf(st);
        made_.entries.insert(identityOf(st));
    }

    void noteCopied(const std::string& source, const struct stat& st) {
        platform::ItemState state;
        state.identity.device = st.st_dev;
        state.identity.inode = st.st_ino;
        state.mode = st.st_mode;
        state.size = st.st_size;
        state.mtimeSeconds = st.st_mtim.tv_sec;
        state.mtimeNanoseconds = static_cast<std::uint32_t>(st.st_mtim.tv_nsec);
        copied_.emplace_back(source, state);
    }

    const Hooks& hooks_;
    const bool leaving_;
    std::vector<std::pair<std::string, platform::ItemState>> copied_;
    Made made_;
};

std::string temporaryName() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = ".ordwell-copy-";
    for (int i = 0; i < 12; ++i) name += kDigits[random() % 16];
    return name;
}

int renameNoReplace(const Hooks& hooks, int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (hooks.renameNoReplace) return hooks.renameNoReplace(fromFolder, from, toFolder, to);
    return ::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE);
}

// Puts a finished tree at the target unless something is there.
Outcome placeWithoutReplacing(int folder, const std::string& from, const std::string& to, bool isFolder,
                              const Hooks& hooks) {
    if (renameNoReplace(hooks, folder, from, folder, to) == 0) return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return systemFailure(errno);
    // The file system cannot refuse a target in a rename.
    if (isFolder) {
        return Failure{EOPNOTSUPP, "This file system cannot take a folder without the risk of replacing an item"};
    }
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return systemFailure(errno);
    const platform::UniqueFd placed(::openat(folder, to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    Seen linked;
    if (!placed || !lookAt(placed.get(), "", linked)) return systemFailure(errno);
    if (hooks.beforeUnlink) hooks.beforeUnlink();
    if (::unlinkat(folder, from.c_str(), 0) != 0) return systemFailure(errno);
    // The hidden name went; it was the copy's only if the copy has one link less now.
    Seen after;
    if (lookAt(placed.get(), "", after) && after.st.st_nlink + 1 == linked.st.st_nlink) return std::nullopt;
    std::string also = "it may also have another name there";
    for (const auto& name : namesIn(folder)) {
        if (Seen seen; name != to && lookAt(folder, name, seen) && identityOf(seen.st) == identityOf(linked.st))
            also = "it also has the name \u201C" + name + "\u201D there";
    }
    return Failure{ESTALE, "The copy is in the chosen folder as \u201C" + to +
                               "\u201D, but another item took its hidden name \u201C" + from +
                               "\u201D just before that name was removed, so the other item was removed instead; " +
                               also + "."};
}

// The chosen folder of a target: the user's choice, links and all, resolved once, then held.
std::optional<platform::UniqueFd> openTargetFolder(const std::string& target, int& error) {
    const auto into = realPath(parentOf(target));
    if (!into) {
        error = errno;
        return std::nullopt;
    }
    platform::UniqueFd folder = platform::openFolderNoFollow(*into);
    if (!folder) {
        error = errno;
        return std::nullopt;
    }
    return folder;
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A finished copy in its chosen folder, and what it made there.
struct Placed {
    platform::UniqueFd folder;
    std::string name;
    Made made;
    std::vector<std::pair<std::string, platform::ItemState>> copied;
};

// The copy of a whole tree from an entry of a held folder; `placed`, for a move, answers where it
// went and what was copied.
Outcome copyWhole(int sourceFolder, const std::string& source, const Seen& seen, const std::string& target,
                  const Hooks& hooks, Placed* placed) {
    const struct stat& st = seen.st;
    if (isSpecial(st.st_mode)) return specialFailure(source);
    if (auto failed = checkNotIntoItself(source, st, target)) return failed;
    if (itemExists(target)) return systemFailure(EEXIST);
    int error = 0;
    auto folder = openTargetFolder(target, error);
    if (!folder) return systemFailure(error);
    const std::string folderPath = parentOf(target);
    const std::string targetName = nameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName();
        TreeCopier copier(hooks, placed != nullptr);
        bool created = false;
        Outcome outcome = copier.copy({sourceFolder, nameOf(source), source}, seen,
                                      {folder->get(), temporary, join(folderPath, temporary)}, created);
        if (outcome && outcome->code == EEXIST && !created) continue;  // the hidden name was taken
        if (!outcome) outcome = placeWithoutReplacing(folder->get(), temporary, targetName, S_ISDIR(st.st_mode), hooks);
        Seen there;
        if (!outcome && !(lookAt(folder->get(), targetName, there) && identityOf(there.st) == copier.made().top)) {
            outcome = Failure{ESTALE, "The copy of \u201C" + CoreStringOps::getDisplayNameAtPath(source) +
                                          "\u201D was taken away from the chosen folder before it was finished, so "
                                          "the item was not copied. What stands there as \u201C" +
                                          CoreStringOps::getDisplayNameAtPath(target) +
                                          "\u201D is not the copy and was left as it is."};
        }
        if (outcome) {
            // A copy that stands at the target all the same stays there.
            if (!(lookAt(folder->get(), targetName, there) && identityOf(there.st) == copier.made().top))
                removeCopy(folder->get(), temporary, copier.made());
            return outcome;
        }
        if (placed) *placed = Placed{std::move(*folder), targetName, std::move(copier.made()), copier.copied()};
        return std::nullopt;
    }
    return systemFailure(EEXIST);
}

// Removes the copied entries of a moved source that are still as they were copied; answers the
// names of those kept.
std::vector<std::string> removeCopiedSources(const std::vector<std::pair<std::string, platform::ItemState>>& copied,
                                             int& error, bool& removedAny) {
    std::vector<std::string> kept;
    for (const auto& [path, was] : copied) {
        const bool folder = S_ISDIR(was.mode);
        const platform::Reach reach = platform::reachItem(path, was.identity);
        if (!reach) {
            if (reach.refusal != platform::ReachRefusal::gone) kept.push_back(path);
            continue;
        }
        // A folder's time changes as its entries go; its size and time say nothing here.
        const platform::ItemState& now = reach.item->state;
        if (!folder && (now.size != was.size || now.mtimeSeconds != was.mtimeSeconds ||
                        now.mtimeNanoseconds != was.mtimeNanoseconds || (now.mode & S_IFMT) != (was.mode & S_IFMT))) {
            kept.push_back(path);
            continue;
        }
        if (::unlinkat(reach.item->folder.get(), reach.item->name.c_str(), folder ? AT_REMOVEDIR : 0) != 0) {
            // A folder that kept a changed entry is kept with it.
            if (folder && (errno == ENOTEMPTY || errno == EEXIST) && !kept.empty()) continue;
            if (error == 0) error = errno;
            kept.push_back(path);
        } else {
            removedAny = true;
        }
    }
    return kept;
}

// A rename took another item than the checked one: it goes back under its own name.
Failure putBack(int folder, const std::string& arrivedName, int from, const std::string& name, const std::string& source,
                const std::string& target) {
    const Failure swapped = swappedFailure(source);
    if (::renameat2(folder, arrivedName.c_str(), from, name.c_str(), RENAME_NOREPLACE) == 0) return swapped;
    return Failure{ESTALE, *swapped.description + " The other item arrived in the chosen folder as \u201C" +
                               CoreStringOps::getDisplayNameAtPath(target) + "\u201D and could not be put back."};
}

}  // namespace

bool itemExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

Outcome copyItem(const std::string& source, const std::string& target, const Hooks& hooks,
                 const std::optional<platform::ItemIdentity>& recorded) {
    const platform::Reach reach = platform::reachItem(source, recorded);
    if (!reach) return Failure{reach.error, platform::reachRefusalText(reach.refusal, reach.error, source)};
    Seen held;
    if (auto failed = holdReached(*reach.item, source, held)) return failed;
    if (hooks.beforeUse) hooks.beforeUse(source);
    return copyWhole(reach.item->folder.get(), source, held, target, hooks, nullptr);
}

Outcome moveItem(const std::string& source, const std::string& target, const Hooks& hooks,
                 const std::optional<platform::ItemIdentity>& recorded) {
    platform::Reach reach = platform::reachItem(source, recorded);
    if (!reach) return Failure{reach.error, platform::reachRefusalText(reach.refusal, reach.error, source)};
    const int from = reach.item->folder.get();
    const std::string& name = reach.item->name;
    Seen held;
    if (auto failed = holdReached(*reach.item, source, held)) return failed;
    if (hooks.beforeUse) hooks.beforeUse(source);
    const struct stat& st = held.st;
    if (auto failed = checkNotIntoItself(source, st, target)) return failed;
    // Refused before anything is made: a copy across devices would otherwise stay behind.
    Seen fromSeen;
    if (!lookAt(from, "", fromSeen)) return systemFailure(errno);
    if (auto refused = checkMayLeave(from, fromSeen.st, st, source)) return refused;
    int openError = 0;
    const auto into = openTargetFolder(target, openError);
    if (!into) return systemFailure(openError);
    const int folder = into->get();
    const std::string targetName = nameOf(target);
    // The rename takes whatever has the name by then; another item given it since the check goes back.
    if (renameNoReplace(hooks, from, name, folder, targetName) == 0) {
        Seen arrived;
        if (lookAt(folder, targetName, arrived) && sameFile(arrived, held)) return std::nullopt;
        return putBack(folder, targetName, from, name, source, target);
    }
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        if (S_ISDIR(st.st_mode)) {
            return Failure{EOPNOTSUPP, "This file system cannot take a folder without the risk of replacing an item"};
        }
        if (::linkat(from, name.c_str(), folder, targetName.c_str(), 0) == 0) {
            const platform::UniqueFd arrival(::openat(folder, targetName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            Seen arrived;
            if (!arrival || !lookAt(arrival.get(), "", arrived) || !sameFile(arrived, held)) {
                ::unlinkat(folder, targetName.c_str(), 0);  // only the link just made
                return swappedFailure(source);
            }
            if (hooks.beforeUnlink) hooks.beforeUnlink();
            if (::unlinkat(from, name.c_str(), 0) != 0) {
                const int error = errno;
                Seen there;
                if (lookAt(folder, targetName, there) && sameFile(there, held)) ::unlinkat(folder, targetName.c_str(), 0);
                return systemFailure(error);
            }
            // The old name went; it was the item's only if the item has one link less now.
            Seen after;
            if (lookAt(arrival.get(), "", after) && after.st.st_nlink + 1 == arrived.st.st_nlink) return std::nullopt;
            const std::string item = "\u201C" + CoreStringOps::getDisplayNameAtPath(source) + "\u201D";
            std::string where = "It is now in the chosen folder as \u201C" +
                                CoreStringOps::getDisplayNameAtPath(target) + "\u201D";
            if (const auto now = nameHolding(from, identityOf(held.st))) {
                where += ", and still in its old folder as \u201C" + *now + "\u201D.";
            } else {
                where += ", and it may still be in its old folder under another name.";
            }
            return Failure{ESTALE, item + " was not moved: another item took its name in its folder just before "
                                          "that name was removed, so the other item was removed instead. " + where};
        }
    }
    if (errno != EXDEV) return systemFailure(errno);

    Placed placed;
    if (auto failed = copyWhole(from, source, held, target, hooks, &placed)) return failed;
    // A folder whose own folder no longer lets it go would lose its entries and stay itself: the
    // move is undone before anything of the original goes.
    if (S_ISDIR(st.st_mode)) {
        Outcome refused = lookAt(from, "", fromSeen) ? checkMayLeave(from, fromSeen.st, st, source)
                                                      : Outcome(systemFailure(errno));
        if (refused) {
            removeCopy(placed.folder.get(), placed.name, placed.made);
            refused->description = refused->description.value_or(std::strerror(refused->code)) +
                                   " Its copy in the chosen folder was removed again.";
            return refused;
        }
    }
    // The copy is whole; the original goes entry by entry, and only what is still as it was
    // copied: an entry added, saved anew or written to meanwhile stays, and the move says so.
    int error = 0;
    bool removedAny = false;
    const std::vector<std::string> kept = removeCopiedSources(placed.copied, error, removedAny);
    if (kept.empty()) return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < kept.size() && i < 3; ++i)
        names += (i > 0 ? ", \u201C" : "\u201C") + CoreStringOps::getDisplayNameAtPath(kept[i]) + "\u201D";
    if (kept.size() > 3) names += ", \u2026";
    if (error != 0 && !removedAny) {
        // Nothing of the original went: the copy goes too, so that both sides stay as they were.
        removeCopy(placed.folder.get(), placed.name, placed.made);
        return Failure{error, "The item could not be removed from its folder (" + names + "): " +
                                  std::string(std::strerror(error)) +
                                  ". It was not moved, and its copy in the chosen folder was removed again."};
    }
    if (error != 0 && S_ISDIR(st.st_mode) && kept == std::vector<std::string>{source}) {
        const std::string item = "\u201C" + CoreStringOps::getDisplayNameAtPath(source) + "\u201D";
        return Failure{error, "Everything in " + item + " was moved to the chosen folder, but " + item +
                                  " itself could not be removed from its folder (" + std::strerror(error) +
                                  "), so it stays there, empty."};
    }
    if (error != 0) {
        return Failure{error, "The item was copied to the chosen folder, but its original could not be removed (" +
                                  names + "): " + std::string(std::strerror(error))};
    }
    return Failure{EBUSY, "The item was copied to the chosen folder, but it changed during the move, so its original "
                          "was not moved and stays where it was (" + names + ")."};
}

}  // namespace filetransfer
