// The hint in an offscreen window: what closes it, what moves it, and what its owner sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "VXCommonCocoaControls/hints/vx_hint.h"

namespace {

using D = VXHintArrowDirection;

// Bits 1 and 10 of the mask: 2 + 1024.
constexpr EventTypeMask kLeftMouseDownAndKeyDown = 1026;

// The handlers do not call the base class, so the events stay accepted and a press on a child is
// not counted again by its parent.
class Recorder : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on, so the widget still paints.
        return false;
    }
};

// The window owns both children, so they are destroyed with the stage. Tests that declare the hint
// after the stage have it destroyed first.
struct Stage {
    Recorder window;
    Recorder* target;
    Recorder* other;
    Stage() {
        window.resize(400, 300);
        target = new Recorder(&window);
        target->setGeometry(100, 120, 60, 24);
        other = new Recorder(&window);
        other->setGeometry(260, 200, 60, 24);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The action keeps the pointer, so the counter must outlive the hint's last close. With null no
// action is set. The arrow is 8 high and 14 wide.
std::unique_ptr<VXHint> makeHint(int* closes, bool track = false) {
    auto* label = new QLabel(QStringLiteral("Hint"));
    label->setContentsMargins(8, 6, 8, 6);
    auto hint = std::make_unique<VXHint>(kLeftMouseDownAndKeyDown, label, track, 8, 14);
    hint->setFillColor(Color(1, 1, 0.9));
    if (closes) hint->setActionOnClose([closes] { ++*closes; });
    return hint;
}

// The root view has a parent just while the balloon is in a window, so this needs no visibility
// state.
bool isShown(const VXHint& hint) { return hint.vc()->view()->parentWidget() != nullptr; }

// Where the arrow's tip is, in `window`'s Qt coordinates (a top arrow: the middle of the top edge plus the shift).
QPointF tipOfTopArrow(const VXHint& hint, QWidget* window) {
    QWidget* root = hint.vc()->view();
    // mapTo() needs the window to be an ancestor of the root view, so the hint must be shown when
    // this is called.
    return root->mapTo(window, QPointF(root->width() / 2.0 + hint.vc()->hintContentView()->arrowShift, 0));
}

// The y-up point (10, 10) of `target` in `window`'s Qt coordinates.
QPointF targetPoint(QWidget* target, QWidget* window) { return target->mapTo(window, QPointF(10, target->height() - 10)); }

void expectNear(QPointF a, QPointF b) {
    // Widgets sit on whole pixels while the tip may fall on a half, hence the tolerance of 1.
    EXPECT_NEAR(a.x(), b.x(), 1) << a.x() << "," << a.y() << " vs " << b.x() << "," << b.y();
    EXPECT_NEAR(a.y(), b.y(), 1) << a.x() << "," << a.y() << " vs " << b.x() << "," << b.y();
}

void showAndWait(VXHint& hint, QWidget* window, QWidget* target) {
    hint.show(window, target, D::top, std::nullopt, {10, 10}, 0, {}, 0);
    // The placement comes from a timer even without a delay, so the event loop must run until the
    // balloon is there.
    QTRY_VERIFY_WITH_TIMEOUT(isShown(hint), 2000);
}

TEST(VXHint, ClickAndKeyCloseAFifthOfASecondLaterAndStillReachTheirTarget) {
    Stage stage;
    int closes = 0;
    auto hint = makeHint(&closes);
    showAndWait(*hint, &stage.window, stage.target);
    expectNear(tipOfTopArrow(*hint, &stage.window), targetPoint(stage.target, &stage.window));
    EXPECT_TRUE(hint->vc()->hasEventsMonitor());

    // The point is inside the target, which covers (100, 120) to (160, 144). Sending the click to
    // the window handle takes it through Qt's normal delivery, so the hint's monitor and the
    // target both get their chance at it.
    QTest::mouseClick(stage.window.windowHandle(), Qt::LeftButton, {}, QPoint(120, 130));
    EXPECT_EQ(stage.target->presses, 1);
    // Well under the fifth of a second, so the balloon must still be up.
    QTest::qWait(60);
    EXPECT_TRUE(isShown(*hint)) << "not before the delay";
    QTRY_VERIFY_WITH_TIMEOUT(!isShown(*hint), 2000);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(hint->vc()->hasEventsMonitor());

    // The same target is accepted again because the close has cleared it; otherwise show() would
    // return early.
    showAndWait(*hint, &stage.window, stage.target);
    QTest::keyClick(stage.window.windowHandle(), 'a');
    EXPECT_EQ(stage.window.keys, 1);
    QTest::qWait(60);
    EXPECT_TRUE(isShown(*hint));
    QTRY_VERIFY_WITH_TIMEOUT(!isShown(*hint), 2000);
    EXPECT_EQ(closes, 2);
}

TEST(VXHint, TheWindowResigningKeyClosesAtOnce) {
    Stage stage;
    int closes = 0;
    auto hint = makeHint(&closes);
    showAndWait(*hint, &stage.window, stage.target);
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers before it returns, so the checks below need no waiting and prove that
    // there is no delay on this path.
    QCoreApplication::sendEvent(&stage.window, &deactivate);
    EXPECT_FALSE(isShown(*hint));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(hint->vc()->relativeView(), nullptr);
}

TEST(VXHint, ScrollingReplacesAndScrollingTheTargetOutCloses) {
    QWidget window;
    window.resize(400, 300);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 400, 300);
    auto* inner = new QWidget;
    inner->resize(380, 1200);
    auto* target = new QWidget(inner);
    target->setGeometry(40, 200, 60, 24);
    area->setWidget(inner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int closes = 0;
    auto hint = makeHint(&closes);
    showAndWait(*hint, &window, target);
    EXPECT_EQ(hint->vc()->parentScrollView(), area);

    // The target moves from y = 200 to 120 in the viewport. The scroll bar signals during
    // setValue(), so the balloon has already followed on the next line.
    area->verticalScrollBar()->setValue(80);
    EXPECT_TRUE(isShown(*hint));
    expectNear(tipOfTopArrow(*hint, &window), targetPoint(target, &window));

    // The target is now at 200 − 600 = −400, out of the viewport.
    area->verticalScrollBar()->setValue(600);
    EXPECT_FALSE(isShown(*hint));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(hint->vc()->parentScrollView(), nullptr) << "stops watching";
}

TEST(VXHint, ShowingAgainForTheSameTargetDoesNothingAndAnotherTargetMovesAfterItsDelay) {
    Stage stage;
    auto hint = makeHint(nullptr);
    showAndWait(*hint, &stage.window, stage.target);
    const QPoint at = hint->vc()->view()->pos();

    // Direction, point and shift all differ from the first show, so any of them taking effect
    // would move the balloon or turn its arrow.
    hint->show(&stage.window, stage.target, D::bottom, std::nullopt, {30, 2}, 4, {}, 0);
    QTest::qWait(50);
    EXPECT_EQ(hint->vc()->view()->pos(), at);
    EXPECT_EQ(hint->vc()->hintContentView()->arrowDirection, D::top);

    hint->show(&stage.window, stage.other, D::top, std::nullopt, {10, 10}, 0, {}, 0.3);
    EXPECT_EQ(hint->vc()->relativeView(), stage.other) << "the target is replaced at once";
    // 100 ms of the 300 ms delay: the new target is recorded, but the balloon still stands at the
    // old one.
    QTest::qWait(100);
    EXPECT_EQ(hint->vc()->view()->pos(), at) << "the balloon waits for the delay";
    QTRY_COMPARE_WITH_TIMEOUT(tipOfTopArrow(*hint, &stage.window).toPoint(),
                              targetPoint(stage.other, &stage.window).toPoint(), 3000);
}

TEST(VXHint, AClosingDuringTheDelayNeverShowsIt) {
    Stage stage;
    int closes = 0;
    auto hint = makeHint(&closes);
    hint->show(&stage.window, stage.target, D::top, 0.05, {10, 10}, 0, {}, 0.1);
    // Called before the event loop has run, so the placement is still pending. The close counts
    // even though no balloon was ever up.
    hint->close();
    QTest::qWait(400);
    EXPECT_FALSE(isShown(*hint));
    EXPECT_EQ(closes, 1);
}

TEST(VXHint, CloseActionRunsOnEveryCloseButNotOnDestruction) {
    Stage stage;
    int closes = 0;
    auto hint = makeHint(&closes);
    hint->show(&stage.window, stage.target, D::top, 0.15, {10, 10}, 0, {}, 0);
    QTRY_VERIFY_WITH_TIMEOUT(isShown(*hint), 2000);
    hint->close();
    // The first close is still fading for 0.15 s, so this click on an empty part of the window
    // asks for another one. Both run the action, which gives 2.
    QTest::mouseClick(stage.window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));  // a second close
    QTRY_COMPARE_WITH_TIMEOUT(closes, 2, 3000);
    EXPECT_FALSE(isShown(*hint));

    hint->show(&stage.window, stage.target, D::top, std::nullopt, {10, 10}, 0, {}, 0);
    QTRY_VERIFY_WITH_TIMEOUT(isShown(*hint), 2000);
    QPointer<QWidget> root = hint->vc()->view();
    hint.reset();
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(stage.window.findChildren<VXHintContentView*>().isEmpty()) << "taken out of the window";
    // Gives anything still queued the time to run before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(closes, 2);
}

TEST(VXHint, AnEqualLookRepaintsNothingAndTheInsetAlwaysRepaints) {
    Stage stage;
    auto hint = makeHint(nullptr);
    hint->setCornerRadius(6);
    showAndWait(*hint, &stage.window, stage.target);
    PaintCounter counter;
    hint->vc()->hintContentView()->installEventFilter(&counter);
    // Lets the paints left over from showing happen before the counter is set to zero.
    QTest::qWait(50);
    counter.paints = 0;

    // The same colour as makeHint() gave; the radius below was set before showing, and the empty
    // map is the initial value.
    hint->setFillColor(Color(1, 1, 0.9));
    hint->setCornerRadius(6);
    hint->setCustomCornersRadius({});
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);

