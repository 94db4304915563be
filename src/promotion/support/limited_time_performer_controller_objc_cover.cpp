/*
 * Connects the hang guard to the application by handing it three hooks: restart, hang report and
 * window for alerts. Construction fills each service left empty with the application's own, and
 * installation then copies the services into the guard's hooks. A restart runs from the hook to
 * the bundle's helper and, only if that was started, to an orderly end of this program with a
 * forced one behind it.
 */
#include "promotion/support/limited_time_performer_controller_objc_cover.h"

#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/instance_name.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/windows/promo_dialog_wc.h"
#include "promotion/manager/promo_manager.h"
#include "scan/hang_guard/limited_time_performer_controller.h"

LimitedTimePerformerControllerObjcCover& LimitedTimePerformerControllerObjcCover::shared() {
    static const std::shared_ptr<LimitedTimePerformerControllerObjcCover> cover = create({});
    return *cover;
}

std::shared_ptr<LimitedTimePerformerControllerObjcCover> LimitedTimePerformerControllerObjcCover::create(Services services) {
    // Installation is a separate step after construction because weak_from_this yields an empty
    // pointer until a shared_ptr owns the object.
    auto cover = std::make_shared<LimitedTimePerformerControllerObjcCover>(Private{}, std::move(services));
    cover->install();
    return cover;
}

LimitedTimePerformerControllerObjcCover::LimitedTimePerformerControllerObjcCover(Private, Services services)
    : services_(std::move(services)) {
    if (!services_.watchdog) services_.watchdog = &LimitedTimePerformerController::shared();
    // Filled before relaunch, whose default copies this function; in the other order it would copy
    // an empty one and throw when called.
    if (!services_.endForRelaunch) services_.endForRelaunch = [] { endProgramForRelaunch(); };
    if (!services_.relaunch) {
        services_.relaunch = [end = services_.endForRelaunch] {
            if (relaunchWithBundleHelper()) end();
        };
    }
    if (!services_.createEmail) {
        services_.createEmail = [](const std::string& type, const std::string& body) {
            PromoManager::getInstance().createEmailOfType(type, body);
        };
    }
    if (!services_.mainWindow) services_.mainWindow = [] { return PromoDialogWC::mainWindow(); };
}

void LimitedTimePerformerControllerObjcCover::install() {
    LimitedTimePerformerController& watchdog = *services_.watchdog;
    watchdog.setRelaunchBlock(services_.relaunch);
    watchdog.setCreateEmail([email = services_.createEmail](const std::string& report) { email(kHangReportType, report); });
    // A strong pointer here would let the guard's hook keep the cover alive. With a weak one the
    // hook outlasts the cover and falls back to the main window.
    std::weak_ptr<LimitedTimePerformerControllerObjcCover> weak = weak_from_this();
    watchdog.setGetWindowForAlert([weak, mainWindow = services_.mainWindow]() -> QObject* {
        auto self = weak.lock();
        // The block's answer is returned even when it is null; only a missing block leads to the
        // main window.
        if (self && self->getWindowBlock_) return self->getWindowBlock_();
        return mainWindow();
    });
}

void LimitedTimePerformerControllerObjcCover::onScanStarted() { services_.watchdog->onScanStarted(); }

bool LimitedTimePerformerControllerObjcCover::relaunchWithBundleHelper() {
    const std::optional<std::string> helper = platform::Bundle::main().pathForResource(kRelaunchHelperName, "");
    if (!helper || ::access(helper->c_str(), X_OK) != 0) {
        std::fprintf(stderr, "Ordwell: no relaunch helper in the bundle; not restarting\n");
        return false;
    }
    if (!VXWorkspace::launcher()->spawnDetached({*helper, std::to_string(::getpid()), instanceName()})) {
        std::fprintf(stderr, "Ordwell: the relaunch helper did not start\n");
        return false;
    }
    return true;
}

std::string LimitedTimePerformerControllerObjcCover::instanceName() { return platform::singleInstanceBusName(); }

void LimitedTimePerformerControllerObjcCover::endProgramForRelaunch() {
    // Comes first because the forced end below uses _exit, which runs no destructors or exit
    // handlers.
    platform::UserDefaults::synchronizeAll();
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    // Lets the pending events of the hidden windows run before the name is released and a second
    // instance may appear.
    QCoreApplication::processEvents();
    // The helper starts the new instance as soon as the name is free.
    QDBusConnection::sessionBus().unregisterService(QString::fromStdString(instanceName()));
    // The state is saved: an end that waits for a thread the kernel holds is cut short.
    std::thread([] {
        // The thread is detached, so a normal end within the two seconds simply takes it along.
        std::this_thread::sleep_for(std::chrono::duration<double>(kEndForRelaunchSeconds));
        ::_exit(0);
    }).detach();
    // Only asks the event loop to finish, so the timer above must already be running.
    QCoreApplication::quit();
}
