// The hover button: its state rules, the modifier of each state with the normal fallback, the
// images and paints it builds per state, pressing, and its window's key state.

#include "VXCocoaPackage/buttons/hover_custom_button.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/button_test_support.h"

namespace {

using M = CustomButtonStyleDefaultModifier;
using State = HoverCustomButton::State;
// The primaries are at full strength, so painted pixels compare equal to Qt::red, Qt::green and
// Qt::blue in the tests that grab the button.
const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kGrey(0.5, 0.5, 0.5);

// Counts how often each state's modifier ran.
struct CountingModifier : CustomButtonStyleModifier {
    // The count is mutable because modify() is const and still has to raise it.
    mutable int count = 0;
    Color color;
    explicit CountingModifier(Color c) : color(c) {}
    void modify(CustomButtonStyle& style) const override {
        ++count;
        style.setTextColor(color);
    }
};

// Gives nullopt both for a missing drawer and for a drawer without a fill. The fill must be a
// plain colour: std::get throws on a gradient, which is why the gradient tests use their own
// check.
std::optional<Color> fillColor(const std::optional<ButtonBackgroundDrawer>& drawer) {
    if (!drawer || !drawer->fill()) return std::nullopt;
    return std::get<ButtonPaintStyle::ColorPaint>(drawer->fill()->paint).color;
}

// Walks the order of precedence: disabled wins over hovered, and hovered over normal. The tracking
// area follows the enabled flag, one while enabled and none while disabled.
TEST(HoverCustomButtonTest, StateTable) {
    ScopedKeyWindow keyWindow;
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    EXPECT_TRUE(button->didRunHoverCommonInit());
    EXPECT_EQ(button->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(button->hoverState(), State::normal);  // enabled, outside any window
    button->setIsHovered(true);
    EXPECT_EQ(button->hoverState(), State::hovered);
    button->setEnabled(false);
    EXPECT_EQ(button->hoverState(), State::disabled);  // whatever isHovered says
    EXPECT_TRUE(button->trackingAreas().installed().empty());
    button->setEnabled(true);
    // The flag is cleared by hand, so the normal state is expected whatever value it kept while
    // the button was disabled.
    button->setIsHovered(false);
    EXPECT_EQ(button->hoverState(), State::normal);
    EXPECT_FALSE(button->pointerTest());
}

// Relies on all states writing into one style: what the hovered modifier sets and the normal one
// does not is still there after the pointer leaves.
TEST(HoverCustomButtonTest, MissingStatesFallBackToNormalAndAFieldSetByOneStatePersists) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    auto normal = std::make_shared<CountingModifier>(kRed);
    button->setStateModifiers(normal, nullptr, nullptr);
    // Setting the modifiers may already apply one of them, so the test counts from here and looks
    // only at the difference.
    const int before = normal->count;
    button->mouseEntered();
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(normal->count, before + 1);  // the hovered state falls back to normal
    EXPECT_EQ(button->style().textColor(), kRed);

    TextShadow shadow;
    shadow.offset = QPointF(0, -1);
    // A null normal modifier leaves the earlier one in place: after the exit below the text is red
    // again, which only the first modifier can cause. The new hovered modifier takes effect at
    // once, without another pointer event, because the button is already hovered.
    button->setStateModifiers(nullptr, compoundModifier({M::shadow(shadow), M::textColor(kBlue)}), nullptr);
    EXPECT_EQ(button->style().textColor(), kBlue);
    button->mouseExited();
    EXPECT_EQ(button->style().textColor(), kRed);
    EXPECT_EQ(button->style().shadow(), shadow);  // the normal state does not set it
    EXPECT_EQ(button->attributedTitle().attributesAt(0).shadow, std::nullopt);  // no title yet: nothing to carry it
    button->setTitle("Go");
    // The style keeps the shadow while there is no text to carry it, and the title set afterwards
    // picks it up.
    EXPECT_EQ(button->attributedTitle().attributesAt(0).shadow, shadow);

    // Without style changes only the flag moves.
    button->setIsStyleChangeable(false);
    // Read after the switch, so a run caused by the switch itself would not be counted against the
    // pointer entering.
    const int frozen = normal->count;
    button->mouseEntered();
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(button->style().textColor(), kRed);
    EXPECT_EQ(normal->count, frozen);
}

TEST(HoverCustomButtonTest, SetPaintsBuildsStateListsWithClickFallbacks) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    // The four looks are in the order state, hover, click, disabled, so only the disabled one is
    // filled here.
    const ButtonPaintSet disabledOnly{std::nullopt, std::nullopt, std::nullopt, ButtonPaintStyle::color(kGrey)};
    button->setPaints(disabledOnly, std::nullopt, 1, 4);
    // Kept as a reference to the very object, so the comparison below proves that the entry was
    // left alone and not rebuilt with equal content.
    const CustomButtonStyleModifierRef olderDisabled = button->stateModifiers().at(State::disabled);

