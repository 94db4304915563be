#pragma once

// Which rows a files list selects after its items were replaced, and whether its owner hears of
// it. Pure: the list notes its selection and items before the replacement, then applies the plan.
//
// - Kept selection: the previously selected items (rows beyond the old items left out) are
//   found again by identity at their new rows. When none is listed any more, the first item
//   after the old selection that the last operation did not remove is selected, or the last row
//   when that item went too; without a way to ask about removals there is no successor and the
//   selection is cleared.
// - The owner hears of a reload that does not keep the selection, and of one that empties the
//   list or fills an empty one; a kept selection over rows that stay rows is silent.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scan/tree/file_system_item.h"

struct FilesListReloadPlan {
    std::set<int> selection;
    bool notify = false;
    bool operator==(const FilesListReloadPlan&) const = default;
};

using FilesListItems = std::vector<ItemRef<FileSystemItem>>;
// Whether the last remove, move or copy took the path away; none without a collection.
using WasRemovedTest = std::function<bool(const std::string& path)>;

FilesListReloadPlan planFilesListReload(bool keepSelection, const std::set<int>& selectedRows, int oldRowCount,
                                        const FilesListItems& oldItems, const FilesListItems& newItems,
                                        const WasRemovedTest& wasRemoved);
