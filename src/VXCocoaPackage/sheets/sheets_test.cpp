// The sheet layer under the offscreen platform: queues per window, the blocking overlay and the
// focus, window sheets' placement, the top-sheet questions and parents that go away.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"
#include "VXCocoaPackage/sheets/sheets_manager.h"
#include "VXCocoaPackage/sheets/sheets_test_support.h"
#include "VXCocoaPackage/sheets/transparent_window.h"
#include "VXCocoaPackage/sheets/window_behaviours.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "platform/qt_run_loop.h"

namespace {

// The owner deletes the alert. With a null owner the caller has to delete it.
QMessageBox* alertFor(QWidget* owner, const QString& text) {
    return new QMessageBox(QMessageBox::Information, "Ordwell", text, QMessageBox::Ok, owner);
}

using sheets_test::Parent;
using sheets_test::waitFor;
using sheets_test::windowSheet;
using Sheets = sheets_test::SheetsFixture;

// Follows one queue through two answers. The click hides the first alert at once, its handler runs
// about 0.1 s later, and only after that does the second alert appear, so a handler can rely on no
// other sheet having come up before it.
TEST_F(Sheets, AlertsOfOneWindowWaitForTheFirstAnswerAndItsHandler) {
    Parent parent;
    QMessageBox* first = alertFor(parent.window.get(), "First");
    QMessageBox* second = alertFor(parent.window.get(), "Second");
    std::vector<std::string> log;
    QElapsedTimer sinceAnswer;
    // Starts at -1 so that a handler that never ran fails the lower bound checked below.
    qint64 handlerDelay = -1;
    vx_beginSheetModalForWindow(first, parent.window.get(), [&](ModalResponse response) {
        handlerDelay = sinceAnswer.elapsed();
        log.push_back("first " + std::to_string(response));
    });
    vx_beginSheetModalForWindow(second, parent.window.get(), [&](ModalResponse) { log.push_back("second"); });

    ASSERT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(vx_topSheet(parent.window.get()), first);
    EXPECT_TRUE(vx_hasAnyParent(first));
    // The count includes the alert on screen as well as the waiting one.
    EXPECT_EQ(SheetsManager::shared().queuedCount(parent.window.get()), 2);

    // Started right before the click, so the time read in the handler is the gap between the
    // answer and its handler.
    sinceAnswer.start();
    QTest::mouseClick(first->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    // 40 ms is well within the 0.1 s delay, so neither the handler nor the second alert may have
    // come yet, although the event loop has been running.
    QTest::qWait(40);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(second->isVisible());

    ASSERT_TRUE(waitFor([&] { return second->isVisible(); }));
    EXPECT_EQ(log, std::vector<std::string>{"first " + std::to_string(QMessageBox::Ok)});
    // The bound is 90 and not 100 so that a timer firing slightly early still passes.
    EXPECT_GE(handlerDelay, 90);
    // The answered alert is its owner's again.
    EXPECT_EQ(first->parentWidget(), parent.window.get());

    // Ends the alert from code with an arbitrary result, without a button click; the handler must
    // run for this path too.
    second->done(7);
    ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
    EXPECT_FALSE(vx_hasAnySheet(parent.window.get()));
    EXPECT_TRUE(parent.window->findChildren<NotEventTransparentView*>().isEmpty());
    EXPECT_TRUE(parent.window->findChildren<SheetBackdropView*>().isEmpty());

    // The queue is empty, so a new request shows at once.
    QMessageBox* third = alertFor(parent.window.get(), "Third");
    vx_beginSheetModalForWindow(third, parent.window.get());
    EXPECT_TRUE(third->isVisible());
    vx_endSheet(third, 3);
    EXPECT_FALSE(third->isVisible());
}

// Queues are kept per window, so a sheet on one must not hold back a sheet on the other. Both
// checks come without running the event loop, which shows that each alert was presented inside its
// own begin call.
TEST_F(Sheets, TwoWindowsShowTheirSheetsAtOnce) {
    Parent left(QRect(50, 50, 400, 300));
    Parent right(QRect(500, 50, 400, 300));
    QMessageBox* a = alertFor(left.window.get(), "Left");
    QMessageBox* b = alertFor(right.window.get(), "Right");
    vx_beginSheetModalForWindow(a, left.window.get());
    vx_beginSheetModalForWindow(b, right.window.get());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(vx_topSheet(left.window.get()), a);
    EXPECT_EQ(vx_topSheet(right.window.get()), b);
    a->done(0);
    b->done(0);
}

// A file dialog and a plain dialog share the parent's queue although they are begun through
// different functions. The dialog waits until the file dialog is rejected, and the order of the
// collected answers shows that each handler got its own result.
TEST_F(Sheets, FileDialogsAndDialogWindowsAnswerThroughTheirHandlers) {
    Parent parent;
    auto* files = new QFileDialog(parent.window.get(), "Choose a folder");
    auto* dialog = new QDialog(parent.window.get());
    dialog->resize(200, 100);
    std::vector<ModalResponse> answers;
    vx_beginSheetModalForWindow(files, parent.window.get(), [&](ModalResponse r) { answers.push_back(r); });
    vx_beginSheet(parent.window.get(), dialog, [&](ModalResponse r) { answers.push_back(r); });
    ASSERT_TRUE(files->isVisible());
    // A native file dialog would not be drawn by the QFileDialog widget, so it could not be placed
    // and tracked as a sheet; the sheet layer has to have set this option itself.
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(vx_topSheet(parent.window.get()), files);
    files->reject();
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    // A dialog over its transparent window ends with the code given.
    vx_endSheet(dialog, 1003);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<ModalResponse>{QDialog::Rejected, 1003}));
}

