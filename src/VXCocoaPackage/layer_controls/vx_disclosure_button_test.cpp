// The disclosure button: presses and their turn, the busy phase, state against isExpanded, and
// which picture shows.

#include "VXCocoaPackage/layer_controls/vx_disclosure_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each call builds a separate pixmap with its own cacheKey(), so two swatches of the same colour
// still count as different pictures.
QPixmap swatch(Qt::GlobalColor color) {
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

// The members depend on their order: the spy is made after the button it watches and destroyed
// before it. The constructor then sizes the button and gives it the red picture for collapsed and
// the green one for expanded.
struct Fixture {
    VXDisclosureButton button;
    QPixmap collapsed = swatch(Qt::red), expanded = swatch(Qt::green);
    QSignalSpy sent{&button, &VXDisclosureButton::triggered};
    Fixture() {
        button.resize(16, 16);
        button.setImages(collapsed, expanded);
    }
    // Compares identity, not pixels: a copy of a QPixmap keeps its cacheKey(), so this holds when
    // the button hands back the very picture it was given.
    bool shows(const QPixmap& picture) const { return button.shownImage().cacheKey() == picture.cacheKey(); }
    // Moving the time to the full duration finishes the turn at once, so no test has to wait or
    // run an event loop.
    void endTurn() { button.turnAnimation().setCurrentTime(button.turnAnimation().duration()); }
};

TEST(VXDisclosureButtonTest, APressTurnsThenShowsTheNewPicture) {
    Fixture f;
    EXPECT_FALSE(f.button.isExpanded());
    QTest::mouseClick(&f.button, Qt::LeftButton);
    EXPECT_TRUE(f.button.isExpanded());
    EXPECT_EQ(f.sent.count(), 1);
    EXPECT_TRUE(f.button.isUserActionPerforming());
    EXPECT_EQ(f.button.turnAnimation().duration(), 200);
    // Opening turns by a quarter turn one way (-M_PI / 2), and closing further down turns by the
    // same amount the other way.
    EXPECT_DOUBLE_EQ(f.button.turnAnimation().endValue().toDouble(), -M_PI / 2);
    EXPECT_TRUE(f.shows(f.collapsed));  // the old picture turns

    // A press mid-turn does nothing.
    f.button.accessibilityPerformPress();
    EXPECT_TRUE(f.button.isExpanded());
    EXPECT_EQ(f.sent.count(), 1);

    f.endTurn();
    EXPECT_FALSE(f.button.isUserActionPerforming());
    EXPECT_TRUE(f.shows(f.expanded));
    // The angle is back at zero once the pictures are swapped, so the new picture is drawn upright
    // and not turned a second time.
    EXPECT_EQ(f.button.shownAngle(), 0);

    // The turn has ended, so this press is taken again, unlike the one made mid-turn.
    EXPECT_TRUE(f.button.accessibilityPerformPress());
    EXPECT_DOUBLE_EQ(f.button.turnAnimation().endValue().toDouble(), M_PI / 2);
    f.endTurn();
    EXPECT_TRUE(f.shows(f.collapsed));
    EXPECT_EQ(f.sent.count(), 2);
}

TEST(VXDisclosureButtonTest, ReleasedOutsideDoesNothing) {
    Fixture f;
    QTest::mousePress(&f.button, Qt::LeftButton, {}, QPoint(4, 4));
    // The button is 16 by 16, so (60, 60) lies well outside it and the press that began at (4, 4)
    // is dropped.
    QTest::mouseRelease(&f.button, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(f.button.isExpanded());
    EXPECT_EQ(f.sent.count(), 0);
}

TEST(VXDisclosureButtonTest, StateAndExpanded) {
    Fixture f;
    f.button.setState(VXDisclosureButton::on);
    EXPECT_TRUE(f.button.isExpanded());
    EXPECT_TRUE(f.shows(f.expanded));  // no turn
    f.button.accessibilityPerformPress();
    f.endTurn();
    EXPECT_FALSE(f.button.isExpanded());
    // The press collapsed the button but left state() at on, so the two values can differ and
    // neither can be derived from the other.
    EXPECT_EQ(f.button.state(), VXDisclosureButton::on);
    // The button is already collapsed here, so this checks that mixed does not open it.
    f.button.setState(VXDisclosureButton::mixed);
    EXPECT_FALSE(f.button.isExpanded());

    // An animated change with the current value does nothing; with a new one it turns silently.
    f.button.setExpanded(false, true);
    EXPECT_FALSE(f.button.isUserActionPerforming());
    f.button.setExpanded(true, true);
    EXPECT_TRUE(f.button.isUserActionPerforming());
    f.endTurn();
    EXPECT_TRUE(f.shows(f.expanded));
    // The one signal is from the press; setState() and both setExpanded() calls added none.
    EXPECT_EQ(f.sent.count(), 1);
}

TEST(VXDisclosureButtonTest, PicturesSetMidTurnShowAtItsEnd) {
    Fixture f;
    f.button.accessibilityPerformPress();
    const QPixmap blue = swatch(Qt::blue);
    f.button.setExpandedImage(blue);
    // The turn still shows the collapsed picture, so replacing the expanded one must not disturb
    // what is on screen until the turn ends.
    EXPECT_TRUE(f.shows(f.collapsed));
    f.endTurn();
    EXPECT_TRUE(f.shows(blue));
}

TEST(VXDisclosureButtonTest, ActivePictureOnAnEmphasizedBackground) {
    Fixture f;
    // Setting the state expands without a turn, so the expanded picture is the one in play from
    // here on.
    f.button.setState(VXDisclosureButton::on);
    f.button.setOnEmphasizedBackground(true);
    EXPECT_TRUE(f.shows(f.expanded));  // no active picture: the plain one
    const QPixmap white = swatch(Qt::white);
    f.button.setExpandedActiveImage(white);
    EXPECT_TRUE(f.shows(white));
    f.button.setOnEmphasizedBackground(false);
    EXPECT_TRUE(f.shows(f.expanded));
}

TEST(VXDisclosureButtonTest, ConfigurationAppliesInOneStep) {
    Fixture f;
    // The two pictures are passed the other way round from the fixture's, so a collapsed button
    // now shows the green one. The 0.5 is in seconds and comes back below as a 500 ms turn.
    f.button.apply({f.expanded, f.collapsed, {}, {}, M_PI, 0.5, QStringLiteral("Show details")});
    EXPECT_TRUE(f.shows(f.expanded));
    EXPECT_EQ(f.button.rotationAngle(), M_PI);
    EXPECT_EQ(f.button.accessibleName(), QStringLiteral("Show details"));
    f.button.accessibilityPerformPress();
    EXPECT_EQ(f.button.turnAnimation().duration(), 500);
}

}  // namespace

namespace {

TEST(VXDisclosureButtonTest, AssistiveTechnologySeesAnExpandableButton) {
    Fixture f;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&f.button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_TRUE(face->state().collapsed);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The expanded state is reported as soon as the press is made, with the turn still unfinished.
    EXPECT_TRUE(face->state().expanded);
    EXPECT_EQ(f.sent.count(), 1);
}

}  // namespace
