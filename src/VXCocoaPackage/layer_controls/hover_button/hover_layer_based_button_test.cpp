// The layer-based hover button over a look that records its calls: the choice of look, the
// state it passes on for the pointer and the mouse, the click and its throttle, and what a
// button that cannot act does.

#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <functional>
#include <memory>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_appearance.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"
#include "platform/appearance_service.h"
#include "platform/system_version.h"

namespace {

using Update = FakeAppearance::Update;

// A window holding one button wired to the manual queue and the fake look. The button has the
// window as its Qt parent, and the queue is declared first because the button's constructor takes
// it.
struct Stage : ButtonStage {
    ManualQueue queue;
    HoverLayerBasedButton* button = new HoverLayerBasedButton(&window, queue);
    FakeAppearance* look = nullptr;
    int runs = 0;

    Stage() {
        auto fake = std::make_unique<FakeAppearance>();
        // The button takes ownership below; this raw pointer only keeps the log readable. The fake
        // has to go in before show(), because a look offered after installation is ignored.
        look = fake.get();
        button->setButtonAppearance(std::move(fake));
        button->setGeometry(20, 20, 100, 30);
        button->setActionBlock([this] { ++runs; });
        show();
    }
    // The centre of the 100 by 30 button.
    void pointInside() { pointTo(button->mapToGlobal(QPoint(50, 15))); }
    // The button covers x 20 to 120 and y 20 to 50 in the window, so (200, 100) misses it.
    void pointOutside() { pointTo(window.mapToGlobal(QPoint(200, 100))); }
    // The positions here are only carried by the events. Whether the release counts depends on the
    // pointer, so tests call pointInside() first.
    void click() {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 15));
    }
};

TEST(HoverLayerBasedButtonTest, TheLookIsChosenOnceByTheSystemVersion) {
    // The versions sit on both sides of the 27.0 limit, 26.9 being the closest one below.
    for (auto [version, glass] : {std::pair{"15.0", false}, std::pair{"26.9", false}, std::pair{"27.0", true},
                                  std::pair{"27.1.2", true}}) {
        platform::SystemVersion::set(version);
        const auto look = makeHoverButtonAppearance();
        EXPECT_EQ(dynamic_cast<GlassPillAppearance*>(look.get()) != nullptr, glass) << version;
        EXPECT_EQ(dynamic_cast<LegacyButtonAppearance*>(look.get()) != nullptr, !glass) << version;
    }
    HoverLayerBasedButton button;
    // The loop left the version at 27.1.2, so this first read makes the glass look. Resetting the
    // version afterwards must not swap it.
    HoverButtonAppearance* chosen = &button.buttonAppearance();
    platform::SystemVersion::reset();
    EXPECT_EQ(&button.buttonAppearance(), chosen);
    EXPECT_TRUE(dynamic_cast<GlassPillAppearance*>(chosen));
    EXPECT_TRUE(HoverLayerBasedButton().isEnabled());
    EXPECT_EQ(HoverLayerBasedButton().currentState(), ButtonState::none);
}

TEST(HoverLayerBasedButtonTest, InstallsOnceAndPassesEveryChangeOnUnanimated) {
    Stage stage;
    EXPECT_EQ(stage.look->installs, 1);  // moving into the window
    stage.button->applyStyle({}, true);
    stage.button->resize(120, 30);
    EXPECT_EQ(stage.look->installs, 1);
    EXPECT_EQ(stage.look->styles, 1);
    // The resize in between only lays the look out and sends no state, so the last update is still
    // the one from applyStyle.
    EXPECT_EQ(stage.look->updates.back(), (Update{ButtonState::none, true}));  // the owner's flag
    EXPECT_EQ(stage.look->layouts.back(), QRectF(0, 0, 120, 30));

    stage.button->setDisabledStateOpacity(0.4F);
    EXPECT_FLOAT_EQ(stage.look->opacity, 0.4F);
    stage.button->setUseCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(stage.button->cursor().shape(), Qt::PointingHandCursor);

    platform::AppearanceService& service = platform::AppearanceService::shared();
    // Forcing the opposite of the current mode guarantees a real change whatever the machine is
    // set to. The button must answer it with an unanimated update of its unchanged state.
    const std::size_t before = stage.look->updates.size();
    service.setForcedMode(service.isDark() ? platform::AppearanceMode::light : platform::AppearanceMode::dark);
    service.setForcedMode(platform::AppearanceMode::system);
    ASSERT_GT(stage.look->updates.size(), before);
    EXPECT_EQ(stage.look->updates.back(), (Update{ButtonState::none, false}));
}

