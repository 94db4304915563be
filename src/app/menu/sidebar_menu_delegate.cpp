#include "app/menu/sidebar_menu_delegate.h"

#include "foundation/workspace_helpers.h"
#include "sidebar/volumes_table_controller.h"

SidebarMenuDelegate::SidebarMenuDelegate(VolumesTableController& table, QWidget* list) : table_(table), list_(list) {}

bool SidebarMenuDelegate::canPerformMainMenuAction(MainMenuActionType action, QAction*) {
    if (action != MainMenuActionType::showInFinder && action != MainMenuActionType::showInformation) return false;
    return list_ && list_->window() && list_->window()->focusWidget() == list_ && list_->isVisible();
}

void SidebarMenuDelegate::performMainMenuAction(MainMenuActionType action) {
    const std::shared_ptr<TopLevelItem> location = table_.getObjectForSelectedRow();
    if (!location || !list_) return;
    const std::string path = location->getFullPath();
    if (action == MainMenuActionType::showInFinder) VXWorkspace::revealInFinderUrl(path, list_);
    if (action == MainMenuActionType::showInformation) VXWorkspace::showInformationUrl(path, list_);
}

void SidebarMenuDelegate::switchMenuSizeMode() {
    collapsed_ = !collapsed_;
    if (list_) list_->setVisible(!collapsed_);
}
