/*
 * Drives the plain hover button and its hint variant through Qt press and release events and
 * direct calls to the enter and leave handlers. Stage puts one button in a shown window, counts
 * its actions and gives it a manual queue, so queued actions run only when a test says so.
 * Pictures are flat colours, so one middle pixel tells which of them is drawn. The hint's delay
 * runs in real time instead, and the tests that need a balloon wait for it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <map>
#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "testsupport/screenshot.h"
#include "widgets/buttons/custom_button_with_hint.h"

namespace {

// One flat colour per picture of the "collapse" family; "collapse_click" is missing.
const std::map<std::string, QColor> kPictures = {
    {"collapse", Qt::gray}, {"collapse_hover", Qt::blue}, {"collapse_disabled", Qt::red}};

// A name outside the table gives a null image; the pressed state takes this path, as
// "collapse_click" is missing.
Image picture(const std::string& name) {
    const auto found = kPictures.find(name);
    if (found == kPictures.end()) return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(found->second);
    return Image(QIcon(pixmap));
}

QColor middle(const ORXHoverLayerBasedButton& button) {
    const QImage& contents = button.contents();
    // Empty contents give an invalid colour, which equals none of the pictures' colours, and
    // pixelColor() is not called on a null image.
    return contents.isNull() ? QColor() : contents.pixelColor(contents.width() / 2, contents.height() / 2);
}

template <class Button>
struct Stage {
    QWidget window;
    ManualQueue queue;
    // Members are initialised in declaration order, so window and queue must stay above the button
    // that uses them. As the Qt parent, the window deletes the button.
    Button* button = new Button(&window, queue, picture);
    int runs = 0;
    Stage() {
        window.resize(200, 120);
        button->setGeometry(40, 20, 24, 24);
        button->setActionBlock([this] { ++runs; });
        button->setImageName("collapse", false);
        window.show();
        // The ASSERT macros cannot be used in a constructor, so a window that is not exposed in
        // time is reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The default point is the centre of the button: 24 / 2 = 12 each way.
    void click(QPoint at = {12, 12}) {
        QTest::mousePress(button, Qt::LeftButton, {}, at);
        QTest::mouseRelease(button, Qt::LeftButton, {}, at);
    }
};

// A hint counts as shown once its view sits in a parent widget, so one still waiting for its delay
// counts as hidden.
bool isShown(const VXHint& hint) { return hint.vc()->view()->parentWidget() != nullptr; }

}  // namespace

TEST(OrxHoverLayerBasedButtonTest, ThePictureFollowsTheStateAndOnlyHoverCrossFades) {
    Stage<ORXHoverLayerBasedButton> stage;
    ORXHoverLayerBasedButton& button = *stage.button;
    button.setDisabledStateOpacity(0.4F);
    button.setIsEnabled(false);
    EXPECT_EQ(button.currentState(), ButtonState::disabled);
    EXPECT_EQ(middle(button), QColor(Qt::red));
    EXPECT_FLOAT_EQ(button.imageOpacity(), 0.4F);

    // Entered while disabled: enabling shows the plain picture until the pointer comes again.
    button.mouseEntered();
    button.setIsEnabled(true);
    EXPECT_EQ(button.currentState(), ButtonState::none);
    // The 0.4 applies to the disabled state only, so enabling brings the picture back to full
    // opacity.
    EXPECT_EQ(button.imageOpacity(), 1.0);
    EXPECT_FALSE(button.isCrossFading());
    button.mouseExited();
    button.mouseEntered();
    EXPECT_EQ(button.currentState(), ButtonState::isHovered);
    EXPECT_EQ(middle(button), QColor(Qt::blue));
    // Read straight after the call, with no events processed in between, so the fade cannot have
    // finished.
    EXPECT_TRUE(button.isCrossFading());

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(button.currentState(), ButtonState::clicked);
    EXPECT_TRUE(button.contents().isNull()) << "no _click picture: the button is empty";
    EXPECT_FALSE(button.isCrossFading());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(12, 12));
    button.mouseExited();
    EXPECT_TRUE(button.isCrossFading());
    // contents() holds the new picture as soon as the fade starts, so gray can be read without
    // waiting.
    EXPECT_EQ(middle(button), QColor(Qt::gray));
}

TEST(OrxHoverLayerBasedButtonTest, AClickRunsOnceAndNotWhileHiddenTransparentOrPending) {
    Stage<ORXHoverLayerBasedButton> stage;
    stage.click();
    // The second click arrives while the first is still pending and is dropped, so runNow() gives
    // 1 run, not 2.
    stage.click();
    EXPECT_EQ(stage.runs, 0) << "on the main queue, not inside the handler";
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 1);
    stage.click();
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 1) << "within 0.2 s of the action";
    // Runs the delayed step that ends the pending time; without it the next click would be ignored
    // as well.
    stage.queue.runLater();
    EXPECT_FALSE(stage.button->isPending());

    // Released outside the button: still a click.
    QTest::mousePress(stage.button, Qt::LeftButton, {}, QPoint(12, 12));
    // The button is 24 by 24, so (120, 80) lies well outside it.
    QTest::mouseRelease(stage.button, Qt::LeftButton, {}, QPoint(120, 80));
    stage.queue.runNow();
    stage.queue.runLater();
    EXPECT_EQ(stage.runs, 2);

    stage.button->setAlphaValue(0);
    stage.click();
    // Each obstacle is removed before the next is set up, so every attempt is blocked by one
    // condition alone: transparent, then hidden, then disabled.
    stage.button->setAlphaValue(1);
    stage.button->hide();
    stage.button->performActionIfPossible();
    stage.button->show();
    stage.button->setIsEnabled(false);
    stage.click();
    // One run of the queue at the end would expose an action queued by any of the three attempts.
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 2);
}

TEST(CustomButtonWithHintTest, TheHintShowsAfterASecondOnlyOnAButtonThatCanAct) {
    // Six stages wait through the same delay side by side, so the waiting is paid for once and not
    // per case.
    Stage<CustomButtonWithHint> shown, left, disabled, hidden, transparent, untitled;
    for (auto* stage : {&shown, &left, &disabled, &hidden, &transparent}) {
        stage->button->awakeFromNib();
        stage->button->setBuildHintTitle([] { return std::string("Hide the diagram"); });
    }
    // Gets no title closure: its hint must still appear, with an empty label and name.
    untitled.button->awakeFromNib();
    disabled.button->setIsEnabled(false);
    hidden.button->hide();
    transparent.button->setAlphaValue(0);
    for (auto* stage : {&shown, &left, &disabled, &hidden, &transparent, &untitled}) stage->button->mouseEntered();
    // 500 ms is half the delay. With the 800 ms below, 1300 ms have passed since the pointer
    // entered, 300 more than the hint needs.
    QTest::qWait(500);
    EXPECT_FALSE(isShown(*shown.button->hint())) << "not before the second";
    left.button->mouseExited();
    QTest::qWait(800);
    EXPECT_TRUE(isShown(*shown.button->hint()));
    EXPECT_TRUE(isShown(*untitled.button->hint()));
    for (auto* stage : {&left, &disabled, &hidden, &transparent}) EXPECT_FALSE(isShown(*stage->button->hint()));

    EXPECT_EQ(shown.button->label()->attributedString().string(), "Hide the diagram");
    EXPECT_EQ(shown.button->accessibleName(), QStringLiteral("Hide the diagram"));
    EXPECT_EQ(untitled.button->label()->attributedString().string(), "");
    EXPECT_EQ(untitled.button->accessibleName(), QString());
    // showHint() returns early on a disabled button, so this name was set by setBuildHintTitle().
    EXPECT_EQ(disabled.button->accessibleName(), QStringLiteral("Hide the diagram"));

    // A rebuild of the areas with the pointer elsewhere closes it.
    QCursor::setPos(shown.window.mapToGlobal(QPoint(190, 110)));
    shown.button->updateTrackingAreas();
    QTRY_VERIFY_WITH_TIMEOUT(!isShown(*shown.button->hint()), 2000);
}

TEST(CustomButtonWithHintTest, TheTitleFollowsAClick) {
    Stage<CustomButtonWithHint> stage;
    stage.button->awakeFromNib();
    bool collapsed = false;
    stage.button->setActionBlock([&collapsed] { collapsed = !collapsed; });
    stage.button->setBuildHintTitle([&collapsed] { return std::string(collapsed ? "Expand" : "Collapse"); });
    stage.click();
    // Flips collapsed to true, but nothing re-titles the button afterwards, so the name is still
    // the one written at the release.
    stage.queue.runNow();
    EXPECT_EQ(stage.button->accessibleName(), QStringLiteral("Collapse")) << "the action runs after the release";
    // The queue is not run after this click, so collapsed stays true; the press and release alone
    // bring the name up to date.
    stage.click();
    EXPECT_EQ(stage.button->accessibleName(), QStringLiteral("Expand"));
}

TEST(CustomButtonWithHintTest, Screenshot) {
    // The balloon's tokens are the same in both looks; the ground is the left menu's dark one.
    Stage<CustomButtonWithHint> stage;
    QPalette ground = stage.window.palette();
    ground.setColor(QPalette::Window, QColor(0x1b, 0x24, 0x30));
    stage.window.setPalette(ground);
    stage.window.setAutoFillBackground(true);
    // Centred in the 200-wide window, as 88 + 12 = 100, and near the top to leave room for the
    // balloon below.
    stage.button->setGeometry(88, 12, 24, 24);
    stage.button->awakeFromNib();
    stage.button->setBuildHintTitle([] { return std::string("Hide the diagram"); });
    stage.button->mouseEntered();
    // The one-second delay plus 150 ms for the balloon to appear.
    QTest::qWait(1150);
    ASSERT_TRUE(isShown(*stage.button->hint()));
    EXPECT_TRUE(saveScreenshot(stage.window.grab().toImage(), QStringLiteral("widgets/button_with_hint")));
}
