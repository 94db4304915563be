#include "collection/file_transfer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "foundation/string_helpers.h"
#include "platform/item_reach.h"

namespace filetransfer {
namespace {

Failure systemFailure(int code) { return Failure{code, std::nullopt}; }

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

int copyContents(int in, int out) {
    bool plain = false;
    std::vector<char> buffer;
    for (;;) {
        if (!plain) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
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
    explicit TreeCopier(const Hooks& hooks) : hooks_(hooks) {}

    // created: whether anything was made at target.
    Outcome copy(const Place& source, const Seen& seen, const Place& target, bool& created) {
        created = false;
        if (S_ISLNK(seen.st.st_mode)) return copyLink(source, seen, target, created);
        if (S_ISREG(seen.st.st_mode)) return copyFile(source, seen, target, created);
        if (S_ISDIR(seen.st.st_mode)) return copyFolder(source, seen, target, created);
        return specialFailure(source.path);
    }

    // Each copied entry with its state when it was read.
    const std::vector<std::pair<std::string, platform::ItemState>>& copied() const { return copied_; }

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
        if (const int error = copyContents(in.get(), out.get())) return systemFailure(error);
        if (auto failed = keepAttributes(out.get(), target.folder, target.name, st)) return failed;
        if (const int error = out.close()) return systemFailure(error);
        noteCopied(source.path, read);
        return std::nullopt;
    }

    Outcome copyFolder(const Place& source, const Seen& seen, const Place& target, bool& created) {
        const struct stat& st = seen.st;
        if (::mkdirat(target.folder, target.name.c_str(), 0700) != 0) return systemFailure(errno);
        created = true;
        FdGuard into(::openat(target.folder, target.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (into.get() < 0) return systemFailure(errno);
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
    std::vector<std::pair<std::string, platform::ItemState>> copied_;
};

// Removes what a failed copy made in the folder; never follows a link.
void removeTree(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(folder, name.c_str(), 0);
        return;
    }
    ::fchmodat(folder, name.c_str(), 0700, 0);  // a finished sub-folder may already carry a read-only mode
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        FdGuard inside(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        if (DIR* dir = inside.get() >= 0 ? ::fdopendir(fd) : nullptr) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string child = entry->d_name;
                if (child != "." && child != "..") names.push_back(child);
            }
            ::closedir(dir);
            for (const auto& child : names) removeTree(inside.get(), child);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

std::string temporaryName() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = ".ordwell-copy-";
    for (int i = 0; i < 12; ++i) name += kDigits[random() % 16];
    return name;
}

// Puts a finished tree at the target unless something is there.
Outcome placeWithoutReplacing(int folder, const std::string& from, const std::string& to, bool isFolder) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return systemFailure(errno);
    // The file system cannot refuse a target in a rename.
    if (isFolder) {
        return Failure{EOPNOTSUPP, "This file system cannot take a folder without the risk of replacing an item"};
    }
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return systemFailure(errno);
    if (::unlinkat(folder, from.c_str(), 0) != 0) return systemFailure(errno);
    return std::nullopt;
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

// The copy of a whole tree from an entry of a held folder; answers what was copied for a
// move's removal.
Outcome copyWhole(int sourceFolder, const std::string& source, const Seen& seen, const std::string& target,
                  const Hooks& hooks, std::vector<std::pair<std::string, platform::ItemState>>* copiedSources) {
    const struct stat& st = seen.st;
    if (isSpecial(st.st_mode)) return specialFailure(source);
    if (auto failed = checkNotIntoItself(source, st, target)) return failed;
    if (itemExists(target)) return systemFailure(EEXIST);
    int error = 0;
    const auto folder = openTargetFolder(target, error);
    if (!folder) return systemFailure(error);
    const std::string folderPath = parentOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName();
        TreeCopier copier(hooks);
        bool created = false;
        Outcome outcome = copier.copy({sourceFolder, nameOf(source), source}, seen,
                                      {folder->get(), temporary, join(folderPath, temporary)}, created);
        if (outcome && outcome->code == EEXIST && !created) continue;  // the hidden name was taken
        if (!outcome) outcome = placeWithoutReplacing(folder->get(), temporary, nameOf(target), S_ISDIR(st.st_mode));
        if (outcome) {
            if (created) removeTree(folder->get(), temporary);
            return outcome;
        }
        if (copiedSources) *copiedSources = copier.copied();
        return std::nullopt;
    }
    return systemFailure(EEXIST);
}

// Removes the copied entries of a moved source that are still as they were copied; answers the
// names of those kept.
std::vector<std::string> removeCopiedSources(const std::vector<std::pair<std::string, platform::ItemState>>& copied,
                                             int& error) {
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
    int openError = 0;
    const auto into = openTargetFolder(target, openError);
    if (!into) return systemFailure(openError);
    const int folder = into->get();
    const std::string targetName = nameOf(target);
    // The rename takes whatever has the name by then; another item given it since the check goes back.
    if (::renameat2(from, name.c_str(), folder, targetName.c_str(), RENAME_NOREPLACE) == 0) {
        Seen arrived;
        if (lookAt(folder, targetName, arrived) && sameFile(arrived, held)) return std::nullopt;
        return putBack(folder, targetName, from, name, source, target);
    }
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        if (S_ISDIR(st.st_mode)) {
            return Failure{EOPNOTSUPP, "This file system cannot take a folder without the risk of replacing an item"};
        }
        if (::linkat(from, name.c_str(), folder, targetName.c_str(), 0) == 0) {
            Seen arrived;
            if (!lookAt(folder, targetName, arrived) || !sameFile(arrived, held)) {
                ::unlinkat(folder, targetName.c_str(), 0);  // only the link just made
                return swappedFailure(source);
            }
            return ::unlinkat(from, name.c_str(), 0) == 0 ? std::nullopt : Outcome(systemFailure(errno));
        }
    }
    if (errno != EXDEV) return systemFailure(errno);

    std::vector<std::pair<std::string, platform::ItemState>> copied;
    if (auto failed = copyWhole(from, source, held, target, hooks, &copied)) return failed;
    // The copy is whole; the original goes entry by entry, and only what is still as it was
    // copied: an entry added, saved anew or written to meanwhile stays, and the move says so.
    int error = 0;
    const std::vector<std::string> kept = removeCopiedSources(copied, error);
    if (kept.empty()) return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < kept.size() && i < 3; ++i)
        names += (i > 0 ? ", \u201C" : "\u201C") + CoreStringOps::getDisplayNameAtPath(kept[i]) + "\u201D";
    if (kept.size() > 3) names += ", \u2026";
    if (error != 0) {
        return Failure{error, "The item was copied to the chosen folder, but its original could not be removed (" +
                                  names + "): " + std::string(std::strerror(error))};
    }
    return Failure{EBUSY, "The item was copied to the chosen folder, but it changed during the move, so its original "
                          "was not moved and stays where it was (" + names + ")."};
}

}  // namespace filetransfer
