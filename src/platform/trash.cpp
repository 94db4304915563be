/*
 * Puts items in the Trash in two steps: a .trashinfo file holds a free name, then a rename brings
 * the item into files/ under it. placeFor picks, opens and checks the Trash folder, reserveIn
 * holds the name, and moveInto renames the item and takes the .trashinfo back when that fails.
 * trashItem runs these over one set of open descriptors, while moveReserved starts from a stored
 * Reservation, so it opens the folder anew and compares its identity. Failures travel as errno
 * values with a text. The only state shared between calls is the test hook, kept behind a mutex.
 */
#include "platform/trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <ctime>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// An error of 0 becomes EIO, so a result without a value still carries a nonzero error when errno
// was not set.
template <class T>
Trash::Result<T> failure(int error) {
    Trash::Result<T> result;
    result.error = error != 0 ? error : EIO;
    result.message = std::strerror(result.error);
    return result;
}

template <class T>
Trash::Result<T> failure(int error, std::string message) {
    Trash::Result<T> result = failure<T>(error);
    result.message = std::move(message);
    return result;
}

template <class T>
Trash::Result<T> success(T value) {
    Trash::Result<T> result;
    result.value = std::move(value);
    return result;
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". A trailing slash must be stripped first,
// since "/a/b/" would give "/a/b".
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The answer is empty for "/", which placeFor refuses with EINVAL.
std::string lastComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/" itself is kept. The slash matters for links: lstat on "link/" looks at the target, on "link"
// at the link itself.
std::string stripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The device of the path, or of its nearest existing ancestor.
bool deviceOf(std::string path, dev_t& device) {
    // Climbing lets a home Trash that does not exist yet be matched by the folder it would be made
    // in. Each round shortens the path, so the loop ends at "/" or ".".
    struct stat st {};
    for (;;) {
        if (::stat(path.c_str(), &st) == 0) {
            device = st.st_dev;
            return true;
        }
        if (path == "/" || path == ".") return false;
        path = parentOf(path);
    }
}

// O_PATH gives a descriptor that serves fstat and the *at calls without needing read permission on
// the folder. O_NOFOLLOW refuses a link in the last component.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// sizeof counts the terminating zero, so this is 10.
constexpr std::size_t kInfoSuffixLength = sizeof ".trashinfo" - 1;

// A Trash folder with its files/ and info/, each opened once and checked on its descriptor.
struct Folders {
    UniqueFd folder;
    UniqueFd files;
    UniqueFd info;
};

struct Place {
    std::string folder;    // the Trash folder
    std::string infoPath;  // what the .trashinfo records
    std::string name;
    bool isFolder = false;
    // The work goes through these descriptors. The strings above only name things in answers,
    // messages and the .trashinfo.
    Folders open;
    ItemIdentity identity;  // of the Trash folder
};

enum class Privacy {
    noOtherWriter,  // a home Trash and the folders in a Trash folder
    ownerOnly,      // a Trash folder at a mount's top: 0700
};

// Why an open folder is not one of the user's: ENOTDIR, EPERM (someone else's), EACCES (others
// may change it, or with ownerOnly look inside); 0 when it is.
int checkOwnFolder(int fd, uid_t uid, Privacy privacy, ItemIdentity* identity = nullptr) {
    // The descriptor is examined, not the path, so the answer holds for the very folder that later
    // calls use, even if its name is given to another one.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (st.st_uid != uid) return EPERM;
    // ownerOnly wants exactly 0700, so 0755 and 0500 both fail. noOtherWriter only refuses write
    // bits for group and others: 0755 passes, 0775 does not.
    if (privacy == Privacy::ownerOnly ? (st.st_mode & 0777) != 0700 : (st.st_mode & 022) != 0) return EACCES;
    if (identity != nullptr) *identity = {st.st_dev, st.st_ino, 0};
    return 0;
}

// The folder `name` of an open folder, made 0700 when missing, reached through no link and
// checked; with the error on failure.
UniqueFd ownFolderAt(int parent, const std::string& name, uid_t uid, Privacy privacy, int& error,
                     ItemIdentity* identity = nullptr) {
    // EEXIST is no failure. Whatever is there, just made or old, goes through the same open and
    // check below.
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return UniqueFd();
    }
    UniqueFd fd(::openat(parent, name.c_str(), kFolderFlags));
    if (!fd) {
        // A link answers ENOTDIR here, as a file does.
        error = errno;
        return UniqueFd();
    }
    error = checkOwnFolder(fd.get(), uid, privacy, identity);
    return error == 0 ? std::move(fd) : UniqueFd();
}

