/*
 * Carries a restart over to the next launch through two stored values, a path and a flag. The scan
 * callbacks write and remove the path, the hang alert's two actions set or clear the flag, and
 * onAppLaunched() rescans only when it finds both. The start-scan block has to be registered
 * before that call, which is the order attachToMainWindow() keeps. Starting the helper is a
 * separate route that touches neither value.
 */
#include "app/relaunch/force_restart_controller.h"

#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <cstdio>

#include "app/controller/rq_tree_controller.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "promotion/support/limited_time_performer_controller_objc_cover.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "sidebar/volumes_table_controller.h"

namespace {

using Starter = decltype(ForceRestartController::Options::start);

void storeShouldScan(platform::UserDefaults& defaults, bool value) {
    defaults.setBool(value, ForceRestartController::kShouldScanOnRelaunchKey);
    // Written out at once, because the reader is the next process and this one may end right after
    // the answer.
    defaults.synchronize();
}

void startHelper(const std::optional<std::string>& helperPath, const Starter& start) {
    const std::optional<std::string> helper =
        helperPath ? helperPath : platform::Bundle::main().pathForResource(ForceRestartController::kHelperName, "");
    // Checked before starting, so a helper that is missing or not executable is logged and start
    // is never called.
    if (!helper || ::access(helper->c_str(), X_OK) != 0) {
        std::fprintf(stderr, "Ordwell: no relaunch helper in the bundle; not restarting\n");
        return;
    }
    const std::vector<std::string> arguments = {std::to_string(::getpid()),
                                                LimitedTimePerformerControllerObjcCover::instanceName()};
    if (!start(*helper, arguments)) std::fprintf(stderr, "Ordwell: the relaunch helper did not start\n");
}

}  // namespace

ForceRestartController::ForceRestartController() : ForceRestartController(Options{}) {}

ForceRestartController::ForceRestartController(Options options) : options_(std::move(options)) {
    if (!options_.userDefaults) options_.userDefaults = platform::UserDefaults::standard();
    if (!options_.watchdog) options_.watchdog = &LimitedTimePerformerManager::shared();
    if (!options_.start)
        options_.start = [](const std::string& program, const std::vector<std::string>& arguments) {
            QStringList list;
            for (const std::string& a : arguments) list << QString::fromStdString(a);
            return QProcess::startDetached(QString::fromStdString(program), list);
        };
    alerts_ = options_.hangAlerts ? options_.hangAlerts : &LimitedTimePerformerController::shared();
    for (const bool restart : {true, false}) {
        // Both answers run the same steps and differ only in the stored flag: true for restart,
        // false for wait. The defaults are kept alive by the captured shared pointer, but the
        // watchdog is a plain pointer and must live as long as the alert can call the action.
        auto action = [watchdog = options_.watchdog, defaults = options_.userDefaults, restart] {
            watchdog->disableMakeOnlyNextScanSafe();
            storeShouldScan(*defaults, restart);
        };
        restart ? alerts_->setWithAdditionalRestartAction(action) : alerts_->setWithAdditionalWaitAction(action);
    }
}

ForceRestartController::~ForceRestartController() { rescanTimer_.cancel(); }

void ForceRestartController::onScanStartedWith(const std::optional<std::string>& path) {
    if (path)
        options_.userDefaults->setObject(platform::PlistValue(*path), kLastScanPathKey);
    else
        options_.userDefaults->removeObjectForKey(kLastScanPathKey);
    options_.userDefaults->synchronize();
}

void ForceRestartController::onScanFinished() {
    // Removed first, so that the synchronize() in storeShouldScan() writes out both changes.
    options_.userDefaults->removeObjectForKey(kLastScanPathKey);
    storeShouldScan(*options_.userDefaults, false);
}

void ForceRestartController::onAppLaunched() {
    if (!options_.userDefaults->boolForKey(kShouldScanOnRelaunchKey)) return;
    const std::optional<std::string> path = options_.userDefaults->stringForKey(kLastScanPathKey);
    // Without a path the flag is left set and nothing starts.
    if (!path) return;
    // Cleared even when no block is registered yet; calling this too early would use up the
    // restart without a scan.
    storeShouldScan(*options_.userDefaults, false);
    if (!startScan_) return;
    options_.watchdog->makeOnlyNextScanSafe();
    startScan_(*path);
}

void ForceRestartController::relaunchWithHelper() { startHelper(options_.helperPath, options_.start); }

void ForceRestartController::attachToMainWindow(const std::shared_ptr<RQTreeController>& controller,
                                                const std::shared_ptr<VolumesTableController>& sidebar) {
    std::weak_ptr<RQTreeController> weak = controller;
    std::weak_ptr<VolumesTableController> weakSidebar = sidebar;
    // The block is stored in this object, so this is valid whenever it runs. The window's parts
    // are held weakly, so that the block does not keep them alive.
    registerStartScanWithBlock([this, weak, weakSidebar](const std::string& path) {
        auto sidebar = weakSidebar.lock();
        if (!sidebar || weak.expired()) return;
        sidebar->selectVolumeByNameOrAny(path);
        sidebar->makeSelectedVolumeVisible();
        rescanTimer_ = platform::RunLoop::main().after(platform::Seconds(kRescanDelay), [weak] {
            // Locked again because the controller may have gone during the delay.
            if (auto self = weak.lock()) self->checkAccessToSelectedVolumeAndStartScan();
        });
    });
    onAppLaunched();
}
