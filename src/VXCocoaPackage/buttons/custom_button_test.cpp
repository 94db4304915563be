// The custom button: loading, titles from the style, content size, the disabled gate for clicks,
// shortcuts and accessibility presses, tracking areas, the cursor and the label rule.

#include "VXCocoaPackage/buttons/custom_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "VXCocoaPackage/buttons/button_test_support.h"

namespace {

using M = CustomButtonStyleDefaultModifier;

// create() returns a button that is already loaded, so its default style has reached both titles
// before anything is polished.
TEST(CustomButtonTest, ANewButtonIsLoadedWithBlackTitlesAndNoTracking) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    EXPECT_TRUE(button->isLoaded());
    button->setTitle("Scan");
    EXPECT_EQ(button->attributedTitle().text(), "Scan");
    EXPECT_EQ(button->attributedAlternateTitle().text(), "Scan");
    const TextAttributes attributes = button->attributedTitle().attributesAt(0);
    EXPECT_EQ(attributes.foregroundColor, Color(0, 0, 0));
    EXPECT_EQ(attributes.baselineOffset, 0.0F);
    EXPECT_EQ(attributes.underlineStyle, 0);
    EXPECT_EQ(button->alphaValue(), 1);
    EXPECT_FALSE(button->trackingArea());
    EXPECT_FALSE(button->useCursor());

    // Made with new it is loaded by its first polish, and only once.
    CustomButton loose;
    EXPECT_FALSE(loose.isLoaded());
    loose.setTitle("Later");
    // Until loading, the style has not been written into the generators, so the title has no
    // colour; after the polish it has the default black.
    EXPECT_EQ(loose.attributedTitle().attributesAt(0).foregroundColor, std::nullopt);
    loose.ensurePolished();
    EXPECT_TRUE(loose.isLoaded());
    EXPECT_EQ(loose.attributedTitle().attributesAt(0).foregroundColor, Color(0, 0, 0));
}

// The button stores one title. The alternate is generated from the same text with the other
// generator, so the two can differ in attributes but not in wording.
TEST(CustomButtonTest, TheAlternateTitleIsTheTitleInTheAlternateColours) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    button->setTitle("Remove");
    button->applyStyleModifier(compoundModifier({M::textColor(Color(1, 0, 0)), M::alternateTextColor(Color(0, 0, 1))}));
    EXPECT_EQ(button->attributedTitle().attributesAt(0).foregroundColor, Color(1, 0, 0));
    EXPECT_EQ(button->attributedAlternateTitle().text(), "Remove");
    EXPECT_EQ(button->attributedAlternateTitle().attributesAt(0).foregroundColor, Color(0, 0, 1));
    EXPECT_EQ(button->title(), "Remove");
}

// Feeds the size function directly, without a button or real font metrics, so the expected numbers
// do not depend on the platform.
TEST(CustomButtonTest, ContentSizeFollowsTheImagePosition) {
    // Fractions are chosen to show the rounding up: image left gives 14.2 + 16 + 4 = 34.2, so 35
    // wide, and the taller of 17.5 and 16, so 18 high.
    const QSizeF text(14.2, 17.5);
    const QSizeF image(16, 16);
    // One call of the size function; text and image sizes are the same for all rows.
    struct Case {
        const char* name;
        ImagePosition position;
        std::optional<double> minWidth;
        double increase;
        QSizeF expected;
    };
    // Above stacks the heights, 17.5 + 16 = 33.5, so 34, and its width is the text's, 14.2 + 4 =
    // 18.2, so 19. Image only takes the 16 by 16 with nothing added. In the last row a minimum of
    // 30 and an increase of 5 come to 30, not 35: the increase is not put on top of the minimum.
    const std::vector<Case> cases = {
        {"left", ImagePosition::imageLeft, std::nullopt, 0, {35, 18}},
        {"trailing", ImagePosition::imageTrailing, std::nullopt, 0, {35, 18}},
        {"minimum width", ImagePosition::imageLeft, 80, 0, {80, 18}},
        {"increase", ImagePosition::imageLeft, std::nullopt, 10, {45, 18}},
        {"only", ImagePosition::imageOnly, std::nullopt, 0, {16, 16}},
        {"above", ImagePosition::imageAbove, std::nullopt, 0, {19, 34}},
        {"overlaps", ImagePosition::imageOverlaps, std::nullopt, 0, {19, 18}},
        {"unknown", ImagePosition(42), std::nullopt, 0, {0, 0}},
        {"unknown widened", ImagePosition(42), 30, 5, {30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomButtonStyle style;
        style.setMinContentWidth(c.minWidth);
        style.setHorizontalСontentSizeIncrease(c.increase);
        EXPECT_EQ(customButtonContentSize(text, image, c.position, style), c.expected);
    }
    CustomButtonStyle indented;
    indented.setHeadIndent(3);
    indented.setTailIndent(2.5);
    // Without an image the position is not consulted, so even an unknown one measures the text: 10
    // + 4 + 3 + 2.5 = 19.5, rounded up to 20.
    EXPECT_EQ(customButtonContentSize(QSizeF(10, 12), std::nullopt, ImagePosition(42), indented), QSizeF(20, 12));
}

// Measuring fills the cache and applying a modifier empties it; a stale entry would hide the new
// margins.
TEST(CustomButtonTest, TheIntrinsicSizeIsCachedUntilTheNextStyleUpdate) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    button->setTitle("OK");
    EXPECT_FALSE(button->intrinsicContentSizeCached());
    const QSizeF first = button->intrinsicContentSize();
    EXPECT_TRUE(button->intrinsicContentSizeCached());
    // A button with no title measures 4 wide, so anything above that comes from the text.
    EXPECT_GT(first.width(), 4);
    button->applyStyleModifier(compoundModifier({M::textMargin(10, 10)}));
    EXPECT_FALSE(button->intrinsicContentSizeCached());
    // The margins add 10 at the head and 10 at the tail.
    EXPECT_EQ(button->intrinsicContentSize().width(), first.width() + 20);
}

// Walks one button through click, disable, each way of pressing it, and enable again. The click
// count runs through the whole test: 1 after the first click, still 1 while disabled, then 2 and
// 3.
TEST(CustomButtonTest, ADisabledButtonIgnoresClicksShortcutsAndPresses) {
    ButtonStage stage;
    auto* button = CustomButton::create(&stage.window);
    button->setGeometry(20, 20, 100, 30);
    button->setTitle("Clean");
    button->setShortcut(QKeySequence(Qt::Key_F5));
    button->setIsTrackingEnable(true);
    stage.show();
    stage.window.activateWindow();
    // Shortcuts need an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stage.window));
    ASSERT_EQ(button->trackingAreas().installed().size(), 1u);
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->QWidget::isEnabled());  // the widget's own state never changes
    EXPECT_EQ(button->alphaValue(), 0.5);
    // The widget itself stays enabled, so Qt goes on delivering events to it; the button's own
    // flag has to be checked on each path, which is what the following presses try out.
    EXPECT_FALSE(button->accessibilityEnabled());
    EXPECT_TRUE(button->trackingAreas().installed().empty());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);

    QTest::keyClick(&stage.window, Qt::Key_F5);
    // A shortcut's click can arrive after keyClick returns. Waiting first keeps a late click from
    // slipping past the count check below.
    QTest::qWait(150);
    EXPECT_FALSE(button->accessibilityPerformPress());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(accessible);
    EXPECT_TRUE(accessible->state().disabled);
    // Goes through Qt's accessibility interface, a different way in from calling
    // accessibilityPerformPress directly.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);

    // A second disable changes nothing further; enabling brings the area and the clicks back.
    button->setEnabled(false);
    EXPECT_TRUE(button->trackingAreas().installed().empty());
    button->setEnabled(true);
    EXPECT_EQ(button->alphaValue(), 1);
    EXPECT_EQ(button->trackingAreas().installed().size(), 1u);
    EXPECT_TRUE(button->accessibilityPerformPress());
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(&stage.window, Qt::Key_F5);
    // Polls for the third click rather than checking at once, because the shortcut may deliver it
    // later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 3; }, 1000));
}

