#pragma once

// The sidebar as the main menu's first delegate: Show in File Manager, Quick Look and Get Info act on
// its selected location while its table has the keyboard focus, and the category-list item
// collapses or expands it. The table answers; this only speaks the menu's terms.

#include "app/menu/main_menu_controller.h"

class VolumesTableController;

class SidebarMenuDelegate : public MainMenuSidebar {
public:
    // The table, owned by the window, outlives the menu.
    explicit SidebarMenuDelegate(VolumesTableController& table) : table_(table) {}

    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;
    bool isMenuInCollapedMode() const override;
    void switchMenuSizeMode() override;

private:
    VolumesTableController& table_;
};
