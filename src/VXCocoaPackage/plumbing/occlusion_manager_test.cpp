// The occlusion manager's freeze and resume over a clock the test drives, its one observer per
// window, and the class switch.

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <cmath>
#include <limits>

#include "VXCocoaPackage/plumbing/occlusion_manager.h"

namespace {

// Time stands still until a test sets t, so the expected values can be compared exactly.
struct FakeClock : MediaClock {
    double t = 0;
    double now() const override { return t; }
};

// Counts by object name among the window's direct children, which is where the manager's observer
// lives.
qsizetype observers(const QWindow& window) {
    return window.findChildren<QObject*>("VXAnimatableViewOcclusionObserver", Qt::FindDirectChildrenOnly).size();
}

// The manager refers to the clock and, through the lambda, to the layer and the flag. It is
// declared last so that it is built after them and destroyed before them.
struct Stage {
    FakeClock clock;
    LayerTiming layer;
    bool hasLayer = true;
    VXAnimatableViewOcclusionManager manager{[this] { return hasLayer ? &layer : nullptr; }, clock};
};

// Follows one layer through freeze, resume and a second freeze, with the clock moved between the
// steps so that time spent frozen would show as a jump.
TEST(VXAnimatableViewOcclusionManager, freezesWhileTheWindowIsUnseenAndResumesWithoutAJump) {
    Stage stage;
    QWindow window;
    window.setGeometry(100, 100, 80, 60);
    stage.clock.t = 2;
    stage.manager.viewDidMoveToWindow(&window);  // not shown yet: frozen at once
    EXPECT_EQ(stage.layer.speed, 0);
    EXPECT_EQ(stage.layer.timeOffset, 2);

    stage.clock.t = 5;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(stage.layer.speed, 1);
    EXPECT_EQ(stage.layer.timeOffset, 0);
    // Clock 5 less the frozen 2: the three seconds spent frozen are moved into the begin time.
    EXPECT_EQ(stage.layer.beginTime, 3);
    EXPECT_EQ(stage.layer.convertTime(5), 2);  // on from where it stopped

    stage.clock.t = 9;
    window.hide();
    EXPECT_EQ(stage.layer.speed, 0);
    // (9 − 3) × 1 + 0 = 6: two seconds before the first freeze and four after it.
    EXPECT_EQ(stage.layer.timeOffset, 6);
    stage.manager.updateCurrentState();  // frozen is left alone
    EXPECT_EQ(stage.layer.timeOffset, 6);
}

TEST(VXAnimatableViewOcclusionManager, resumesFromTheFrozenTimeOffset) {
    Stage stage;
    QWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A frozen record with a begin time left over. Resuming must drop the 1: 10 − 3.5 = 6.5,
    // whereas keeping it in the conversion would give 5.5.
    stage.layer = LayerTiming{.speed = 0, .timeOffset = 3.5, .beginTime = 1};
    stage.clock.t = 10;
    stage.manager.viewDidMoveToWindow(&window);
    EXPECT_EQ(stage.layer.speed, 1);
    EXPECT_EQ(stage.layer.timeOffset, 0);
    EXPECT_EQ(stage.layer.beginTime, 6.5);

    // A speed that is not a number counts as running: nothing to resume, but it can be frozen.
    stage.layer.speed = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from 0, so the resume branch returns before it writes anything.
    stage.manager.updateCurrentState();
    EXPECT_TRUE(std::isnan(stage.layer.speed));
    VXAnimatableViewOcclusionManager::setDisableAllRepeatedAnimations(true);
    stage.manager.updateCurrentState();
    // The switch is process-wide, so it is put back before the check; left on, it would freeze the
    // layers of later tests.
    VXAnimatableViewOcclusionManager::setDisableAllRepeatedAnimations(false);
    EXPECT_EQ(stage.layer.speed, 0);
}

TEST(VXAnimatableViewOcclusionManager, observesOneWindowAtATimeAndLeavesTheLayerOnDetaching) {
    Stage stage;
    QWindow first, second;
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    stage.manager.viewDidMoveToWindow(&first);
    // Attaching the same window again must replace the observer, not add a second one.
    stage.manager.viewDidMoveToWindow(&first);
    EXPECT_EQ(observers(first), 1);
    stage.manager.viewDidMoveToWindow(&second);  // hidden: frozen
    EXPECT_EQ(observers(first), 0);
    EXPECT_EQ(observers(second), 1);
    EXPECT_EQ(stage.layer.speed, 0);

    stage.manager.viewDidMoveToWindow(nullptr);
    EXPECT_EQ(observers(second), 0);
    EXPECT_EQ(stage.layer.speed, 0);  // detaching touches no layer
    EXPECT_EQ(stage.manager.observedWindow(), nullptr);
    // Hiding and showing raises the events that an observer left behind would turn into a resume.
    first.hide();
    first.show();  // no longer observed: the layer stays frozen
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_EQ(stage.layer.speed, 0);

    {
        // The window outlives this stage, so the observer has to go with the manager, not with its
        // parent window.
        Stage other;
        other.manager.viewDidMoveToWindow(&first);
        EXPECT_EQ(observers(first), 1);
    }
    EXPECT_EQ(observers(first), 0);  // a manager that goes takes its observer along
}

TEST(VXAnimatableViewOcclusionManager, theClassSwitchFreezesFromTheNextUpdateOn) {
    Stage stage;
    QWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    stage.manager.viewDidMoveToWindow(&window);
    EXPECT_EQ(stage.layer.speed, 1);

    VXAnimatableViewOcclusionManager::setDisableAllRepeatedAnimations(true);
    EXPECT_EQ(stage.layer.speed, 1);  // setting it touches no layer
    // The layer has run from begin time 0, so the freeze below stores a time offset of 4.
    stage.clock.t = 4;
    stage.manager.updateCurrentState();
    EXPECT_EQ(stage.layer.speed, 0);
    stage.manager.viewDidMoveToWindow(&window);  // visible, and still frozen
    EXPECT_EQ(stage.layer.speed, 0);
    VXAnimatableViewOcclusionManager::setDisableAllRepeatedAnimations(false);
    // Resuming at 7 sets the begin time to 7 − 4 = 3, which is why local time at 7 is 4.
    stage.clock.t = 7;
    stage.manager.updateCurrentState();
    EXPECT_EQ(stage.layer.speed, 1);
    EXPECT_EQ(stage.layer.convertTime(7), 4);
}

TEST(VXAnimatableViewOcclusionManager, aWindowThatWentCountsAsUnseenAndNoLayerIsNoWork) {
    Stage stage;
    {
        // The window dies at the end of this scope, which clears the manager's weak pointer; the
        // update that follows sees a null window and freezes.
        QWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        stage.manager.viewDidMoveToWindow(&window);
        EXPECT_EQ(stage.layer.speed, 1);
    }
    EXPECT_EQ(stage.manager.observedWindow(), nullptr);
    stage.manager.updateCurrentState();
    EXPECT_EQ(stage.layer.speed, 0);

    stage.hasLayer = false;
    // A fresh, running record: the hidden window would freeze it if the provider still handed it
    // out.
    stage.layer = LayerTiming{};
    QWindow hidden;
    stage.manager.viewDidMoveToWindow(&hidden);
    EXPECT_EQ(stage.layer.speed, 1);
}

}  // namespace
