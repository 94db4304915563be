#include "widgets/alerts_styles_applyer.h"

#include <gtest/gtest.h>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/vx_alerts_manager.h"
#include "platform/bundle.h"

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
    EXPECT_EQ(first.suppressionButtonConfig->titleWithAttr.string(), " Do not show this message again");
    EXPECT_FALSE(first.mainButtonStyle.bgPaint) << "drawn from images";
    EXPECT_EQ(first.minBtnWidth, 105);
    EXPECT_TRUE(first.linkButtonConfig);

    EXPECT_NE(dynamic_cast<VXAlertDefault*>(VXAlertPackage::makeAlert(VXAlertsManager::shared()).get()), nullptr);
    applyer.applyStylesToAlers();
    const auto custom = VXAlertPackage::makeAlert(VXAlertsManager::shared());
    EXPECT_EQ(dynamic_cast<VXAlertDefault*>(custom.get()), nullptr);
    EXPECT_EQ(VXAlertsManager::shared().styles()->minBtnWidth, 105);
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
