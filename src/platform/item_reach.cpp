/*
 * Reaches an item by its path without following a link on the way, and checks that it is still the
 * one recorded earlier. reachItem() checks the path's form, opens the parent folder, looks the
 * last name up relative to that handle and compares identities. On success the caller gets the
 * open folder, the name and the state together. The helpers report failure through errno, so it
 * has to be read before another call can overwrite it.
 */
#include "platform/item_reach.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

// Closes the descriptor held so far before taking the other's, which is left at -1 so that its
// destructor closes nothing. The self check keeps a move onto itself from closing the descriptor.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// O_PATH gives a handle for lookups only, so a folder without read permission can still be opened.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

std::atomic<bool> openat2Disabled{false};

}  // namespace

void setOpenat2DisabledForTesting(bool disabled) { openat2Disabled = disabled; }

// Accepts only a path with one spelling: "/a/b" passes, while "/", "a/b", "/a//b", "/a/" and
// "/a/../b" fail. A doubled or trailing slash shows up as an empty part.
bool isCleanAbsolutePath(const std::string& path) {
    // The system would read only the part before a NUL, and a shell drops it.
    if (path.size() < 2 || path[0] != '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 1;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string_view part =
            std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Returns an empty handle with errno set on failure; ELOOP means that a link stands somewhere on
// the path, the last part included.
UniqueFd openFolderNoFollow(const std::string& path) {
    if (path != "/" && !isCleanAbsolutePath(path)) {
        errno = EINVAL;
        return UniqueFd();
    }
    if (!openat2Disabled) {
        open_how how {};
        how.flags = kFolderFlags;
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
        if (fd >= 0) return UniqueFd(static_cast<int>(fd));
        // Any other error is the real answer for this path, so only these two lead to the walk
        // below.
        if (errno != ENOSYS && errno != EPERM) return UniqueFd();
    }
    // No openat2 here (or a filter refuses it).
    UniqueFd current(::open("/", kFolderFlags));
    // Opens one part at a time from the root, each relative to the folder already held, so a link
    // is refused wherever it stands. For "/" the loop does not run and the root handle itself is
    // returned.
    std::size_t start = 1;
    while (current && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        UniqueFd next(::openat(current.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
        if (!next) {
            // Saved first, because the fstatat below may overwrite errno.
            const int error = errno;
            struct stat st {};
            // O_PATH|O_NOFOLLOW on a link answers ENOTDIR; say what it is.
            const bool link = ::fstatat(current.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            errno = link ? ELOOP : error;
            return UniqueFd();
        }
        current = std::move(next);
        start = end + 1;
    }
    return current;
}

// Describes the entry itself, even when it is a link, and does not trigger an automount. An empty
// name describes the open folder. On failure errno is left for the caller.
std::optional<ItemState> stateAt(int folder, const std::string& name) {
    struct statx stx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name.empty() ? AT_EMPTY_PATH : 0);
    if (::statx(folder, name.c_str(), flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_MNT_ID,
                &stx) != 0)
        return std::nullopt;
    ItemState state;
    state.identity.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    state.identity.inode = stx.stx_ino;
    // Zero stands for an unknown mount id, for a kernel that does not report it; reachItem() skips
    // its first mount check then.
    state.identity.mountId = (stx.stx_mask & STATX_MNT_ID) ? stx.stx_mnt_id : 0;
    state.mode = stx.stx_mode;
    state.size = static_cast<std::int64_t>(stx.stx_size);
    state.mtimeSeconds = stx.stx_mtime.tv_sec;
    state.mtimeNanoseconds = stx.stx_mtime.tv_nsec;
    return state;
}

std::optional<ItemState> stateOf(const std::string& path) {
    Reach reach = reachItem(path, std::nullopt);
    if (!reach) return std::nullopt;
    return reach.item->state;
}

// The refusal and error are filled in on failure, the item only once every check has passed.
// Without a recorded identity, whatever is at the path now is accepted.
Reach reachItem(const std::string& path, const std::optional<ItemIdentity>& recorded) {
    Reach reach;
    if (!isCleanAbsolutePath(path)) {
        reach.refusal = ReachRefusal::invalidPath;
        reach.error = EINVAL;
        return reach;
    }
    // "/home/a.txt" splits into "/home" and "a.txt"; for "/a" the slash is at 0 and the folder is
    // "/".
    const std::size_t slash = path.find_last_of('/');
    const std::string folderPath = slash == 0 ? "/" : path.substr(0, slash);
    ReachedItem item;
    item.name = path.substr(slash + 1);
    item.folder = openFolderNoFollow(folderPath);
    if (!item.folder) {
        reach.error = errno;
        // ENOTDIR counts as gone too: a part of the path that should be a folder is now something
        // else.
        reach.refusal = errno == ELOOP ? ReachRefusal::linkOnPath
                        : (errno == ENOENT || errno == ENOTDIR) ? ReachRefusal::gone
                                                                 : ReachRefusal::failed;
        return reach;
    }
    const std::optional<ItemState> state = stateAt(item.folder.get(), item.name);
    if (!state) {
        reach.error = errno;
        reach.refusal = errno == ENOENT ? ReachRefusal::gone : ReachRefusal::failed;
        return reach;
    }
    // The order decides the reason given. A mount id and device that both differ mean a changed
    // mount, ahead of the file comparison that would call it replaced. The same file failing only
    // the full match is a changed mount as well.
    if (recorded) {
        // A mount that appeared over the path, or vanished from under it, shows first in the mount.
        if (recorded->mountId != 0 && state->identity.mountId != 0 && state->identity.mountId != recorded->mountId &&
            state->identity.device != recorded->device) {
            reach.refusal = ReachRefusal::mountChanged;
            reach.error = EXDEV;
            return reach;
        }
        if (!state->identity.sameFileAs(*recorded)) {
            reach.refusal = ReachRefusal::replaced;
            reach.error = ESTALE;
            return reach;
        }
        if (!state->identity.matches(*recorded)) {
            reach.refusal = ReachRefusal::mountChanged;
            reach.error = EXDEV;
            return reach;
        }
    }
    item.state = *state;
    // The folder handle moves along with the item, so the caller can go on working relative to the
    // very folder that was checked.
    reach.item = std::move(item);
    return reach;
}

// Names only the last part of the path. The error number matters just for a plain failure, where 0
// is worded as EIO so that the message never reports success.
std::string reachRefusalText(ReachRefusal refusal, int error, const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = "\u201C" + (slash == std::string::npos ? path : path.substr(slash + 1)) + "\u201D";
    switch (refusal) {
        case ReachRefusal::none: return {};
        case ReachRefusal::gone: return name + " is no longer where the scan found it.";
        case ReachRefusal::linkOnPath:
            return "A folder on the path of " + name + " is a link now, so the item was left alone.";
        case ReachRefusal::replaced:
            return name + " was replaced by another item of the same name since the scan, so it was left alone.";
        case ReachRefusal::mountChanged:
            return "The disk holding " + name + " was mounted differently since the scan, so the item was left alone.";
        case ReachRefusal::invalidPath: return "The path of " + name + " cannot be used.";
        case ReachRefusal::failed: break;
    }
    return name + " could not be reached: " + std::string(std::strerror(error != 0 ? error : EIO)) + ".";
}

}  // namespace platform
