/*
 * Keeps a set of picked items in two indexes that change together: a map by item pointer that
 * holds the references, and a path-ordered multimap that answers ancestor and subtree questions.
 * Picks go through selectItemsWith, which refuses, folds or inserts item by item under one lock.
 * The methods named "Locked" expect the caller to hold lock_. After a change the lock is released
 * first, then the summary is recomputed, and then the listener is called where the method has
 * something to tell.
 */
#include "collection/selected_items_storage.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "localization/do_collection_controller_localizable.h"
#include "platform/dispatch.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/path_components.h"

namespace {

// Calls `f` with each text prefix of `path` that could be a folder above it: a folder's path
// ends right before a separator of the path or with one, so only those prefixes are tried.
template <class F>
void forEachAncestorCandidate(std::string_view path, F&& f) {
    // Stops before the full length, so a path is not offered as its own ancestor. For "/r/a/x" the
    // candidates are "/", "/r", "/r/", "/r/a" and "/r/a/", shortest first, which makes the
    // outermost match win.
    for (std::size_t length = 1; length < path.size(); ++length) {
        if (path[length] == '/' || path[length - 1] == '/') {
            if (f(path.substr(0, length))) return;
        }
    }
}

CollectionAlert alreadyCollectedAlert(std::string_view name) {
    return {SelectedItemsStorage::kSuppressFileIsInCollectionKey,
            DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemM(),
            DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemIForItemPath(name)};
}

CollectionAlert parentCollectedAlert(std::string_view parentName, std::string_view name) {
    return {SelectedItemsStorage::kSuppressParentIsInCollectionKey,
            DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemM(),
            DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListParentIFor(parentName, name)};
}

CollectionAlert duplicatesAlert(std::string_view folderName) {
    return {SelectedItemsStorage::kSuppressRemovedChildrenKey,
            DoCollectionControllerLocalizable::avoidDuplicationInTheSelectedListM(),
            DoCollectionControllerLocalizable::avoidDuplicationInTheSelectedListIForItemPath(folderName)};
}

}  // namespace

std::shared_ptr<SelectedItemsStorage> SelectedItemsStorage::initWithSaveSelectionToItem(
    bool saveSelectionToItem, std::weak_ptr<SelectedItemsStorageListener> listener,
    std::shared_ptr<CollectionAlertSink> alerts) {
    if (!alerts) alerts = VXAlertCollectionSink::shared();
    // Shared ownership is required, not just convenient: postUpdated relies on weak_from_this,
    // which gives an empty pointer for an object no shared_ptr owns, and the event would then be
    // lost without a sign.
    return std::make_shared<SelectedItemsStorage>(Private{}, saveSelectionToItem, std::move(listener),
                                                  std::move(alerts));
}

SelectedItemsStorage::SelectedItemsStorage(Private, bool saveSelectionToItem,
                                           std::weak_ptr<SelectedItemsStorageListener> listener,
                                           std::shared_ptr<CollectionAlertSink> alerts)
    : saveSelectionToItem_(saveSelectionToItem), alerts_(std::move(alerts)), listener_(std::move(listener)) {}

void SelectedItemsStorage::setListener(std::weak_ptr<SelectedItemsStorageListener> listener) {
    std::lock_guard guard(listenerMutex_);
    listener_ = std::move(listener);
}

// Hands out a strong reference, so the listener stays alive through the callback. The mutex is
// already free again when the callback runs, so a listener may call setListener from inside it
// although this mutex is not recursive.
std::shared_ptr<SelectedItemsStorageListener> SelectedItemsStorage::listener() const {
    std::lock_guard guard(listenerMutex_);
    return listener_.lock();
}

SelectedItemsStorage::Items SelectedItemsStorage::getItems() const {
    std::lock_guard guard(lock_);
    Items items;
    items.reserve(items_.size());
    for (const auto& [key, held] : items_) items.push_back(held.item);
    return items;
}

std::int64_t SelectedItemsStorage::getTotalSize() const {
    std::lock_guard guard(lock_);
    std::int64_t total = 0;
    for (const auto& [key, held] : items_) total += held.item->gettotalsize();
    return total;
}

std::size_t SelectedItemsStorage::count() const {
    std::lock_guard guard(lock_);
    return items_.size();
}

// Size and count are read under one hold of the lock so that they describe the same set.
// getTotalSize locks again inside, which works because lock_ is recursive. The result is published
// after the lock is released.
void SelectedItemsStorage::updateSummary() {
    std::int64_t size = 0;
    std::int64_t count = 0;
    {
        std::lock_guard guard(lock_);
        size = getTotalSize();
        count = static_cast<std::int64_t>(items_.size());
    }
    selectionInfo_->updateSize(size, count);
}

// The caller must have checked that the item is not held yet: for a held item items_ would keep
// its old entry while byPath_ gained a second one. The path is copied into byPath_ before it is
// moved into items_.
void SelectedItemsStorage::insertLocked(const ItemRef<FileSystemItem>& item, std::string path) {
    if (saveSelectionToItem_) item->setCollected(true);
    byPath_.emplace(path, item.get());
    items_.emplace(item.get(), Held{item, std::move(path)});
}

