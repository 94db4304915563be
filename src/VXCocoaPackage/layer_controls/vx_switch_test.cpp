// The switch: knob geometry, who flips it and what each flip posts and emits, and its colours.

#include "VXCocoaPackage/layer_controls/vx_switch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "VXCocoaPackage/tables/accessibility_notices.h"
#include "foundation/appearance.h"

namespace {

// Counts value-changed notices for as long as it lives. The observer holds a pointer to this
// object, so the destructor must remove it before the counter goes away.
struct Notices {
    int valueChanged = 0;
    Notices() {
        setAccessibilityNoticeObserverForTesting([this](QObject*, QAccessible::Event event) {
            if (event == QAccessible::ValueChanged) ++valueChanged;
        });
    }
    ~Notices() { setAccessibilityNoticeObserverForTesting(nullptr); }
};

// Jumps to the last moment of the slide, which sets onness_ to its end value without waiting for
// real time.
void finishSlide(VXSwitch& control) {
    control.stateAnimation().setCurrentTime(control.stateAnimation().duration());
}

TEST(VXSwitchTest, KnobGeometry) {
    struct Case {
        QSizeF size;
        double inset, multiplier;
        SwitchKnobGeometry expected;
    };
    // Expected values are height, width, offX and onX. In the second case they come from 24 - 4 =
    // 20, 20 * 1 = 20, 4 / 2 = 2 and 40 - 20 - 2 = 18.
    const std::vector<Case> cases = {
        {{60, 20}, 2, 11.0 / 6.0, {18, 33, 1, 26}},
        {{40, 24}, 4, 1, {20, 20, 2, 18}},
        {{0, 0}, 2, 11.0 / 6.0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SwitchKnobGeometry knob = switchKnobGeometry(c.size, c.inset, c.multiplier);
        EXPECT_DOUBLE_EQ(knob.height, c.expected.height);
        EXPECT_DOUBLE_EQ(knob.width, c.expected.width);
        EXPECT_DOUBLE_EQ(knob.offX, c.expected.offX);
        EXPECT_DOUBLE_EQ(knob.onX, c.expected.onX);
    }
}

TEST(VXSwitchTest, TheRingFallsInwardOnly) {
    // The first point is inside both pills and so cancels out. The other two are 1.5 beyond the
    // track, within the 3 by which the ring is grown.
    const QPainterPath ring = switchInnerShadowRing(QRectF(0, 0, 60, 20));
    EXPECT_FALSE(ring.contains(QPointF(30, 10)));
    EXPECT_TRUE(ring.contains(QPointF(30, -1.5)));
    EXPECT_TRUE(ring.contains(QPointF(-1.5, 10)));
}

TEST(VXSwitchTest, AClickFlipsOnTheReleaseAndSendsOnce) {
    Notices notices;
    VXSwitch control;
    control.resize(60, 20);
    QSignalSpy sent(&control, &VXSwitch::triggered);
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(10, 10));
    // The press alone changes nothing; the flip waits for the release.
    EXPECT_FALSE(control.isOn());
    // Released outside: still a flip.
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(200, 80));
    EXPECT_TRUE(control.isOn());
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(notices.valueChanged, 1);
    // The slide is still to run here: the flag covers the call to toggle(), not the movement of
    // the knob.
    EXPECT_FALSE(control.isAnimating());
    // The knob slides over 0.2 s from the left end.
    EXPECT_EQ(control.stateAnimation().duration(), 200);
    // The value is already on, but the knob is still painted at its off end, because the slide
    // starts from where it was.
    EXPECT_DOUBLE_EQ(control.knobFrame().x(), 1);
    // Half of the 200 ms, with the default linear easing, puts onness_ at 0.5 and the knob at 1 +
    // 25 * 0.5 = 13.5.
    control.stateAnimation().setCurrentTime(100);
    EXPECT_NEAR(control.knobFrame().x(), 13.5, 3);
    finishSlide(control);
    EXPECT_EQ(control.knobFrame(), QRectF(26, 1, 33, 18));
}

