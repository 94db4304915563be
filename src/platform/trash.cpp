#include "platform/trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Place {
    std::string folder;    // the Trash folder
    std::string infoPath;  // what the .trashinfo records
    std::string name;
    bool isFolder = false;
};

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

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The device of the path, or of its nearest existing ancestor.
bool deviceOf(std::string path, dev_t& device) {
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

// A folder of ours: made 0700 when missing; a link, a non-folder or a foreign owner is refused.
int ensureOwnFolder(const std::string& path, uid_t uid) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return ENOTDIR;
    if (st.st_uid != uid) return EPERM;
    return 0;
}

int ensureFolders(const std::string& path) {
    for (const char* sub : {"/files", "/info"}) {
        const std::string folder = path + sub;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0) return errno;
        if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return ENOTDIR;
    }
    return 0;
}

int ensureFolderTree(const std::string& path) {
    if (path.empty() || path == "/") return 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (const int error = ensureFolderTree(parentOf(path)); error != 0) return error;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// 0 when files/NAME is free, EEXIST when taken, else the error of looking.
int freedomIn(const std::string& folder, const std::string& name) {
    struct stat st {};
    const std::string files = folder + "/files/" + name;
    if (::lstat(files.c_str(), &st) == 0) return EEXIST;
    return errno == ENOENT ? 0 : errno;
}

}  // namespace

Trash::Trash(std::string homeTrashFolder, uid_t uid) : home_(std::move(homeTrashFolder)), uid_(uid) {}

Trash Trash::forCurrentUser() {
    std::string dataHome;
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
    const auto dot = name.find_last_of('.');
    if (isFolder || dot == std::string::npos || dot == 0)
        return name + " " + std::to_string(number);
    return name.substr(0, dot) + " " + std::to_string(number) + name.substr(dot);
}

std::string Trash::encodePath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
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

// Where an item goes and how its .trashinfo names it.
Trash::Result<Place> placeFor(const std::string& home, uid_t uid, const std::string& given) {
    const std::string itemPath = stripTrailingSlashes(given);
    struct stat item {};
    if (::lstat(itemPath.c_str(), &item) != 0) return failure<Place>(errno);
    Place place;
    place.name = lastComponent(itemPath);
    place.isFolder = S_ISDIR(item.st_mode);
    if (place.name.empty() || place.name == "." || place.name == "..") return failure<Place>(EINVAL);

    char* resolved = ::realpath(parentOf(itemPath).c_str(), nullptr);
    if (resolved == nullptr) return failure<Place>(errno);
    const std::string parent = resolved;
    std::free(resolved);
    const std::string absolute = (parent == "/" ? "" : parent) + "/" + place.name;

    dev_t homeDevice {};
    if (deviceOf(home, homeDevice) && homeDevice == item.st_dev) {
        if (const int error = ensureFolderTree(home); error != 0) return failure<Place>(error);
        if (const int error = ensureFolders(home); error != 0) return failure<Place>(error);
        place.folder = home;
        place.infoPath = absolute;
        return success(std::move(place));
    }

    // The top of the item's mount: the highest ancestor on the same device.
    std::string top = parent;
    while (top != "/") {
        struct stat up {};
        const std::string above = parentOf(top);
        if (::stat(above.c_str(), &up) != 0 || up.st_dev != item.st_dev) break;
        top = above;
    }
    struct stat topStat {};
    if (::stat(top.c_str(), &topStat) != 0) return failure<Place>(errno);
    if (topStat.st_dev != item.st_dev)
        return failure<Place>(EXDEV, "No Trash on the item's file system");
    const std::string base = top == "/" ? "" : top;
    const std::string uidText = std::to_string(uid);

    std::string folder;
    struct stat shared {};
    const std::string sharedPath = base + "/.Trash";
    if (::lstat(sharedPath.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) != 0) {
        const std::string own = sharedPath + "/" + uidText;
        if (ensureOwnFolder(own, uid) == 0 && ensureFolders(own) == 0) folder = own;
    }
    if (folder.empty()) {
        const std::string own = base + "/.Trash-" + uidText;
        if (const int error = ensureOwnFolder(own, uid); error != 0)
            return failure<Place>(error, "The Trash folder " + own + " cannot be used: " + std::strerror(error));
        if (const int error = ensureFolders(own); error != 0) return failure<Place>(error);
        folder = own;
    }
    place.folder = folder;
    place.infoPath = absolute.substr(base.size() + 1);
    return success(std::move(place));
}

}  // namespace

