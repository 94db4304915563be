#pragma once

// The two lists of folder locations of the sidebar, kept in the user defaults between runs: the
// favourites (`FFoldersController`, key "FFolders") and the recently scanned folders
// (`RecentsController`, key "Recents", oldest first). One instance of each serves the main
// window controller and the sidebar.
//
// - Stored as an array of path strings, the path's bytes as they are; each save synchronizes
//   the defaults. A stored value that is no array reads as nothing stored; elements that are
//   no string are skipped.
// - Making an entry asks the file system through the location queries' time limit: a path
//   known missing makes no entry; a stored path that does not answer in time is not shown but
//   kept, and written back (before the shown entries) at the next save.
// - Paths compare byte for byte. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/locations/top_level_item.h"

class LocationQueries;

namespace platform {
class UserDefaults;
}

// Where the lists are kept and what asks about paths; empty members take the standard defaults
// and the shared location queries.
struct FolderListStorage {
    std::shared_ptr<platform::UserDefaults> defaults;
    LocationQueries* queries = nullptr;
};

class FolderItemsController {
public:
    using Locations = std::vector<std::shared_ptr<TopLevelItem>>;
    struct RemovalResult {
        bool changed = false;        // an entry's tree changed or an entry left the list
        bool removedFolder = false;  // entries left the list (and it was saved)
    };
    // The removal code's update of one list: it takes entries out of `folders` and calls `save`
    // once when any left. Handed in by the application, which links that code.
    using RemovalStep = std::function<RemovalResult(const std::vector<std::string>& removedPaths, Locations& folders,
                                                    std::vector<ItemRef<FileSystemItem>>& resItems,
                                                    const std::function<void()>& save)>;

    using Storage = FolderListStorage;

    explicit FolderItemsController(Storage storage = {});
    virtual ~FolderItemsController() = default;
    FolderItemsController(const FolderItemsController&) = delete;
    FolderItemsController& operator=(const FolderItemsController&) = delete;

    // False, and the list unchanged, when nothing is stored under the key; otherwise the stored
    // paths are appended without the check (an empty array also answers true).
    bool initListFromPreferences(const std::string& key);
    bool saveListToPreferences(const std::string& key);

    virtual bool initFromPreferences() = 0;
    virtual void initFolderListByDefault() {}
    virtual bool saveToPreferences() = 0;

    const Locations& getFoldersArray() const { return folders_; }
    std::size_t foldersCount() const { return folders_.size(); }
    const std::shared_ptr<TopLevelItem>& getFolderItemByIndex(std::size_t index) const { return folders_.at(index); }
    std::shared_ptr<TopLevelItem> getFolderItemByPath(const std::string& path) const;
    std::optional<std::size_t> getIndexOfItem(const std::shared_ptr<TopLevelItem>& item) const;

    // A new location for an existing path (its name as shown, size 0); none for a missing path
    // or one that does not answer in time. The list is not changed.
    std::shared_ptr<FolderItem> createFolderItemByPath(const std::string& path) const;
    // With the check, a path already listed adds nothing and answers none.
    virtual std::shared_ptr<TopLevelItem> addFolderToList(const std::string& path, bool withCheck);
    void addFolderItemToList(const std::shared_ptr<TopLevelItem>& item);
    void removeFolderFromList(const std::string& path);
    void removeFolderItemFromList(const std::shared_ptr<TopLevelItem>& item);
    void cleanFoldersList();

    void setRemovalStep(RemovalStep step) { removalStep_ = std::move(step); }
    // Runs the removal step over this list, saving it when entries left; false without a step.
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& removedPaths,
                                     std::vector<ItemRef<FileSystemItem>>& resItems, bool* removedFolder = nullptr);

protected:
    enum class Made { item, missing, unanswered };
    // The entry for a path; `made` tells a missing path from one that did not answer.
    std::shared_ptr<FolderItem> makeItem(const std::string& path, Made& made) const;
    void forgetUnanswered(const std::string& path);

    Locations folders_;

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
    LocationQueries* queries_;
    RemovalStep removalStep_;
    // Stored paths that did not answer in time, kept for the next save.
    std::vector<std::string> unanswered_;
};

class FFoldersController : public FolderItemsController {
public:
    static constexpr const char* kDefaultsKey = "FFolders";

    explicit FFoldersController(std::string homeFolder, Storage storage = {});
    void initFolderListByDefault() override;
    // The home folder is appended when it was not stored, so it is always a favourite.
    bool initFromPreferences() override;
    bool saveToPreferences() override { return saveListToPreferences(kDefaultsKey); }
    bool isFolderFavorite(const std::string& path) const { return getFolderItemByPath(path) != nullptr; }
    const std::string& homeFolder() const { return homeFolder_; }

private:
    std::string homeFolder_;
};

class RecentsController : public FolderItemsController {
public:
    static constexpr const char* kDefaultsKey = "Recents";
    static constexpr std::int64_t kMaxRecents = 10;

    // `recentsCount` is clamped to 1..kMaxRecents; `defaultFolders` fill a first start.
    RecentsController(std::int64_t recentsCount, std::vector<std::string> defaultFolders, Storage storage = {});
    void initFolderListByDefault() override;
    bool initFromPreferences() override { return initListFromPreferences(kDefaultsKey); }
    bool saveToPreferences() override { return saveListToPreferences(kDefaultsKey); }
    // With the check: a listed path moves to the newest place (also when it no longer exists,
    // its old entry is gone) and the oldest entries leave a full list.
    std::shared_ptr<TopLevelItem> addFolderToList(const std::string& path, bool withCheck) override;
    std::int64_t recentsLimit() const { return recentsLimit_; }

private:
    std::int64_t recentsLimit_;
    std::vector<std::string> defaultFolders_;
};
