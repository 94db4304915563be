#pragma once

// The placeholder sidebar as the main menu's first delegate: while its list has the keyboard
// focus, Show in Finder and Get Info act on the selected location (in the desktop's file
// manager). Quick Look waits for the preview, so the sidebar does not offer it. Collapsing the
// category list hides the list, expanding shows it again.

#include <QPointer>
#include <QWidget>

#include "app/menu/main_menu_controller.h"

class VolumesTableController;

class SidebarMenuDelegate : public MainMenuSidebar {
public:
    // The table and the list that shows it, both owned by the window.
    SidebarMenuDelegate(VolumesTableController& table, QWidget* list);

    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;
    bool isMenuInCollapedMode() const override { return collapsed_; }
    void switchMenuSizeMode() override;

private:
    VolumesTableController& table_;
    QPointer<QWidget> list_;
    bool collapsed_ = false;
};
