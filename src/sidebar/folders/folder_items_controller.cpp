/*
 * Keeps ordered lists of locations, loaded from and saved to a preferences array of paths. The
 * shared base makes, finds, adds and removes items; one list built on it makes sure of the home
 * folder, the other is bounded and moves a folder added again to its end. Paths become items in
 * makeItem, which tells a missing path from one that did not answer. Those that did not answer
 * while loading wait in unanswered_, outside the list but still saved, until they are added or
 * removed.
 */
#include "sidebar/folders/folder_items_controller.h"

#include <algorithm>

#include "foundation/display_name_cacher.h"
#include "platform/mounted_volumes.h"
#include "platform/user_defaults.h"
#include "scan/locations/location_queries.h"

using platform::PlistValue;

FolderItemsController::FolderItemsController(Storage storage)
    : defaults_(storage.defaults ? std::move(storage.defaults) : platform::UserDefaults::standard()),
      queries_(storage.queries ? storage.queries : &LocationQueries::shared()) {}

// False means that no array is stored under the key; an empty array counts as loaded. Items are
// appended to what the list already holds.
bool FolderItemsController::initListFromPreferences(const std::string& key) {
    const std::optional<PlistValue::Array> stored = defaults_->arrayForKey(key);
    if (!stored) return false;
    for (const PlistValue& element : *stored) {
        const std::optional<std::string> path = element.asString();
        // An element that is not a string, or is empty, is passed over and does not fail the load.
        if (!path || path->empty()) continue;
        Made made = Made::missing;
        if (auto item = makeItem(*path, made)) {
            folders_.push_back(std::move(item));
        } else if (made == Made::unanswered && std::find(unanswered_.begin(), unanswered_.end(), *path) == unanswered_.end()) {
            // Remembered once, however often the path is stored. A path known to be missing is
            // simply dropped, and so is not in the next save.
            unanswered_.push_back(*path);
        }
    }
    return true;
}

bool FolderItemsController::saveListToPreferences(const std::string& key) {
    PlistValue::Array paths;
    // Paths that did not answer are written ahead of the items, unless an item now has the same
    // path. Stored as a, b, c with b not answering, the list holds a and c, and the next save
    // writes b, a, c.
    for (const std::string& path : unanswered_)
        if (!getFolderItemByPath(path)) paths.emplace_back(path);
    for (const auto& item : folders_)
        if (item) paths.emplace_back(item->getFullPath());
    if (defaults_->setObject(PlistValue(std::move(paths)), key)) return false;
    return defaults_->synchronize();
}

std::shared_ptr<TopLevelItem> FolderItemsController::getFolderItemByPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    auto it = std::find_if(folders_.begin(), folders_.end(),
                           [&](const auto& item) { return item && item->getFullPath() == path; });
    return it == folders_.end() ? nullptr : *it;
}

// Compares the objects, not their paths: another item with the same path is not found.
std::optional<std::size_t> FolderItemsController::getIndexOfItem(const std::shared_ptr<TopLevelItem>& item) const {
    auto it = std::find(folders_.begin(), folders_.end(), item);
    if (!item || it == folders_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - folders_.begin());
}

// Sets made on every way out, so that a caller given no item can tell why. An empty path is
// missing without a query.
std::shared_ptr<FolderItem> FolderItemsController::makeItem(const std::string& path, Made& made) const {
    const std::optional<bool> there = path.empty() ? std::optional<bool>(false) : queries_->exists(path);
    if (!there) {
        made = Made::unanswered;
        return nullptr;
    }
    if (!*there) {
        made = Made::missing;
        return nullptr;
    }
    made = Made::item;
    // A folder has no size of its own until it is scanned: its total is its scan root's. Asked
    // under the queries' limit: the mount may have stopped answering since the check above.
    const platform::FileSystemSizes sizes =
        queries_->sizes(platform::MountedVolumes(), path).value_or(platform::FileSystemSizes{});
    return FolderItem::initWithPath(path, DisplayNameCacher::vx_displayNameAtPath(path), 0, 0, sizes.nodes);
}

std::shared_ptr<FolderItem> FolderItemsController::createFolderItemByPath(const std::string& path) const {
    Made made = Made::missing;
    return makeItem(path, made);
}

