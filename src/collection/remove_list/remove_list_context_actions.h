#pragma once

// The remove list's context menu and the four actions behind it, for the row the user clicked
// or (from the main menu) the selected row. An item that still sits where it was (failed or
// under review) offers the actions; a processed item, a group or an empty spot offers nothing.
// The actions work on the row's place, looked up when they run: a row that left the list or an
// item without a place does nothing. Main thread only.

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collection/operations_list_view_representation.h"

enum class RemoveListContextMenuType { getInfo = 0, quickLook = 1, showInFinder = 2, copyFilePath = 3, none = 4 };

enum class RemoveListOutlineViewSelectionType { selected = 0, clicked = 1 };

// One entry of the menu; a separator has no action.
struct RemoveListMenuEntry {
    std::optional<RemoveListContextMenuType> action;
    std::string title;

    bool isSeparator() const { return !action; }
    bool operator==(const RemoveListMenuEntry&) const = default;
};

// The entries for a row's item (nullptr: below the last row).
std::vector<RemoveListMenuEntry> removeListContextMenuEntries(const OperationsListItem* row);

// Where a row's item is now (its result place); none for a group, an empty spot or an item
// that no longer has one.
std::optional<std::string> removeListItemURL(const OperationsListItem* row);

// An action of the menu is usable exactly when the row's item has a place.
bool validateRemoveListMenuAction(RemoveListContextMenuType action, const OperationsListItem* row);

// What the actions need from the list around them.
struct RemoveListActionTarget {
    // The window the user acted in (the workspace operations do nothing without one).
    const QObject* window = nullptr;
    // The list's delegate: shows the path in the preview.
    std::function<void(const std::string& path)> quickLook;
};

void performRemoveListContextAction(RemoveListContextMenuType action, const OperationsListItem* row,
                                    const RemoveListActionTarget& target);
