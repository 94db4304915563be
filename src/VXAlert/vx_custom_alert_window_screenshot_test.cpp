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
        w.setLinkButtonTitle("Learn more");
        w.setShowsSuppressionButton(true);
        w.setup("Remove 3 items?", "The items in \u201c<b>a&amp;b</b>.txt\u201d are moved to the Trash.",
                {{"Remove", std::nullopt, 0}, {"Cancel", std::nullopt, 0}, {"Later", std::nullopt, 0}},
                VXAlertButtonType::Response::first);
        w.suppressionButton->setState(1);
        w.window()->show();
        EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/custom-alert", look.suffix));
    }
}

}  // namespace
