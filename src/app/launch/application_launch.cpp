#include "app/launch/application_launch.h"

#include <QApplication>
#include <QPointer>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "VXCocoaPackage/controls/focus_ring.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"
#include "app/controller/rq_tree_controller.h"
#include "app/controller/tree_scan_session.h"
#include "app/handshake/start_scanning_in_launched_app_manager.h"
#include "app/menu/main_menu_controller.h"
#include "app/menu/minimal_window_size_manager.h"
#include "app/state/bundle_sub_id_manager.h"
#include "app/state/shared_services.h"
#include "app/window/app_delegate.h"
#include "app/window/launch_arguments.h"
#include "app/window/main_window_menu.h"
#include "foundation/workspace_helpers.h"
#include "platform/dispatch.h"
#include "platform/mount_watcher.h"
#include "platform/path_lookup.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/windows/promo_windows_install.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/views/extra_tools_view_controller_imp.h"
#include "promotion/views/promo_mode_views.h"
#include "scan/walk/walk_operation.h"
#include "web/VelmoraRate/dialog/rate_window_controller.h"
#include "widgets/alerts_styles_applyer.h"

bool ApplicationLaunch::handOverToRunningInstance(SingleInstance& instance, const std::vector<std::string>& arguments) {
    const LaunchArguments launch = LaunchArguments::parse(arguments);
    SingleInstance::Request request;
    // Made absolute by the parse: the running program has a working folder of its own.
    if (launch.pathToScan && !launch.pathToScan->empty()) request.paths.push_back(*launch.pathToScan);
    request.paths.insert(request.paths.end(), launch.openedItems.begin(), launch.openedItems.end());
    // The running program refuses a request with one path it cannot take, or too many: it gets
    // the rest, and this launch says what it left out.
    std::erase_if(request.paths, [](const std::string& path) {
        const auto fault = SingleInstance::pathFault(path);
        if (fault) qWarning("Not handed over: a path that %s", fault->c_str());
        return fault.has_value();
    });
    if (request.paths.size() > SingleInstance::kMaxPaths) {
        qWarning("Not handed over: every path after the first %zu (%zu left out)", SingleInstance::kMaxPaths,
                 request.paths.size() - SingleInstance::kMaxPaths);
        request.paths.resize(SingleInstance::kMaxPaths);
    }
    return instance.handOverOrClaim(request);
}

ApplicationLaunch::ApplicationLaunch(Options options) : instance_(options.instance) {
    if (!options.window.extraToolsFactory) {
        options.window.extraToolsFactory = [] { return std::make_unique<ExtraToolsViewControllerImp>(); };
    }
    installFocusRing();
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
    // A link that cannot be opened (the consent window's, Help, the about window's) says so.
    LinkFailureAlert::install();
    // A file-manager action on a folder that does not answer says so in the hung-folder alert.
    VXWorkspace::setFolderDoesNotAnswerHandler([window = QPointer<MainWindow>(window_.get())](const std::string& path) {
        if (window) window->treeController().showFolderDoesNotAnswer(path);
    });
    // Until the user accepts the privacy policy the consent window stands in for the main window;
    // the scan the command line asks for starts after consent.
    delegate_ = std::make_unique<p1AppDelegate>(*window_, std::move(options.arguments));
    if (instance_) instance_->setHandler([this](const SingleInstance::Request& request) { handedOver(request); });
}

ApplicationLaunch::~ApplicationLaunch() {
    if (instance_) instance_->setHandler({});
    VXWorkspace::setFolderDoesNotAnswerHandler({});
}

void ApplicationLaunch::finishLaunching() {
    // The older star dialog's controller lives from the end of the launch on; its window is made
    // only when asked for.
    RateWindowController::sharedInstance();
    delegate_->applicationDidFinishLaunching();
}

namespace {
// A stopped walk waits a moment for walkers inside a call and then sets aside those still held.
constexpr double kWalkEndLimit = 3.0;
}  // namespace

int ApplicationLaunch::finishRun(int status) {
    // Defaults are written only on synchronize; what is still pending must not be lost at quit.
    platform::UserDefaults::synchronizeAll();
    // A running scan is stopped and its walk's end taken on the main thread. A walker the kernel
    // holds inside a call (a mount that does not answer), or a walk that did not end, would be
    // running while the statics it reads are destroyed: with everything saved, end here.
    const bool walkEnded = window_->treeController().scanSession().endForTermination(platform::Seconds(kWalkEndLimit));
    if (!walkEnded || RQWalkOperation::walkerThreadsHeldInCalls() > 0) ::_exit(status);
    // A download still running on a background queue must not outlive the statics it reads.
    platform::finishDispatchedWorkForExit(platform::Seconds(5));
    return status;
}

void ApplicationLaunch::handedOver(const SingleInstance::Request& request) {
    bringToFront();
    // The paths are looked at off the main thread: one may lie on a mount that does not answer.
    auto open = [this, window = QPointer<QWidget>(window_.get()), request] {
        if (!window) return;
        enum class Kind { missing, folder, other };
        std::vector<std::string> paths;
        for (const std::string& path : request.paths)
            // The system calls would see only the part before a NUL: another folder.
            if (!SingleInstance::pathFault(path)) paths.push_back(path);
        if (paths.empty()) return;
        std::string key = "handover:";
        for (const std::string& path : paths) key += path + '\n';
        platform::PathLookup::run<std::vector<Kind>>(
            key,
            [paths] {
                std::vector<Kind> kinds;
                for (const std::string& path : paths) {
                    struct stat st {};
                    kinds.push_back(::stat(path.c_str(), &st) != 0 ? Kind::missing
                                    : S_ISDIR(st.st_mode)        ? Kind::folder
                                                                 : Kind::other);
                }
                return kinds;
            },
            [this, window, paths](std::vector<Kind> kinds) {
                if (!window) return;
                std::vector<std::string> folders;
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    if (kinds[i] == Kind::missing) window_->treeController().showMissingFolderAlert(paths[i]);
                    else if (kinds[i] == Kind::folder) folders.push_back(paths[i]);
                }
                if (!folders.empty()) delegate_->openFiles(folders, ScanRequest::Source::handOver);
            },
            [this, window, paths] {
                if (window) window_->treeController().showFolderDoesNotAnswer(paths.front());
            });
    };
    // Before consent the request waits, as the command line's path does.
    if (delegate_->afterConsentRan()) open();
    else StartScanningInLaunchedAppManager::shared().runAtAnnouncement(std::move(open));
}

void ApplicationLaunch::bringToFront() {
    // The consent window stands in for the main window until the policy is accepted.
    QWidget* front = window_->isVisible() ? window_.get() : nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (front) break;
        if (widget->isVisible() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog)) front = widget;
    }
    if (!front) return;
    if (front->isMinimized()) front->showNormal();
    front->raise();
    front->activateWindow();
}
