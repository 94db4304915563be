// The animation appliers against a layer that records values, attached copies and removals,
// and lets a test report a copy as stopped.

#include "VXCocoaPackage/layer_controls/animation_appliers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct FakeLayer : AnimationLayer {
    std::vector<std::pair<QString, QVariant>> values;
    // Each copy lives in its own allocation, so its address stays the same as the vector grows.
    // The manager recognises a stopped copy by that address.
    std::vector<std::pair<QString, std::unique_ptr<LayerAnimation>>> attached;
    std::vector<QString> removed;
    double now = 0;

    void setValue(const QString& keyPath, const QVariant& value) override { values.emplace_back(keyPath, value); }
    void addAnimation(const LayerAnimation& animation, const QString& key) override {
        removeAnimation(key);
        // removeAnimation() has just logged the key; dropping that entry leaves only the removals
        // the tested code asked for itself.
        removed.pop_back();
        attached.emplace_back(key, std::make_unique<LayerAnimation>(animation));
    }
    void removeAnimation(const QString& key) override {
        removed.push_back(key);
        std::erase_if(attached, [&](const auto& entry) { return entry.first == key; });
    }
    QStringList animationKeys() const override {
        QStringList keys;
        for (const auto& entry : attached) keys << entry.first;
        return keys;
    }
    const LayerAnimation* animation(const QString& key) const override {
        for (const auto& entry : attached)
            if (entry.first == key) return entry.second.get();
        return nullptr;
    }
    double currentTime() const override { return now; }

    // Reports the attached copy itself, not a duplicate, to its delegate, as the manager looks it
    // up by pointer. A failed assertion returns from this helper only, and the calling test runs
    // on.
    void stop(const QString& key, bool finished = true) {
        const LayerAnimation* copy = animation(key);
        ASSERT_NE(copy, nullptr) << key.toStdString();
        copy->delegate->animationDidStop(copy, finished);
    }
};

// Fills LayerAnimation by position, leaving the delegate null until an applier or manager sets it.
// Without `from` the from-value is an invalid QVariant, so no in-between value can be computed.
LayerAnimation opacity(double begin, double duration, QVariant to, QVariant from = {}) {
    return {QStringLiteral("opacity"), from, to, begin, duration};
}

TEST(AnimationAppliersTest, RepetitionKeys) {
    struct Case {
        const char* key;
        int index, number;
    };
    // The parts are read independently: "2-x" keeps its 2, and 99999999999 exceeds the int range
    // and reads 0 while the 1 after it survives. "7" and "-1-2" do not split into exactly two
    // parts, so they read 0 and 0 as a whole.
    for (const Case& c : std::vector<Case>{{"3-12", 3, 12}, {"+4-5", 4, 5}, {"7", 0, 0}, {"a-b", 0, 0},
                                           {"-1-2", 0, 0}, {"2-x", 2, 0}, {"", 0, 0}, {"99999999999-1", 0, 1}}) {
        EXPECT_EQ(parseRepetitionKey(QString::fromLatin1(c.key)), std::pair(c.index, c.number)) << c.key;
    }
    EXPECT_EQ(repetitionKey(2, 15), QStringLiteral("2-15"));
}

TEST(AnimationAppliersTest, OverAnimationsSetTheirFinalValueAndTheLastEndingWins) {
    FakeLayer layer;
    InstantAnimationApplier empty(layer);
    empty.applyAnimations(2);
    EXPECT_TRUE(layer.values.empty());

    InstantAnimationApplier applier(layer);
    applier.addAnimation(opacity(1, 1, 0.2), "late");   // ends at 2.0
    applier.addAnimation(opacity(0, 1, 0.9), "early");  // ends at 1.0
    applier.addAnimation({QString(), {}, 5.0, 0, 1}, "no key path");
    // Offset 3 is past both ends, so the values written are 0.9, 0.9, 0.2, 0.2 in order of end
    // time. The entry with an empty key path is skipped.
    applier.applyAnimations(3, 0);
    ASSERT_EQ(layer.values.size(), 4u);  // each twice: once by the time, once by the offset
    EXPECT_EQ(layer.values.back().second.toDouble(), 0.2);
    EXPECT_TRUE(layer.attached.empty());
}

