#pragma once

// What the right panel asks of the collection panel: its view for the bottom bar, the main-menu
// commands it answers, and its connection with the lists and the diagram. The lists' proxy and
// the diagram controller lie above this folder and reach it through this folder's small
// interfaces (collection_lists.h, collection_diagram.h).
// The lists' commands (collect, drop, start an action, dragging) do nothing until the panel
// overrides them.
//
// PlaceholderCollectionController stands in until the panel is built: no view, no command.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "collection/collection_actions_protocol.h"
#include "collection/collection_diagram.h"
#include "collection/collection_lists.h"
#include "collection/main_menu_delegate.h"
#include "scan/tree/file_system_item.h"

class QWidget;
class PurgeableSpaceCleaner;

class DoCollectionController : public MainMenuDelegate, public CollectionActionsProtocol {
public:
    // The bottom bar's view, none while there is none to show.
    virtual QWidget* view() = 0;
    // Held weakly; the content view of the location owns both.
    virtual void setListProxyController(CollectionLists* proxy) = 0;
    virtual void setRadialController(CollectionDiagram* controller) = 0;

    using Items = CollectionActionsProtocol::Items;
    // Into the main collection, by its folding rules; out of it.
    virtual void addItemsToCollection(const Items&) {}
    virtual void removeFromCollectionItem(const ItemRef<FileSystemItem>& item) { removeFromCollectionItems({item}); }
    virtual void removeFromCollectionItems(const Items&) {}
    // Whether the last remove, move or copy took the path away.
    virtual bool isFileWasRemovedAfterLastOperationAtPath(const std::string&) const { return false; }
    // True while rows of a list are being dragged: the drop area and the summary follow it.
    virtual void setIsDragging(bool) {}
    // Start the remove (to the Trash), move or copy of the items.
    virtual void doDeleteItemsToTrash(const Items&) {}
    // The preview pane's Remove: to the Trash, with the review window (the remove list) first
    // when asked.
    virtual void doDeleteItemsToTrash(const Items&, bool showReviewWindow) {}
    virtual void doMoveFilesFromArray(const Items&) {}
    virtual void doCopyFilesToFolderForItems(const Items&) {}

    // The diagram's commands: collect and drop as the lists do; start an action on exactly
    // these items.
    void addToCollection(const Items& items) override { addItemsToCollection(items); }
    void removeFromCollection(const Items& items) override { removeFromCollectionItems(items); }
    void perfromRemoveWithItems(const Items&) override {}
    void performMoveToFolderWithItems(const Items&) override {}
    void performCopyToFolderWithItems(const Items&) override {}
    // Paths a purgeable-space recovery took away leave the collection and the trees; true when
    // the trees changed (the collection has then started the diagram's cut animation).
    virtual bool processRemovedPaths(const std::vector<std::string>&) { return false; }
    // The purgeable-space cleaner's state (the cleaner's raw value), followed by the panel.
    virtual void purgeableSpaceCleanerStateChanged(int) {}
    // The diagram's cleaner: the end of a move, remove or copy re-estimates the shown volume
    // (PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState, updateValueFor).
    virtual void setPsCleaner(std::shared_ptr<PurgeableSpaceCleaner>) {}
};

class PlaceholderCollectionController : public DoCollectionController {
public:
    QWidget* view() override { return nullptr; }
    void setListProxyController(CollectionLists* proxy) override { listProxyController_ = proxy; }
    void setRadialController(CollectionDiagram* controller) override { radialController_ = controller; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
    using DoCollectionController::doDeleteItemsToTrash;
    void doDeleteItemsToTrash(const Items& items, bool showReviewWindow) override {
        deleteRequests_.push_back({items, showReviewWindow});
    }

    struct DeleteRequest {
        Items items;
        bool showReviewWindow = false;
    };
    CollectionLists* listProxyController() const { return listProxyController_; }
    CollectionDiagram* radialController() const { return radialController_; }
    // What the removal was asked for, in order (the panel that removes is not built yet).
    const std::vector<DeleteRequest>& deleteRequests() const { return deleteRequests_; }

private:
    CollectionLists* listProxyController_ = nullptr;
    CollectionDiagram* radialController_ = nullptr;
    std::vector<DeleteRequest> deleteRequests_;
};
