/*
 * Keeps the favourites and the recents in memory as shared entries in `folders_`, oldest addition
 * first. Lookup and removal are common to both lists and go either by path or by object identity.
 * Both ways of adding a path build a new entry through `makeFolderItem`, and when that answers
 * null the list stays as it was.
 */
#include "sidebar/folders_list_controller.h"

#include <algorithm>

#include "foundation/display_name_cacher.h"
#include "platform/mounted_volumes.h"
#include "sidebar/choose_folder_controller.h"

std::shared_ptr<TopLevelItem> FoldersListController::getFolderItemByPath(const std::string& path) const {
    auto it = std::find_if(folders_.begin(), folders_.end(),
                           [&](const auto& item) { return item && item->getFullPath() == path; });
    return it == folders_.end() ? nullptr : *it;
}

std::optional<std::size_t> FoldersListController::getIndexOfItem(const std::shared_ptr<TopLevelItem>& item) const {
    auto it = std::find(folders_.begin(), folders_.end(), item);
    // Null is never reported as found, even if the list held one.
    if (!item || it == folders_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - folders_.begin());
}

void FoldersListController::addFolderItemToList(const std::shared_ptr<TopLevelItem>& item) {
    // Compares objects, not paths: a second object for a listed path is still appended.
    if (item && !getIndexOfItem(item)) folders_.push_back(item);
}

void FoldersListController::removeFolderItemFromList(const std::shared_ptr<TopLevelItem>& item) {
    std::erase(folders_, item);
}

void FoldersListController::removeFolderFromList(const std::string& path) {
    // Takes out every entry with this path, since adding without the check can list it twice.
    std::erase_if(folders_, [&](const auto& item) { return item && item->getFullPath() == path; });
}

std::shared_ptr<FolderItem> FoldersListController::makeFolderItem(const std::string& path) {
    // Refused paths leave here, before their file system is asked for its sizes.
    if (!ChooseFolderController::processUserAddedPath(path)) return nullptr;
    // A folder has no size of its own until it is scanned: its total is its scan root's.
    const platform::FileSystemSizes sizes = platform::statFileSystemSizes(path).value_or(platform::FileSystemSizes{});
    // When the sizes cannot be read, the node count is 0 and the entry is still made.
    return FolderItem::initWithPath(path, DisplayNameCacher::vx_displayNameAtPath(path), 0, 0, sizes.nodes);
}

FFoldersController::FFoldersController(std::string homeFolder) : homeFolder_(std::move(homeFolder)) {}

void FFoldersController::initFolderListByDefault() {
    folders_.clear();
    // If the home folder is refused, the list stays empty.
    if (auto home = makeFolderItem(homeFolder_)) folders_.push_back(home);
}

std::shared_ptr<TopLevelItem> FFoldersController::addFolderToList(const std::string& path, bool withCheck) {
    if (withCheck && getFolderItemByPath(path)) return nullptr;
    std::shared_ptr<TopLevelItem> item = makeFolderItem(path);
    if (!item) return nullptr;
    folders_.push_back(item);
    return item;
}

std::shared_ptr<TopLevelItem> RecentsController::addFolderToList(const std::string& path, bool withCheck) {
    // Without the check a listed path gets a second, new entry.
    std::shared_ptr<TopLevelItem> item = withCheck ? getFolderItemByPath(path) : nullptr;
    if (item) {
        // Scanned again: the newest entry, the same location.
        removeFolderItemFromList(item);
    } else {
        item = makeFolderItem(path);
        if (!item) return nullptr;
    }
    // With ten entries, a new path makes eleven and the front one goes; a moved entry was taken
    // out first, so nothing is dropped.
    folders_.push_back(item);
    while (folders_.size() > kRecentsLimit) folders_.erase(folders_.begin());
    return item;
}