TEST(AnimationAppliersTest, AnAnimationUnderWayIsShiftedAndStartsPartWay) {
    FakeLayer layer;
    InstantAnimationApplier applier(layer);
    applier.addAnimation(opacity(0.5, 1.0, 1.0), "fade");
    // The animation ends at 0.5 + 1.0 = 1.5, before the offset of 2.0, so only its final value is
    // set and nothing is attached.
    applier.applyAnimations(2.0, 0);
    ASSERT_FALSE(layer.values.empty());
    EXPECT_EQ(layer.values.back().second.toDouble(), 1.0);
    EXPECT_TRUE(layer.attached.empty());

    FakeLayer fresh;
    InstantAnimationApplier shifted(fresh);
    shifted.addAnimation(opacity(0.5, 1.0, 1.0, 0.0), "fade");
    shifted.applyAnimations(0.2, 0);
    ASSERT_EQ(fresh.attached.size(), 1u);
    EXPECT_DOUBLE_EQ(fresh.animation("fade")->beginTime, 0.3);
    // The stored animation must carry the same shift as the attached copy, since the next call
    // starts from it.
    EXPECT_DOUBLE_EQ(shifted.animations().at("fade").beginTime, 0.3);
    EXPECT_TRUE(fresh.values.empty());  // not begun at 0.2
    // The same offset again works on the stored 0.3, giving 0.1, and the new copy replaces the one
    // under "fade".
    shifted.applyAnimations(0.2, 0);
    EXPECT_DOUBLE_EQ(fresh.animation("fade")->beginTime, 0.1);

    // Under way: from its from-value, a quarter of the way at a quarter of its time; numbers of
    // two kinds set nothing.
    FakeLayer mid;
    InstantAnimationApplier under(mid);
    under.addAnimation(opacity(0, 2.0, 1.0, 0.0), "a");
    under.addAnimation({QStringLiteral("count"), QVariant(0), QVariant(1.0), 0, 2.0}, "b");
    // For "a" the value is 0 + 0.5 * (1 - 0) / 2 = 0.25. For "b" an int and a double do not match,
    // so no value is written, but both end at 2.0 and are attached.
    under.applyAnimations(0.5, 0);
    ASSERT_EQ(mid.values.size(), 1u);
    EXPECT_DOUBLE_EQ(mid.values[0].second.toDouble(), 0.25);
    EXPECT_EQ(mid.attached.size(), 2u);
}

TEST(AnimationAppliersTest, RepetitionsChainFromStopReports) {
    FakeLayer layer;
    RepeatingAnimationsManager manager(layer, 2.0);
    std::vector<std::pair<int, int>> told;
    manager.onFinishedAnimation = [&](int index, int count) { told.emplace_back(index, count); };
    manager.addBaseAnimation(opacity(0.5, 1, 1.0));
    manager.addBaseAnimation(opacity(0.5, 1, 0.0));
    manager.addBaseAnimation(opacity(0.5, 1, 0.5));
    // Attaches 0-0, 1-0 and 2-0; the other two chains stay untouched while chain 1 is driven
    // below.
    manager.startAnimations();
    EXPECT_DOUBLE_EQ(layer.animation("1-0")->beginTime, 0.5);

    // Repetition 1 begins one interval after the base: 0.5 + 1 * 2.0 = 2.5. There is no copy
    // before number 0, so nothing is removed yet.
    layer.stop("1-0");
    EXPECT_DOUBLE_EQ(layer.animation("1-1")->beginTime, 2.5);
    EXPECT_TRUE(layer.removed.empty());
    layer.stop("1-1");
    EXPECT_DOUBLE_EQ(layer.animation("1-2")->beginTime, 4.5);
    // Stopping number 1 removes number 0, so removal trails the finished copy by one.
    EXPECT_EQ(layer.removed, std::vector<QString>{"1-0"});
    // Each stop attaches the copy that the next line stops, so these calls would fail if the chain
    // broke.
    layer.stop("1-2");
    layer.stop("1-3");
    layer.stop("1-4");
    // The callback gets the base index and the number of bases, not the repetition number.
    EXPECT_EQ(told.back(), std::pair(1, 3));

    // Unfinished, or no longer attached: the chain ends.
    layer.stop("0-0", false);
    EXPECT_EQ(layer.animation("0-1"), nullptr);
    // Same contents as the attached 2-0 but another address, so the manager finds no key and
    // schedules nothing.
    LayerAnimation detached = *layer.animation("2-0");
    manager.animationDidStop(&detached, true);
    EXPECT_EQ(layer.animation("2-1"), nullptr);
    // An index past the list schedules nothing.
    manager.scheduleRepetition(3, 0);
    // With three bases, 3 is the first index out of range.
    EXPECT_EQ(layer.animation("3-0"), nullptr);
}

TEST(AnimationAppliersTest, TheApplierWithRepetitionShiftsItsBases) {
    FakeLayer layer;
    InstantAnimationApplierWithRepetition applier(layer, 1.5);
    applier.addAnimation(opacity(0, 1, 1.0), "once");
    applier.addRepeatingAnimation(opacity(1.0, 0.5, 0.0));
    layer.now = 10;
    // This overload passes the layer's clock, 10, as the time. The offset alone decides about
    // attaching, so "once", ending at 1, is still attached with its begin at -0.25.
    applier.applyAnimations(0.25);
    EXPECT_DOUBLE_EQ(layer.animation("once")->beginTime, -0.25);
    EXPECT_DOUBLE_EQ(layer.animation("0-0")->beginTime, 0.75);
    EXPECT_DOUBLE_EQ(applier.repeatingAnimationsManager().baseAnimations()[0].beginTime, 0.75);
    layer.stop("0-0");
    // The next repetition counts from the shifted base: 0.75 + 1.5 = 2.25.
    EXPECT_DOUBLE_EQ(layer.animation("0-1")->beginTime, 2.25);
}

}  // namespace
