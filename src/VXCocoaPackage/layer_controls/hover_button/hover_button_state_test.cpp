// The hover button's state rule and its activation throttle on a queue the test runs by hand.

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"

namespace {

// Each case with several flags set checks one step of the priority: disabled over clicked and
// hovered, and clicked over hovered.
TEST(HoverButtonStateTest, StateRules) {
    struct Case {
        bool enabled, clicked, hovered;
        ButtonState expected;
    };
    for (const Case& c : std::vector<Case>{{true, false, false, ButtonState::none},
                                           {false, false, true, ButtonState::disabled},
                                           {false, true, true, ButtonState::disabled},
                                           {true, true, true, ButtonState::clicked},
                                           {true, false, true, ButtonState::isHovered}}) {
        EXPECT_EQ(hoverButtonState(c.enabled, c.clicked, c.hovered), c.expected);
    }
}

TEST(HoverButtonStateTest, TheThrottleRunsLaterAndDropsRepeatsForAFifthOfASecond) {
    // Declared before the throttle, which keeps a reference to it and so must go first.
    ManualQueue queue;
    ActivationThrottle throttle(queue);
    int runs = 0;
    EXPECT_TRUE(throttle.request(true, [&] { ++runs; }));
    EXPECT_EQ(runs, 0);  // never inside the caller's stack
    // Refused while the first action is still waiting, before any quiet time has begun.
    EXPECT_FALSE(throttle.request(true, [&] { ++runs; }));
    queue.runNow();
    EXPECT_EQ(runs, 1);
    // The quiet time is queued only after the action has run, so it counts from there and not from
    // the request.
    ASSERT_EQ(queue.later.size(), 1u);
    EXPECT_DOUBLE_EQ(queue.later[0].first, 0.2);
    // The action is done, but the button is still in its quiet time.
    EXPECT_FALSE(throttle.request(true, [&] { ++runs; }));
    // Ends the quiet time by hand; the next request is then taken and really runs.
    queue.runLater();
    EXPECT_FALSE(throttle.isPending());
    EXPECT_TRUE(throttle.request(true, [&] { ++runs; }));
    queue.runNow();
    EXPECT_EQ(runs, 2);
}

TEST(HoverButtonStateTest, AButtonThatCannotActStaysIdleAndStaleWorkIsIgnored) {
    // The queue outlives the inner block, so work queued by the throttle is still there after the
    // throttle is destroyed.
    ManualQueue queue;
    {
        ActivationThrottle throttle(queue);
        // A refusal must not set the pending flag, or the valid request below would be dropped
        // too.
        EXPECT_FALSE(throttle.request(false, [] {}));
        EXPECT_FALSE(throttle.isPending());
        EXPECT_TRUE(queue.now.empty());
        EXPECT_TRUE(throttle.request(true, [] { FAIL() << "ran after the button went"; }));
    }
    queue.runNow();  // the throttle is gone: nothing runs
    // The dead throttle must not start a quiet time either.
    EXPECT_TRUE(queue.later.empty());
}

}  // namespace
