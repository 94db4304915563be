#include <QApplication>
#include <QDBusConnection>

#include <string>
#include <utility>
#include <vector>

#include "analytics/settings/improvement_program_settings.h"
#include "app/analytics/application_analytics_center.h"
#include "app/handshake/single_instance.h"
#include "app/launch/application_launch.h"
#include "app/state/app_appearance.h"
#include "app/state/shared_services.h"
#include "app/window/app_delegate.h"
#include "app/window/termination.h"
#include "platform/application_icon.h"
#include "platform/qt_run_loop.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "removal/removers/unified_file_remover.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "web/engine/engine_page.h"

int main(int argc, char** argv) {
    if (p1AppDelegate::relaunchIfRenamed()) return 0;
    std::vector<std::string> arguments(argv, argv + argc);
    // The web engine draws its pages with the application's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordwell"));
    // A program of this user already runs in this session: it opens what was asked, and this one ends.
    SingleInstance instance(QDBusConnection::sessionBus());
    if (ApplicationLaunch::handOverToRunningInstance(instance, arguments)) return 0;
    // The name goes with the end of the run, before the windows do.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { SingleInstance::releaseHeldName(); });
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

    ApplicationLaunch launch({.arguments = std::move(arguments), .window = {}, .instance = &instance});
    launch.finishLaunching();
    return launch.finishRun(app.exec());
}
