#include "app/launch/application_launch.h"

#include <QPointer>
#include <utility>

#include "VXAlert/vx_alert_default.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/minimal_window_size_manager.h"
#include "app/state/bundle_sub_id_manager.h"
#include "app/state/shared_services.h"
#include "app/window/app_delegate.h"
#include "app/window/main_window_menu.h"
#include "platform/mount_watcher.h"
#include "promotion/VXCocoaPromo/windows/promo_windows_install.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/views/extra_tools_view_controller_imp.h"
#include "promotion/views/promo_mode_views.h"
#include "widgets/alerts_styles_applyer.h"

ApplicationLaunch::ApplicationLaunch(Options options) {
    if (!options.window.extraToolsFactory) {
        options.window.extraToolsFactory = [] { return std::make_unique<ExtraToolsViewControllerImp>(); };
    }
    window_ = std::make_unique<MainWindow>(std::move(options.window));
    mainMenu_ = installMainMenu(*window_);
    // The promotion test mode's hidden shortcuts; its alerts are sheets of the main window.
    installPromoModeManager(*window_);
    // The news and tools windows are placed beside the main window.
    installPromoWindows(window_.get());
    // Finished operations of the collection reach the rate manager with the main window.
    SharedServices::installRateReporting(window_.get());
    // The promotion code shows and asks for the build's sub-identifier that the shell keeps, and lets
    // news show themselves only over a visible main window.
    PromoManager::install({BundleSubIDManager::subIdForUserDisplay, BundleSubIDManager::subIdForNewsUsage},
                          [main = QPointer<QWidget>(window_.get())] { return main && main->isVisible(); });
    // Owned by the window; small screens lower its minimum size.
    new MinimalWindowSizeManager(window_.get());
    // Volumes mounted and unmounted while the application runs reach the sidebar.
    mountWatcher_ = std::make_unique<platform::MountWatcher>();
    // Alerts come from the alert package, in the application's look from here on (the main
    // window gives the hang guard's alert its window).
    VXAlertPackage::registerAlertMaker();
    AlertsStylesApplyer().applyStylesToAlers();
    // Until the user accepts the privacy policy the consent window stands in for the main window;
    // the scan the command line asks for starts after consent.
    delegate_ = std::make_unique<p1AppDelegate>(*window_, std::move(options.arguments));
}

ApplicationLaunch::~ApplicationLaunch() = default;

void ApplicationLaunch::finishLaunching() { delegate_->applicationDidFinishLaunching(); }
