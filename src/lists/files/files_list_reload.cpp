/*
 * Works out the selection after a reload in two passes: it gathers the old items and a possible
 * successor from the old list, then looks them up in the new one. It touches no table, so the
 * caller applies the result.
 */
#include "lists/files/files_list_reload.h"

#include <algorithm>
#include <optional>

namespace {

bool within(int row, std::size_t count) { return row >= 0 && std::size_t(row) < count; }

// Compares addresses, so a new node with the same path does not count as the old one.
std::optional<int> rowOf(const FilesListItems& items, const FileSystemItem* item) {
    const auto found = std::find_if(items.begin(), items.end(), [item](const auto& each) { return each.get() == item; });
    if (found == items.end()) return std::nullopt;
    return int(found - items.begin());
}

}  // namespace

FilesListReloadPlan planFilesListReload(bool keepSelection, const std::set<int>& selectedRows, int oldRowCount,
                                        const FilesListItems& oldItems, const FilesListItems& newItems,
                                        const WasRemovedTest& wasRemoved) {
    const int newRowCount = int(newItems.size());
    FilesListReloadPlan plan;
    // Going from two rows to one is silent; from one to none, or none to one, is told.
    plan.notify = !keepSelection || (oldRowCount > 0) != (newRowCount > 0);
    if (!keepSelection) return plan;

    FilesListItems kept;
    for (int row : selectedRows)
        if (within(row, oldItems.size())) kept.push_back(oldItems[std::size_t(row)]);
    ItemRef<FileSystemItem> successor;
    if (!selectedRows.empty() && wasRemoved) {
        // The set is ordered, so its last element is the lowest selected row on screen.
        for (int row = *selectedRows.rbegin() + 1; row < oldRowCount && within(row, oldItems.size()); ++row) {
            const ItemRef<FileSystemItem>& item = oldItems[std::size_t(row)];
            if (!wasRemoved(item->path())) {
                successor = item;
                break;
            }
        }
    }
    // Stale rows alone keep nothing, and then no successor is chosen either.
    if (kept.empty() || newRowCount == 0) return plan;

    for (const ItemRef<FileSystemItem>& item : kept)
        if (const auto row = rowOf(newItems, item.get())) plan.selection.insert(*row);
    // The list is not empty here, so the last row is at least 0.
    if (plan.selection.empty() && successor)
        plan.selection.insert(rowOf(newItems, successor.get()).value_or(newRowCount - 1));
    return plan;
}
