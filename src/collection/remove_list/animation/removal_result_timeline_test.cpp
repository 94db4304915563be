/*
 * Checks the badge's timeline purely as numbers, with no widget or clock involved. Layers come
 * from the real tables, so a changed offset, duration or row order shows up here. Sample times are
 * mostly chosen just before an animation begins or just after it ends, and the expected values
 * follow from delay + offset / speed.
 */
#include "collection/remove_list/animation/removal_result_timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace removal_result;

// Returns a reference into the static table, so it outlives the call. An unknown name throws, so a
// renamed layer fails the test instead of being compared with a default one.
const LayerSpec& layer(const std::string& name) {
    for (const LayerSpec& spec : layers()) {
        if (spec.name == name) return spec;
    }
    throw std::runtime_error("no layer " + name);
}

}  // namespace

TEST(RemovalResultTimeline, TheCurveEasesInAndOutSymmetrically) {
    EXPECT_NEAR(easeInOut(0), 0, 1e-12);
    EXPECT_NEAR(easeInOut(1), 1, 1e-12);
    EXPECT_NEAR(easeInOut(0.5), 0.5, 1e-9);
    EXPECT_LT(easeInOut(0.1), 0.1) << "slow at first";
    // The curve is symmetric about its middle, so the values at 0.3 and 0.7 add up to 1.
    EXPECT_NEAR(easeInOut(0.3) + easeInOut(0.7), 1, 1e-9);
    EXPECT_DOUBLE_EQ(easeInOut(2), easeInOut(1)) << "holds its end";
}

TEST(RemovalResultTimeline, AtTheStartOnlyTheGlowShows) {
    const Timeline timeline(400, kContainerDelay, kContainerSpeed);
    for (const LayerSpec& spec : layers()) {
        const double opacity = timeline.stateAt(spec, 0).opacity;
        if (spec.name == "shadow dissapearing") EXPECT_DOUBLE_EQ(opacity, 0.46);
        else EXPECT_EQ(opacity, 0) << spec.name;
    }
}

TEST(RemovalResultTimeline, WithTheContainersDelayAndSpeedTheBadgeRunsFromAbout0195To0675) {
    const Timeline timeline(400, kContainerDelay, kContainerSpeed);
    // The glow ends last: 0.004438 + (0.829456 + 1.851039) / 4 is about 0.6746.
    EXPECT_NEAR(timeline.endTime(), 0.675, 0.001);
    // The circle begins to fade in at about 0.195 s and not before.
    EXPECT_EQ(timeline.stateAt(layer("circle bg"), 0.194).opacity, 0);
    // The fade begins at 0.004438 + 0.761956 / 4, about 0.1949, so 0.194 and 0.2 lie on either
    // side of it.
    EXPECT_GT(timeline.stateAt(layer("circle bg"), 0.2).opacity, 0);

    // At the end each layer holds its last value; the check's opacity of 2 shows as 1.
    const double end = timeline.endTime() + 1;
    const LayerState circle = timeline.stateAt(layer("circle bg"), end);
    EXPECT_DOUBLE_EQ(circle.size.width(), 195) << "the later of two animations of one key path wins";
    EXPECT_DOUBLE_EQ(circle.opacity, 1);
    EXPECT_DOUBLE_EQ(timeline.stateAt(layer("shadow dissapearing"), end).size.width(), 800);
    EXPECT_DOUBLE_EQ(timeline.stateAt(layer("shadow dissapearing"), end).opacity, 0);
    const LayerState right = timeline.stateAt(layer("right side check"), end);
    EXPECT_DOUBLE_EQ(right.size.height(), 62);
    EXPECT_DOUBLE_EQ(right.opacity, 1);
    const LayerState size = timeline.stateAt(layer("removed size"), end);
    EXPECT_DOUBLE_EQ(size.scale, 1);
    EXPECT_EQ(size.position, QPointF(200, 371));
    // The frame ignores scale; its width is the view's 400 in place of the table's -1, and half of
    // that is taken from x = 200.
    EXPECT_EQ(Timeline::frameOf(size, layer("removed size")), QRectF(0, 371, 400, 60)) << "anchored at its top centre";

    // Mid-way through the circle's growth it is between its sizes; before, its own 15 points.
    EXPECT_DOUBLE_EQ(timeline.stateAt(layer("circle bg"), 0.2).size.width(), 15);
    // This is 0.2 into the growth's 0.42087 before speed is applied, and well before the shrink to
    // 195 begins at 1.250326.
    const double growing = timeline.stateAt(layer("circle bg"), kContainerDelay + (0.829456 + 0.2) / 4).size.width();
    EXPECT_GT(growing, 15);
    EXPECT_LT(growing, 225);
}

TEST(RemovalResultTimeline, HalfTheSpeedDoublesEveryTime) {
    // The delay is zero because speed doesn't scale it; with any other delay, halving the speed
    // wouldn't double the times exactly.
    const Timeline fast(400, 0, 4), slow(400, 0, 2);
    EXPECT_DOUBLE_EQ(slow.endTime(), 2 * fast.endTime());
    for (const LayerSpec& spec : layers()) {
        // The times run from before the first animation begins to 0.7, after the last has ended at
        // about 0.670 at speed 4.
        for (const double t : {0.1, 0.21, 0.3, 0.42, 0.55, 0.7}) {
            const LayerState a = fast.stateAt(spec, t), b = slow.stateAt(spec, 2 * t);
            EXPECT_NEAR(a.opacity, b.opacity, 1e-9) << spec.name << " at " << t;
            EXPECT_NEAR(a.size.width(), b.size.width(), 1e-9) << spec.name << " at " << t;
            EXPECT_NEAR(a.position.y(), b.position.y(), 1e-9) << spec.name << " at " << t;
        }
    }
}

TEST(RemovalResultTimeline, TheHandOverClearsTheSnapshotsThenBringsTheButton) {
    const auto table = handOverAnimations(500);
    struct Case {
        const char* layer;
        KeyPath keyPath;
        double own, at, expected;
    };
    // Each pair of times brackets one animation. The content's fade, for example, runs from
    // 0.083678 to 0.152799, so 0.08 still gives the layer's own value and 0.153 the end value.
    const Case cases[] = {
        {"Image Layer", KeyPath::opacity, 1, 0.08, 1},
        {"Image Layer", KeyPath::opacity, 1, 0.153, 0},
        {"review and confirm", KeyPath::opacity, 1, 0.12, 1},
        {"review and confirm", KeyPath::opacity, 1, 0.208, 0},
        {"review and confirm", KeyPath::positionY, 440, 0.12, 440},
        {"review and confirm", KeyPath::positionY, 440, 0.242, 500},
        {"button", KeyPath::opacity, 0, 0.24, 0},
        {"button", KeyPath::opacity, 0, 0.346, 1},
        {"button", KeyPath::transformTranslationY, -20, 0.24, -20},
        {"button", KeyPath::transformTranslationY, -20, 0.346, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(valueAt(table, c.layer, c.keyPath, c.own, c.at), c.expected, 1e-6) << c.layer << " at " << c.at;
    }
    // The button is last: 0.245451 + 0.1 = 0.345451.
    EXPECT_NEAR(endTimeOf(table), 0.3455, 0.0001);
}
