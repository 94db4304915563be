/*
 * Turns the state its caller passes in into the title to show. Nothing is remembered between
 * calls: each function tests its flags in order of precedence and fetches the text anew, so a
 * control shows a changed state only once its caller asks again. The preferences title also
 * follows the system version, through worded().
 */
#include "localization/menu_text_choices.h"

#include "localization/action_type_context_menu_controller_localizable.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/main_menu_controller_localizable.h"
#include "localization/settings_wording.h"
#include "localization/volumes_table_localizable.h"

namespace localization {

using M = MainMenuControllerLocalizable;
using A = ActionTypeContextMenuControllerLocalizable;

std::string preferencesMenuItemTitle() { return worded(M::preferences, M::settings); }

std::string scanMenuItemTitle(bool scanRunning, bool selectedLocationScanned) {
    // A running scan wins over the scanned flag, so the item offers to stop even when the selected
    // location was scanned before.
    if (scanRunning) return VolumesTableLocalizable::stopScanningToolTip();
    return selectedLocationScanned ? VolumesTableLocalizable::rescanToolTip() : M::scan();
}

std::string exportReportMenuItemTitle(std::string_view displayName) {
    // The quotes go in with the name as one argument, so the format itself must not add quotes of
    // its own.
    return M::exportReportToCSVWithFolderName("\"" + std::string(displayName) + "\"");
}

MenuItemLook chartMenuItem(bool diagramCanBeShown, bool diagramShown) {
    if (!diagramCanBeShown) return {M::showPieChart(), false};
    return {diagramShown ? M::hidePieChart() : M::showPieChart(), true};
}

std::string categoryListMenuItemTitle(bool sidebarCollapsed) {
    return sidebarCollapsed ? M::expandCategoryList() : M::collapseCategoryList();
}

std::string fullScreenMenuItemTitle(bool inFullScreen) {
    return inFullScreen ? M::exitFullScreen() : M::enterFullScreen();
}

std::string diagramSelectMenuItemTitle(bool itemCollected) {
    return itemCollected ? FileContextMenuContrtollerLocalizable::deselectMenuItemTitle()
                         : FileContextMenuContrtollerLocalizable::selectMenuItemTitle();
}

std::string collectionActionButtonTitle(bool scanRunning, bool rootScanned, CollectionAction action) {
    if (scanRunning) return A::stopScanButtonTitle();
    if (!rootScanned) return A::startScanButtonTitle();
    // The title functions are passed uncalled, in the order remove, move, copy; swapping two would
    // put one action's title on another's button.
    return forAction(action, A::removeActionButtonTitle, A::moveActionButtonTitle, A::copyActionButtonTitle);
}

std::array<std::string, 3> collectionActionMenuItemTitles() {
    // Index 0 is remove, 1 is move and 2 is copy, so this order has to stay in step with the
    // values of CollectionAction.
    return {A::removeMenuItemTitle(), A::moveMenuItemTitle(), A::copyMenuItemTitle()};
}

}  // namespace localization
