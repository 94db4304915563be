// The views that follow the pointer: one tracking area kept over the bounds, the hovered view
// and the event announcer, driven by synthetic enter, leave and move events, real pointer moves
// through the window, and a key window the test decides.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "VXCocoaPackage/plumbing/event_announcer_view.h"
#include "VXCocoaPackage/plumbing/hovered_view.h"
#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"

namespace {

void resignKey(QWidget* window) { send(window, QEvent(QEvent::WindowDeactivate)); }
void becomeKey(QWidget* window) { send(window, QEvent(QEvent::WindowActivate)); }

// A shown window holding one view, the pointer parked outside it.
template <class View>
struct Stage {
    QWidget window;
    View* view;
    Stage() {
        window.setGeometry(200, 200, 240, 160);
        view = new View(&window);
        view->setGeometry(20, 20, 100, 50);
        pointTo(QPoint(10, 10));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QPoint inside() const { return view->mapToGlobal(QPoint(50, 25)); }
    QPoint outside() const { return view->mapToGlobal(QPoint(180, 25)); }
};

class CountingView : public ViewWithTrackingAreas {
public:
    using ViewWithTrackingAreas::ViewWithTrackingAreas;
    int entered = 0, exited = 0, moved = 0;

protected:
    void mouseEntered() override { ++entered; }
    void mouseExited() override { ++exited; }
    void mouseMoved() override { ++moved; }
};

TEST(ViewWithTrackingAreas, keepsExactlyOneAreaOverItsCurrentBounds) {
    CountingView loose;
    loose.resize(30, 20);
    EXPECT_TRUE(loose.trackingAreas().installed().empty());  // none at construction
    loose.setAreaOptions(ViewWithTrackingAreas::kDefaultAreaOptions);
    ASSERT_EQ(loose.trackingAreas().installed().size(), 1u);  // at once, in no window
    EXPECT_EQ(loose.trackingArea()->rect, QRectF(0, 0, 30, 20));
    EXPECT_EQ(loose.trackingArea()->options, 129u);
    for (int i = 0; i < 3; ++i) loose.updateTrackingAreas();
    EXPECT_EQ(loose.trackingAreas().installed().size(), 1u);

    ScopedKeyWindow key;  // no window is key: "active always" does not care
    Stage<CountingView> stage;
    stage.view->resize(80, 40);
    ASSERT_EQ(stage.view->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(stage.view->trackingArea()->rect, QRectF(0, 0, 80, 40));  // rebuilt with the geometry
    enter(stage.view);
    leave(stage.view);
    send(stage.view, QMouseEvent(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier));
    EXPECT_EQ(stage.view->entered, 1);
    EXPECT_EQ(stage.view->exited, 1);
    EXPECT_EQ(stage.view->moved, 0);  // the default options ask for no moves
    EXPECT_FALSE(stage.view->hasMouseTracking());

    stage.view->setAreaOptions(ViewWithTrackingAreas::kDefaultAreaOptions | tracking_area_option::mouseMoved);
    EXPECT_TRUE(stage.view->hasMouseTracking());
    send(stage.view, QMouseEvent(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier));
    EXPECT_EQ(stage.view->moved, 1);
    // Only active in the key window, and it is not: nothing is delivered.
    stage.view->setAreaOptions(tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeInKeyWindow);
    enter(stage.view);
    EXPECT_EQ(stage.view->entered, 1);
    key.fake.key = &stage.window;
    enter(stage.view);
    EXPECT_EQ(stage.view->entered, 2);
}

struct HoverStage : Stage<NSHoveredView> {
    std::vector<bool> calls;
    HoverStage() {
        view->setOnHoveredValueChanged([this](bool hovered) { calls.push_back(hovered); });
    }
};

TEST(NSHoveredView, enteringTwiceCallsBackOnceAndOnlyItsOwnWindowResigningCounts) {
    ScopedKeyWindow key;
    // Shown first: showing a window deactivates the others, which is a real resign.
    QWidget other;
    other.setGeometry(600, 600, 50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    HoverStage stage;
    key.fake.key = &stage.window;
    EXPECT_TRUE(stage.view->trackingAreas().installed().empty());  // made in code: no area yet
    pointTo(stage.inside(), false);
    enter(stage.view);
    EXPECT_TRUE(stage.calls.empty());
    stage.view->setTrackingEnable(true);
    ASSERT_EQ(stage.view->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(stage.view->trackingAreas().installed()[0]->options, 33u);

    enter(stage.view);
    enter(stage.view);
    EXPECT_EQ(stage.calls, std::vector<bool>{true});
    EXPECT_TRUE(stage.view->hasEventsMonitor());

    resignKey(&other);
    stage.view->userWindowDidResignKey(&other);
    EXPECT_EQ(stage.calls, std::vector<bool>{true});

    key.fake.key = nullptr;
    resignKey(&stage.window);
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(stage.view->hasEventsMonitor());
}

TEST(NSHoveredView, theMoveMonitorFollowsThePointerWithoutAskingTheWindow) {
    ScopedKeyWindow key;
    HoverStage stage;
    key.fake.key = &stage.window;
    stage.view->setTrackingEnable(true);
    pointTo(stage.inside(), false);
    enter(stage.view);
    key.fake.key = nullptr;  // no longer key, and no notification says so

    pointTo(stage.inside() + QPoint(10, 0));
    EXPECT_EQ(stage.calls, std::vector<bool>{true});
    // The window system's leave does not count outside the key window; the monitor's move does.
    pointTo(stage.outside());
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(stage.view->hasEventsMonitor());
    pointTo(stage.inside());  // no monitor and no active area: nothing
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));
}

TEST(NSHoveredView, realPointerMovesAlongTheTopRowKeepTheHover) {
    ScopedKeyWindow key;
    HoverStage stage;
    key.fake.key = &stage.window;
    stage.view->setTrackingEnable(true);
    // Qt enters the view at its top row; the monitor must count that row as over the view too.
    pointTo(stage.view->mapToGlobal(QPoint(30, 0)));
    pointTo(stage.view->mapToGlobal(QPoint(40, 0)));
    pointTo(stage.view->mapToGlobal(QPoint(40, 1)));
    EXPECT_EQ(stage.calls, std::vector<bool>{true});
    pointTo(stage.view->mapToGlobal(QPoint(40, -1)));  // out above it
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));
}

TEST(NSHoveredView, hidingRechecksOnlyWhenAskedAndTrackingUpdatesAlways) {
    ScopedKeyWindow key;
    HoverStage stage;
    key.fake.key = &stage.window;
    pointTo(stage.inside(), false);
    enter(stage.view);  // no area: entering counts only through one
    stage.view->setTrackingEnable(true);
    enter(stage.view);
    ASSERT_EQ(stage.calls, std::vector<bool>{true});

    stage.view->setResetHoverOnHiding(true);
    stage.view->setHidden(true);  // still over it in the key window: stays hovered
    stage.view->setHidden(true);
    EXPECT_EQ(stage.calls, std::vector<bool>{true});
    pointTo(stage.outside(), false);
    stage.view->setHidden(false);
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));
    QCoreApplication::processEvents();  // the pointer's queued moves: in and out again
    EXPECT_FALSE(stage.view->isHovered());
    stage.calls.clear();

    stage.view->setResetHoverOnHiding(false);
    pointTo(stage.inside(), false);
    enter(stage.view);
    pointTo(stage.outside(), false);
    stage.view->resize(90, 50);  // a geometry change updates the areas, which rechecks
    EXPECT_EQ(stage.calls, (std::vector<bool>{true, false}));

    stage.view->setTrackingEnable(false);
    EXPECT_TRUE(stage.view->trackingAreas().installed().empty());
    stage.view->updateTrackingAreas();  // the area it holds stays removed
    EXPECT_TRUE(stage.view->trackingAreas().installed().empty());
    stage.view->setTrackingEnable(true);
    EXPECT_EQ(stage.view->trackingAreas().installed().size(), 1u);
}