// Checks the block in two layers, first modality and then the overlay, and after that that the
// parent is usable again once the alert has ended.
TEST_F(Sheets, TheParentTakesNoInputAndHandsTheFocusBack) {
    Parent parent;
    parent.field->setFocus();
    parent.window->activateWindow();
    // Activation arrives through the event loop, so it is waited for. The parent has to be active
    // first, or the later change to the alert would prove nothing.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == parent.window.get(); }));
    QMessageBox* alert = alertFor(parent.window.get(), "Busy");
    vx_beginSheetModalForWindow(alert, parent.window.get());
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == alert; }));

    // Through the window system, as a user's click and typing would come.
    QWindow* handle = parent.window->windowHandle();
    // Aimed at the QWindow, because QTest sends an event for a QWidget directly to that widget,
    // which would pass by the modal check.
    QTest::mouseClick(handle, Qt::LeftButton, {}, parent.button->geometry().center());
    QTest::keyClick(handle, Qt::Key_A);
    QTest::keyClick(parent.field->windowHandle(), Qt::Key_B);
    EXPECT_EQ(parent.presses, 0);
    EXPECT_TRUE(parent.field->text().isEmpty());
    // The overlay alone swallows a press that got past the modality.
    auto* blocker = parent.window->findChild<NotEventTransparentView*>();
    ASSERT_NE(blocker, nullptr);
    // childAt() gives the topmost child that accepts the mouse. The backdrop is transparent for
    // mouse events and is skipped, so getting the blocker means that it covers the button.
    EXPECT_EQ(parent.window->childAt(parent.button->geometry().center()), blocker);

    // Activating the blocked parent has to end with the alert active again, as when a user clicks
    // the parent's title bar.
    parent.window->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == alert; }));
    alert->done(0);
    // The overlay goes with the handler, 0.1 s after the answer.
    ASSERT_TRUE(waitFor([&] { return parent.window->findChildren<NotEventTransparentView*>().isEmpty(); }));
    // The same lookup now finds the button itself, and the click that follows is the first one to
    // be counted.
    EXPECT_EQ(parent.window->childAt(parent.button->geometry().center()), parent.button);
    QTest::mouseClick(handle, Qt::LeftButton, {}, parent.button->geometry().center());
    EXPECT_EQ(parent.presses, 1);
}

