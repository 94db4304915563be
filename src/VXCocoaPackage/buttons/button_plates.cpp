/*
 * Builds the fill and border of each kind of titled button from colour tokens and hands them to a
 * button. The helpers wrap tokens as paints without choosing a light or dark value, so one plate
 * serves both looks. applyPlate() passes a finished plate on, while plateHeight() works separately
 * from the button's measured title.
 */
#include "VXCocoaPackage/buttons/button_plates.h"

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "design_tokens/figma_color.h"

namespace {

ButtonPaintStyle paint(FigmaColor token) { return ButtonPaintStyle::color(token.color()); }

// The disabled paint is the only one that may be left out; it then stays empty in the set instead
// of repeating the normal one.
ButtonPaintSet paints(FigmaColor normal, FigmaColor hover, FigmaColor click, std::optional<FigmaColor> disabled) {
    return {paint(normal), paint(hover), paint(click), disabled ? std::optional(paint(*disabled)) : std::nullopt};
}

}  // namespace

namespace button_plates {

ButtonPlate secondary(double cornerRadius) {
    using F = FigmaColor;
    return {paints(F::varButtonsSecondBgDefault, F::varButtonsSecondBgHover, F::varButtonsSecondBgClick,
                   F::varButtonsSecondBgDisabled),
            paints(F::varButtonsSecondStrokeDefault, F::varButtonsSecondStrokeHover, F::varButtonsSecondStrokeClick,
                   F::varButtonsSecondStrokeDisabled),
            1, cornerRadius};
}

// The border has one paint for all looks of the button, so only the fill changes on hover and
// press.
ButtonPlate about(double cornerRadius) {
    using F = FigmaColor;
    return {paints(F::varButtonsAboutBgDefault, F::varButtonsAboutBgHover, F::varButtonsAboutBgClick, std::nullopt),
            ButtonPaintSet::all(paint(F::varButtonsAboutStroke)), 1, cornerRadius};
}

ButtonPlate chooseFolder(double cornerRadius) {
    using F = FigmaColor;
    return {paints(F::varButtonsChoosefolderBgDefault, F::varButtonsChoosefolderBgHover,
                   F::varButtonsChoosefolderBgClick, std::nullopt),
            paints(F::varButtonsChoosefolderStrokeDefault, F::buttonsChoosefolderStrokeHover,
                   F::buttonsChoosefolderStrokeClick, std::nullopt),
            1, cornerRadius};
}

// The border width of 0 has to be given, since a plate's default is 1; the border's paint set is
// left at its defaults.
ButtonPlate accent(double cornerRadius) {
    using F = FigmaColor;
    // The blue scale is mirrored in the light look: a deep blue under pale text in the dark look,
    // a pale blue under navy text in the light one, each darkening (or paling) as it is pressed.
    return {paints(F::dodgerBlue700, F::dodgerBlue800, F::dodgerBlue900, F::varButtonsMainBgDisabled),
            ButtonPaintSet{}, 0, cornerRadius};
}

}  // namespace button_plates

void applyPlate(HoverCustomButton& button, const ButtonPlate& plate) {
    button.setPaints(plate.fill, plate.border, plate.borderWidth, plate.cornerRadius);
}

// A title 20 high gives 20 * 1.75 = 35, and one 17 high gives 29.75, rounded up to 30 so the plate
// is not short by a fraction. With a minimum of 40 both give 40. The result is not updated later:
// call again after the title or its font changes.
int plateHeight(const KitButton& button, double minimum) {
    constexpr double kPlatePerLine = 28.0 / 16.0;
    return int(std::ceil(std::max(minimum, button.titleContentSize().height() * kPlatePerLine)));
}
