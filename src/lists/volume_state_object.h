#pragma once

// The browse state of one location as the lists read and write it: where the columns were,
// what was selected and which column was active, so that coming back to the location shows the
// same place. The shell's state saver owns the objects; the lists only hold the one they were
// given.
//
// Items are handed out strongly but kept weakly: a state never keeps a node of a replaced tree
// alive, and an item whose tree has gone reads as absent (or drops out of the selection).

#include <optional>
#include <string>
#include <vector>

#include "scan/tree/file_system_item.h"

class VolumeStateObject {
public:
    virtual ~VolumeStateObject() = default;

    // The folder of the active column, or none.
    virtual ItemRef<FileSystemItem> activeItem() const = 0;
    virtual void setActiveItem(const ItemRef<FileSystemItem>& item) = 0;
    // The full path of the folder the diagram showed, or none.
    virtual std::optional<std::string> digramRootPath() const = 0;
    // The full path of the deepest folder the columns showed, or none.
    virtual std::optional<std::string> longestPath() const = 0;
    // The items selected in the deepest column that still exist, in their order.
    virtual std::vector<ItemRef<FileSystemItem>> selectedFiles() const = 0;
    // Stores the three at once; the active item stays.
    virtual void saveWithDigramRoot(const std::optional<std::string>& digramRoot,
                                    const std::optional<std::string>& longestPath,
                                    const std::vector<ItemRef<FileSystemItem>>& selectedItems) = 0;
};
