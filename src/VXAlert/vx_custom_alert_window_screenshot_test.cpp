#include <gtest/gtest.h>

#include "VXAlert/vx_custom_alert_window.h"
#include "VXAlert/vx_alert_test_support.h"
#include "testsupport/screenshot.h"

namespace {

using alert_test::lookFor;
using alert_test::testApplicationIcon;

TEST(VXCustomAlertWindowScreenshot, ThreeButtonsCheckBoxAndLink) {
    QApplication::setWindowIcon(testApplicationIcon());
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance current(look.appearance);
        VXCustomAlertWindowImpl w;
        w.apply(lookFor(look.appearance));
        alert_test::fillSample(w);
        EXPECT_NE(w.informativeTextLabel->attributedString().string().find(alert_test::kAwkwardFileName), std::string::npos);
        w.window()->show();
        EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/custom-alert", look.suffix));
    }
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
