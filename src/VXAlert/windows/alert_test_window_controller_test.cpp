/*
 * Drives the alert test window as a user would: tick boxes, click the button, then look at the
 * alert that comes up and answer it. TestWindow fills and shows the form, a click on showButton
 * creates the core, and alert() reaches the alert's controls through that core. The fixture keeps
 * a run loop attached for the whole test, because a sheet ends only when queued work runs. The
 * last test composes pictures of window and sheet instead of checking single controls.
 */
#include "VXAlert/windows/alert_test_window_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"

namespace {

// Everything starts unticked, so a test names only the boxes it needs with designated
// initializers, in this order of declaration.
struct Ticks {
    bool first = false, second = false, third = false, additionalSpace = false, link = false, box = false;
};

// A shown test window with its fields filled and these boxes ticked.
struct TestWindow {
    explicit TestWindow(Ticks ticks) {
        c.titleTextField->setText("Remove 3 items?");
        c.messageTextField->setText("The items are moved to the Trash.");
        c.firstButtonTitleTextField->setText("Remove");
        c.secondButtonTitleTextField->setText("Cancel");
        c.thirdButtonTitleTextField->setText("Later");
        c.showFirstBtnCheckbox->setChecked(ticks.first);
        c.showSecondBtnCheckbox->setChecked(ticks.second);
        c.showThirdBtnCheckbox->setChecked(ticks.third);
        c.shouldUseAdditionalSpaceCheckbox->setChecked(ticks.additionalSpace);
        c.showLinkBtnCheckbox->setChecked(ticks.link);
        c.showCheckboxBtnCheckbox->setChecked(ticks.box);
        c.window()->resize(680, 440);
        c.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(c.window()));
    }
    // Dereferences the core without a check, so it may be called only after showButton was
    // clicked.
    VXCustomAlertWindowImpl& alert() { return c.alerWindowCore()->customAlertWindow(); }
    AlertTestWindowController c;
};

// The sheet layer ends sheets on the main queue.
class AlertTestWindow : public ::testing::Test {
protected:
    // The test's own TestWindow is already gone here, but attachment_ still exists, as fixture
    // members are destroyed after TearDown(). The wait runs the event loop so that work queued by
    // the last answer is done in time.
    void TearDown() override { QTest::qWait(20); }
    platform::QtRunLoopAttachment attachment_;
};

TEST_F(AlertTestWindow, NoButtonTickedShowsOneOkAsASheetThatAnyAnswerEnds) {
    TestWindow t({});
    t.c.showButton->click();
    ASSERT_NE(t.c.alerWindowCore(), nullptr);
    auto& w = t.alert();
    EXPECT_EQ(w.buttons().size(), 1u);
    EXPECT_EQ(w.firstButton->title(), "OK");
    EXPECT_EQ(w.messageTextLabel->attributedString().string(), "Remove 3 items?");
    EXPECT_TRUE(w.fourthButton->isHidden() && w.fivethButton->isHidden()) << "no link box ticked: no link";
    // A QPointer, because ending the sheet may delete the widget while the wait below still looks
    // at it.
    QPointer<QWidget> sheet = t.c.alerWindowCore()->window();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), t.c.window()) << "a sheet of the test window";

    w.firstButton->click();
    // The end comes later than the click, so this polls for up to three seconds and accepts a
    // deleted sheet as well as a hidden one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, 3000)) << "the answer ends the sheet";
}

TEST_F(AlertTestWindow, AllThreeButtonsWithTheAdditionalSpacePutTheThirdAtTheLeft) {
    TestWindow t({.first = true, .second = true, .third = true, .additionalSpace = true});
    t.c.showButton->click();
    auto& w = t.alert();
    ASSERT_EQ(w.buttons().size(), 3u);
    EXPECT_EQ(w.thirdButton->title(), "Later");
    EXPECT_EQ(w.currentLayout(), VXCustomAlertWindowLayoutType::thirdButtonOnLeft);
    EXPECT_LT(w.thirdButton->geometry().right(), w.secondButton->x());
    EXPECT_LT(w.thirdButton->x(), w.messageTextLabel->x()) << "at the left end of the row";
    w.secondButton->click();
}

TEST_F(AlertTestWindow, ALinkTickedWithAnEmptyTitleIsShownEmpty) {
    // TestWindow leaves the link's title field alone, so the alert receives an empty string as the
    // link's title.
    TestWindow t({.first = true, .second = true, .link = true});
    t.c.showButton->click();
    auto& w = t.alert();
    EXPECT_FALSE(w.fourthButton->isHidden());
    EXPECT_EQ(w.fourthButton->title(), "");
    w.fourthButton->click();  // does nothing, and answers nothing
    EXPECT_TRUE(t.c.alerWindowCore()->window()->isVisible());
    w.firstButton->click();
}

TEST_F(AlertTestWindow, AnAnswerAfterTheTestWindowIsGoneDoesNothing) {
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto t = std::make_unique<TestWindow>(Ticks{.first = true});
    t->c.showButton->click();
    // A copy of the closure, which outlives the alert it came from. Calling it after the reset
    // reaches the handler in showAlert() with its weak pointer null; the test passes if that call
    // simply returns.
    auto completion = t->alert().completion;
    t.reset();
    completion(VXAlertButtonType::Response::first, false);
}

TEST_F(AlertTestWindow, Screenshot) {
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    for (const auto& look : kScreenshotLooks) {
        // Declared before the test window, so the look is still in force while that window is
        // destroyed at the end of the pass.
        ScopedScreenshotLook current(look.appearance);
        const alert_test::SharedLook shared(alert_test::lookFor(look.appearance));
        TestWindow t({.first = true, .second = true, .third = true, .link = true, .box = true});
        if (look.appearance == Appearance::dark) {
            // This constructor takes the button and window colours and derives the others from
            // them; the text roles and the field background are then set by hand.
            QPalette dark(QColor(0x3a, 0x3c, 0x41), QColor(0x1e, 0x1f, 0x22));
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                dark.setColor(role, QColor(0xe6, 0xe6, 0xe6));
            dark.setColor(QPalette::Base, QColor(0x26, 0x27, 0x2b));
            t.c.window()->setPalette(dark);
        }
        t.c.linkTitleTextField->setText("Learn more");
        t.c.showButton->click();
        t.alert().suppressionButton->setState(1);
        QWidget* sheet = t.c.alerWindowCore()->window();
        QTest::qWait(20);
        QImage image = t.c.window()->grab().toImage();
        QPainter painter(&image);
        // Grabbing the test window does not include the sheet, so it is painted on top.
        // Subtracting the corners gives its place in the picture: a sheet at (180, 130) over a
        // window at (100, 100) is drawn at (80, 30).
        painter.drawPixmap(sheet->geometry().topLeft() - t.c.window()->geometry().topLeft(), sheet->grab());
        // The painter must let go of the image before it is saved.
        painter.end();
        EXPECT_TRUE(saveScreenshot(image, "alert/alert-test-window", look.suffix));
        t.alert().firstButton->click();
    }
}

}  // namespace
