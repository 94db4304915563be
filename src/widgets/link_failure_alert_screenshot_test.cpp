// The link failure alert in the application's look, light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"
#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"
#include "widgets/alerts_styles_applyer.h"

namespace {

TEST(LinkFailureAlertScreenshot, TheApplicationsAlertForALinkWithoutABrowser) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    platform::QtRunLoopAttachment mainQueue;  // the sheet comes up from the main queue
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    QWidget host;
    host.resize(640, 420);
    host.show();
    // The host has to be on screen before a sheet is opened on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const LinkOpenFailure failure{QUrl("https://velmora.com/help/spanwick?utm_medium=from_app"),
                                  LinkOpenFailure::Reason::noProgramForLink, 3};
    for (const auto& look : kScreenshotLooks) {
        // The look is set before the styles are applied and the alert is made, so both are created
        // under it. It lasts for one pass of the loop.
        ScopedScreenshotLook current(look.appearance);
        AlertsStylesApplyer().applyStylesToAlers();
        const auto alert = std::dynamic_pointer_cast<VXAlert>(LinkFailureAlert::show(failure, &host));
        ASSERT_TRUE(alert);
        // show() returns before the sheet is up, so this runs the event loop until the window is
        // visible, for two seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert->window()->isVisible(); }, 2000));
        EXPECT_TRUE(saveScreenshot(alert->window()->grab().toImage(), "alert/link-failure-alert", look.suffix));
        alert->endSheetModal();
        // Gives the event loop time to finish closing this sheet before the next look opens one on
        // the same host.
        QTest::qWait(50);
    }
    EXPECT_EQ(LinkFailureAlert::show(failure, nullptr), nullptr) << "no window: nothing shown";
    // The window icon, alert styles and main bundle are process-wide, so they are put back for
    // later tests.
    QApplication::setWindowIcon(QIcon());
    VXAlertsManager::shared().resetStylesForTesting();
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
