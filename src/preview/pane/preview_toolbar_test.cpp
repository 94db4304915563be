/*
 * Checks the action bar as makeToolbar builds it, and the colours Configurator answers for
 * combinations of item states. The fixture swaps the main bundle for the test's own directory
 * before each test and puts it back afterwards, so no test leaves the swap behind. One test joins
 * the two halves: it disables an item on a real bar and reads the colours and sizes off its views.
 */
#include "preview/pane/preview_toolbar.h"

#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"
#include "platform/bundle.h"

namespace {

using State = SignedIconsToolBarItem::State;

Color token(FigmaColor::RawValue raw) { return FigmaColor::color(raw); }

class PreviewToolbarTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }
};

TEST_F(PreviewToolbarTest, ThreeCaptionedItemsInActionOrderWithTheBarsGeometry) {
    const auto bar = PreviewButtonsToolbar().makeToolbar();
    // Asserted rather than expected, because the loop below indexes items 0 to 2.
    ASSERT_EQ(bar->items().size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Remove", "preview.remove.button"}, {"Show in File Manager", "preview.showInFinder.button"}, {"More", "preview.more.button"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar->items()[i].title, expected[i].first);
        EXPECT_EQ(bar->items()[i].accessibilityIdentifier, expected[i].second);
        // A missing picture would leave the item with a caption only.
        EXPECT_FALSE(bar->items()[i].templateIcon.isNull()) << expected[i].first;
    }
    EXPECT_EQ(bar->spacing(), 7);
    EXPECT_EQ(bar->minItemWidth(), 75);
    // The bar's own insets of 4 are apart from the 6 that Configurator gives as contentInsets.
    EXPECT_EQ(bar->itemsInsets(), (SignedIconsToolBarInsets{4, 4, 4, 4}));
    EXPECT_EQ(bar->distribution(), SignedIconsToolBarDistribution::center);
    EXPECT_EQ(bar->borderWidth(), 0);
}

TEST_F(PreviewToolbarTest, DisabledWinsOverPressedWhichWinsOverHovered) {
    const PreviewButtonsToolbar::Configurator look;
    struct Case {
        State state;
        FigmaColor::RawValue title;
        std::optional<FigmaColor::RawValue> background;
        std::optional<FigmaColor::RawValue> border;
    };
    // The second to fourth rows each add a stronger state to the row before, so a wrong priority
    // shows up as the weaker state's colour. The last row shows that selection and the key window
    // leave the resting look as it is.
    const std::vector<Case> cases = {
        {{}, 857, std::nullopt, std::nullopt},
        {{.isHovered = true}, 856, 853, 859},
        {{.isHovered = true, .isPressed = true}, 854, 852, 858},
        {{.isHovered = true, .isPressed = true, .isDisabled = true}, 855, std::nullopt, std::nullopt},
        {{.isSelected = true, .isInKeyWindow = true}, 857, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(look.titleColor(c.state), token(c.title));
        EXPECT_EQ(look.iconColor(c.state), token(c.title));
        // An absent token stands for a default Color.
        EXPECT_EQ(look.backgroundColor(c.state), c.background ? token(*c.background) : Color());
        EXPECT_EQ(look.borderColor(c.state), c.border ? token(*c.border) : Color());
    }
}

TEST_F(PreviewToolbarTest, ADisabledRemoveDrawsItsCaptionInTheDisabledColourOnNoBackground) {
    const auto bar = PreviewButtonsToolbar().makeToolbar();
    // Index 0 is Action::remove.
    bar->setItemDisabled(0, true);
    const auto& remove = bar->controllers().at(0).first;
    const AttributedString& caption = remove->titleLabel()->attributedString();
    // Reading the attributes at 0 needs at least one character.
    ASSERT_GT(caption.length(), 0);
    EXPECT_EQ(caption.attributesAt(0).foregroundColor, token(855));
    EXPECT_EQ(remove->view()->backgroundColor(), Color());
    EXPECT_EQ(remove->view()->borderColor(), Color());
    EXPECT_EQ(remove->layout().imageWidth, 17);
    EXPECT_EQ(remove->layout().leading, 6);
}

}  // namespace
