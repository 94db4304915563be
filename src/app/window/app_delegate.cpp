/*
 * Carries the application from launch to quit around a main window it only refers to. Launch
 * reports how the program was started, then puts up the consent step, whose completion runs the
 * remaining steps a single time: the handshake with other applications, the offers, the rate
 * service and the folders named on the command line. Scan requests, whether from the handshake or
 * from opened folders, end in the window's tree controller. Callbacks that may outlive the
 * delegate or the window hold a QPointer and check it before use.
 */
#include "app/window/app_delegate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "app/consent/privacy_policy_launch_step.h"
#include "app/bundle/app_bundle_rename_service.h"
#include "app/handshake/start_scanning_in_launched_app_manager.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/app_states_recorder.h"
#include "app/controller/rq_tree_controller.h"
#include "app/state/shared_services.h"
#include "app/window/main_window.h"
#include "platform/notification_center.h"
#include "platform/dispatch.h"
#include "platform/path_lookup.h"
#include "promotion/VXCocoaPromo/news/promo_window_protocols.h"
#include "promotion/VXCocoaPromo/news/promotion_cover.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/support/support_dialog_window_presenter.h"
#include "scan/locations/location_queries.h"

namespace {

// Encoded the same way as the handshake's path, so the two can be compared as plain strings.
std::string homeFolderPath() { return QFile::encodeName(QDir::homePath()).toStdString(); }

}  // namespace

p1AppDelegate::p1AppDelegate(MainWindow& window, std::vector<std::string> arguments)
    : p1AppDelegate(window, std::move(arguments), Settings{}) {}

// `launch_` is parsed from the member `arguments_`, since the parameter has already been moved
// from. This relies on `arguments_` being declared before `launch_` in the class.
p1AppDelegate::p1AppDelegate(MainWindow& window, std::vector<std::string> arguments, Settings settings)
    : window_(window),
      arguments_(std::move(arguments)),
      launch_(LaunchArguments::parse(arguments_)),
      settings_(std::move(settings)) {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // With `this` as the context object, Qt drops the connection when the delegate is destroyed,
    // so the handler never sees a dead `window_`.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this, &center](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        center.post(active ? "applicationActivated" : "applicationIsDeactivating");
        // The main window comes back once consent is behind; the consent window stands in before.
        if (active && consent_ && !consent_->presenter() && !window_.isVisible()) {
            window_.show();
            window_.raise();
            window_.activateWindow();
        }
    });
    // The recorder hears of the end before the observers of the notification do.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [&center] {
        AppStatesRecorder::shared().appWillTerminate();
        center.post("applicationWillTerminate");
    });
}

p1AppDelegate::~p1AppDelegate() { severalItemsTimer_.cancel(); }

bool p1AppDelegate::relaunchIfRenamed() { return AppBundleRenameService::relaunchIfRenamed(); }

void p1AppDelegate::applicationDidFinishLaunching() {
    reportLaunchKind();
    AppStatesRecorder::shared().didFinishLaunching();
    // Until this is set, the activation handler leaves a hidden main window hidden, so becoming
    // active early in the launch cannot bring it up ahead of consent.
    consent_ = std::make_unique<PrivacyPolicyLaunchStep>(
        [] { SharedServices::shared().analyticsService().vxAnalyticsManager().onUserAcceptedPrivacyPolicy(); });
    consent_->showPrivacyPolicyWindowWithCompletion(&window_, [this] { afterConsent(); });
}

void p1AppDelegate::reportLaunchKind() {
    AnalyticsSessionsManaging& sessions = SharedServices::shared().analyticsService().analyticsSessionsManager();
    LaunchKindInputs inputs{arguments_, settings_.siblingIdentifier, settings_.siblingAgentIdentifier, false,
                            sessions.isLaunchedAsLoginItem()};
    switch (launchKindOf(inputs)) {
    case LaunchKind::bySibling: sessions.onLaunchedFromCVWithService(); break;
    case LaunchKind::bySiblingAgent: sessions.onLaunchedFromCVAgentWithService(); break;
    case LaunchKind::byNotification: sessions.onLaunchedFromNotificationWithService(); break;
    case LaunchKind::asLoginItem: sessions.onLaunchedAsLoginItemWithService(); break;
    case LaunchKind::plain: sessions.onLaunchFromORXWithService(); break;
    }
}

void p1AppDelegate::afterConsent() {
    if (afterConsentRan_) return;
    // Set before the steps run, so a second call returns at once even if it comes from within one
    // of them.
    afterConsentRan_ = true;
    // Comes before tryToPresentAmbry(), which asks the same recorder whether to show the tools.
    AppStatesRecorder::shared().onLaunchedAcceptedPP();
    tellOtherApplicationsThatAppStarted();
    tryToPresentAmbry();
    AppBundleRenameService::presentOfferIfNeededIn(&window_);
    PromotionCover::scheduleAutoShowAfterConsent();
    PromoManager::getInstance().initDownloaders();
    // The rate dialogue's contact-us brings the application forward with the support dialog.
    const std::shared_ptr<RateManaging>& rate = SharedServices::shared().rate();
    // The shared rate service keeps this callback, so the window is held by QPointer. Once the
    // window is gone, only the support dialog is shown.
    rate->setContactUsPresenter([main = QPointer<QWidget>(&window_)] {
        if (main) {
            main->raise();
            main->activateWindow();
        }
        SupportDialogWindowPresenter::shared().showWindow();
    });
    rate->onDidFinishLaunch();
    if (!launch_.openedItems.empty()) openFiles(launch_.openedItems);
}

