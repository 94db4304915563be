/*
 * Passes each menu question and command on to the volumes table, with the action as its plain int
 * value; the QAction is ignored and no state is kept.
 */
#include "app/menu/sidebar_menu_delegate.h"

#include "sidebar/volumes_table_controller.h"

bool SidebarMenuDelegate::canPerformMainMenuAction(MainMenuActionType action, QAction*) {
    return table_.canPerformMainMenuAction(static_cast<int>(action));
}

void SidebarMenuDelegate::performMainMenuAction(MainMenuActionType action) {
    table_.performMainMenuAction(static_cast<int>(action));
}

bool SidebarMenuDelegate::isMenuInCollapedMode() const { return table_.isMenuInCollapedMode(); }

void SidebarMenuDelegate::switchMenuSizeMode() { table_.switchMenuSizeMode(); }
