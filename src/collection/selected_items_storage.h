#pragma once

// The collection: a set of size-tree items picked for one action.
//
// - Membership is by identity: two tree items with one path (from two scanned trees) are two
//   members, and neither counts as the other's parent.
// - Picking folds: an item inside a held folder is refused, a folder drops the held items
//   inside it. A storage filled only through selectItems never holds an item inside another.
// - A storage that saves the selection to the items (the main collection) keeps each held
//   item's collected flag set; a one-off storage for a direct action leaves the flags alone.
// - Every member may be called from any thread; a recursive lock guards the set. Alerts are
//   gathered under the lock and go to the alert sink after it is released, in order.
// - After each change the summary is recomputed in full, then the listener is told on the
//   calling thread; the "updated" event of a fold is posted to the main thread.
// - An item's path is read once, when it enters; the path tests use that path.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "collection/collection_alert_sink.h"
#include "collection/selection_handler.h"
#include "collection/selection_info_state.h"
#include "scan/tree/file_system_item.h"

class SelectedItemsStorage;

class SelectedItemsStorageListener {
public:
    virtual ~SelectedItemsStorageListener() = default;
    // The full paths of the items that entered, in no defined order; after the lock is released.
    virtual void selectedItemsStorageDidAddItems(SelectedItemsStorage& storage,
                                                 const std::vector<std::string>& paths) = 0;
    // The full paths of the items that left; after the lock is released.
    virtual void selectedItemsStorageDidRemoveItems(SelectedItemsStorage& storage,
                                                    const std::vector<std::string>& paths) = 0;
    // On the main thread, later, when held items left because a folder holding them entered.
    virtual void selectedItemsStorageUpdated(SelectedItemsStorage& storage) = 0;
};

class SelectedItemsStorage : public SelectionHandler, public std::enable_shared_from_this<SelectedItemsStorage> {
    struct Private {};

public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    // Alert suppression keys.
    static constexpr const char* kSuppressFileIsInCollectionKey = "suppressAlertFileIsInCol";
    static constexpr const char* kSuppressParentIsInCollectionKey = "suppressAlertParentIsInCol";
    static constexpr const char* kSuppressRemovedChildrenKey = "suppressAlertRemovedChildrenIsInCol";

    // The listener is held weakly; without a sink the application's alert sink is used.
    static std::shared_ptr<SelectedItemsStorage> initWithSaveSelectionToItem(
        bool saveSelectionToItem, std::weak_ptr<SelectedItemsStorageListener> listener = {},
        std::shared_ptr<CollectionAlertSink> alerts = nullptr);
    SelectedItemsStorage(Private, bool saveSelectionToItem, std::weak_ptr<SelectedItemsStorageListener> listener,
                         std::shared_ptr<CollectionAlertSink> alerts);

    const std::shared_ptr<SelectionInfoState>& selectionInfo() const { return selectionInfo_; }
    bool saveSelectionToItem() const override { return saveSelectionToItem_; }
    void setListener(std::weak_ptr<SelectedItemsStorageListener> listener);

    // The held items in no defined order.
    Items getItems() const;
    // The sum of the held items' totals (a folder's is its whole subtree).
    std::int64_t getTotalSize() const;
    std::size_t count() const;

    // Adds by the folding rules; true when at least one item entered. Items without a path are
    // passed over.
    bool selectItems(const std::optional<Items>& items);
    // selectItems without its alerts, for items that come back on their own (a rescanned tree's
    // items in place of the old tree's): an item that would be refused is passed over quietly.
    bool readmitItems(const Items& items);
    // Drops the items with these paths and, with the flag, every item below one of them (by
    // path component: "/a/b" takes "/a/b/c" but not "/a/bc"). Tells the listener nothing: the
    // caller after an action refreshes its views itself. True when one left.
    bool deselectItemsWith(const std::vector<std::string>& paths, bool applyForChildren);
    // Drops these items; tells the listener, also with an empty list, unless `items` is empty.
    void deselectItem(const Items& items);
    // Drops everything and tells the listener, also when nothing was held.
    void doErase();
    // Whether the path is held or lies inside a held item.
    bool containsItemWith(const std::string& path) const;
    // The held item that is a proper ancestor of the item by path, or none.
    ItemRef<FileSystemItem> tryFindSelectedParentOfItem(const FileSystemItem& item) const;
    // Drops the held items inside the folder; true when one was dropped and this storage marks
    // items (then the updated event follows). `dropped`, when given, gets what left.
    bool removeChildrenOf(const FileSystemItem& folder, Items* dropped = nullptr);

    // With saveSelectionToItem the item's collected flag, whoever set it; else membership.
    bool isItemSelected(const FileSystemItem& item) const override;
    void setWithSelected(bool selected, const ItemRef<FileSystemItem>& item) override;

private:
    struct Held {
        ItemRef<FileSystemItem> item;
        std::string path;
    };

    const FileSystemItem* ancestorLocked(const std::string& path, const std::vector<std::string>& components) const;
    bool selectItemsWith(const Items& items, bool withAlerts);
    // Removes the held items inside the folder; `dropped` tells whether any left, `left` gets them.
    bool removeChildrenLocked(const FileSystemItem& folder, bool& dropped, Items* left = nullptr);
    void insertLocked(const ItemRef<FileSystemItem>& item, std::string path);
    // Removes the entry and clears the flag when marking; answers the item's path.
    std::string eraseLocked(const FileSystemItem* item);
    void updateSummary();
    std::shared_ptr<SelectedItemsStorageListener> listener() const;
    void postUpdated();

    const std::shared_ptr<SelectionInfoState> selectionInfo_ = SelectionInfoState::make();
    const bool saveSelectionToItem_;
    const std::shared_ptr<CollectionAlertSink> alerts_;
    mutable std::recursive_mutex lock_;
    std::unordered_map<const FileSystemItem*, Held> items_;
    // The held items by path, so that the path tests look up instead of walking the set.
    std::multimap<std::string, const FileSystemItem*, std::less<>> byPath_;
    mutable std::mutex listenerMutex_;
    std::weak_ptr<SelectedItemsStorageListener> listener_;
};
