#pragma once

// For launch tests on a mount that stops answering: whether the window still answers, and the
// hung-folder alert that names what did not.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/window/window_test_support.h"
#include "scan/hang_guard/safe_mode_texts.h"
#include "platform/run_loop.h"
#include "testsupport/window_events.h"

namespace launchtest {

// Whether the main thread runs a block posted now within `seconds`: the window answers.
inline bool answersWithin(double seconds) {
    using Clock = std::chrono::steady_clock;
    auto ran = std::make_shared<bool>(false);
    const Clock::time_point posted = Clock::now();
    platform::RunLoop::main().post([ran] { *ran = true; });
    windowtest::runUntil([&] { return *ran; }, 10);
    return *ran && Clock::now() - posted < std::chrono::duration<double>(seconds);
}

inline bool isShownNoAnswerAlert(const std::shared_ptr<VXAlert>& alert) {
    return alert->messageText() == LimitedTimePerformerControllerLocalizable::safeModeAlertTitle() && alert->window() &&
           alert->window()->isVisible();
}

// The hung-folder alert, shown now, that names `path`; none when no such alert is up.
inline std::shared_ptr<VXAlert> noAnswerAlertFor(const std::string& path) {
    for (const auto& shown : VXAlertsManager::shared().alerts())
        if (isShownNoAnswerAlert(shown) && shown->informativeText().find(path) != std::string::npos) return shown;
    return nullptr;
}

inline std::size_t noAnswerAlertCount() {
    std::size_t count = 0;
    for (const auto& shown : VXAlertsManager::shared().alerts()) count += isShownNoAnswerAlert(shown) ? 1 : 0;
    return count;
}

// Clicks the alert's OK and waits for it to go.
inline void dismissAlert(const std::shared_ptr<VXAlert>& alert) {
    QWidget* ok = testsupport::findControl(alert->window(), QStringLiteral("vxAlert.first.button"));
    ASSERT_NE(ok, nullptr);
    testsupport::click(ok);
    ASSERT_TRUE(windowtest::runUntil([&] { return !alert->window() || !alert->window()->isVisible(); }, 5));
}

}  // namespace launchtest
