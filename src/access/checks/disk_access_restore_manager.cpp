#include "access/checks/disk_access_restore_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "foundation/file_manager_ops.h"
#include "foundation/limited_time_performer.h"
#include "foundation/paths_generator.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"

namespace {

constexpr const char* kPathKey = "path";
constexpr const char* kDeviceKey = "device";
constexpr const char* kInodeKey = "inode";

bool hasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// These looks run on the main thread, and a folder may sit on a mount that stopped answering:
// each waits on a worker for this long, and while one at a path is still stuck, the next at
// that path gives up at once rather than pinning another thread.
constexpr double kLookLimit = 0.5;

template <class T, class Look>
std::optional<T> guarded(const std::string& kind, const std::string& path, Look look) {
    static auto* performer = new LimitedTimePerformer();
    static auto* mutex = new std::mutex;
    static auto* stuck = new std::set<std::string>;
    const std::string key = kind + ":" + path;
    {
        std::lock_guard lock(*mutex);
        if (stuck->contains(key)) return std::nullopt;
        stuck->insert(key);
    }
    std::optional<T> value = performer->perform(kLookLimit, "DiskAccessRestoreManager:" + key, [look, key] {
        T answer = look();
        std::lock_guard lock(*mutex);
        stuck->erase(key);
        return answer;
    });
    return value;
}

// stat(2) under the limit; none when it fails or does not answer.
std::optional<struct stat> guardedStat(const std::string& path) {
    const auto info = guarded<std::optional<struct stat>>("stat", path, [path]() -> std::optional<struct stat> {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return std::nullopt;
        return info;
    });
    return info ? *info : std::nullopt;
}

}  // namespace

int DiskAccessRestoreManager::limitedAccess(const char* path, int mode) {
    const std::string text = path;
    const auto result = guarded<int>("access" + std::to_string(mode), text, [text, mode] {
        return ::access(text.c_str(), mode) == 0 ? 0 : -1;
    });
    if (!result) errno = ETIMEDOUT;
    return result.value_or(-1);
}

namespace {

DiskAccessRestoreManager::BookmarkStore standardStore() {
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
    if (isDiskURLAccessible(path)) return path;
    if (path.empty() || hasNul(path)) return std::nullopt;
    return resolveStored(path);
}

std::optional<std::string> DiskAccessRestoreManager::resolveStored(const std::string& key) const {
    const std::optional<Data> data = store_.read ? store_.read(key) : std::nullopt;
    if (!data) return std::nullopt;
    std::optional<std::string> resolved = resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(*data);
    if (!resolved || !isDiskURLAccessible(resolved)) return std::nullopt;
    return resolved;
}

void DiskAccessRestoreManager::save(const std::string& path, const std::string& key) const {
    if (std::optional<Data> data = bookmarkData(path); data && store_.write) store_.write(key, *data);
}

void DiskAccessRestoreManager::saveAccessToPath(const std::string& path) const {
    if (!path.empty() && !hasNul(path)) save(path, path);
}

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
    const std::optional<struct stat> info = guardedStat(path);
    if (!info) return std::nullopt;
    platform::PlistValue::Dictionary bookmark;
    bookmark[kPathKey] = platform::PlistValue(path);
    bookmark[kDeviceKey] = platform::PlistValue(static_cast<std::int64_t>(info->st_dev));
    bookmark[kInodeKey] = platform::PlistValue(static_cast<std::int64_t>(info->st_ino));
    // A path that is not UTF-8 cannot be kept in a binary list unchanged.
    const std::string bytes = platform::PlistValue(std::move(bookmark)).toXml();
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
    if (!text || !dev || !ino || text->empty() || hasNul(*text)) return std::nullopt;
    const std::optional<struct stat> info = guardedStat(*text);
    if (!info || static_cast<std::int64_t>(info->st_dev) != *dev || static_cast<std::int64_t>(info->st_ino) != *ino)
        return std::nullopt;
    return text;
}
