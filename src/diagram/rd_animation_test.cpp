// The timed animation: its curve, its last value, the order of its end steps, stopping it early
// and releasing it from its own step, driven by a test clock.

#include "diagram/rd_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<double> values;
    std::vector<std::string> steps;
    std::shared_ptr<ManualAnimationClock> clock = std::make_shared<ManualAnimationClock>();

    std::shared_ptr<RDAnimation> make(double seconds = 0.2) {
        return RDAnimation::make(
            seconds,
            [this](double value) {
                values.push_back(value);
                steps.push_back("update");
            },
            [this] { steps.push_back("stop"); }, [this] { steps.push_back("completion"); }, clock);
    }
};

TEST(RDAnimation, RunsOnTheEaseCurveAndEndsAtExactlyOne) {
    Recorder r;
    const auto animation = r.make();
    EXPECT_DOUBLE_EQ(animation->duration(), 0.2);
    animation->startAnimation();
    r.clock->advance(0.05);
    r.clock->advance(0.05);
    ASSERT_EQ(r.values.size(), 2u);
    // Ease in: slower than linear at a quarter, and half-way at half the time.
    EXPECT_LT(r.values[0], 0.25);
    EXPECT_GT(r.values[0], 0.0);
    EXPECT_NEAR(r.values[1], 0.5, 1e-3);
    EXPECT_TRUE(animation->isAnimating());
    r.clock->advance(0.05);
    EXPECT_TRUE(animation->isAnimating());
    r.clock->advance(0.05);
    EXPECT_FALSE(animation->isAnimating());
    ASSERT_FALSE(r.values.empty());
    EXPECT_EQ(r.values.back(), 1.0);
    // The end steps follow the last value, once.
    ASSERT_GE(r.steps.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(r.steps.end() - 3, r.steps.end()),
              (std::vector<std::string>{"update", "stop", "completion"}));
    const auto count = r.steps.size();
    r.clock->advance(0.2);
    animation->stopAnimation();
    EXPECT_EQ(r.steps.size(), count);
}

TEST(RDAnimation, StoppingEarlySetsOneThenStopsThenCompletes) {
    Recorder r;
    const auto animation = r.make();
    animation->startAnimation();
    r.clock->advance(0.05);
    animation->stopAnimation();
    EXPECT_EQ(r.values.back(), 1.0);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"update", "update", "stop", "completion"}));
    animation->stopAnimation();
    r.clock->advance(0.2);
    EXPECT_EQ(r.steps.size(), 4u);
}

TEST(RDAnimation, AStepMayDropTheLastReference) {
    auto clock = std::make_shared<ManualAnimationClock>();
    std::shared_ptr<RDAnimation> held;
    int stops = 0;
    held = RDAnimation::make(
        0.2, [](double) {},
        [&] {
            ++stops;
            held.reset();
        },
        {}, clock);
    std::weak_ptr<RDAnimation> watch = held;
    held->startAnimation();
    clock->advance(0.3);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