void p1AppDelegate::tryToPresentAmbry() {
    if (!AppStatesRecorder::shared().shouldShowAmbryAtLaunch() || !PromoManager::getInstance().hasFreshCleanUpTools())
        return;
    // Queued, so the rest of afterConsent() goes first. The block captures nothing and does not
    // depend on the delegate still being there.
    platform::DispatchQueue::main().async([] {
        if (AmbryDialogWCProtocol* tools = AmbryDialogWCProtocol::sharedController()) tools->pleaseShowWindow();
        AppStatesRecorder::shared().onAmbryPresentedAtLaunch();
    });
}

void p1AppDelegate::tellOtherApplicationsThatAppStarted() {
    StartScanningInLaunchedAppManager& manager = StartScanningInLaunchedAppManager::shared();
    // The path, the segment and both command blocks are handed over before the announcement at the
    // end, so the manager has them all by then.
    if (launch_.pathToScan) manager.setStartScanPath(*launch_.pathToScan);
    if (launch_.selectSegment) manager.setSelectExternalSegmentCommand(*launch_.selectSegment);
    // Every request reaches the manager on the main thread, so the scan starts at once.
    manager.setStartScaningBlock([this](const std::optional<QVariantMap>& info) {
        RQTreeController& controller = window_.treeController();
        // "home" wins: a request with both "home" and "pathToScan" starts the home folder and the
        // path is not read.
        if (info && info->contains(QStringLiteral("home"))) {
            // A missing "pathToScan" yields an invalid QVariant, whose type is not QString, so it
            // falls through to the root volume just as a value of another type does.
            controller.startHomeFolder();
        } else if (info && info->value(QStringLiteral("pathToScan")).metaType().id() == QMetaType::QString) {
            const std::string path = QFile::encodeName(info->value(QStringLiteral("pathToScan")).toString()).toStdString();
            // For the home folder only the presence of "softRescan" counts, not its value. Other
            // paths ignore that key.
            if (path == homeFolderPath())
                controller.softStartHomeFolder(info->contains(QStringLiteral("softRescan")));
            else
                controller.doScanFolder(path, true, handshakeSource_);
        } else {
            controller.startScanRootVolume();
        }
    });
    manager.setFolderDoesNotAnswerBlock([this](const std::string& path) { window_.treeController().showFolderDoesNotAnswer(path); });
    manager.setSelectSegmentBlock([this](const QVariantMap& info) {
        if (StartScanningInLaunchedAppManager::isSelectBiggestCommand(info)) window_.rightPanel().switchToBiggestTab();
    });
    // The start block reads this member when it runs, not when it is set. A scan begun inside the
    // announcement is thus marked commandLine, and one requested after it returns is marked
    // handOver.
    handshakeSource_ = ScanRequest::Source::commandLine;
    manager.appWithTypeDidFinishLaunching(StartScanningInLaunchedAppManager::kOrdwellType);
    handshakeSource_ = ScanRequest::Source::handOver;
}

// Off the main thread: the path may lie on a mount that does not answer.
void p1AppDelegate::openFile(const std::string& path, ScanRequest::Source source) {
    // The first block runs off the main thread and so captures only a copy of the path. The
    // delegate is touched in the two later blocks alone, for an answer and for none, and each
    // checks that it still exists.
    platform::PathLookup::run<bool>(
        "folder:" + path, [path] { return LocationQueries::isFolderNow(path); },
        [self = QPointer<p1AppDelegate>(this), path, source](bool folder) {
            if (self && folder) self->window_.treeController().doScanFolder(path, true, source);
        },
        [self = QPointer<p1AppDelegate>(this), path] {
            if (self) self->window_.treeController().showFolderDoesNotAnswer(path);
        });
}

void p1AppDelegate::openFiles(const std::vector<std::string>& paths, ScanRequest::Source source) {
    if (paths.size() == 1) {
        openFile(paths.front(), source);
        return;
    }
    // With "/a", "" and "/b", `kept` becomes "/a", "/b" in that order, and both go to the
    // controller together after the delay. These paths skip openFile() and its folder lookup.
    std::vector<std::string> kept;
    for (const std::string& path : paths)
        if (!path.empty()) kept.push_back(path);
    // A later batch replaces the handle the destructor cancels, so each block checks for itself.
    severalItemsTimer_ = platform::RunLoop::main().after(platform::Seconds(kSeveralItemsDelay),
                                                         [self = QPointer<p1AppDelegate>(this), kept, source] {
                                                             if (!self) return;
                                                             self->window_.treeController().addFoldersAndScanFirst(kept, source);
                                                         });
}
