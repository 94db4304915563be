#include "app/relaunch/force_restart_controller.h"

#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <cstdio>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"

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
    LimitedTimePerformerController& alerts =
        options_.hangAlerts ? *options_.hangAlerts : LimitedTimePerformerController::shared();
    alerts.setWithAdditionalRestartAction([this] {
        options_.watchdog->disableMakeOnlyNextScanSafe();
        storeShouldScan(true);
    });
    alerts.setWithAdditionalWaitAction([this] {
        options_.watchdog->disableMakeOnlyNextScanSafe();
        storeShouldScan(false);
    });
}

void ForceRestartController::storeShouldScan(bool value) {
    options_.userDefaults->setBool(value, kShouldScanOnRelaunchKey);
    options_.userDefaults->synchronize();
}

void ForceRestartController::onScanStartedWith(const std::optional<std::string>& path) {
    if (path)
        options_.userDefaults->setObject(platform::PlistValue(*path), kLastScanPathKey);
    else
        options_.userDefaults->removeObjectForKey(kLastScanPathKey);
    options_.userDefaults->synchronize();
}

void ForceRestartController::onScanFinished() {
    options_.userDefaults->removeObjectForKey(kLastScanPathKey);
    storeShouldScan(false);
}

void ForceRestartController::onAppLaunched() {
    if (!options_.userDefaults->boolForKey(kShouldScanOnRelaunchKey)) return;
    const std::optional<std::string> path = options_.userDefaults->stringForKey(kLastScanPathKey);
    if (!path) return;
    storeShouldScan(false);
    if (!startScan_) return;
    options_.watchdog->makeOnlyNextScanSafe();
    startScan_(*path);
}

void ForceRestartController::relaunchWithHelper() {
    const std::optional<std::string> helper =
        options_.helperPath ? options_.helperPath : platform::Bundle::main().pathForResource(kHelperName, "");
    if (!helper || ::access(helper->c_str(), X_OK) != 0) {
        std::fprintf(stderr, "Ordwell: no relaunch helper in the bundle; not restarting\n");
        return;
    }
    if (!options_.start(*helper, {std::to_string(::getpid())}))
        std::fprintf(stderr, "Ordwell: the relaunch helper did not start\n");
}
