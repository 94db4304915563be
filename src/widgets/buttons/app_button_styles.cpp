/*
 * Builds button looks as compound modifiers: a text style's modifier, where the look has one,
 * followed by single-property settings. The defaultStyleModifier() overrides supply the look a
 * button loads with, and the cancel button also picks paints per state from one plate. Image
 * buttons load their pictures in awakeFromNib(), which takes the lookup as a parameter so that
 * another source can stand in. The style methods build new modifiers on each call and keep no
 * state.
 */
#include "widgets/buttons/app_button_styles.h"

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "foundation/text/font_source.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using M = CustomButtonStyleDefaultModifier;

CustomButtonStyleModifierRef titledWithMargins(FigmaTextStyle style, FigmaColor color, float baseline) {
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        makeButtonStyleModifier(style), compoundModifier({M::textMargin(20, 20), M::textColor(color.color()),
                                                          M::baseLineOffset(baseline)})});
}

// For looks without side margins: head and tail indents stay at the plain style's 0. The list is
// taken by value so that it can be moved into the compound.
CustomButtonStyleModifierRef styleThen(FigmaTextStyle style, std::vector<M> modifiers) {
    return std::make_shared<CompoundCustomButtonStyleModifier>(
        std::vector<CustomButtonStyleModifierRef>{makeButtonStyleModifier(style), compoundModifier(std::move(modifiers))});
}

}  // namespace

CustomButtonStyleModifierRef ViewMoreBtn::defaultStyleModifier() const {
    // Sets font and kern directly, with no text style. A font source must be installed before this
    // runs, because installed() is dereferenced at once.
    return compoundModifier({M::font(FontSource::installed()->systemFont(13, font_weight::medium)), M::kern(-0.3F)});
}

CustomButtonStyleModifierRef ShowInFinderButton::defaultStyleModifier() const {
    return styleThen(FigmaTextStyle::link_small,
                     {M::textColor(FigmaColor::varRightsidebarRowInfoLink.color()), M::baseLineOffset(-0.5F)});
}

void ShowInFinderButton::awakeFromNib() { setUseCursor(QCursor(Qt::PointingHandCursor)); }

CustomButtonStyleModifierRef PreviewActionButton::defaultStyleModifier() const {
    // No text colour is given, so the title keeps the plain style's colour.
    return styleThen(FigmaTextStyle::footnote3, {M::baseLineOffset(-1.0F)});
}

CustomButtonStyleModifierRef ViewMoreButton::defaultStyleModifier() const {
    return titledWithMargins(FigmaTextStyle::popups_textbody_1, FigmaColor::varButtonsViewmoreTxt, 0.5F);
}

void ViewMoreButton::awakeFromNib(const ImageLookup& lookup) {
    setImages("viewMore_btn", lookup);
    setAccessibilityIdentifier(this, std::string(UIAccessibilityID::viewMoreButton));
}

CustomButtonStyleModifierRef CancelButton::defaultStyleModifier() const {
    return titledWithMargins(FigmaTextStyle::button_second_title2, FigmaColor::varButtonsSecondTxt, -0.5F);
}

// Normal and hovered differ only in the resting fill and border; they share the pressed paints and
// the text colour.
CustomButtonStyleModifierRef CancelButton::styleModifier(State state) const {
    const ButtonPlate plate = button_plates::secondary(12);
    // Every look sets both resting and pressed paints, so a change of state leaves none of the
    // previous state's paints behind. The lambda refers to the local plate and must not outlive
    // this call.
    auto look = [&](const std::optional<ButtonPaintStyle>& fill, const std::optional<ButtonPaintStyle>& border,
                    const std::optional<ButtonPaintStyle>& pressedFill,
                    const std::optional<ButtonPaintStyle>& pressedBorder, FigmaColor text) {
        return compoundModifier({M::bgCornerRadius(plate.cornerRadius), M::borderWidth(plate.borderWidth),
                                 M::bgFill(fill), M::border(border), M::altBgFill(pressedFill),
                                 M::altBorder(pressedBorder), M::textColor(text.color())});
    };
    const ButtonPaintSet& f = plate.fill;
    const ButtonPaintSet& b = plate.border;
    switch (state) {
        case State::normal: return look(f.state, b.state, f.click, b.click, FigmaColor::varButtonsSecondTxt);
        case State::hovered: return look(f.hover, b.hover, f.click, b.click, FigmaColor::varButtonsSecondTxt);
        // Leaves the switch for the return below, which needs one modifier more than the other two
        // states.
        case State::disabled: break;
    }
    // The pressed paints repeat the disabled ones, so the plate looks the same pressed or not.
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        look(f.disabled, b.disabled, f.disabled, b.disabled, FigmaColor::varButtonsSecondTxtDisabled),
        compoundModifier({M::alphaValueForDisabledState(1.0)})});
}

void LogoButton::awakeFromNib(const ImageLookup& lookup) {
    // setImages() derives the state pictures from this base name, for instance "logo_hover" and
    // "logo_disabled", so the whole family has to be named alike.
    setImages("logo", lookup);
    setUseCursor(QCursor(Qt::PointingHandCursor));
}
