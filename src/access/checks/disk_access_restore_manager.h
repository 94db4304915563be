#pragma once

// DiskAccessRestoreManager: whether a path may be read, and the folder bookmarks kept in the
// standard user defaults under the folder's own path (the whole disk under "DISK_ACCESS_DATA").
//
// - A folder test is one access(2) call; only a path that fails it looks for a bookmark.
// - Linux has no access scopes: a bookmark is our own property list {path, device, inode}, and
//   it resolves only while the same file (device and inode) is at that path. Data that is not
//   such a list (a foreign bookmark, garbage) resolves to nothing.
// - The shared one's access(2) and stat(2) wait at most half a second for a mount that does
//   not answer, which then counts as not readable, so the main thread may ask.
// - Nothing here reports an error: a missing path, a NUL in a path or bad data answers no or
//   nothing, and a bookmark that cannot be made is not stored.
// - Stateless apart from the user defaults; any thread. Tests give their own access call and
//   bookmark store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DiskAccessRestoreManager {
public:
    static constexpr const char* kDiskAccessDataKey = "DISK_ACCESS_DATA";
    // access(2) modes.
    static constexpr int kRead = 4;
    static constexpr int kWrite = 2;

    using Data = std::vector<std::uint8_t>;
    // access(2): 0 when allowed.
    using AccessCall = std::function<int(const char* path, int mode)>;
    struct BookmarkStore {
        std::function<std::optional<Data>(const std::string& key)> read;
        // Stores and saves.
        std::function<void(const std::string& key, const Data& data)> write;
    };

    // The shared one, over access(2) and the standard user defaults; made once.
    static DiskAccessRestoreManager& sharedManager();

    DiskAccessRestoreManager();
    // The shared one's access call: access(2) that waits at most half a second; no answer is -1.
    static int limitedAccess(const char* path, int mode);
    DiskAccessRestoreManager(AccessCall access, BookmarkStore store);

    bool isPathAccessible(const std::optional<std::string>& path, int mode) const;
    bool isDiskURLAccessible(const std::optional<std::string>& path) const { return isPathAccessible(path, kRead); }
    // The path itself when readable; else the target of its bookmark when that resolves and is
    // readable; else nothing.
    std::optional<std::string> restoreAccessToPathIfNeeded(const std::string& path) const;
    bool isPathAccessible(const std::string& path) const { return restoreAccessToPathIfNeeded(path).has_value(); }
    void saveAccessToPath(const std::string& path) const;
    std::optional<std::string> restoreAccessToDiskIfNeeded() const;
    void saveAccessToDisk() const;

    static std::string getApplicationsFolderPath() { return "/Applications"; }
    bool isApplicationsFolderAccessible() const { return isPathAccessible(getApplicationsFolderPath()); }
    void saveAccessToApplicationsFolder() const { saveAccessToPath(getApplicationsFolderPath()); }
    static std::string getUserFolderPath();
    bool isUserFolderAccessible() const { return isPathAccessible(getUserFolderPath()); }
    void saveAccessToUserFolder() const { saveAccessToPath(getUserFolderPath()); }
    bool isDiskAccessible() const { return isApplicationsFolderAccessible() && isUserFolderAccessible(); }

    // Probes whose answers are dropped: nothing changes.
    void testAcessToDisk() const;
    void testAcessToApplications() const;
    void testAcessToFile(const std::string& path) const;

    static std::string safelyResolvedURLFormUserDefaultsWithPath(const std::string& path) { return path; }
    // No for an absent path, and for one on an external volume (/Volumes/, /media/, /run/media/).
    static bool isSafeToLoadSynchornous(const std::optional<std::string>& path);

    // Our bookmark of the file now at `path`; none when it cannot be read (or holds a NUL).
    static std::optional<Data> bookmarkData(const std::string& path);
    // The path the bookmark names, while the same file is still there; otherwise nothing.
    static std::optional<std::string> resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(const Data& data);

private:
    std::optional<std::string> resolveStored(const std::string& key) const;
    void save(const std::string& path, const std::string& key) const;

    AccessCall access_;
    BookmarkStore store_;
};