TEST_F(Sheets, WindowSheetsStandCentredAndFollowResizes) {
    // Without a window frame, frameGeometry() equals geometry(), so the expected positions need no
    // allowance for a title bar of the parent.
    Parent parent(QRect(100, 100, 600, 400), Qt::FramelessWindowHint);  // centre y 300
    struct Case {
        const char* name;
        double offset;
        double titlebar;
        std::optional<QRect> visible;  // Qt coordinates
        int expectedTop;
    };
    // A 100 high sheet centred on y 300 has its top at 250, and 20 up makes 230. A 28 high title
    // bar lifts it by 14 to 236. With the screen ending at 300, the bottom at 336 is raised to
    // 300, so the top is 200. With the screen starting at 280, the title bar may pass it by 28,
    // which gives 252.
    const Case cases[] = {
        {"offset 20 up", 20, 0, std::nullopt, 230},
        {"offset 20 down", -20, 0, std::nullopt, 270},
        {"transparent title bar, no screen", 0, 28, std::nullopt, 236},
        {"bottom clamped", 0, 28, QRect(0, 0, 1000, 300), 200},
        {"content top clamped", 0, 28, QRect(0, 280, 1000, 800), 252},
    };
    for (const Case& c : cases) {
        const std::optional<QRect> visible = c.visible;
        // A fixed frame replaces the real screen's, so the clamped cases do not depend on the
        // machine running the test.
        CustomSheetController::setVisibleFrameSourceForTesting(
            [visible](const QWidget*, const QWidget*) { return visible; });
        QWidget* sheet = windowSheet(QSize(200, 100));
        // Watches for the deletion of the sheet, which the test never deletes itself.
        QPointer<QWidget> alive(sheet);
        setTransparentTitlebarHeight(sheet, c.titlebar);
        bool completed = false;
        vx_beginSheet(parent.window.get(), sheet, c.offset, [&] { completed = true; });
        ASSERT_TRUE(sheet->isVisible()) << c.name;
        EXPECT_EQ(sheet->frameGeometry().topLeft(), QPoint(300, c.expectedTop)) << c.name;
        EXPECT_EQ(vx_topSheet(parent.window.get()), sheet) << c.name;
        vx_endSheet(sheet);
        ASSERT_TRUE(waitFor([&] { return completed; })) << c.name;
        // Waiting for the sheet to be gone keeps the cases apart: with an empty queue, the next
        // sheet is visible as soon as it is begun.
        ASSERT_TRUE(waitFor([&] { return alive.isNull(); })) << c.name;
    }

    // Takes away the fake frame of the last case before the checks on following the parent.
    CustomSheetController::setVisibleFrameSourceForTesting(nullptr);
    QWidget* sheet = windowSheet(QSize(200, 100));
    vx_beginSheet(parent.window.get(), sheet);
    parent.window->resize(800, 600);
    // The parent now spans 800x600 from (100, 100), so its centre is (500, 400) and a 200x100
    // sheet starts at (400, 350).
    ASSERT_TRUE(waitFor([&] { return sheet->frameGeometry().topLeft() == QPoint(400, 350); }));
    EXPECT_EQ(parent.window->findChild<SheetBackdropView*>()->size(), QSize(800, 600));
    sheet->resize(300, 200);
    // A resize of the sheet itself centres it again: half of 300x200 taken from (500, 400) is
    // (350, 300).
    ASSERT_TRUE(waitFor([&] { return sheet->frameGeometry().topLeft() == QPoint(350, 300); }));
    parent.window->move(150, 120);
    // The parent moved by (50, 20), and the sheet has to move by the same amount.
    ASSERT_TRUE(waitFor([&] { return sheet->frameGeometry().topLeft() == QPoint(400, 320); }));
    vx_endSheet(sheet);
}

