// The hang guard's alert for real: the custom alert as a sheet on a main window.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "platform/qt_run_loop.h"
#include "scan/hang_guard/hang_guard_test_support.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "testsupport/screenshot.h"

namespace {

using namespace hang_guard_test;

// Follows one report from the controller to a real sheet and back: the stuck identifier is
// reported, the sheet appears, "Wait more" is clicked, and the manager is asked about the scan
// started afterwards.
TEST(HangAlert, AStuckReportShowsTheSheetAndWaitMoreMakesTheNextScanSafe) {
    WatchdogFixture fixture;
    LimitedTimePerformerManager manager(fixture.options());
    ManualMainQueue mainQueue;
    platform::QtRunLoopAttachment sheetQueue;  // the sheet layer ends its sheets on the main queue
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    const alert_test::SharedLook look(alert_test::lookFor(Appearance::light));

    LimitedTimePerformerController::Options options;
    options.manager = &manager;
    options.mobileDataPerformer = std::make_shared<LimitedTimePerformer>(memoryLogger());
    options.cloudFolders = std::vector<std::string>{};
    options.userLibrary = (fixture.home.home() / ".local/share/").string();
    options.postToMain = mainQueue.poster();
    // The real alert is made here, not a recording one, which is why it can be cast to VXAlert
    // below and its window inspected.
    options.alertFactory = [] { return VXAlertPackage::makeAlert(VXAlertsManager::shared()); };
    options.reportInputs = [] { return HangReportInputs{}; };
    options.appName = "Ordwell";
    const auto controller = LimitedTimePerformerController::create(std::move(options));

    QWidget mainWindow;
    mainWindow.resize(900, 560);
    QPalette palette(QColor(0xf4, 0xf5, 0xf7));
    mainWindow.setPalette(palette);
    mainWindow.setAutoFillBackground(true);
    // The layout is a child of the window, and widgets added to it are reparented to the window,
    // so the plain new objects are deleted with it.
    auto* layout = new QVBoxLayout(&mainWindow);
    layout->addWidget(new QLabel("Scanning \u201cSystem Disk\u201d \u2014 214.6 GB of 494.4 GB"));
    auto* progress = new QProgressBar;
    progress->setValue(43);
    layout->addWidget(progress);
    layout->addStretch();
    mainWindow.show();
    controller->setGetWindowForAlert([&] { return &mainWindow; });

    controller->limitedTimePerformerManager(manager, {"walk|open|/mnt/stuck"});
    // Work the controller posted to the main queue waits in the manual queue until this call runs
    // it.
    mainQueue.run();
    // Spins the real event loop for 50 ms so that the sheet can be laid out and shown.
    QTest::qWait(50);
    auto* alert = dynamic_cast<VXAlert*>(controller->frozenIdentifiersAlert().get());
    // The cast gives null both when there is no alert and when it is of another kind; the
    // assertion stops the test before the dereference.
    ASSERT_NE(alert, nullptr);
    auto& window = alert->customAlertWindow();
    ASSERT_TRUE(window.window() && window.window()->isVisible());
    EXPECT_EQ(window.firstButton->title(), "Continue");
    EXPECT_EQ(window.secondButton->title(), "Wait more");
    // The box is already ticked when the sheet opens, before any click.
    EXPECT_EQ(window.suppressionButton->state(), 1);
    EXPECT_FALSE(window.suppressionButton->isHidden());
    EXPECT_TRUE(saveScreenshot(alert_test::pictureWithSheet(mainWindow, window), "alert/hang-alert-sheet"));

    window.secondButton->click();
    // The sheet ends through the main queue, not inside click(), so the test polls for up to two
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window.window()->isVisible(), 2000);
    // The order matters: the answer is given first, then a new scan starts, and the check is about
    // that new scan.
    manager.onScanStarted();
    EXPECT_TRUE(manager.isCurrentlyScanSafe());
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
