/*
 * Renders the alert window once per screenshot look and saves the pictures, first with full sample
 * content and then at a narrow width. Both tests set the application icon before the loop and put
 * back an empty one after it, because the icon is global to the process. In each round the look is
 * applied before the content is filled in, and the window is shown before it is grabbed.
 */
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
        // Declared before the window and so destroyed after it: the look stays in force for the
        // window's whole life.
        ScopedScreenshotLook current(look.appearance);
        VXCustomAlertWindowImpl w;
        w.apply(lookFor(look.appearance));
        alert_test::fillSample(w);
        EXPECT_NE(w.informativeTextLabel->attributedString().string().find(alert_test::kAwkwardFileName), std::string::npos);
        w.window()->show();
        EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/custom-alert", look.suffix));
    }
    QApplication::setWindowIcon(QIcon());
}

TEST(VXCustomAlertWindowScreenshot, ANarrowAlertTruncatesTheBoxTitleAtItsTail) {
    QApplication::setWindowIcon(testApplicationIcon());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        VXCustomAlertWindowImpl w;
        w.apply(lookFor(look.appearance));
        w.setWidth(300);
        w.setShowsSuppressionButton(true);
        w.setup("Remove 3 items?", "The items are moved to the Trash.",
                {{"Remove", std::nullopt, 0}, {"Cancel", std::nullopt, 0}}, VXAlertButtonType::Response::first);
        w.setSuppressionButtonTitle("Do not show this message again, not even after an update");
        w.window()->show();
        // Pending events are handled first, because the checks below read the laid-out text and
        // geometry.
        QApplication::processEvents();
        AttributedLabel* label = w.suppressionButton->titleLabel();
        ASSERT_TRUE(label);
        // U+2026 is the ellipsis; at the end of the shown text it means the tail was cut, not the
        // middle.
        EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
        EXPECT_LE(w.suppressionButton->geometry().right(), w.window()->width());
        EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/custom-alert-narrow-box", look.suffix));
    }
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
