// A folder that an earlier scan's hang guard put on the skip list stays out of the next scan of
// the main window, and that scan's end names it again, so that its total is not taken for whole.
// Over the tests' own FUSE file system (testsupport/hang_fuse/), typed as a network mount.

#include <gtest/gtest.h>

#ifdef ORDWELL_HAVE_HANG_FUSE

#include <QTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_wc.h"
#include "app/window/answered_alert_test_support.h"
#include "app/window/main_window.h"
#include "foundation/cached_settings.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/locations/c_model.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/temp_home.h"
#include "widgets/alerts_styles_applyer.h"

namespace {

using windowtest::AnsweredAlert;
using windowtest::makeAnsweredAlertsInto;

TEST(SkippedFoldersNamedAgainWindow, ALaterScanLeavesOutWhatAnEarlierOneSkippedAndItsSheetNamesIt) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    hangfuse::Mount fs({.hangSeconds = 60, .lateMilliseconds = 0});
    ASSERT_TRUE(fs.mounted());
    testsupport::ScopedHome home;
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    platform::UserDefaults::resetForTesting();
    resetCachedSettingsForTesting();
    AlertsStylesApplyer().applyStylesToAlers();
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
    makeAnsweredAlertsInto(alerts);
    platform::QtRunLoopAttachment attachment;
    auto window = std::make_unique<MainWindow>(MainWindow::Options{home.home().string(), nullptr});
    window->resize(1300, 720);
    window->show();
    RQTreeController& controller = window->treeController();
    controller.dirwalker()->setCallTimeLimitForTesting(1.0);

    // Each scan's end: the sheet that names what was left out, answered.
    auto scanAndTakeTheSheet = [&]() -> std::string {
        alerts.clear();
        controller.doScanFolder(fs.path());
        if (!QTest::qWaitFor([&] { return controller.isProcessing(); }, 10000)) return "no scan";
        if (!QTest::qWaitFor([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20000))
            return "no end";
        std::shared_ptr<AnsweredAlert> shown;
        const bool sheet = QTest::qWaitFor([&] {
            for (const auto& alert : alerts)
                if (alert->isShown()) shown = alert;
            return shown != nullptr;
        }, 3000);
        if (!sheet) return "no sheet";
        const std::string informative = shown->informative;
        shown->answer(VXAlertProtocol::kFirstButtonReturn);
        QTest::qWait(300);
        return informative;
    };
    const std::string first = scanAndTakeTheSheet();
    const auto laterStart = std::chrono::steady_clock::now();
    const std::string later = scanAndTakeTheSheet();
    const auto laterEnd = std::chrono::steady_clock::now();

    for (const char* name : {"/stuck", "/statstuck"}) {
        EXPECT_NE(first.find(fs.path() + name), std::string::npos) << first;
        EXPECT_NE(later.find(fs.path() + name), std::string::npos) << later;
    }
    // Refused from the list at once: the file system is not asked again and nothing waits.
    EXPECT_FALSE(fs.askedSince("readdir", "/stuck", laterStart));
    EXPECT_FALSE(fs.askedSince("getattr", "/statstuck/slow", laterStart));
    EXPECT_LT(laterEnd - laterStart, std::chrono::seconds(5));

    window.reset();
    LimitedTimePerformerManager& watchdog = LimitedTimePerformerManager::shared();
    for (const std::string& identifier : watchdog.failedIdentifiers())
        if (identifier.find(fs.path()) != std::string::npos) watchdog.removeFailedIdentifier(identifier);
    PreferencesWC::resetSharedForTesting();
    VXAlertFactory::setMaker(nullptr);
    resetCachedSettingsForTesting();
    platform::UserDefaults::resetForTesting();
    platform::Bundle::restoreMainForTesting();
}

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