// The item must be held, as the result of find is used unchecked. The entry is moved out before
// the erase, so its reference and path outlive the map node and the flag can still be cleared
// afterwards.
std::string SelectedItemsStorage::eraseLocked(const FileSystemItem* item) {
    auto it = items_.find(item);
    Held held = std::move(it->second);
    items_.erase(it);
    auto [first, last] = byPath_.equal_range(held.path);
    for (auto entry = first; entry != last; ++entry) {
        // Several items may share this path, so the entry is picked by pointer. The loop ends
        // right after the erase because its iterator is no longer valid.
        if (entry->second == item) {
            byPath_.erase(entry);
            break;
        }
    }
    if (saveSelectionToItem_) held.item->setCollected(false);
    return std::move(held.path);
}

// Finds a held item above the path through one lookup per candidate prefix instead of walking the
// set. The path's components are split once by the caller and reused for each candidate.
const FileSystemItem* SelectedItemsStorage::ancestorLocked(const std::string& path,
                                                          const std::vector<std::string>& components) const {
    const FileSystemItem* found = nullptr;
    forEachAncestorCandidate(path, [&](std::string_view candidate) {
        auto it = byPath_.find(candidate);
        // The transparent comparator lets find take the string_view without building a string. A
        // hit is just a textual match; isFolderParentPath decides whether it really is a parent.
        if (it != byPath_.end() && isFolderParentPath(candidate, nullptr, path, &components)) found = it->second;
        return found != nullptr;
    });
    return found;
}

bool SelectedItemsStorage::selectItems(const std::optional<Items>& items) {
    return items && selectItemsWith(*items, true);
}

bool SelectedItemsStorage::readmitItems(const Items& items) { return selectItemsWith(items, false); }

// Handles the list in order, so earlier entries affect later ones: for {x, a} the file enters and
// is then dropped by its folder, for {a, x} the file is refused. If everything is refused the
// summary is still recomputed, but the listener is not called.
bool SelectedItemsStorage::selectItemsWith(const Items& items, bool withAlerts) {
    if (items.empty()) return false;
    std::vector<CollectionAlert> alerts;
    std::vector<std::string> added;
    std::unordered_set<std::string> addedSet;
    {
        std::lock_guard guard(lock_);
        for (const ItemRef<FileSystemItem>& item : items) {
            if (!item) continue;
            std::string path = item->getFullPath();
            if (path.empty()) continue;
            if (items_.count(item.get()) != 0) {
                alerts.push_back(alreadyCollectedAlert(item->relativePath()));
                continue;
            }
            // Works on paths, so a held folder of one tree also refuses the contents of an equal
            // folder from another tree.
            if (const FileSystemItem* parent = ancestorLocked(path, pathComponents(path))) {
                alerts.push_back(parentCollectedAlert(parent->relativePath(), item->relativePath()));
                continue;
            }
            if (dynamic_cast<const FolderSystemItem*>(item.get()) != nullptr) {
                bool dropped = false;
                // The alert depends on the return value, which is true just for a storage that
                // marks items; a one-off storage drops the children silently.
                if (removeChildrenLocked(*item, dropped)) alerts.push_back(duplicatesAlert(item->relativePath()));
            }
            // Two items with one path both enter, but the path is reported once. It has to be
            // recorded here, before the next line moves it away. A file folded later in the same
            // call stays in this list.
            if (addedSet.insert(path).second) added.push_back(path);
            insertLocked(item, std::move(path));
        }
    }
    if (withAlerts) {
        for (const CollectionAlert& alert : alerts) alerts_->show(alert);
    }
    updateSummary();
    if (added.empty()) return false;
    if (auto l = listener()) l->selectedItemsStorageDidAddItems(*this, added);
    return true;
}

// Gives two answers: `dropped` says whether something left, while the return value also requires
// that this storage marks items.
bool SelectedItemsStorage::removeChildrenLocked(const FileSystemItem& folder, bool& dropped, Items* left) {
    dropped = false;
    const std::string folderPath = folder.getFullPath();
    if (folderPath.empty()) return false;
    const std::vector<std::string> components = pathComponents(folderPath);
    std::vector<const FileSystemItem*> inside;
    // Keys with a common prefix are adjacent in the ordered index, so the scan can stop at the
    // first other key. For "/r/a" it meets "/r/a/x" and also "/r/ab/z"; the component test keeps
    // the first and rejects the second.
    for (auto it = byPath_.lower_bound(folderPath); it != byPath_.end() && it->first.starts_with(folderPath); ++it) {
        if (isFolderParentPath(folderPath, &components, it->first, nullptr)) inside.push_back(it->second);
    }
    // Erasing waits until the scan is over, since eraseLocked removes entries from the index being
    // walked. The reference for `left` is taken while the item still has its entry.
    for (const FileSystemItem* item : inside) {
        if (left) left->push_back(items_.at(item).item);
        eraseLocked(item);
    }
    dropped = !inside.empty();
    if (!dropped || !saveSelectionToItem_) return false;
    postUpdated();
    return true;
}

