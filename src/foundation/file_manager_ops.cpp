/*
 * Wraps POSIX and Qt calls that test paths, make temporary files, list application bundles and
 * read file dates. Expected failures come back as false, an empty optional or an empty list. When
 * no folder is given, createTempFileWithExt() gets one from processPrivateTempFolder(), which
 * makes it through makePrivateTempFolder(), and hands the caller an ExclusiveTempFile that owns
 * the open descriptor. That folder's name is shared by the whole process: it is set once under a
 * once_flag and only read afterwards.
 */
#include "foundation/file_manager_ops.h"

#include "foundation/string_helpers.h"
#include "platform/plist_value.h"

#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

// ---- ExclusiveTempFile

ExclusiveTempFile::~ExclusiveTempFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source must give up its descriptor. If both objects kept it, the second close could hit an
// unrelated file that had been given the same number in between.
ExclusiveTempFile::ExclusiveTempFile(ExclusiveTempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
    other.fd_ = -1;
}

ExclusiveTempFile& ExclusiveTempFile::operator=(ExclusiveTempFile&& other) noexcept {
    // Without this test a self-move would close the descriptor and then store -1, losing the open
    // file.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// write() may take fewer bytes than offered, so the loop drops what was taken and offers the rest:
// of 10 bytes with 4 accepted, the next call gets 6. A signal that interrupts the call only causes
// a retry. After a false answer, part of the bytes may already be in the file.
bool ExclusiveTempFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The descriptor is closed even when fsync() fails, so it does not leak. Setting fd_ to -1 keeps
// the destructor from closing it again and makes a second close() or a later write() answer false.
bool ExclusiveTempFile::close() {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
}

// ---- existence and links

bool FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    // stat() follows links and so fails on a dangling one; the lstat() test after it catches that
    // case.
    if (::stat(path.c_str(), &st) == 0) return true;
    return isFileAtPathSymbolicLink(path);
}

bool FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path,
                                                                    bool* isDirectory) {
    if (!isDirectory) return fileExistsWithoutTraversingSymbolicLinkAtPath(path);
    *isDirectory = false;
    if (path.empty()) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        *isDirectory = S_ISDIR(st.st_mode);
        return true;
    }
    return isFileAtPathSymbolicLink(path);
}

bool FileManagerOps::isFileAtPathSymbolicLink(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// ---- temporary paths and files

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The extension is given without its dot: "sh" yields "name.sh". An absent or empty one leaves the
// name alone.
std::string withExt(std::string name, const std::optional<std::string>& ext) {
    if (ext && !ext->empty()) name += "." + *ext;
    return name;
}

std::string privateFolderBase() {
    // A relative value is ignored, since its meaning would change with the working directory.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        if (platform::isPrivateFolder(runtime)) return runtime;
    }
    return "/tmp";
}

std::optional<std::string> g_processFolder;
std::once_flag g_processFolderOnce;

// rmdir() refuses a folder with anything in it, so files still there at exit stay, and the folder
// with them.
void removeProcessFolderIfEmpty() {
    if (g_processFolder) ::rmdir(g_processFolder->c_str());
}

}  // namespace

std::string FileManagerOps::getTempFilePathWithExt(const std::optional<std::string>& ext) {
    std::string folder = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] != '\0') folder = tmp;
    // Each name already taken makes the next one a character longer, so a crowded folder cannot
    // keep the loop among the same set of names.
    for (long long length = 10;; ++length) {
        std::string path = joinPath(folder, withExt(randomStringWithLength(length), ext));
        if (!fileExistsWithoutTraversingSymbolicLinkAtPath(path)) return path;
    }
}

std::optional<std::string> FileManagerOps::makePrivateTempFolder() {
    // mkdtemp() overwrites the six X characters in place, so the pattern has to be a writable
    // string and holds the finished path afterwards.
    std::string pattern = joinPath(privateFolderBase(), "ordwell-XXXXXX");
    // mkdtemp creates the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return pattern;
}

std::optional<std::string> FileManagerOps::processPrivateTempFolder() {
    // The first call decides for the whole process: if the folder cannot be made, later calls
    // return none without trying again. The exit handler is registered only once there is a folder
    // to remove.
    std::call_once(g_processFolderOnce, [] {
        g_processFolder = makePrivateTempFolder();
        if (g_processFolder) std::atexit(removeProcessFolderIfEmpty);
    });
    return g_processFolder;
}