    hint->setRectInset(hint->rectInset());
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 2000);
    counter.paints = 0;
    hint->setStrokeColor(Color(0, 0, 1));
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 2000);
}

TEST(VXHint, ResizingTheWindowAndItsOwnSizeReplaceIt) {
    Stage stage;
    auto* row = new QHBoxLayout(&stage.window);
    row->addStretch();
    row->addWidget(stage.target);  // kept at the right edge
    // The recorder has no size hint of its own, so the layout needs a fixed size to keep it at 60
    // x 24.
    stage.target->setFixedSize(60, 24);
    QApplication::processEvents();
    auto hint = makeHint(nullptr, true);
    showAndWait(*hint, &stage.window, stage.target);
    expectNear(tipOfTopArrow(*hint, &stage.window), targetPoint(stage.target, &stage.window));

    // The stretch takes up the extra 120, so the target moves right by that much and the balloon
    // has to follow.
    stage.window.resize(520, 300);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(tipOfTopArrow(*hint, &stage.window).x() -
                                      targetPoint(stage.target, &stage.window).x()) <= 1, 2000);
    EXPECT_EQ(hint->vc()->observedWindow(), &stage.window);

    const int width = hint->vc()->view()->width();
    // The cast holds because makeHint() gives a QLabel as the content. A longer text widens the
    // balloon, and the tip must still meet the target afterwards.
    static_cast<QLabel*>(hint->vc()->content())->setText(QStringLiteral("A much longer hint than before"));
    QTRY_VERIFY_WITH_TIMEOUT(hint->vc()->view()->width() > width, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(tipOfTopArrow(*hint, &stage.window).x() -
                                      targetPoint(stage.target, &stage.window).x()) <= 1, 2000);
}