// Needs open.folder to be open already. When files/ fails, info/ is not tried, so the first error
// is the one reported.
int openSubfolders(Folders& open, uid_t uid) {
    int error = 0;
    open.files = ownFolderAt(open.folder.get(), "files", uid, Privacy::noOtherWriter, error);
    if (error == 0) open.info = ownFolderAt(open.folder.get(), "info", uid, Privacy::noOtherWriter, error);
    return error;
}

std::string unusableText(const std::string& folder, int error) {
    const char* why = error == ENOTDIR ? "it is a link or not a folder"
                      : error == EPERM ? "it belongs to another user"
                      : error == EACCES ? "other users may change it or look inside"
                                        : std::strerror(error);
    return "The Trash folder " + folder + " cannot be used: " + why;
}

// Recurses up to the nearest existing ancestor and makes the folders on the way back. With only /h
// present, "/h/.local/share/Trash" makes .local, then share, then Trash. EEXIST from mkdir means
// that another process was quicker, which is fine.
int ensureFolderTree(const std::string& path) {
    if (path.empty() || path == "/") return 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (const int error = ensureFolderTree(parentOf(path)); error != 0) return error;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

// Local time without a zone. The text has 19 characters, so the buffer has room to spare.
std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// 0 when files/NAME is free, EEXIST when taken, else the error of looking.
int freedomIn(int files, const std::string& name) {
    // Links are not followed, so a dangling link in files/ still counts as taking its name.
    struct stat st {};
    if (::fstatat(files, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return errno == ENOENT ? 0 : errno;
}

// "Report.pdf" -> {"Report", ".pdf"}; a folder, a name without a dot or a dot file: no extension.
std::pair<std::string, std::string> stemAndExtension(const std::string& name, bool isFolder) {
    // Only the last dot counts: "a.tar.gz" splits into "a.tar" and ".gz".
    const auto dot = name.find_last_of('.');
    if (isFolder || dot == std::string::npos || dot == 0) return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

Trash::Trash(std::string homeTrashFolder, uid_t uid) : home_(std::move(homeTrashFolder)), uid_(uid) {}

Trash Trash::forCurrentUser() {
    std::string dataHome;
    // A relative XDG_DATA_HOME is ignored and HOME is used in its place.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        dataHome = std::string(home) + "/.local/share";
    } else {
        dataHome = "/.local/share";
    }
    return Trash(stripTrailingSlashes(dataHome) + "/Trash", ::getuid());
}

std::string Trash::numberedName(const std::string& name, bool isFolder, int number) {
    const auto [stem, extension] = stemAndExtension(name, isFolder);
    return stem + " " + std::to_string(number) + extension;
}

std::string Trash::entryName(const std::string& name, bool isFolder, int number) {
    // With a NAME_MAX of 255 the limit is 245 bytes, which leaves 10 for ".trashinfo".
    constexpr std::size_t limit = NAME_MAX - kInfoSuffixLength;
    std::string entry = number == 0 ? name : numberedName(name, isFolder, number);
    if (entry.size() <= limit) return entry;
    // The stem comes from the plain name and not from the numbered entry, so that cutting it
    // leaves the number whole.
    auto [stem, extension] = stemAndExtension(name, isFolder);
    // A long tail after the last dot is no extension worth keeping whole.
    if (extension.size() > limit / 2) {
        stem = name;
        extension.clear();
    }
    const std::string suffix = number == 0 ? "" : " " + std::to_string(number);
    // For 250 letters with ".txt" and number 12, 245 - 3 - 4 keeps 238 letters. The entry was over
    // the limit, so the stem is longer than `keep` and stem[keep] is the first byte dropped. While
    // that is a UTF-8 continuation byte, the cut moves back to the start of the letter.
    std::size_t keep = limit - suffix.size() - extension.size();
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    return stem.substr(0, keep) + suffix + extension;
}

std::string Trash::encodePath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are taken as unsigned, since a negative char would index outside `hex`. 0xE9
    // becomes "%E9", and a newline becomes "%0A", so the path stays on its one line in the
    // .trashinfo.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

namespace {

// Opens a Trash folder's path ("/"-based, no link) and checks it and its files/ and info/.
int openTrash(const std::string& resolved, uid_t uid, Place& place) {
    // The path must already be resolved, because a link in it is refused. ELOOP is turned into
    // ENOTDIR, which unusableText words as a link or not a folder.
    place.open.folder = openFolderNoFollow(resolved);
    if (!place.open.folder) return errno == ELOOP ? ENOTDIR : errno;
    if (const int error = checkOwnFolder(place.open.folder.get(), uid, Privacy::noOtherWriter, &place.identity))
        return error;
    return openSubfolders(place.open, uid);
}

// Where an item goes and how its .trashinfo names it, with the Trash folder opened and checked.
Trash::Result<Place> placeFor(const std::string& home, uid_t uid, const std::string& given) {
    const std::string itemPath = stripTrailingSlashes(given);
    struct stat item {};
    // lstat, so a link is placed by its own device and type and not by those of its target.
    if (::lstat(itemPath.c_str(), &item) != 0) return failure<Place>(errno);
    Place place;
    place.name = lastComponent(itemPath);
    place.isFolder = S_ISDIR(item.st_mode);
    if (place.name.empty() || place.name == "." || place.name == "..") return failure<Place>(EINVAL);

    // Only the parent is resolved. Resolving the whole path would swap a link for its target.
    char* resolved = ::realpath(parentOf(itemPath).c_str(), nullptr);
    if (resolved == nullptr) return failure<Place>(errno);
    const std::string parent = resolved;
    std::free(resolved);
    // A parent of "/" is dropped so that the result is "/name" and not "//name".
    const std::string absolute = (parent == "/" ? "" : parent) + "/" + place.name;

    dev_t homeDevice {};
    if (deviceOf(home, homeDevice) && homeDevice == item.st_dev) {
        // The folders are made first, since realpath fails on a path that does not exist.
        if (const int error = ensureFolderTree(home); error != 0) return failure<Place>(error);
        // The user's own home may lie behind a link (a /home that is one): resolved once, then
        // opened through none.
        char* real = ::realpath(home.c_str(), nullptr);
        if (real == nullptr) return failure<Place>(errno);
        const std::string realHome = real;
        std::free(real);
        if (const int error = openTrash(realHome, uid, place); error != 0)
            return failure<Place>(error, unusableText(home, error));
        // The folder keeps the spelling the Trash was built with, not the resolved one, so the
        // answered paths begin as the caller's do.
        place.folder = home;
        place.infoPath = absolute;
        return success(std::move(place));
    }

    // The top of the item's mount: the highest ancestor on the same device.
    std::string top = parent;
    // For an item in /mnt/u/deep with /mnt/u as the mount, `top` climbs from /mnt/u/deep to /mnt/u
    // and stops there, as /mnt is on another device.
    while (top != "/") {
        struct stat up {};
        const std::string above = parentOf(top);
        if (::stat(above.c_str(), &up) != 0 || up.st_dev != item.st_dev) break;
        top = above;
    }
    const UniqueFd topFolder = openFolderNoFollow(top);
    if (!topFolder) return failure<Place>(errno);
    struct stat topStat {};
    if (::fstat(topFolder.get(), &topStat) != 0) return failure<Place>(errno);
    // This is the case when the item is itself the top of a mount: its parent already lies on
    // another device.
    if (topStat.st_dev != item.st_dev)
        return failure<Place>(EXDEV, "No Trash on the item's file system");
    const std::string base = top == "/" ? "" : top;
    const std::string uidText = std::to_string(uid);

    // An administrator's .Trash: a sticky folder, not a link, whoever owns it; the user's folder
    // in it counts only when it is theirs alone.
    std::string folder;
    const UniqueFd shared(::openat(topFolder.get(), ".Trash", kFolderFlags));
    struct stat sharedStat {};
    if (shared && ::fstat(shared.get(), &sharedStat) == 0 && (sharedStat.st_mode & S_ISVTX) != 0) {
        int error = 0;
        place.open.folder = ownFolderAt(shared.get(), uidText, uid, Privacy::ownerOnly, error, &place.identity);
        // The path is set only when the folder and both its subfolders are open and checked. An
        // error here is not reported, as the user's own folder is tried next.
        if (place.open.folder && openSubfolders(place.open, uid) == 0) folder = base + "/.Trash/" + uidText;
    }
    if (folder.empty()) {
        // Drops the descriptors that a half-accepted shared folder may have left behind.
        place.open = Folders();
        const std::string own = base + "/.Trash-" + uidText;
        int error = 0;
        place.open.folder = ownFolderAt(topFolder.get(), ".Trash-" + uidText, uid, Privacy::ownerOnly, error, &place.identity);
        if (error == 0) error = openSubfolders(place.open, uid);
        if (error != 0) return failure<Place>(error, unusableText(own, error));
        folder = own;
    }
    place.folder = folder;
    // The recorded path is relative to the mount's top: "/mnt/u/deep/f" with base "/mnt/u" gives
    // "deep/f". With an empty base only the leading slash goes.
    place.infoPath = absolute.substr(base.size() + 1);
    return success(std::move(place));
}

// Removes the .trashinfo through the open info/ descriptor, so it is taken from the folder that
// was checked, whatever its path now leads to.
void giveBack(const Folders& open, const Trash::Reservation& reservation) {
    ::unlinkat(open.info.get(), (reservation.name + ".trashinfo").c_str(), 0);
}

std::mutex& refuseMoveMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const std::string&)>& refuseMoveHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

bool refusedForTesting(const std::string& itemPath) {
    // The hook runs with the mutex held, so it must not call setRefuseMoveForTesting itself: the
    // mutex is not recursive.
    std::lock_guard lock(refuseMoveMutex());
    return refuseMoveHook() && refuseMoveHook()(itemPath);
}

// Picks a free name in the opened Trash folder and creates its .trashinfo there.
Trash::Result<Trash::Reservation> reserveIn(const Place& place, const std::string& itemPath, uid_t uid) {
    // Built once before the loop, so the date stays the same however many names are tried.
    const std::string text =
        "[Trash Info]\nPath=" + Trash::encodePath(place.infoPath) + "\nDeletionDate=" + deletionDate() + "\n";
    for (int number = 0;; ++number) {
        if (number == 1'000'000) return failure<Trash::Reservation>(EEXIST);
        const std::string name = Trash::entryName(place.name, place.isFolder, number);
        // files/ is looked at first, so an entry there without a .trashinfo still makes its name
        // count as taken.
        if (const int taken = freedomIn(place.open.files.get(), name); taken == EEXIST) {
            continue;
        } else if (taken != 0) {
            return failure<Trash::Reservation>(taken);
        }
        Trash::Reservation reservation{stripTrailingSlashes(itemPath), place.folder, name, uid, place.identity};
        const std::string info = name + ".trashinfo";
        // O_EXCL is what holds the name. When two processes find the same name free, one creates
        // the file and the other gets EEXIST and goes on to the next number.
        const int fd = ::openat(place.open.info.get(), info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failure<Trash::Reservation>(errno);
        }
        std::size_t written = 0;
        int error = 0;
        while (written < text.size()) {
            // write may take only part of the text, so the loop goes on from where it stopped, and
            // a call interrupted by a signal is repeated.
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        // A file system may report a write error only at close. An earlier error is kept in
        // preference to this one.
        if (::close(fd) != 0 && error == 0) error = errno;
        if (error != 0) {
            giveBack(place.open, reservation);
            return failure<Trash::Reservation>(error);
        }
        return success(std::move(reservation));
    }
}

Trash::Result<std::string> moveInto(const Folders& open, const Trash::Reservation& reservation,
                                    const std::optional<ItemIdentity>& recorded) {
    if (refusedForTesting(reservation.itemPath)) {
        giveBack(open, reservation);
        return failure<std::string>(EACCES);
    }
    // The item is looked up afresh, as time may have passed since the reservation, most of all
    // when moveReserved is called on its own.
    Reach reach = reachItem(stripTrailingSlashes(reservation.itemPath), recorded);
    if (!reach) {
        giveBack(open, reservation);
        return failure<std::string>(reach.error, reachRefusalText(reach.refusal, reach.error, reservation.itemPath));
    }
    const ReachedItem& item = *reach.item;
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when files/NAME has been taken since
    // the reservation.
    if (::renameat2(item.folder.get(), item.name.c_str(), open.files.get(), reservation.name.c_str(), RENAME_NOREPLACE) != 0) {
        // errno is saved first, because the unlink in giveBack may overwrite it.
        const int error = errno;
        giveBack(open, reservation);
        return failure<std::string>(error);
    }
    // The name may have been given to another item between the check and the rename: that one
    // goes back where it was.
    const auto arrived = stateAt(open.files.get(), reservation.name);
    if (!arrived || !arrived->identity.sameFileAs(item.state.identity)) {
        ::renameat2(open.files.get(), reservation.name.c_str(), item.folder.get(), item.name.c_str(), RENAME_NOREPLACE);
        giveBack(open, reservation);
        return failure<std::string>(ESTALE, reachRefusalText(ReachRefusal::replaced, ESTALE, reservation.itemPath));
    }
    return success(reservation.filesPath());
}

}  // namespace

Trash::Result<std::string> Trash::trashFolderFor(const std::string& itemPath) const {
    // Asking is not free of effects: placeFor makes the Trash folder and its subfolders when they
    // are missing.
    auto place = placeFor(home_, uid_, itemPath);
    if (!place) return failure<std::string>(place.error, place.message);
    return success(std::move(place.value->folder));
}

Trash::Result<Trash::Reservation> Trash::reserve(const std::string& itemPath) const {
    auto found = placeFor(home_, uid_, itemPath);
    if (!found) return failure<Reservation>(found.error, found.message);
    return reserveIn(*found.value, itemPath, uid_);
}

void Trash::setRefuseMoveForTesting(std::function<bool(const std::string&)> refuse) {
    std::lock_guard lock(refuseMoveMutex());
    // An empty function switches the hook off, since refusedForTesting tests it before calling.
    refuseMoveHook() = std::move(refuse);
}

Trash::Result<std::string> Trash::moveReserved(const Reservation& reservation,
                                               const std::optional<ItemIdentity>& recorded) {
    // The folder is opened again: it must be the very one reserved in, still the user's.
    Place place;
    char* resolved = ::realpath(reservation.trashFolder.c_str(), nullptr);
    // When the path cannot be resolved, the plain one is passed on, so that openTrash reports the
    // error with its usual text.
    const std::string trashFolder = resolved != nullptr ? resolved : reservation.trashFolder;
    std::free(resolved);
    if (const int error = openTrash(trashFolder, reservation.owner, place); error != 0)
        return failure<std::string>(error, unusableText(reservation.trashFolder, error));
    // The checks in openTrash would also pass for another folder of the same user put under this
    // path. Comparing the identity tells the two apart.
    if (!place.identity.sameFileAs(reservation.folder))
        return failure<std::string>(ESTALE, "The Trash folder " + reservation.trashFolder +
                                                " was replaced since the item's name was reserved in it, so the item was left alone.");
    return moveInto(place.open, reservation, recorded);
}

Trash::Result<std::string> Trash::trashItem(const std::string& itemPath,
                                           const std::optional<ItemIdentity>& recorded) const {
    // Done before placeFor, which makes folders, so an item that cannot be reached leaves no trace
    // in any Trash.
    const Reach reach = reachItem(stripTrailingSlashes(itemPath), recorded);
    if (!reach) return failure<std::string>(reach.error, reachRefusalText(reach.refusal, reach.error, itemPath));
    auto found = placeFor(home_, uid_, itemPath);
    if (!found) return failure<std::string>(found.error, found.message);
    auto reservation = reserveIn(*found.value, itemPath, uid_);
    if (!reservation) return failure<std::string>(reservation.error, reservation.message);
    // Without a recorded identity, the one seen by the first look is used, so an item replaced
    // between that look and the move is still refused.
    return moveInto(found.value->open, *reservation.value, recorded ? recorded : std::optional(reach.item->state.identity));
}

}  // namespace platform