// Changing the options or the size must replace the installed area, not add a second one: the
// count stays at 1 throughout.
TEST(CustomButtonTest, TrackingAreaFollowsItsOptionsAndBounds) {
    ButtonStage stage;
    auto* button = CustomButton::create(&stage.window);
    button->resize(80, 24);
    stage.show();
    button->setIsTrackingEnable(true);
    ASSERT_EQ(button->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(button->trackingArea()->options, 0x21u);
    EXPECT_EQ(button->trackingArea()->rect, QRectF(0, 0, 80, 24));
    button->setTrackingAreaOptions(0x81);
    ASSERT_EQ(button->trackingAreas().installed().size(), 1u);
    EXPECT_EQ(button->trackingArea()->options, 0x81u);
    button->resize(120, 30);
    ASSERT_EQ(button->trackingAreas().installed().size(), 1u);
    // The rectangle follows the new bounds, so the added part of the button is tracked too.
    EXPECT_EQ(button->trackingArea()->rect, QRectF(0, 0, 120, 30));
}

TEST(CustomButtonTest, CursorAndAccessibilityLabel) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    button->setTitle("Open");
    button->setUseCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // Taking the cursor away goes back to the arrow, not to the hand that was set before.
    button->setUseCursor(std::nullopt);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(button->accessibilityLabel(), "Open");
    // This name is passed over and the title is reported, whereas the longer one below replaces
    // the title.
    button->setAccessibleName("x");
    EXPECT_EQ(button->accessibilityLabel(), "Open");
    button->setAccessibleName("Go");
    EXPECT_EQ(button->accessibilityLabel(), "Go");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button.get());
    ASSERT_TRUE(accessible);
    // Qt's own accessibility name must agree with the button's label.
    EXPECT_EQ(accessible->text(QAccessible::Name), "Go");

    // Has its cursor straight after construction, with no loading step.
    ButtonWithPointingHandCursor plain;
    EXPECT_EQ(plain.cursor().shape(), Qt::PointingHandCursor);
}

// applyTo has to reach both places: the style, which keeps the image, and the button, which shows
// it.
TEST(CustomButtonTest, TheImageModifierRestylesTheButton) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    CustomButtonImageModifier modifier;
    const Image picture = solidImage(16, 16, Qt::red);
    modifier.setImage(picture);
    modifier.applyTo(*button);
    EXPECT_TRUE(button->image().isSameImage(picture));
    EXPECT_TRUE(button->style().image().isSameImage(picture));
}

// Covers the empty case: painting off screen with no title, image or window. The picture is not
// inspected; the test is that rendering gets through.
TEST(CustomButtonTest, AButtonWithoutTitleOrWindowPaintsAndMeasures) {
    std::unique_ptr<CustomButton> button(CustomButton::create());
    button->resize(40, 20);
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button->render(&image);
    EXPECT_EQ(button->attributedTitle().text(), "");
    // With neither text nor image just the fixed width of 4 is left, and no height.
    EXPECT_EQ(button->intrinsicContentSize(), QSizeF(4, 0));
}

}  // namespace