TEST(HoverLayerBasedButtonTest, TheStateFollowsThePointerAndAPressReleasedOutsideCancels) {
    Stage stage;
    enter(stage.button);
    EXPECT_EQ(stage.look->updates.back(), (Update{ButtonState::isHovered, false}));
    stage.pointInside();
    QTest::mousePress(stage.button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(stage.look->updates.back(), (Update{ButtonState::clicked, false}));
    stage.pointOutside();
    // The event's position is inside the button while the pointer is outside, which shows that the
    // pointer decides.
    QTest::mouseRelease(stage.button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(stage.look->lastState(), ButtonState::isHovered);  // no exit was heard yet
    leave(stage.button);
    EXPECT_EQ(stage.look->lastState(), ButtonState::none);
    // Runs whatever was queued, so a count of zero proves that the cancelled press asked for
    // nothing.
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 0);

    stage.button->setIsEnabled(false);
    EXPECT_EQ(stage.look->lastState(), ButtonState::disabled);
    enter(stage.button);
    EXPECT_FALSE(stage.button->isHovered());
    stage.pointInside();
    QTest::mousePress(stage.button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_FALSE(stage.button->isClicked());
    // The setter takes the flag even on a disabled button; only the derived state hides it.
    stage.button->setIsHovered(true);
    EXPECT_EQ(stage.button->currentState(), ButtonState::disabled);  // disabled wins
}

// Walks through one full cycle: the click queues the action, runNow() runs it, a second click
// during the rest is dropped, and runLater() ends the rest so that a third click counts.
TEST(HoverLayerBasedButtonTest, AClickRunsTheActionOnceLaterThenRestsForAFifthOfASecond) {
    Stage stage;
    stage.pointInside();
    stage.click();
    EXPECT_EQ(stage.runs, 0);  // never inside the click's own handler
    EXPECT_TRUE(stage.button->isPending());
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 1);
    stage.click();
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 1);
    stage.queue.runLater();
    EXPECT_FALSE(stage.button->isPending());
    stage.click();
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 2);
}

// Each case makes the button unable to act in one way, then tries the direct request and the
// accessibility press. Neither may leave it pending or queue a block.
TEST(HoverLayerBasedButtonTest, AButtonThatCannotActDoesNothingAndItsAccessibilityPressSaysSo) {
    struct Case {
        const char* name;
        std::function<void(HoverLayerBasedButton&)> make;
    };
    for (const Case& c : {Case{"disabled", [](auto& b) { b.setIsEnabled(false); }},
                          Case{"hidden", [](auto& b) { b.hide(); }},
                          Case{"transparent", [](auto& b) { b.setAlphaValue(0); }}}) {
        Stage stage;
        c.make(*stage.button);
        stage.button->performActionIfPossible();
        EXPECT_FALSE(stage.button->accessibilityPerformPress()) << c.name;
        EXPECT_FALSE(stage.button->isPending()) << c.name;
        EXPECT_TRUE(stage.queue.now.empty()) << c.name;
    }
    Stage stage;
    // Half transparent still acts; only the fully transparent case above is refused.
    stage.button->setAlphaValue(0.5);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stage.button);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    stage.queue.runNow();
    EXPECT_EQ(stage.runs, 1);
    // Ends the rest begun by the first press, so the second is judged on its own.
    stage.queue.runLater();
    EXPECT_TRUE(stage.button->accessibilityPerformPress());
}

TEST(HoverLayerBasedButtonTest, HidingAndTheWindowResigningKeyUnhover) {
    Stage stage;
    // Needed for the show() below, which looks at the pointer's real position; enter() alone only
    // delivers the event.
    stage.pointInside();
    enter(stage.button);
    stage.button->hide();
    EXPECT_FALSE(stage.button->isHovered());
    stage.button->show();  // the pointer is still over it
    EXPECT_TRUE(stage.button->isHovered());
    // Still under the pointer, but a disabled button must not come back hovered.
    stage.button->setIsEnabled(false);
    stage.button->hide();
    stage.button->show();
    EXPECT_FALSE(stage.button->isHovered());

    stage.button->setIsEnabled(true);
    enter(stage.button);
    EXPECT_TRUE(stage.button->isHovered());
    // Sent to the window and not to the button, so this passes only if the button observes its
    // window.
    send(&stage.window, QEvent(QEvent::WindowDeactivate));
    EXPECT_FALSE(stage.button->isHovered());
    EXPECT_EQ(stage.look->updates.back(), (Update{ButtonState::none, false}));
}

}  // namespace
