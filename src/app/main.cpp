#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "analytics/settings/improvement_program_settings.h"
#include "app/analytics/application_analytics_center.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/minimal_window_size_manager.h"
#include "app/state/app_appearance.h"
#include "app/state/bundle_sub_id_manager.h"
#include "app/state/shared_services.h"
#include "app/window/app_delegate.h"
#include "app/window/main_window.h"
#include "app/window/main_window_menu.h"
#include "app/window/termination.h"
#include "platform/application_icon.h"
#include "platform/dispatch.h"
#include "platform/mount_watcher.h"
#include "platform/qt_run_loop.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/windows/promo_windows_install.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/views/extra_tools_view_controller_imp.h"
#include "promotion/views/promo_mode_views.h"
#include "removal/removers/unified_file_remover.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "web/engine/engine_page.h"
#include "widgets/alerts_styles_applyer.h"

int main(int argc, char** argv) {
    if (p1AppDelegate::relaunchIfRenamed()) return 0;
    std::vector<std::string> arguments(argv, argv + argc);
    // The web engine draws its pages with the application's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordwell"));
    // Every window, alert and the launcher's entry show the application's own icon.
    QApplication::setDesktopFileName(QString::fromLatin1(platform::kApplicationIconName));
    QApplication::setWindowIcon(platform::applicationIcon());
    // Pages come from the engine (none as root); they learn the user's consent from the settings.
    installEnginePages();
    VXCocoaPackageHTMLControllerHandlerImp::registerConsentProvider(
        [] { return ImprovementProgramSettings::shared()->isDataSendingAllowed(); });
    installTerminationHandler(app);
    // The shared services' analytics and rate manager are the real ones from the first use on.
    SharedServices::installFactories(
        {.makeAnalyticsCenter = ApplicationAnalyticsCenter::make, .makeRateManager = ApplicationRateManager::make});
    // Blocks for the main queue and main-thread timers run from the Qt event loop.
    platform::RunLoop::setMainThread();
    platform::QtRunLoopAttachment runLoopService(platform::RunLoop::main());

    // The user's light or dark choice, in force before the first window appears.
    AppAppearanceManager::shared().prepareBeforeAppWindowAppearsWithUserDefaults(platform::UserDefaults::standard());

    // What the Trash refuses goes on to the administrator route, which must be in place before
    // the first removal.
    UnifiedFileRemover::shared();

    // The sidebar's foot offers the sibling cleaner.
    MainWindow::Options options;
    options.extraToolsFactory = [] { return std::make_unique<ExtraToolsViewControllerImp>(); };
    MainWindow window(std::move(options));
    // Dropped before the window, which owns the menu's delegates.
    std::unique_ptr<MainMenuController> mainMenu = installMainMenu(window);
    // The promotion test mode's hidden shortcuts; its alerts are sheets of the main window.
    installPromoModeManager(window);
    // The news and tools windows are placed beside the main window.
    installPromoWindows(&window);
    // Finished operations of the collection reach the rate manager with the main window.
    SharedServices::installRateReporting(&window);
    // The promotion code shows and asks for the build's sub-identifier that the shell keeps, and lets
    // news show themselves only over a visible main window.
    PromoManager::install({BundleSubIDManager::subIdForUserDisplay, BundleSubIDManager::subIdForNewsUsage},
                          [main = QPointer<QWidget>(&window)] { return main && main->isVisible(); });
    // Owned by the window; small screens lower its minimum size.
    new MinimalWindowSizeManager(&window);
    // Volumes mounted and unmounted while the application runs reach the sidebar.
    platform::MountWatcher mountWatcher;
    // Alerts come from the alert package, in the application's look from here on (the main
    // window gives the hang guard's alert its window).
    VXAlertPackage::registerAlertMaker();
    AlertsStylesApplyer().applyStylesToAlers();

    // Until the user accepts the privacy policy the consent window stands in for the main window;
    // the scan the command line asks for starts after consent.
    p1AppDelegate delegate(window, arguments);
    delegate.applicationDidFinishLaunching();
    const int status = app.exec();
    // Defaults are written only on synchronize; what is still pending must not be lost at quit.
    platform::UserDefaults::synchronizeAll();
    // A download still running on a background queue must not outlive the statics it reads.
    platform::finishDispatchedWorkForExit(platform::Seconds(5));
    return status;
}