    const ButtonPaintSet fill{ButtonPaintStyle::color(kRed), ButtonPaintStyle::color(kGreen), std::nullopt, std::nullopt};
    const ButtonPaintSet border = ButtonPaintSet::all(ButtonPaintStyle::color(kBlue));
    button->setPaints(fill, border, 2, 6);
    EXPECT_EQ(button->stateModifiers().at(State::disabled), olderDisabled);  // no disabled fill: kept

    // One reference is enough for the whole test, since state changes modify this style in place.
    CustomButtonStyle& style = button->style();
    EXPECT_EQ(style.bgCornerRadius(), 6);
    EXPECT_EQ(style.borderWidth(), 2);
    EXPECT_EQ(fillColor(style.backgroundDrawer()), kRed);
    EXPECT_EQ(fillColor(style.alternateBackgroundDrawer()), kRed);  // no click paint: the state's
    EXPECT_TRUE(style.backgroundDrawer()->border());
    button->setIsHovered(true);
    EXPECT_EQ(fillColor(style.backgroundDrawer()), kGreen);
    EXPECT_EQ(fillColor(style.alternateBackgroundDrawer()), kGreen);  // the hover paint's
    // Grey comes from the first setPaints() call: the second gave red and green but no disabled
    // fill, so the older entry still decides this state.
    button->setEnabled(false);
    EXPECT_EQ(fillColor(style.backgroundDrawer()), kGrey);
}

TEST(HoverCustomButtonTest, ConvenienceFormsBuildTheSamePaints) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    CustomButtonStyle& style = button->style();
    // Building a gradient can fail, so the result is asserted before the calls below dereference
    // it.
    const std::optional<Gradient> gradient = Gradient::withColors({kRed, kBlue});
    ASSERT_TRUE(gradient);
    auto isGradient = [](const std::optional<ButtonPaintStyle>& paint) {
        return paint && std::holds_alternative<ButtonPaintStyle::NSGradientPaint>(paint->paint);
    };

    // Leaves out the state and disabled fills but gives a click fill, so the normal state has an
    // alternate background and no ordinary fill. The border has a state colour, so a drawer may
    // still exist; the check accepts no drawer as well as one without a fill.
    button->setPaints(HoverCustomButton::Colors{std::nullopt, kGreen, kBlue, std::nullopt},
                      HoverCustomButton::Colors{kRed, kGreen, kBlue, kGrey}, 1, 2);
    EXPECT_FALSE(style.backgroundDrawer() && style.backgroundDrawer()->fill());  // no state colour: no fill
    EXPECT_EQ(fillColor(style.alternateBackgroundDrawer()), kBlue);
    EXPECT_FALSE(button->stateModifiers().count(State::disabled));  // no disabled fill colour

    button->setPaintsFillColorsBorderColor({kRed, kGreen, kBlue, kGrey}, std::nullopt, 1, 2);
    EXPECT_EQ(fillColor(style.backgroundDrawer()), kRed);
    EXPECT_FALSE(style.backgroundDrawer()->border());
    EXPECT_TRUE(button->stateModifiers().count(State::disabled));

    button->setPaints({kRed, kGreen, kBlue, std::nullopt}, *gradient, 90, 2, 4);
    EXPECT_TRUE(isGradient(style.bgBorder()));
    // The call before set a gradient border, so the absent border has to be written into the style
    // as absent. Were it merely skipped, the old gradient would stay.
    button->setPaints(*gradient, 45, std::nullopt, 1, 4);
    EXPECT_TRUE(isGradient(style.bgFill()));
    EXPECT_FALSE(style.bgBorder());
    button->setPaints(*gradient, 45, *gradient, 0, 1, 4);
    EXPECT_TRUE(isGradient(style.bgFill()) && isGradient(style.bgBorder()));
    button->setIsHovered(true);
    // A gradient stands for all four looks, so the hovered state's alternate fill is the gradient
    // too.
    EXPECT_TRUE(isGradient(style.altBgFill()));
}