TEST(NSHoveredView, aViewInNoWindowIsNeitherOverNorKey) {
    ScopedKeyWindow key;
    NSHoveredView view;
    view.resize(40, 40);
    view.setTrackingEnable(true);
    bool called = false;
    view.setOnHoveredValueChanged([&](bool) { called = true; });
    view.updateTrackingAreas();
    view.userWindowDidResignKey(nullptr);
    enter(&view);  // active only in the key window, and it has none
    EXPECT_FALSE(called);
    EXPECT_FALSE(isInKeyWindow(&view));
}

struct Recorder : VXEventAnnouncerViewDelegate {
    std::vector<std::string> log;
    void isInKeyWindowChanged(VXEventAnnouncerView* v) override { log.push_back(v->isInKeyWindow() ? "key" : "not key"); }
    void isHoveredChanged(VXEventAnnouncerView* v) override { log.push_back(v->isHovered() ? "hovered" : "not hovered"); }
    void isPressedChanged(VXEventAnnouncerView* v) override { log.push_back(v->isPressed() ? "pressed" : "released"); }
    void shouldSelect(VXEventAnnouncerView*) override { log.push_back("select"); }
};

using Log = std::vector<std::string>;

struct AnnouncerStage : Stage<VXEventAnnouncerView> {
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    AnnouncerStage() { view->setDelegate(recorder); }
    QWindow* handle() { return window.windowHandle(); }
    QPoint local(QPoint global) { return window.mapFromGlobal(global); }
};

