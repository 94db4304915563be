#pragma once

// What the diagram's context menu asks of the collection: collect or drop items, and start a
// remove, move or copy of exactly the items it names at once, without the review window (move
// and copy still ask for the destination). The collection refuses what it cannot act on,
// an empty list included, and reports its own failures. Main thread only.

#include <vector>

#include "scan/tree/file_system_item.h"

class CollectionActionsProtocol {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    virtual ~CollectionActionsProtocol() = default;
    virtual void addToCollection(const Items& items) = 0;
    virtual void removeFromCollection(const Items& items) = 0;
    virtual void perfromRemoveWithItems(const Items& items) = 0;
    virtual void performMoveToFolderWithItems(const Items& items) = 0;
    virtual void performCopyToFolderWithItems(const Items& items) = 0;
};
