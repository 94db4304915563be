#include "app/window/main_window_menu.h"

#include "app/controller/rq_tree_controller.h"
#include "app/menu/main_menu_bar.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/sidebar_menu_delegate.h"
#include "app/right_panel/right_panel_presenter.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "app/window/main_window.h"
#include "app/window/application_promotion_windows.h"
#include "app/window/main_window_commands.h"
#include "app/window/results_report_panel.h"
#include "foundation/app_info.h"
#include "sidebar/volumes_table_controller.h"

namespace {

// The window owns the object and outlives the menu controller that holds this.
template <class Delegate>
std::shared_ptr<MainMenuDelegate> ownedByWindow(Delegate& delegate) {
    return std::shared_ptr<MainMenuDelegate>(std::shared_ptr<void>(), &delegate);
}

}  // namespace

std::unique_ptr<MainMenuController> installMainMenu(MainWindow& window) {
    MainMenuController::Parts parts;
    parts.items = buildMainMenu(*window.menuBar());
    parts.volumesController = std::make_shared<SidebarMenuDelegate>(window.sidebar());
    parts.appName = MainBundleExtensionObj::appNameWithRemovedProSuffix().value_or(window.windowTitle().toStdString());
    auto controller = std::make_unique<MainMenuController>(std::move(parts));
    controller->addDelegateToArray(ownedByWindow(window.rightPanel().mainMenuDelegate()));
    controller->addDelegateToArray(ownedByWindow(window.rightPanel().collection()));
    controller->followScanningState(window.treeController().scanningStateObserver());
    // The export asks for its file in a save dialog over the window.
    ResultsReportPanel::install(&window);
    // Owned by the window.
    new MainWindowCommands(controller->items(), window,
                           {.isConsentAccepted = [] { return isUserAcceptedPrivacyPolicy(); },
                            .homeFolder = window.homeFolder(),
                            .promotion = std::make_shared<ApplicationPromotionWindows>()});
    return controller;
}
