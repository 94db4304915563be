#pragma once

// The diagram as the collection sees it: the collection tells it what it marked, removed or added,
// so that it redraws, prepares the cut animation of removed items and keeps its hint out of the
// review window's way. The diagram controller implements it; the collection holds it weakly.
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "localization/collection_text_choices.h"
#include "scan/tree/file_system_item.h"
#include "scan/tree/folder_system_item.h"

// Hears of the collection's running operation.
class DoCollectionCurrentOperationListener {
public:
    virtual ~DoCollectionCurrentOperationListener() = default;
    // Before the review sheet is shown.
    virtual void onCollectionWillShowReviewWindow() = 0;
    virtual void doCollectionDidChangeOperationStateTo(localization::DoCollectionCurrentOperationState state) = 0;
};

class CollectionDiagram : public DoCollectionCurrentOperationListener {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    // A scan runs; the shown root is the location being scanned.
    virtual bool isProcessingVolume() const = 0;
    virtual bool isSelectedScanningRoot() const = 0;
    // The node of the shown tree at the path, none when there is none.
    virtual ItemRef<FileSystemItem> getItemByFilePath(const std::string& path) const = 0;
    // The shown root: whether it has been scanned, and its folder node (none for a location
    // without a tree).
    virtual bool isRootScanned() const = 0;
    virtual FolderSystemItem* rootFolder() const = 0;
    // Shows a folder of the shown tree as the root.
    virtual void setRootFolder(FolderSystemItem* folder) = 0;

    virtual void updateRadialView() = 0;
    virtual void setNeedsDisplayRadialViewandSelection() = 0;
    // Paths newly collected or dropped, as the storage reports them: the trees mark them, then
    // the diagram redraws. An empty list does nothing.
    virtual void updateAddedItemsToCollection(const std::vector<std::string>& paths) = 0;
    virtual void updateRemovedItemsInCollection(const std::vector<std::string>& paths) = 0;
    // The removed (cut) items the next cut animation takes away: exactly these; the selection
    // and the pointed sector are emptied and the root measured again.
    virtual void updateDiagramAfterRemovingItems(const Items& removed) = 0;
    // Items that arrived, added to those the next cut animation grows in.
    virtual void updateDiagramAfterAddingItems(const Items& added) = 0;
    virtual void startCutAnimation() = 0;
};
