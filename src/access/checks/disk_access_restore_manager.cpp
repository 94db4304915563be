/*
 * Answers whether a path can be read, and keeps bookmarks that are tried when it can't. A question
 * runs through isPathAccessible to the access call; if that says no, resolveStored fetches the
 * bookmark, checks that it still names the same file and asks the access call again for the path
 * found. Saving goes the other way: bookmarkData takes device and inode, writes them with the path
 * as a property list, and save hands the bytes to the store. Writer and reader of that list must
 * change together.
 */
#include "access/checks/disk_access_restore_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/file_manager_ops.h"
#include "foundation/paths_generator.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "scan/locations/location_queries.h"

namespace {

// These names are part of the stored data: with a changed spelling, bookmarks saved earlier would
// no longer resolve.
constexpr const char* kPathKey = "path";
constexpr const char* kDeviceKey = "device";
constexpr const char* kInodeKey = "inode";

// The system calls read a path up to its first NUL, so "/a\0b" would be tested as "/a", another
// file.
bool hasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

// These looks run on the main thread, and a folder may sit on a mount that stopped answering:
// they go through the location queries' short limit.
int DiskAccessRestoreManager::limitedAccess(const char* path, int mode) {
    // Three outcomes become two: allowed gives 0, while refused and unanswered both give -1. Only
    // the unanswered case sets errno here.
    const std::optional<bool> result = LocationQueries::shared().accessible(path, mode);
    if (!result) errno = ETIMEDOUT;
    return result && *result ? 0 : -1;
}

namespace {

DiskAccessRestoreManager::BookmarkStore standardStore() {
    // Both functions fetch the standard defaults anew at each call and capture nothing.
    return {[](const std::string& key) { return platform::UserDefaults::standard()->dataForKey(key); },
            [](const std::string& key, const DiskAccessRestoreManager::Data& data) {
                auto defaults = platform::UserDefaults::standard();
                if (!defaults->setObject(platform::PlistValue(data), key)) defaults->synchronize();
            }};
}

}  // namespace

DiskAccessRestoreManager& DiskAccessRestoreManager::sharedManager() {
    static DiskAccessRestoreManager shared;
    return shared;
}

DiskAccessRestoreManager::DiskAccessRestoreManager()
    : DiskAccessRestoreManager(&limitedAccess, standardStore()) {}

DiskAccessRestoreManager::DiskAccessRestoreManager(AccessCall access, BookmarkStore store)
    : access_(std::move(access)), store_(std::move(store)) {}

bool DiskAccessRestoreManager::isPathAccessible(const std::optional<std::string>& path, int mode) const {
    if (!path || path->empty() || hasNul(*path)) return false;
    return access_(path->c_str(), mode) == 0;
}

std::optional<std::string> DiskAccessRestoreManager::restoreAccessToPathIfNeeded(const std::string& path) const {
    // Asked first, so a readable path costs no look in the store.
    if (isDiskURLAccessible(path)) return path;
    // The no above does not tell a refusal from a malformed path; without this line an empty path
    // would be looked up as a key.
    if (path.empty() || hasNul(path)) return std::nullopt;
    return resolveStored(path);
}

std::optional<std::string> DiskAccessRestoreManager::resolveStored(const std::string& key) const {
    // A store may come without a read function, and calling an empty std::function throws.
    const std::optional<Data> data = store_.read ? store_.read(key) : std::nullopt;
    if (!data) return std::nullopt;
    std::optional<std::string> resolved = resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(*data);
    // A resolved bookmark proves only that the same file is there, not that it may be read. The
    // result is the path from the bookmark, which need not equal the key.
    if (!resolved || !isDiskURLAccessible(resolved)) return std::nullopt;
    return resolved;
}

// Path and key are separate because the whole disk, "/", is kept under kDiskAccessDataKey.
void DiskAccessRestoreManager::save(const std::string& path, const std::string& key) const {
    if (std::optional<Data> data = bookmarkData(path); data && store_.write) store_.write(key, *data);
}

void DiskAccessRestoreManager::saveAccessToPath(const std::string& path) const {
    if (!path.empty() && !hasNul(path)) save(path, path);
}

// Unlike the version for paths, this does not try "/" first: with no bookmark stored the answer is
// nothing, even if "/" is readable.
std::optional<std::string> DiskAccessRestoreManager::restoreAccessToDiskIfNeeded() const {
    return resolveStored(kDiskAccessDataKey);
}

void DiskAccessRestoreManager::saveAccessToDisk() const { save("/", kDiskAccessDataKey); }

std::string DiskAccessRestoreManager::getUserFolderPath() { return PathsGenerator::GetInstance().getHomeDirectory(); }

void DiskAccessRestoreManager::testAcessToDisk() const { testAcessToFile("/"); }

void DiskAccessRestoreManager::testAcessToApplications() const {
    isPathAccessible(getApplicationsFolderPath(), kRead);
    isPathAccessible(getApplicationsFolderPath() + "/", kWrite);
}

void DiskAccessRestoreManager::testAcessToFile(const std::string& path) const {
    isPathAccessible(path, kRead);
    isPathAccessible(path, kWrite);
}

bool DiskAccessRestoreManager::isSafeToLoadSynchornous(const std::optional<std::string>& path) {
    return path && !FileManagerOps::doesFileLocatedOnExternalVolume(*path);
}

std::optional<DiskAccessRestoreManager::Data> DiskAccessRestoreManager::bookmarkData(const std::string& path) {
    if (path.empty() || hasNul(path)) return std::nullopt;
    const std::optional<struct stat> info = LocationQueries::shared().status(path);
    if (!info) return std::nullopt;
    platform::PlistValue::Dictionary bookmark;
    bookmark[kPathKey] = platform::PlistValue(path);
    // Device and inode are cast to signed here and again when compared, so a number too large for
    // the signed type turns negative on both sides and still matches.
    bookmark[kDeviceKey] = platform::PlistValue(static_cast<std::int64_t>(info->st_dev));
    bookmark[kInodeKey] = platform::PlistValue(static_cast<std::int64_t>(info->st_ino));
    // A path that is not UTF-8 cannot be kept in a binary list unchanged.
    const std::string bytes = platform::PlistValue(std::move(bookmark)).toXml();
    // An empty text counts as no bookmark, so save stores nothing for it.
    if (bytes.empty()) return std::nullopt;
    return Data(bytes.begin(), bytes.end());
}

std::optional<std::string> DiskAccessRestoreManager::resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(
    const Data& data) {
    const platform::PlistReadResult read =
        platform::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!read.ok()) return std::nullopt;
    const platform::PlistValue* path = read.value->find(kPathKey);
    const platform::PlistValue* device = read.value->find(kDeviceKey);
    const platform::PlistValue* inode = read.value->find(kInodeKey);
    if (!path || !device || !inode) return std::nullopt;
    const std::optional<std::string> text = path->asString();
    const std::optional<std::int64_t> dev = device->asInteger();
    const std::optional<std::int64_t> ino = inode->asInteger();
    // The path comes out of stored data, so it gets the same tests for empty and NUL as one from a
    // caller.
    if (!text || !dev || !ino || text->empty() || hasNul(*text)) return std::nullopt;
    const std::optional<struct stat> info = LocationQueries::shared().status(*text);
    // A folder deleted and made again under the same name, say with inode 101 where the bookmark
    // has 100, is refused here.
    if (!info || static_cast<std::int64_t>(info->st_dev) != *dev || static_cast<std::int64_t>(info->st_ino) != *ino)
        return std::nullopt;
    return text;
}