void FolderItemsController::forgetUnanswered(const std::string& path) { std::erase(unanswered_, path); }

std::shared_ptr<TopLevelItem> FolderItemsController::addFolderToList(const std::string& path, bool withCheck) {
    // With the check, a path already listed gives null, the same result as a path no item can be
    // made for.
    if (withCheck && getFolderItemByPath(path)) return nullptr;
    std::shared_ptr<TopLevelItem> item = createFolderItemByPath(path);
    if (!item) return nullptr;
    // The path is now in the list itself, so it need not be kept as unanswered too.
    forgetUnanswered(path);
    folders_.push_back(item);
    return item;
}

void FolderItemsController::addFolderItemToList(const std::shared_ptr<TopLevelItem>& item) {
    // Adding the same object twice changes nothing; a different object with an equal path is still
    // added.
    if (!item || getIndexOfItem(item)) return;
    forgetUnanswered(item->getFullPath());
    folders_.push_back(item);
}

void FolderItemsController::removeFolderFromList(const std::string& path) {
    forgetUnanswered(path);
    if (auto item = getFolderItemByPath(path)) std::erase(folders_, item);
}

void FolderItemsController::removeFolderItemFromList(const std::shared_ptr<TopLevelItem>& item) {
    std::erase(folders_, item);
}

void FolderItemsController::cleanFoldersList() { folders_.clear(); }

bool FolderItemsController::updateAllAfterRemovingFiles(const std::vector<std::string>& removedPaths,
                                                        std::vector<ItemRef<FileSystemItem>>& resItems,
                                                        bool* removedFolder) {
    // Set before the early return, so the caller's flag has a value even when no removal step is
    // set.
    if (removedFolder) *removedFolder = false;
    if (!removalStep_) return false;
    const RemovalResult result = removalStep_(removedPaths, folders_, resItems, [this] { saveToPreferences(); });
    if (removedFolder) *removedFolder = result.removedFolder;
    return result.changed;
}

FFoldersController::FFoldersController(std::string homeFolder, Storage storage)
    : FolderItemsController(std::move(storage)), homeFolder_(std::move(homeFolder)) {}

void FFoldersController::initFolderListByDefault() { addFolderToList(homeFolder_, false); }

bool FFoldersController::initFromPreferences() {
    const bool loaded = initListFromPreferences(kDefaultsKey);
    // Checked, so a stored home folder keeps its place and one not in the list goes to the end.
    // When nothing was stored the list is left alone, and the caller can tell from the false
    // result.
    if (loaded) addFolderToList(homeFolder_, true);
    return loaded;
}

RecentsController::RecentsController(std::int64_t recentsCount, std::vector<std::string> defaultFolders, Storage storage)
    : FolderItemsController(std::move(storage)),
      recentsLimit_(std::clamp<std::int64_t>(recentsCount, 1, kMaxRecents)),
      defaultFolders_(std::move(defaultFolders)) {}

void RecentsController::initFolderListByDefault() {
    // Added without the check, which leaves out both the search for duplicates and the limit.
    for (const std::string& path : defaultFolders_) addFolderToList(path, false);
}

std::shared_ptr<TopLevelItem> RecentsController::addFolderToList(const std::string& path, bool withCheck) {
    if (!withCheck) return FolderItemsController::addFolderToList(path, false);
    std::shared_ptr<TopLevelItem> old = getFolderItemByPath(path);
    // Taken out before the limit is applied, so a folder added again pushes no other out. With a
    // limit of 3 and a, b, c listed, adding b gives a, c, b.
    if (old) removeFolderItemFromList(old);
    std::shared_ptr<TopLevelItem> item = createFolderItemByPath(path);
    if (!item) return nullptr;
    // Scanned again: the same location, so its scan stays with it.
    if (old) item = old;
    forgetUnanswered(path);
    while (recentsLimit_ > 0 && static_cast<std::int64_t>(folders_.size()) >= recentsLimit_) folders_.erase(folders_.begin());
    // The newest goes last and room is made at the front: with a limit of 3 and a, b, c listed,
    // adding d gives b, c, d.
    folders_.push_back(item);
    return item;
}
