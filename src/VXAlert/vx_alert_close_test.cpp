// Alerts whose window the window manager closes (its close button, Alt+F4: a close of the
// window's QWindow) answer as Escape does, once, and take their sheet down.

#include "VXAlert/vx_alert.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>

#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/sheets/top_sheet.h"

namespace {

// The top-level window the manager closes: the sheet's frame, or the modal window itself.
void closeFromOutside(VXAlert& alert) {
    QWidget* top = alert.window() ? alert.window()->window() : nullptr;
    ASSERT_TRUE(top && top->windowHandle());
    top->windowHandle()->close();
}

TEST(VXAlertClosedFromOutside, ASheetAnswersAsEscapeOnceAndTheNextAlertShows) {
    const std::string cancel = VXCustomAlertWindowLocalizable::cancelButtonTitle();
    struct Case {
        const char* name;
        std::vector<std::string> buttons;
        long answer;
    };
    for (const Case& c : {Case{"a Cancel button", {"Remove", cancel, "Later"}, 1001},
                          Case{"no Cancel button: the last one", {"Yes", "No"}, 1001},
                          Case{"one button", {"Close"}, 1000}}) {
        SCOPED_TRACE(c.name);
        alert_test::SheetParent parent;
        auto alert = VXAlert::make();
        alert->addButtons(c.buttons);
        std::vector<long> answers;
        alert->beginSheetModalForWindow(parent.window.get(), [&](long response) { answers.push_back(response); });
        auto next = VXAlert::make();
        next->addButtons({"OK"});
        std::vector<long> nextAnswers;
        next->beginSheetModalForWindow(parent.window.get(), [&](long response) { nextAnswers.push_back(response); });
        QTest::qWait(20);
        ASSERT_TRUE(alert->window()->isVisible());

        closeFromOutside(*alert);
        // A second Alt+F4 while the sheet goes.
        if (alert->window()->isVisible()) closeFromOutside(*alert);
        EXPECT_EQ(answers, std::vector<long>{c.answer});
        QTRY_VERIFY_WITH_TIMEOUT(next->window() && next->window()->isVisible(), 2000);
        EXPECT_EQ(answers.size(), 1u);

        next->customAlertWindow().firstButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!vx_hasAnySheet(parent.window.get()), 2000);
        EXPECT_EQ(nextAnswers, std::vector<long>{1000});
        EXPECT_TRUE(parent.window->findChildren<NotEventTransparentView*>().isEmpty()) << "the overlay is gone";
    }
}

TEST(VXAlertClosedFromOutside, RunModalReturnsEscapesAnswer) {
    platform::QtRunLoopAttachment mainQueue;
    auto alert = VXAlert::make();
    alert->addButtons({"Continue", VXCustomAlertWindowLocalizable::cancelButtonTitle()});
    QTimer::singleShot(20, [&] { closeFromOutside(*alert); });
    // Should the close be lost, the first button ends the loop, and the answer tells.
    QObject guard;
    QTimer::singleShot(3000, &guard, [&] {
        if (alert->customAlertWindow().completion) alert->customAlertWindow().firstButton->click();
    });
    EXPECT_EQ(alert->runModal(), 1001);
    EXPECT_FALSE(alert->window()->isVisible());
}

}  // namespace
