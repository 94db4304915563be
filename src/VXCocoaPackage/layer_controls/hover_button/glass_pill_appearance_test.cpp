// The glass look of the hover button over the stand-in glass view: the tint and alpha per state,
// which changes play the press, where the pill and the glyph end up, and the glyph's colour.

#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_appearance.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"

namespace {

// Three distinct tints, so a state that shows the wrong one fails; kInk is kept for the glyph and
// matches none of them.
const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kInk(0.2, 0.3, 0.4);
// The material differs from the default (regular), so seeing clear on the glass proves that it
// came from this style.
const GlassTintSet kTints{kRed, kGreen, kBlue, GlassMaterial::clear};

// A shown button of 100 by 30 wearing the glass look; every expected frame below follows from that
// size. The parent owns the button through Qt, so it is declared first and nothing is deleted by
// hand.
struct Host {
    QWidget parent;
    HoverLayerBasedButton* button = new HoverLayerBasedButton(&parent);
    GlassPillAppearance* look = nullptr;
    Host() {
        auto glass = std::make_unique<GlassPillAppearance>();
        // Taken before the move: afterwards the unique_ptr is empty and the button owns the look,
        // so this pointer is valid only while the button keeps it.
        look = glass.get();
        button->setButtonAppearance(std::move(glass));
        parent.resize(200, 100);
        button->setGeometry(50, 30, 100, 30);
        button->applyStyle({});
        parent.show();  // resizes reach a shown button only
    }
    // Jumps to the end without an event loop. Reaching the full duration also stops the animation,
    // which the Stopped check further down relies on.
    void finishPress() { look->pressAnimation().setCurrentTime(look->pressAnimation().duration()); }
};

// The scale of 1.11 has no exact binary form, so the edges are compared within a tolerance.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// The steps build on each other: the tints given halfway and the last state of the loop are what
// the later checks start from.
TEST(GlassPillAppearanceTest, TintsAndAlphaFollowTheState) {
    Host host;
    GlassEffectView* glass = host.look->glassView();
    // Asserts instead of expecting, because all that follows dereferences the view.
    ASSERT_TRUE(glass);
    EXPECT_FALSE(glass->tintColor());  // no tints yet: untinted, alpha still follows
    // The setter only stores the value; the state update after it is what brings the new opacity
    // to the button.
    host.look->setDisabledStateOpacity(0.4F);
    host.look->updateState(ButtonState::disabled, false);
    // The opacity is a float, and 0.4F widened to double is not 0.4, so the expected value has to
    // be a float too.
    EXPECT_DOUBLE_EQ(host.button->alphaValue(), 0.4F);
    EXPECT_FALSE(glass->tintColor());

    host.button->applyStyle({Image(), std::nullopt, kTints, std::nullopt});
    EXPECT_EQ(glass->style(), GlassMaterial::clear);
    // Disabled has no tint of its own and shares red with the resting state; only the alpha of 0.4
    // tells the two apart. It comes last so that the next step starts from it.
    for (auto [state, tint, alpha] :
         {std::tuple{ButtonState::none, kRed, 1.0}, std::tuple{ButtonState::isHovered, kGreen, 1.0},
          std::tuple{ButtonState::clicked, kBlue, 1.0}, std::tuple{ButtonState::disabled, kRed, 0.4}}) {
        host.look->updateState(state, false);
        EXPECT_EQ(glass->tintColor(), tint);
        EXPECT_DOUBLE_EQ(host.button->alphaValue(), float(alpha));
        EXPECT_DOUBLE_EQ(glass->opacity(), float(alpha));
    }
    host.look->applyStyle({});  // keeps the tints; the state survives the style
    EXPECT_EQ(host.look->lastState(), ButtonState::disabled);
    EXPECT_EQ(glass->tintColor(), kRed);

    // An animated update from red to green: the fade is running at first, and moving it by hand to
    // 150 ms must land exactly on the target.
    host.look->updateState(ButtonState::isHovered, true);
    EXPECT_EQ(host.look->tintAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(host.look->tintAnimation().duration(), 150);
    host.look->tintAnimation().setCurrentTime(150);
    EXPECT_EQ(glass->tintColor(), kGreen);
}

// Walks none, hovered, clicked, none, hovered: only the two steps that touch clicked may play
// something.
TEST(GlassPillAppearanceTest, OnlyPressingAndReleasingPlayThePress) {
    Host host;
    host.button->applyStyle({solidImage(16, 16, Qt::black), std::nullopt, std::nullopt, std::nullopt});
    GlassEffectView* glass = host.look->glassView();
    // At rest the glyph keeps its own size: (100 - 16) / 2 = 42 and (30 - 16) / 2 = 7.
    EXPECT_EQ(host.look->iconView()->frame(), QRectF(42, 7, 16, 16));

    host.look->updateState(ButtonState::isHovered, false);
    EXPECT_FALSE(host.look->lastPress());
    // Not animated, yet the press has to play: the flag governs the tint fade only.
    host.look->updateState(ButtonState::clicked, false);
    EXPECT_EQ(host.look->lastPress(), true);
    EXPECT_EQ(host.look->pressAnimation().duration(), 120);
    host.finishPress();
    // 11% of 100 is 11, so 5.5 is added on each side; 11% of 30 is 3.3, so 1.65 above and below.
    // The radius stays half the height, 33.3 / 2.
    expectRect(glass->frameInButton(), {-5.5, -1.65, 111, 33.3});
    EXPECT_NEAR(glass->cornerRadius(), 16.65, 1e-6);
    // The glyph grows about its own centre, by 16 * 0.11 / 2 = 0.88 on each side.
    expectRect(host.look->iconView()->frame(), {41.12, 6.12, 17.76, 17.76});

    host.look->updateState(ButtonState::none, false);
    EXPECT_EQ(host.look->lastPress(), false);
    EXPECT_EQ(host.look->pressAnimation().duration(), 280);
    host.finishPress();
    expectRect(glass->frameInButton(), {0, 0, 100, 30});
    EXPECT_NEAR(glass->cornerRadius(), 15, 1e-6);
    expectRect(host.look->iconView()->frame(), {42, 7, 16, 16});

    // Hovering after the release leaves the finished animation stopped and the last press as it
    // was.
    host.look->updateState(ButtonState::isHovered, false);
    EXPECT_EQ(host.look->pressAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(host.look->lastPress(), false);
}

// Glyph and colour arrive in separate styles, in either order, and the colour has to outlast a
// style that has no glyph.
TEST(GlassPillAppearanceTest, TheGlyphTakesTheStyleColourEvenWhenItComesLater) {
    Host host;
    host.button->applyStyle({solidImage(16, 16, Qt::black), std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(host.look->iconView()->glyph().isTemplate());
    host.button->applyStyle({Image(), kInk, std::nullopt, std::nullopt});
    EXPECT_TRUE(host.look->iconView()->glyph().isNull());
    EXPECT_EQ(host.look->iconColor(), kInk);
    // No colour here, so the tint has to be the one kept from the style before.
    host.button->applyStyle({solidImage(16, 16, Qt::black), std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(host.look->iconView()->tint(), kInk);

    // The new size gives a radius of 40 / 2 = 20 and a glyph at (120 - 16) / 2 = 52 and (40 - 16)
    // / 2 = 12.
    host.button->resize(120, 40);  // the glass keeps its margins; the glyph stays centred
    expectRect(host.look->glassView()->frameInButton(), {0, 0, 120, 40});
    EXPECT_EQ(host.look->glassView()->cornerRadius(), 20);
    EXPECT_EQ(host.look->iconView()->frame(), QRectF(52, 12, 16, 16));
}

}  // namespace
