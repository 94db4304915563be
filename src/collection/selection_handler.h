#pragma once

#include "scan/tree/file_system_item.h"

// A source of items that keeps a checked state per item (a selected-items storage). Operation
// items read and write their checked state through it.
class SelectionHandler {
public:
    virtual ~SelectionHandler() = default;
    // Whether membership is recorded in the tree items themselves (their collected flag).
    virtual bool saveSelectionToItem() const = 0;
    virtual bool isItemSelected(const FileSystemItem& item) const = 0;
    // Adds the item (with every check of adding) or removes it.
    virtual void setWithSelected(bool selected, const ItemRef<FileSystemItem>& item) = 0;
};