TEST(VXSwitchTest, SettersAreSilentAndDisabledClicksPassThrough) {
    Notices notices;
    VXSwitch control;
    control.resize(60, 20);
    QSignalSpy sent(&control, &VXSwitch::triggered);
    // The switch starts off, so this sets the same value and returns before posting anything.
    control.setIsOn(false);
    EXPECT_EQ(notices.valueChanged, 0);
    control.setIsOn(true);
    EXPECT_EQ(notices.valueChanged, 1);
    EXPECT_EQ(control.knobFrame().x(), 26);  // no slide
    // The animated setter posts its notice at once, not when the slide ends.
    control.setOnAnimated(false);
    EXPECT_EQ(notices.valueChanged, 2);
    control.switchOn();
    // Three real changes have been made by now and none of them emitted the signal.
    EXPECT_EQ(sent.count(), 0);

    // Each of the two conditions for taking clicks is turned off by itself: first interaction on
    // an enabled switch, then the enabled state with interaction back on.
    control.setInteractionEnabled(false);
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(control.isOn());
    control.setInteractionEnabled(true);
    control.setEnabled(false);
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_TRUE(control.isOn());
    EXPECT_EQ(sent.count(), 0);
}

TEST(VXSwitchTest, TrackAndKnobColours) {
    VXSwitch control;
    control.resize(60, 20);
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    control.setTintColors(red, green);
    auto [flat, none] = control.trackColorsAndLocations(true);
    // A flat tint comes back as the same colour twice and without locations.
    EXPECT_EQ(flat, (std::vector<QColor>{Qt::red, Qt::red}));
    EXPECT_TRUE(none.empty());
    control.setOnStateGradient(Gradient::withColors({red, green, blue}, {0, 0.3, 1}));
    auto [three, at] = control.trackColorsAndLocations(true);
    EXPECT_EQ(three, (std::vector<QColor>{Qt::red, Qt::green, Qt::blue}));
    EXPECT_EQ(at, (std::vector<double>{0, 0.3, 1}));

    // Without an off knob colour the off knob is the knob colour.
    control.setKnobColor(blue);
    // The switch is off, so the fill shown is the off knob colour, which falls back to the blue
    // just set.
    EXPECT_EQ(control.knobFill(), QColor(Qt::blue));
    control.setOffKnobColor(green);
    EXPECT_EQ(control.knobFill(), QColor(Qt::green));
    control.setIsOn(true);
    // setIsOn() jumps, so onness_ is 1 at once and the fill is purely the on colour, with no green
    // mixed in.
    EXPECT_EQ(control.knobFill(), QColor(Qt::blue));

    // The default tint resolves per appearance.
    VXSwitch plain;
    const QColor light = plain.trackColorsAndLocations(true).first[0];
    // Lasts until the end of the test. The same switch is asked again without being changed, so a
    // different answer shows that the colour is resolved on each call.
    ScopedCurrentAppearance dark(Appearance::dark);
    EXPECT_NE(plain.trackColorsAndLocations(true).first[0], light);
}

TEST(VXSwitchTest, AZeroSizeSwitchDrawsNothing) {
    VXSwitch control;
    control.resize(0, 0);
    // An empty size gives a knob of zero width and height, and paintEvent() returns before it
    // makes a painter.
    EXPECT_TRUE(control.knobFrame().isEmpty());
    control.grab();  // must not crash
}

}  // namespace

namespace {

TEST(VXSwitchTest, AssistiveTechnologySeesACheckableButton) {
    VXSwitch control;
    control.resize(60, 20);
    QSignalSpy sent(&control, &VXSwitch::triggered);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(face->state().checked);
    // Only toggle() emits triggered(), so the count of one shows that the accessible press took
    // the same path as a click and not that of a setter.
    EXPECT_EQ(sent.count(), 1);
}

}  // namespace
