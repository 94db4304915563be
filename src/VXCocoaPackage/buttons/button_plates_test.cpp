/*
 * Checks that the button plates suit both looks and that their height follows the title. Colours
 * are taken straight from the plates' paints and compared by luminance and contrast, so the first
 * case draws nothing. The second measures a real button before and after its font is enlarged.
 */
#include "VXCocoaPackage/buttons/button_plates.h"

#include <gtest/gtest.h>

#include <string>

#include "VXCocoaPackage/buttons/button_readability_test_support.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "foundation/text/fonts_factory.h"
#include "platform/bundle.h"

namespace {

using button_readability::contrast;
using button_readability::luminance;

// A missing paint, or one that is not a plain colour, gives an invalid QColor, which the validity
// check on the normal fill reports before its luminance is judged.
QColor colorOf(const std::optional<ButtonPaintStyle>& paint, Appearance look) {
    if (!paint) return {};
    const auto* plain = std::get_if<ButtonPaintStyle::ColorPaint>(&paint->paint);
    return plain ? plain->color.qColor(look) : QColor();
}

struct Plated {
    const char* name;
    ButtonPlate plate;
    FigmaColor title;
};

// Every plate under its title in both looks: a pale plate in the light look and a deep one in the
// dark look, as the rest of each look, and its title readable on it normal, hovered and pressed.
TEST(ButtonPlatesTest, EachPlateFollowsTheLookAndKeepsItsTitleReadableInEveryState) {
    // The light colours come from the application's catalogue.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    const Plated plates[] = {
        {"secondary", button_plates::secondary(12), FigmaColor::varButtonsSecondTxt},
        {"about", button_plates::about(8), FigmaColor::varButtonsAboutTxt},
        {"choose folder", button_plates::chooseFolder(9.5), FigmaColor::varButtonsChoosefolderTxt},
        {"accent", button_plates::accent(6), FigmaColor::varButtonsMainTxt},
    };
    for (const Plated& p : plates) {
        for (Appearance look : {Appearance::light, Appearance::dark}) {
            const std::string where = std::string(p.name) + (look == Appearance::light ? " light" : " dark");
            const QColor normal = colorOf(p.plate.fill.state, look);
            ASSERT_TRUE(normal.isValid()) << where;
            if (look == Appearance::light) {
                // Luminance runs from 0 for black to 1 for white. The bounds 0.4 and 0.2 leave a
                // gap, so a single mid-tone cannot pass in both looks.
                EXPECT_GT(luminance(normal), 0.4) << where;
            } else {
                EXPECT_LT(luminance(normal), 0.2) << where;
            }
            const QColor title = p.title.color().qColor(look);
            // The disabled fill is not held to the contrast bound; only these three states are.
            for (const auto& fill : {p.plate.fill.state, p.plate.fill.hover, p.plate.fill.click}) {
                // Contrast runs from 1 for equal colours to 21 for black on white. Under a black
                // title, 4.5 needs a plate luminance of at least 0.175, as (0.175 + 0.05) / 0.05 =
                // 4.5.
                EXPECT_GE(contrast(title, colorOf(fill, look)), 4.5) << where;
            }
        }
    }
    platform::Bundle::restoreMainForTesting();
}

TEST(ButtonPlatesTest, APlateGrowsWithItsTitleAndKeepsItsMinimum) {
    auto* button = CustomButton::create<HoverCustomButton>();
    button->setTitle("Show in File Manager");
    const double line = button->titleContentSize().height();
    ASSERT_GT(line, 0);
    EXPECT_EQ(plateHeight(*button, 100), 100);
    const int small = plateHeight(*button);
    EXPECT_GT(small, line + 8);
    button->applyStyleModifier(
        compoundModifier({CustomButtonStyleDefaultModifier::font(FontsFactory::regularFontWithSize(32))}));
    // small still holds the height from before the font change, so this shows that plateHeight()
    // measures the title anew at each call.
    EXPECT_GT(plateHeight(*button), small * 1.5);
    delete button;
}

}  // namespace