Trash::Result<std::string> Trash::trashFolderFor(const std::string& itemPath) const {
    auto place = placeFor(home_, uid_, itemPath);
    if (!place) return failure<std::string>(place.error, place.message);
    return success(std::move(place.value->folder));
}

Trash::Result<Trash::Reservation> Trash::reserve(const std::string& itemPath) const {
    auto found = placeFor(home_, uid_, itemPath);
    if (!found) return failure<Reservation>(found.error, found.message);
    const Place& place = *found.value;
    const std::string text =
        "[Trash Info]\nPath=" + encodePath(place.infoPath) + "\nDeletionDate=" + deletionDate() + "\n";

    for (int number = 0;; ++number) {
        if (number == 1'000'000) return failure<Reservation>(EEXIST);
        const std::string name = number == 0 ? place.name : numberedName(place.name, place.isFolder, number);
        if (const int taken = freedomIn(place.folder, name); taken == EEXIST) {
            continue;
        } else if (taken != 0) {
            return failure<Reservation>(taken);
        }
        Reservation reservation{stripTrailingSlashes(itemPath), place.folder, name};
        const std::string info = reservation.infoPath();
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failure<Reservation>(errno);
        }
        std::size_t written = 0;
        int error = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0 && error == 0) error = errno;
        if (error != 0) {
            ::unlink(info.c_str());
            return failure<Reservation>(error);
        }
        return success(std::move(reservation));
    }
}

namespace {

std::mutex& refuseMoveMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const std::string&)>& refuseMoveHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

bool refusedForTesting(const std::string& itemPath) {
    std::lock_guard lock(refuseMoveMutex());
    return refuseMoveHook() && refuseMoveHook()(itemPath);
}

}  // namespace

void Trash::setRefuseMoveForTesting(std::function<bool(const std::string&)> refuse) {
    std::lock_guard lock(refuseMoveMutex());
    refuseMoveHook() = std::move(refuse);
}

Trash::Result<std::string> Trash::moveReserved(const Reservation& reservation,
                                               const std::optional<ItemIdentity>& recorded) {
    const std::string target = reservation.filesPath();
    const auto giveBack = [&] { ::unlink(reservation.infoPath().c_str()); };
    if (refusedForTesting(reservation.itemPath)) {
        giveBack();
        return failure<std::string>(EACCES);
    }
    Reach reach = reachItem(stripTrailingSlashes(reservation.itemPath), recorded);
    if (!reach) {
        giveBack();
        return failure<std::string>(reach.error, reachRefusalText(reach.refusal, reach.error, reservation.itemPath));
    }
    // The Trash folder is ours: a home reached through a link is resolved once.
    char* resolved = ::realpath(reservation.trashFolder.c_str(), nullptr);
    const std::string trashFolder = resolved != nullptr ? resolved : reservation.trashFolder;
    std::free(resolved);
    const UniqueFd files = openFolderNoFollow((trashFolder == "/" ? "" : trashFolder) + "/files");
    if (!files) {
        const int error = errno;
        giveBack();
        return failure<std::string>(error);
    }
    const ReachedItem& item = *reach.item;
    if (::renameat2(item.folder.get(), item.name.c_str(), files.get(), reservation.name.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        giveBack();
        return failure<std::string>(error);
    }
    // The name may have been given to another item between the check and the rename: that one
    // goes back where it was.
    const auto arrived = stateAt(files.get(), reservation.name);
    if (!arrived || !arrived->identity.sameFileAs(item.state.identity)) {
        ::renameat2(files.get(), reservation.name.c_str(), item.folder.get(), item.name.c_str(), RENAME_NOREPLACE);
        giveBack();
        return failure<std::string>(ESTALE, reachRefusalText(ReachRefusal::replaced, ESTALE, reservation.itemPath));
    }
    return success(target);
}

Trash::Result<std::string> Trash::trashItem(const std::string& itemPath,
                                           const std::optional<ItemIdentity>& recorded) const {
    const Reach reach = reachItem(stripTrailingSlashes(itemPath), recorded);
    if (!reach) return failure<std::string>(reach.error, reachRefusalText(reach.refusal, reach.error, itemPath));
    auto reservation = reserve(itemPath);
    if (!reservation) return failure<std::string>(reservation.error, reservation.message);
    return moveReserved(*reservation.value, recorded ? recorded : std::optional(reach.item->state.identity));
}

}  // namespace platform