TEST(HoverCustomButtonTest, ImagesByNameAskForTheSuffixesAndKeepAnOlderDisabledEntry) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    const Image plain = solidImage(16, 16, Qt::red), click = solidImage(16, 16, Qt::blue),
                hover = solidImage(16, 16, Qt::green), off = solidImage(16, 16, Qt::gray);
    std::vector<std::string> asked;
    button->setImages("trash", [&](const std::string& name) {
        asked.push_back(name);
        if (name == "trash") return plain;
        if (name == "trash_click") return click;
        if (name == "trash_hover") return hover;
        if (name == "trash_disabled") return off;
        return Image();
    });
    // Compares the whole list, so the order matters as well, and a repeated or extra lookup would
    // fail.
    EXPECT_EQ(asked, (std::vector<std::string>{"trash", "trash_click", "trash_hover", "trash_disabled"}));
    EXPECT_TRUE(button->image().isSameImage(plain));
    EXPECT_TRUE(button->alternateImage().isSameImage(click));
    const CustomButtonStyleModifierRef disabled = button->stateModifiers().at(State::disabled);

    // Only the plain name is found. With no disabled picture the entry from "trash" stays, and the
    // disabled button further down therefore shows the older grey image.
    button->setImages("eject", [&](const std::string& name) { return name == "eject" ? hover : Image(); });
    EXPECT_EQ(button->stateModifiers().at(State::disabled), disabled);
    EXPECT_TRUE(button->image().isSameImage(hover));
    button->setEnabled(false);
    EXPECT_TRUE(button->image().isSameImage(off));

    button->setEnabled(true);
    // The braces build one ImagesSet, whose order is image, hover image, alternative image.
    button->setWith({plain, hover, click});
    EXPECT_TRUE(button->image().isSameImage(plain));
    button->setIsHovered(true);
    EXPECT_TRUE(button->image().isSameImage(hover));
    EXPECT_TRUE(button->alternateImage().isSameImage(click));
}