std::optional<ExclusiveTempFile> FileManagerOps::createTempFileWithExt(
    const std::optional<std::string>& ext, const std::optional<std::string>& folder) {
    // A folder passed by the caller is used as it is; it is neither created nor checked for
    // privacy here.
    const std::optional<std::string> dir = folder ? folder : processPrivateTempFolder();
    if (!dir) return std::nullopt;
    // Lengths 10 to 63 give at most 54 tries. Only a name clash is worth another try; an error
    // such as a missing folder would repeat, so it ends the loop at once.
    for (long long length = 10; length < 64; ++length) {
        std::string path = joinPath(*dir, withExt(randomStringWithLength(length), ext));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) return ExclusiveTempFile(std::move(path), fd);
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// ---- random names

std::string FileManagerOps::randomStringWithLength(long long length) {
    return randomStringWithLength(length, kDefaultAlfabet);
}

std::string FileManagerOps::randomStringWithLength(long long length, std::string_view alfabet) {
    std::string out;
    // An empty alphabet must stop here, as there would be no character to index below.
    if (length <= 0 || alfabet.empty()) return out;
    out.reserve(static_cast<std::size_t>(length));
    const auto n = static_cast<std::uint32_t>(alfabet.size());
    // arc4random_uniform() draws evenly for any alphabet size, where a plain remainder by 62 would
    // favour some characters.
    for (long long i = 0; i < length; ++i) out.push_back(alfabet[arc4random_uniform(n)]);
    return out;
}

// ---- volumes and applications

bool FileManagerOps::doesFileLocatedOnExternalVolume(const std::string& path) {
    // Linux mounts removable and external volumes under /media/<user>/ and
    // /run/media/<user>/ (udisks); "/Volumes/" is kept for paths that still use it.
    for (std::string_view prefix : {"/Volumes/", "/media/", "/run/media/"}) {
        // The path must go on past the prefix: "/media/" is not external, "/media/x" is. The text
        // alone is compared, so links are not resolved.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

std::optional<std::string> FileManagerOps::applicationFolderPath() {
    // The local domain's applications folder: the first system-wide entry of the XDG data
    // folders (the first entry of the list is the user's own).
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    if (all.size() < 2) return std::nullopt;
    return all.at(1).toStdString();
}

std::vector<std::string> FileManagerOps::applicationsPathsArrayFromApplicationFolder() {
    const auto folder = applicationFolderPath();
    if (!folder) return {};
    return applicationsPathsArrayFromFolder(*folder, 1);
}

namespace {

// A dot in first place marks a hidden name, not an extension: ".app" has none, while "a.tar.gz"
// has "gz". Case is kept, so "Tool.APP" is no package to the function below.
std::string_view extensionOf(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// Linux has no package flag: a package is a folder with one of the bundle extensions
// the scan treats as packages; an application is a bundle folder ending in ".app".
bool isPackageName(std::string_view name) {
    static constexpr std::string_view kPackageExts[] = {
        "app", "webplugin", "wdgt", "kext", "fs", "bundle", "downloads", "plugin",
        "photoslibrary", "dictionary", "framework"};
    const auto ext = extensionOf(name);
    return std::find(std::begin(kPackageExts), std::end(kPackageExts), ext) != std::end(kPackageExts);
}

}  // namespace

// Collects bundles depth first: applications are added, other packages and links are passed over,
// and plain folders are entered with depth + 1. The starting depth counts towards the limit, so a
// call at 20 still lists its own folder but gets nothing from those below.
std::vector<std::string> FileManagerOps::applicationsPathsArrayFromFolder(const std::string& folder,
                                                                          long long depth) {
    std::vector<std::string> found;
    if (depth > kMaxApplicationListingDepth) return found;

    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; names read before an
    // error are still used.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());

    for (const auto& name : names) {
        if (name.empty() || name[0] == '.') continue;
        const std::string path = joinPath(folder, name);
        struct stat target;
        // stat() lets a link to a folder through, and the lstat() below tells it apart from a real
        // one.
        if (::stat(path.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) continue;
        struct stat own;
        if (::lstat(path.c_str(), &own) != 0) continue;
        const bool isLink = S_ISLNK(own.st_mode);
        // Every Linux folder has two links or more, so the count only speaks for
        // non-folders (hard-linked items).
        if (!S_ISDIR(own.st_mode) && own.st_nlink > 1) continue;
        // A link is never a package, whatever its name, and falls to the skipping branch. Not
        // following links also keeps the recursion out of cycles and from listing a bundle twice.
        const bool isPackage = !isLink && isPackageName(name);
        const bool isApplication = isPackage && extensionOf(name) == "app";
        if (isApplication) {
            found.push_back(path);
        } else if (isPackage || isLink) {
            continue;
        } else {
            auto below = applicationsPathsArrayFromFolder(path, depth + 1);
            found.insert(found.end(), std::make_move_iterator(below.begin()),
                         std::make_move_iterator(below.end()));
        }
    }
    return found;
}

// ---- URL dates

namespace {

enum class DateKind { AttributeChange, Creation };

std::optional<FileDate> readDate(const QUrl& url, DateKind kind) {
    if (url.scheme() != QLatin1String("file")) return std::nullopt;
    const QByteArray path = QFile::encodeName(url.toLocalFile());
    if (path.isEmpty()) return std::nullopt;
    struct statx sx;
    const unsigned mask = kind == DateKind::Creation ? STATX_BTIME : STATX_CTIME;
    // statx() can succeed without delivering the field, as on a file system that stores no
    // creation time. The returned mask tells, and without that test an unset time would pass for a
    // date.
    if (::statx(AT_FDCWD, path.constData(), 0, mask, &sx) != 0 || (sx.stx_mask & mask) == 0)
        return std::nullopt;
    const struct statx_timestamp& t = kind == DateKind::Creation ? sx.stx_btime : sx.stx_ctime;
    const auto since = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    return FileDate(std::chrono::duration_cast<FileDate::duration>(since));
}

}  // namespace

// Answers with the inode change time, as fileLastOpenedDate() does: a chmod moves it, merely
// reading the file does not.
std::optional<FileDate> filesLastAccessDate(const QUrl& url) {
    return readDate(url, DateKind::AttributeChange);
}

std::optional<FileDate> filesContentCreatedDate(const QUrl& url) {
    return readDate(url, DateKind::Creation);
}

std::optional<FileDate> fileLastOpenedDate(const QUrl& url) {
    return readDate(url, DateKind::AttributeChange);
}

QUrl URLByAddingRandomZAttribute(const QUrl& url) {
    QUrl out(url);
    URLExtension::setQueryItem(out, "z", std::to_string(arc4random()), false);
    return out;
}
