/*
 * Checks the application's alert look first as data and then as a painted window. The first test
 * reads the configuration, then applies it to the shared manager to see the alert factory switch
 * classes; the second gives the configuration directly to a window, once per screenshot look,
 * without the manager. Both point the main bundle at the built application and restore it at the
 * end. The manager's styles and the window icon are process-wide too, so the test that sets one
 * also resets it.
 */
#include "widgets/alerts_styles_applyer.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXAlert/vx_custom_alert_window.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"

namespace {

TEST(AlertsStylesApplyer, TheLookHasItsOwnBridgesALeadingSpaceAndSwitchesTheFactory) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    EXPECT_TRUE(VXAlertPackage::packageBundle().bundlePath().ends_with("Contents/Resources/VXAlert_VXAlert.bundle"))
        << "the build ships the package bundle";
    const AlertsStylesApplyer applyer;
    const auto first = applyer.makeAlertConfig();
    const auto second = applyer.makeAlertConfig();
    EXPECT_NE(first.messageTextStyle, second.messageTextStyle);
    EXPECT_NE(first.messageTextStyle, first.informativeTextStyle);
    ASSERT_TRUE(first.suppressionButtonConfig);
    // The leading space is a character of the title itself, so trimming the string would fail
    // here.
    EXPECT_EQ(first.suppressionButtonConfig->titleWithAttr.string(), " Do not show this message again");
    EXPECT_TRUE(first.mainButtonStyle.bgPaint && first.standartButtonStyle.bgPaint) << "painted from the tokens";
    EXPECT_FALSE(first.mainButtonStyle.imagesSet);
    EXPECT_EQ(first.minBtnWidth, 105);
    EXPECT_TRUE(first.linkButtonConfig);

    // This has to come before applyStylesToAlers(): without styles the factory makes the plain
    // alert, and afterwards the same call gives a VXAlert.
    EXPECT_NE(dynamic_cast<VXAlertDefault*>(VXAlertPackage::makeAlert(VXAlertsManager::shared()).get()), nullptr);
    applyer.applyStylesToAlers();
    const auto custom = VXAlertPackage::makeAlert(VXAlertsManager::shared());
    // An assertion that stops the test, because the static_cast below relies on this type.
    ASSERT_NE(dynamic_cast<VXAlert*>(custom.get()), nullptr);
    EXPECT_EQ(VXAlertsManager::shared().styles()->minBtnWidth, 105);
    VXAlertsManager::shared().remove(static_cast<VXAlert*>(custom.get()));
    VXAlertsManager::shared().resetStylesForTesting();
    platform::Bundle::restoreMainForTesting();
}

TEST(AlertsStylesApplyer, TheApplicationsAlertPaintsItsPlatesAndTakesTheBoxPicturesFromTheBundle) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    for (const auto& look : kScreenshotLooks) {
        // Declared before the window, so it is destroyed after it: the window is built, grabbed
        // and torn down under one appearance.
        ScopedScreenshotLook current(look.appearance);
        VXCustomAlertWindowImpl w;
        w.apply(AlertsStylesApplyer().makeAlertConfig());
        alert_test::fillSample(w);
        EXPECT_NE(w.informativeTextLabel->attributedString().string().find(alert_test::kAwkwardFileName), std::string::npos)
            << "the file name shows literally";
        for (const Image& picture : {w.suppressionButton->image(), w.suppressionButton->alternateImage()})
            EXPECT_FALSE(picture.isNull());
        // The answer buttons hold no images because their plates are painted, unlike the check
        // box, which needs both of its pictures.
        EXPECT_TRUE(w.firstButton->image().isNull() && w.secondButton->image().isNull());
        EXPECT_EQ(w.firstButton->height(), 28) << "a 16-point line on its plate";
        w.window()->show();
        EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/application-alert", look.suffix));
    }
    QApplication::setWindowIcon(QIcon());
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