TEST(VXEventAnnouncerView, aPressEndsOnceAndSelectsOnlyOverTheView) {
    ScopedKeyWindow key;
    AnnouncerStage stage;
    stage.recorder->log.clear();

    pointTo(stage.inside());
    QTest::mousePress(stage.handle(), Qt::LeftButton, {}, stage.local(stage.inside()));
    QTest::mouseRelease(stage.handle(), Qt::LeftButton, {}, stage.local(stage.inside()));
    EXPECT_EQ(stage.recorder->log, (Log{"pressed", "released", "select"}));

    // Released outside a hovered view: the release still comes here, and the hover is cleared.
    stage.view->setHovered(true);
    stage.recorder->log.clear();
    QTest::mousePress(stage.handle(), Qt::LeftButton, {}, stage.local(stage.inside()));
    pointTo(stage.outside());
    QTest::mouseRelease(stage.handle(), Qt::LeftButton, {}, stage.local(stage.outside()));
    EXPECT_EQ(stage.recorder->log, (Log{"pressed", "released", "not hovered"}));

    stage.recorder->log.clear();
    send(stage.view, QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    stage.view->finishPress();
    EXPECT_TRUE(stage.recorder->log.empty());

    // A right press is no press of the view's; a delegate that went is not called.
    QTest::mouseClick(stage.handle(), Qt::RightButton, {}, stage.local(stage.inside()));
    EXPECT_TRUE(stage.recorder->log.empty());
    stage.recorder.reset();
    QTest::mouseClick(stage.handle(), Qt::LeftButton, {}, stage.local(stage.inside()));
    EXPECT_FALSE(stage.view->isPressed());
}

TEST(VXEventAnnouncerView, hoverIsAnnouncedOnEveryAssignmentAndShowsItsCursor) {
    ScopedKeyWindow key;
    AnnouncerStage stage;
    EXPECT_TRUE(stage.view->trackingAreas().installed().empty());
    stage.view->setTrackMouseMovedEvents(true);
    ASSERT_EQ(stage.view->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(stage.view->trackingAreas().installed()[0]->options, 131u);
    stage.recorder->log.clear();

    pointTo(stage.inside(), false);
    enter(stage.view);
    send(stage.view, QMouseEvent(QEvent::MouseMove, QPointF(50, 25), QPointF(50, 25), QPointF(stage.inside()),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    EXPECT_EQ(stage.recorder->log, (Log{"hovered", "hovered"}));

    stage.view->setHoveredCusor(QCursor(Qt::PointingHandCursor));
    stage.view->setHovered(true);
    EXPECT_EQ(stage.view->cursor().shape(), Qt::PointingHandCursor);
    leave(stage.view);
    EXPECT_FALSE(stage.view->isHovered());
    EXPECT_EQ(stage.view->cursor().shape(), Qt::ArrowCursor);

    stage.view->setTrackMouseMovedEvents(false);
    EXPECT_EQ(stage.view->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(stage.view->trackingAreas().installed()[0]->options, 129u);
}

TEST(VXEventAnnouncerView, followsTheKeyStateOfTheWindowItMovedTo) {
    ScopedKeyWindow key;
    AnnouncerStage stage;
    EXPECT_EQ(stage.view->observedWindow(), &stage.window);
    EXPECT_FALSE(stage.view->isInKeyWindow());

    QWidget second;
    second.setGeometry(500, 200, 200, 120);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    key.fake.key = &second;
    stage.recorder->log.clear();
    stage.view->setParent(&second);  // straight from one window to another
    EXPECT_EQ(stage.view->observedWindow(), &second);
    EXPECT_TRUE(stage.view->isInKeyWindow());
    EXPECT_EQ(stage.recorder->log.front(), "key");

    stage.recorder->log.clear();
    resignKey(&stage.window);  // the old window is no concern of the view's any more
    EXPECT_TRUE(stage.recorder->log.empty());
    stage.view->setHovered(true);
    stage.recorder->log.clear();
    key.fake.key = nullptr;
    resignKey(&second);
    EXPECT_EQ(stage.recorder->log, (Log{"not hovered", "not key"}));
    key.fake.key = &second;
    becomeKey(&second);
    EXPECT_TRUE(stage.view->isInKeyWindow());

    stage.view->setParent(nullptr);  // out of every window
    EXPECT_EQ(stage.view->observedWindow(), nullptr);
    EXPECT_FALSE(stage.view->isInKeyWindow());
    delete stage.view;
}

}  // namespace
