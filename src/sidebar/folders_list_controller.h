#pragma once

// The two lists of folder locations of the sidebar: the favourites (`FFoldersController`) and
// the recently scanned folders (`RecentsController`).
//
// - An entry is a shared `FolderItem`; the sidebar and the lists point at the same object.
// - Adding with the check refuses a path that is not an existing folder (a file, a path that
//   went); the favourites also refuse a path they hold, the recents move it to the end and
//   keep at most kRecentsLimit entries, dropping the oldest.
// - These lists live in memory for now: nothing is read from or written to the preferences, so
//   initFromPreferences() answers false and the defaults stand (the favourites: the home
//   folder; the recents: none).
// - Paths compare byte for byte. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/locations/top_level_item.h"

class FoldersListController {
public:
    using Locations = std::vector<std::shared_ptr<TopLevelItem>>;

    virtual ~FoldersListController() = default;

    bool initFromPreferences() { return false; }
    virtual void initFolderListByDefault() = 0;
    void saveToPreferences() {}

    const Locations& getFoldersArray() const { return folders_; }
    std::shared_ptr<TopLevelItem> getFolderItemByPath(const std::string& path) const;
    std::optional<std::size_t> getIndexOfItem(const std::shared_ptr<TopLevelItem>& item) const;
    // The entry made and appended for the path; none when the list refuses it.
    virtual std::shared_ptr<TopLevelItem> addFolderToList(const std::string& path, bool withCheck) = 0;
    void addFolderItemToList(const std::shared_ptr<TopLevelItem>& item);
    void removeFolderItemFromList(const std::shared_ptr<TopLevelItem>& item);
    void removeFolderFromList(const std::string& path);

    // A location for an existing folder (its name as shown, size 0, the file nodes of its file
    // system); none for anything else.
    static std::shared_ptr<FolderItem> makeFolderItem(const std::string& path);

protected:
    Locations folders_;
};

class FFoldersController : public FoldersListController {
public:
    explicit FFoldersController(std::string homeFolder);
    void initFolderListByDefault() override;
    std::shared_ptr<TopLevelItem> addFolderToList(const std::string& path, bool withCheck) override;

private:
    std::string homeFolder_;
};

class RecentsController : public FoldersListController {
public:
    static constexpr std::size_t kRecentsLimit = 10;
    void initFolderListByDefault() override { folders_.clear(); }
    std::shared_ptr<TopLevelItem> addFolderToList(const std::string& path, bool withCheck) override;
};