void SelectedItemsStorage::postUpdated() {
    // This runs while the caller holds lock_, so the event is queued rather than delivered here.
    // The weak capture lets the storage be destroyed meanwhile, and the listener is looked up when
    // the block runs, not when it is posted.
    platform::DispatchQueue::main().async([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        if (auto l = self->listener()) l->selectedItemsStorageUpdated(*self);
    });
}

bool SelectedItemsStorage::removeChildrenOf(const FileSystemItem& folder, Items* left) {
    bool dropped = false;
    bool result = false;
    {
        std::lock_guard guard(lock_);
        result = removeChildrenLocked(folder, dropped, left);
    }
    // Tests `dropped` and not the result, because a one-off storage returns false even when its
    // total has changed.
    if (dropped) updateSummary();
    return result;
}

bool SelectedItemsStorage::deselectItemsWith(const std::vector<std::string>& paths, bool applyForChildren) {
    bool removed = false;
    {
        std::lock_guard guard(lock_);
        const std::unordered_set<std::string> pathSet(paths.begin(), paths.end());
        for (const std::string& path : pathSet) {
            std::vector<const FileSystemItem*> matching;
            auto [first, last] = byPath_.equal_range(path);
            for (auto it = first; it != last; ++it) matching.push_back(it->second);
            for (const FileSystemItem* item : matching) eraseLocked(item);
            removed = removed || !matching.empty();
        }
        if (applyForChildren && !items_.empty()) {
            for (const std::string& path : paths) {
                // Every key starts with the empty string, so an empty path would make the scan
                // below walk the whole index.
                if (path.empty()) continue;
                const std::vector<std::string> components = pathComponents(path);
                std::vector<const FileSystemItem*> below;
                for (auto it = byPath_.lower_bound(path); it != byPath_.end() && it->first.starts_with(path); ++it) {
                    if (it->first == path || isFolderParentPath(path, &components, it->first, nullptr)) {
                        below.push_back(it->second);
                    }
                }
                for (const FileSystemItem* item : below) eraseLocked(item);
                removed = removed || !below.empty();
            }
        }
    }
    updateSummary();
    return removed;
}

void SelectedItemsStorage::deselectItem(const Items& items) {
    if (items.empty()) return;
    std::vector<std::string> removed;
    {
        std::lock_guard guard(lock_);
        const std::unordered_set<const FileSystemItem*> given = [&] {
            std::unordered_set<const FileSystemItem*> set;
            for (const auto& item : items) set.insert(item.get());
            return set;
        }();
        for (const FileSystemItem* item : given) {
            // The check meets the precondition of eraseLocked and passes over items that are not
            // held, null ones included, as null is never inserted.
            if (items_.count(item) != 0) removed.push_back(eraseLocked(item));
        }
    }
    updateSummary();
    if (auto l = listener()) l->selectedItemsStorageDidRemoveItems(*this, removed);
}

void SelectedItemsStorage::doErase() {
    std::vector<std::string> removed;
    {
        std::lock_guard guard(lock_);
        removed.reserve(items_.size());
        // Does the work of eraseLocked inline, because erasing entries one by one would invalidate
        // this loop's iterator. Flags and paths are handled before clear() releases the
        // references.
        for (auto& [key, held] : items_) {
            if (saveSelectionToItem_) held.item->setCollected(false);
            removed.push_back(held.path);
        }
        items_.clear();
        byPath_.clear();
    }
    updateSummary();
    if (auto l = listener()) l->selectedItemsStorageDidRemoveItems(*this, removed);
}

bool SelectedItemsStorage::containsItemWith(const std::string& path) const {
    if (path.empty()) return false;
    std::lock_guard guard(lock_);
    // The exact path needs its own lookup, since ancestorLocked tries proper prefixes and not the
    // path itself.
    if (byPath_.count(path) != 0) return true;
    return ancestorLocked(path, pathComponents(path)) != nullptr;
}

ItemRef<FileSystemItem> SelectedItemsStorage::tryFindSelectedParentOfItem(const FileSystemItem& item) const {
    const std::string path = item.getFullPath();
    if (path.empty()) return {};
    std::lock_guard guard(lock_);
    const FileSystemItem* parent = ancestorLocked(path, pathComponents(path));
    return parent ? items_.at(parent).item : ItemRef<FileSystemItem>();
}

bool SelectedItemsStorage::isItemSelected(const FileSystemItem& item) const {
    if (saveSelectionToItem_) return item.isCollected();
    std::lock_guard guard(lock_);
    return items_.count(&item) != 0;
}

// Goes through the list methods, so their rules apply: selecting a file inside a held folder
// leaves it out and raises an alert, and deselecting an item that is not held still calls the
// listener with an empty list.
void SelectedItemsStorage::setWithSelected(bool selected, const ItemRef<FileSystemItem>& item) {
    if (selected) {
        selectItems(Items{item});
    } else {
        deselectItem(Items{item});
    }
}