TEST(HoverCustomButtonTest, PressingDrawsTheAlternateBackgroundAndOnlyItsWindowUnhoversIt) {
    ButtonStage stage;
    QWidget other;
    other.setGeometry(600, 200, 80, 60);
    // A plain pointer, since the stage's window is the parent and deletes the button.
    auto* button = CustomButton::create<HoverCustomButton>(&stage.window);
    button->setGeometry(20, 20, 100, 30);
    button->setPaints({ButtonPaintStyle::color(kRed), ButtonPaintStyle::color(kGreen), ButtonPaintStyle::color(kBlue),
                       std::nullopt},
                      std::nullopt, 1, 0);
    stage.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    // Grabbing renders the widget afresh on each call; (50, 15) is the middle of the 100 by 30
    // button.
    auto centre = [&] { return button->grab().toImage().pixelColor(50, 15); };
    EXPECT_EQ(centre(), QColor(Qt::red));
    pointTo(button->mapToGlobal(QPoint(50, 15)));
    button->setIsHovered(false);  // what a move into it would have changed is left to the press
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(centre(), QColor(Qt::blue));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->isHovered());  // the pointer test after the press: the pointer is over it
    EXPECT_EQ(centre(), QColor(Qt::green));

    // The other window loses its key state while the pointer is still over the button, and the
    // hover must survive that.
    send(&other, QEvent(QEvent::WindowDeactivate));
    EXPECT_TRUE(button->isHovered());
    // The pointer has not left the button, so the key state alone has to end the hover. The fake
    // key window is cleared before the event is sent, so the pointer test cannot pass when the
    // event arrives.
    stage.keyWindow.fake.key = nullptr;
    send(&stage.window, QEvent(QEvent::WindowDeactivate));
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(centre(), QColor(Qt::red));

    // Hiding and showing without resetHoverOnHiding leaves the flag alone.
    pointTo(QPoint(5, 5));
    // Set by hand with the pointer moved away, so a flag that is still true after hiding and
    // showing was not worked out again from the pointer.
    button->setIsHovered(true);
    button->hide();
    button->show();
    EXPECT_TRUE(button->isHovered());
    button->setResetHoverOnHiding(true);
    button->hide();
    EXPECT_FALSE(button->isHovered());
}

TEST(HoverCustomButtonTest, TheClickImageShowsWhileHeldDown) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    button->resize(40, 30);
    // The order is normal, hover, click, disabled, so blue is the picture expected while the
    // button is held.
    button->setImages(solidImage(16, 16, Qt::red), solidImage(16, 16, Qt::green), solidImage(16, 16, Qt::blue),
                      Image());
    auto centre = [&] { return button->grab().toImage().pixelColor(20, 15); };
    EXPECT_EQ(centre(), QColor(Qt::red));
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(centre(), QColor(Qt::blue));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(20, 15));
    // Red and not green: the release leaves the button unhovered as well as unpressed.
    EXPECT_EQ(centre(), QColor(Qt::red));
}

struct RecordingDrawer : HoverCustomButtonImageDrawer {
    bool answer = true;
    int calls = 0;
    // Starts as true so that the later check for false proves the drawer was really handed the
    // pressed flag.
    bool wasPressed = true;
    bool drawImage(const Image&, QWidget*, bool isPressed, int, const QRectF&) override {
        ++calls;
        wasPressed = isPressed;
        return answer;
    }
};

// The drawer's answer decides who paints: true means the cell leaves the picture alone, false
// means the cell draws it after all.
TEST(HoverCustomButtonTest, TheCellDrawsThroughTheDrawerOnlyWhenItDraws) {
    std::unique_ptr<HoverCustomButton> button(CustomButton::create<HoverCustomButton>());
    button->resize(40, 30);
    button->setImages(solidImage(16, 16, Qt::red), Image(), Image(), Image());
    auto* cell = dynamic_cast<HoverCustomButtonCell*>(button->cell());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->delegate(), button.get());
    auto centre = [&] { return button->grab().toImage().pixelColor(20, 15); };
    EXPECT_EQ(centre(), QColor(Qt::red));  // no drawer: the cell draws

    RecordingDrawer drawer;
    button->setDrawer(&drawer);
    // The drawer claims to have drawn but paints nothing, so the red picture must be missing. This
    // grab is also the paint that the call count below refers to.
    EXPECT_NE(centre(), QColor(Qt::red));
    EXPECT_EQ(drawer.calls, 1);
    EXPECT_FALSE(drawer.wasPressed);
    drawer.answer = false;
    EXPECT_EQ(centre(), QColor(Qt::red));
    // The button does not own the drawer, and the drawer, declared later, is destroyed first.
    // Detaching it keeps the button from holding a dangling pointer.
    button->setDrawer(nullptr);
}

}  // namespace