// The completion of a window sheet runs while that window is still on screen, so it may still use
// the window. This differs from an alert, which is hidden before its handler runs.
TEST_F(Sheets, AnEndedWindowSheetHandsOverBeforeItCloses) {
    Parent parent;
    QWidget* first = windowSheet(QSize(200, 100));
    QWidget* second = windowSheet(QSize(240, 120));
    bool firstVisibleAtItsCompletion = false;
    vx_beginSheet(parent.window.get(), first, [&] { firstVisibleAtItsCompletion = first->isVisible(); });
    vx_beginSheet(parent.window.get(), second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    vx_endSheet(first);
    ASSERT_TRUE(waitFor([&] { return second->isVisible(); }));
    EXPECT_TRUE(firstVisibleAtItsCompletion);
    // One overlay, not two: the first sheet's blocker is already gone when the second sheet is up.
    EXPECT_EQ(parent.window->findChildren<NotEventTransparentView*>().size(), 1);
    vx_endSheet(second);
    // Lets the end of the second sheet finish before the parent is destroyed at the end of the
    // test.
    ASSERT_TRUE(waitFor([&] { return !vx_hasAnySheet(parent.window.get()); }));
}

// A translucent window that paints a rounded card.
class RoundedWindow final : public QWidget {
public:
    RoundedWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(200, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 80, 120));
        // The radius leaves the corners unpainted: (0, 0) is about 17 from the corner circle's
        // centre at (12, 12), more than 12. The mask checks below depend on this.
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// Covers three cases: a painted translucent window without blending, a clear host window without
// blending, and a painted window with blending. Only the first is made opaque and given a mask,
// and both changes have to be undone when its sheet ends.
TEST_F(Sheets, WithoutBlendingATranslucentSheetIsOpaqueAndShapedWhileUp) {
    CustomSheetController::setTranslucentWindowsBlendForTesting(false);
    Parent parent;
    // Lives on the stack and outside the controller's block, so its attributes can still be read
    // after the controller is gone.
    RoundedWindow card;
    {
        CustomSheetController controller(parent.window.get(), 0, nullptr);
        controller.beginSheetWithWindow(&card);
        ASSERT_TRUE(card.isVisible());
        EXPECT_FALSE(card.testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_FALSE(card.mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(card.mask().contains(QPoint(100, 50)));
        // x 199 is the last column, and halfway down the edge is straight, so the mask has to
        // reach the full width here.
        EXPECT_TRUE(card.mask().contains(QPoint(199, 50)));
        card.resize(300, 150);
        // (290, 140) lies outside the old 200x100 mask and inside the new rounded corner, so it is
        // covered only once the mask has been rebuilt for the new size.
        ASSERT_TRUE(waitFor([&] { return card.mask().contains(QPoint(290, 140)); }));
        EXPECT_FALSE(card.mask().contains(QPoint(299, 149)));
        controller.endSheet();
    }
    // Both the attribute and the mask were borrowed for the time on screen; a window reused later
    // must look as it did before.
    EXPECT_TRUE(card.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(card.mask().isEmpty());

    // The clear host of a dialog sheet has nothing to shape: it stays translucent.
    TransparentWindowController host;
    CustomSheetController controller(parent.window.get(), 0, nullptr);
    controller.beginSheetWithWindow(host.window());
    EXPECT_TRUE(host.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(host.window()->mask().isEmpty());
    controller.endSheet();

    // Where windows are blended, the card keeps its translucency.
    CustomSheetController::setTranslucentWindowsBlendForTesting(true);
    RoundedWindow blended;
    CustomSheetController shown(parent.window.get(), 0, nullptr);
    shown.beginSheetWithWindow(&blended);
    EXPECT_TRUE(blended.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(blended.mask().isEmpty());
    shown.endSheet();
}

// In embedded mode the sheet becomes a child widget of the parent and not a window of its own, so
// its position counts from the parent's corner and not from the screen's.
TEST_F(Sheets, EmbeddedSheetsAreCentredChildViews) {
    CustomSheetController::setEmbeddedSheetsForTesting(true);
    Parent parent;
    QWidget* sheet = windowSheet(QSize(200, 100));
    vx_beginSheet(parent.window.get(), sheet, 20, nullptr);
    EXPECT_FALSE(sheet->isWindow());
    EXPECT_EQ(sheet->parentWidget(), parent.window.get());
    // Centring 200x100 in 600x400 gives (200, 150). Moving up by 20 lowers the y-down coordinate
    // to 130.
    EXPECT_EQ(sheet->geometry().topLeft(), QPoint(200, 130));
    vx_endSheet(sheet);
    ASSERT_TRUE(waitFor([&] { return parent.window->findChildren<SheetBackdropView*>().isEmpty(); }));
}

// Popups and tool tips are also windows whose Qt parent is this window, so a search for any
// visible child window would take them for sheets.
TEST_F(Sheets, TopSheetSkipsPopupsAndToolTips) {
    Parent parent;
    auto* popup = new QWidget(parent.window.get(), Qt::Popup);
    auto* tip = new QWidget(parent.window.get(), Qt::ToolTip);
    popup->setGeometry(120, 120, 50, 50);
    tip->setGeometry(200, 120, 50, 20);
    popup->show();
    tip->show();
    EXPECT_EQ(vx_topSheet(parent.window.get()), nullptr);
    // This variant falls back to the window it was asked about, where vx_topSheet() gives null.
    EXPECT_EQ(vx_topSheetSelfIfNoSheets(parent.window.get()), parent.window.get());
    EXPECT_FALSE(vx_hasAnySheet(parent.window.get()));
    EXPECT_FALSE(vx_hasAnyParent(parent.window.get()));
    // An open popup takes mouse and keyboard input for the whole application, so it is closed
    // before later tests run.
    popup->close();
}

// Uses the controller directly, without the queue that normally keeps a second sheet back. The
// second begin must leave the first sheet, its overlay and the other window untouched.
TEST_F(Sheets, ABusyControllerIgnoresASecondBegin) {
    Parent parent;
    int completions = 0;
    CustomSheetController controller(parent.window.get(), 0, [&] { ++completions; });
    // The test owns both windows, so the controller must neither delete them nor leave them
    // parented to the window it covered.
    std::unique_ptr<QWidget> a(windowSheet(QSize(100, 80)));
    std::unique_ptr<QWidget> b(windowSheet(QSize(100, 80)));
    controller.beginSheetWithWindow(a.get());
    controller.beginSheetWithWindow(b.get());
    EXPECT_EQ(controller.sheet(), a.get());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(parent.window->findChildren<NotEventTransparentView*>().size(), 1);
    controller.endSheet();
    // Ending again must do nothing, which the single completion below confirms.
    controller.endSheet();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->parentWidget(), nullptr);
    EXPECT_TRUE(parent.window->findChildren<NotEventTransparentView*>().isEmpty());
}

// A window that was never begun as a sheet has no controller to end it. The call only posts the
// notification, leaving it to an observer to close the window; the count is read straight after,
// so the post is synchronous.
TEST_F(Sheets, EndingAWindowThatIsNoSheetOnlyPosts) {
    QWidget stranger;
    stranger.show();
    int posts = 0;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kShouldBeClosedNotification, &stranger, [&](const platform::Notification&) { ++posts; });
    vx_endSheet(&stranger);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(stranger.isVisible());
}

// Destroys the parent at two moments: with one sheet shown and two waiting, and between an answer
// and its delayed handler. The completions capture state of the caller, so none may run after the
// window has gone.
TEST_F(Sheets, AParentThatGoesTakesItsQueueAndNoCompletionRuns) {
    int completions = 0;
    {
        auto parent = std::make_unique<Parent>();
        QWidget* window = parent->window.get();
        vx_beginSheetModalForWindow(alertFor(window, "Shown"), window, [&](ModalResponse) { ++completions; });
        vx_beginSheetModalForWindow(alertFor(window, "Queued"), window, [&](ModalResponse) { ++completions; });
        vx_beginSheet(window, windowSheet(QSize(100, 80)), [&] { ++completions; });
        // Alerts and window sheets share one queue, and the shown alert is counted with the two
        // waiting.
        EXPECT_EQ(SheetsManager::shared().queuedCount(window), 3);
        parent.reset();
        // The pointer dangles by now and serves only as a lookup key; it is not dereferenced. The
        // zero comes without running the event loop, because the destroyed signal drops the queue
        // directly.
        EXPECT_EQ(SheetsManager::shared().queuedCount(window), 0);
    }
    // Longer than the 0.1 s handler delay, so a completion still pending would have run by now.
    QTest::qWait(200);
    EXPECT_EQ(completions, 0);

    // Answered, then the parent goes within the 0.1 s before the handler.
    auto parent = std::make_unique<Parent>();
    // Made without an owner, so that its survival after the parent's destruction can be checked
    // and the test has to delete it.
    QMessageBox* alert = alertFor(nullptr, "Answered");
    QPointer<QMessageBox> alive(alert);
    vx_beginSheetModalForWindow(alert, parent->window.get(), [&](ModalResponse) { ++completions; });
    alert->done(0);
    // No event loop runs between the answer and this line, so the handler is certain to be still
    // pending.
    parent.reset();
    QTest::qWait(200);
    EXPECT_EQ(completions, 0);
    // The answered alert went back to having no parent, so the window did not take it along.
    ASSERT_FALSE(alive.isNull());
    delete alert;

    // A new window (at whatever address) starts with an empty queue.
    Parent fresh;
    EXPECT_EQ(SheetsManager::shared().queuedCount(fresh.window.get()), 0);
    QMessageBox* next = alertFor(fresh.window.get(), "Next");
    vx_beginSheetModalForWindow(next, fresh.window.get());
    EXPECT_TRUE(next->isVisible());
    next->done(0);
}

// Deleted dialogs and windows must neither answer nor stall the queue, whether they were waiting
// or on screen.
TEST_F(Sheets, DialogsAndWindowsGoneBeforeOrDuringTheirTurnLetTheQueueMoveOn) {
    Parent parent;
    int answers = 0;
    QMessageBox* shown = alertFor(parent.window.get(), "Shown");
    QMessageBox* goneWhileQueued = alertFor(parent.window.get(), "Gone");
    QWidget* windowGone = windowSheet(QSize(100, 80));
    QMessageBox* last = alertFor(parent.window.get(), "Last");
    vx_beginSheetModalForWindow(shown, parent.window.get(), [&](ModalResponse) { ++answers; });
    vx_beginSheetModalForWindow(goneWhileQueued, parent.window.get(), [&](ModalResponse) { ++answers; });
    vx_beginSheet(parent.window.get(), windowGone, [&] { ++answers; });
    vx_beginSheetModalForWindow(last, parent.window.get(), [&](ModalResponse) { ++answers; });
    // The waiting ones go first, so when the shown alert is deleted the queue has to step over two
    // dead entries in a row to reach the last alert.
    delete goneWhileQueued;
    delete windowGone;
    delete shown;  // while up: never answered
    ASSERT_TRUE(waitFor([&] { return last->isVisible(); }));
    // None of the three deleted sheets may have called its handler; the single answer counted
    // below belongs to the last alert.
    EXPECT_EQ(answers, 0);
    last->done(0);
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));
    ASSERT_TRUE(waitFor([&] { return SheetsManager::shared().queuedCount(parent.window.get()) == 0; }));
}

TEST(TransparentWindows, AreBorderlessClearAndTakeTheFocus) {
    // Title bar flags are passed on purpose: the constructor has to remove them and add the
    // frameless and shadowless ones.
    TransparentWindow window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window.canBecomeKeyWindow());
    // Taking the keyboard and being a main window are separate answers: the plain class gives only
    // the first, the variant below gives both.
    EXPECT_FALSE(window.canBecomeMainWindow());
    TransparentWindowKeyMainAcceptable both;
    EXPECT_TRUE(both.canBecomeKeyWindow());
    EXPECT_TRUE(both.canBecomeMainWindow());
    EXPECT_TRUE(both.windowFlags().testFlag(Qt::FramelessWindowHint));

    TransparentWindowController controller;
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_NE(controller.window()->findChild<TransparentWindowContentView*>(), nullptr);
}

// A frameless window must still become active when asked, and hasFullScreenMask() has to follow
// the window's current state in both directions, not just report that it was once full screen.
TEST(SmallWindowBehaviours, ABorderlessKeyMainWindowBecomesActive) {
    NSWindowKeyMainAcceptable window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_TRUE(window.canBecomeKeyWindow() && window.canBecomeMainWindow());

    EXPECT_FALSE(hasFullScreenMask(&window));
    window.showFullScreen();
    EXPECT_TRUE(hasFullScreenMask(&window));
    window.showNormal();
    EXPECT_FALSE(hasFullScreenMask(&window));
}

}  // namespace