TEST(VXHint, AGoneTargetOrWindowShowsNothingAndADestroyedWindowKeepsTheHint) {
    int closes = 0;
    // Made outside the blocks below, so the hint outlives every stage it is shown in.
    auto hint = makeHint(&closes);
    {
        Stage stage;
        hint->show(&stage.window, stage.target, D::top, std::nullopt, {10, 10}, 0, {}, 0.05);
        // Deleting the child also takes it out of its window, so the stage does not delete it
        // again. The pending placement finds its pointer null and does nothing.
        delete stage.target;
        QTest::qWait(150);
        EXPECT_FALSE(isShown(*hint));
        hint->show(&stage.window, stage.other, D::top, std::nullopt, {10, 10}, 0, {}, 0.05);
    }  // the window goes before the delay ends
    QTest::qWait(150);
    EXPECT_FALSE(isShown(*hint));

    QPointer<QWidget> content = hint->vc()->content();
    {
        Stage stage;
        showAndWait(*hint, &stage.window, stage.target);
    }  // destroyed with the balloon in it
    // Qt deletes children with their parent, so the content survives only if the balloon is taken
    // out of the window in time.
    EXPECT_FALSE(content.isNull()) << "the content outlives the window";
    // The two shows that never got a balloon ran no action, so the loss of the window is the one
    // close counted.
    QTRY_COMPARE_WITH_TIMEOUT(closes, 1, 2000);
    Stage again;
    // A new window and target work as at first, so nothing of the destroyed stage is left in the
    // hint.
    showAndWait(*hint, &again.window, again.target);
    expectNear(tipOfTopArrow(*hint, &again.window), targetPoint(again.target, &again.window));
}

}  // namespace
