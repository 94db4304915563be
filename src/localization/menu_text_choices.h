#pragma once

// Which titles the main menu, the diagram's menu and the collection's action button show for a
// state, chosen once here so that the menu's validation and the controls agree.

#include <array>
#include <string>
#include <string_view>

#include "localization/collection_action.h"

namespace localization {

// The main menu's preferences item: "Settings…" from macOS 13.0.0, else "Preferences…".
std::string preferencesMenuItemTitle();

// The main menu's scan item.
std::string scanMenuItemTitle(bool scanRunning, bool selectedLocationScanned);

// The export item, with the selected location's display name in double quotes (two double quotes
// when it has none).
std::string exportReportMenuItemTitle(std::string_view displayName);

struct MenuItemLook {
    std::string title;
    bool enabled = true;

    bool operator==(const MenuItemLook&) const = default;
};

// The chart item: while the diagram cannot be shown it offers to show it, disabled.
MenuItemLook chartMenuItem(bool diagramCanBeShown, bool diagramShown);

// The sidebar item, and the sidebar's own collapse control (by "Key_isVolumesMenuCollapsed").
std::string categoryListMenuItemTitle(bool sidebarCollapsed);

std::string fullScreenMenuItemTitle(bool inFullScreen);

// The diagram's select item for the chosen item.
std::string diagramSelectMenuItemTitle(bool itemCollected);

// The collection's main button: stop while a scan runs in the diagram, start while its root has
// not been scanned, otherwise the chosen action (an unknown value counts as remove).
std::string collectionActionButtonTitle(bool scanRunning, bool rootScanned, CollectionAction action);

// The items of the menu that chooses the action, indexed by the action's value.
std::array<std::string, 3> collectionActionMenuItemTitles();

}  // namespace localization
