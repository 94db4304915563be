#include "widgets/buttons/app_button_styles.h"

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

CustomButtonStyleModifierRef styleThen(FigmaTextStyle style, std::vector<M> modifiers) {
    return std::make_shared<CompoundCustomButtonStyleModifier>(
        std::vector<CustomButtonStyleModifierRef>{makeButtonStyleModifier(style), compoundModifier(std::move(modifiers))});
}

}  // namespace

CustomButtonStyleModifierRef ViewMoreBtn::defaultStyleModifier() const {
    return compoundModifier({M::font(FontSource::installed()->systemFont(13, font_weight::medium)), M::kern(-0.3F)});
}

CustomButtonStyleModifierRef ShowInFinderButton::defaultStyleModifier() const {
    return styleThen(FigmaTextStyle::link_small,
                     {M::textColor(FigmaColor::varRightsidebarRowInfoLink.color()), M::baseLineOffset(-0.5F)});
}

void ShowInFinderButton::awakeFromNib() { setUseCursor(QCursor(Qt::PointingHandCursor)); }

CustomButtonStyleModifierRef PreviewActionButton::defaultStyleModifier() const {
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

CustomButtonStyleModifierRef CancelButton::styleModifier(State state) const {
    const Color text = FigmaColor::varButtonsSecondTxt.color();
    switch (state) {
        case State::normal:
            return compoundModifier({M::customImage(lookup_("cancelBtn")),
                                     M::customAlternateImage(lookup_("cancelBtn_click")), M::textColor(text)});
        case State::hovered:
            return compoundModifier({M::customImage(lookup_("cancelBtn_hover")),
                                     M::customAlternateImage(lookup_("cancelBtn_click")), M::textColor(text)});
        case State::disabled:
            break;
    }
    return compoundModifier({M::customImage(lookup_("cancelBtn_disable")),
                             M::customAlternateImage(lookup_("cancelBtn_disable")),
                             M::textColor(FigmaColor::varButtonsSecondTxtDisabled.color()),
                             M::alphaValueForDisabledState(1.0)});
}

void LogoButton::awakeFromNib(const ImageLookup& lookup) {
    setImages("logo", lookup);
    setUseCursor(QCursor(Qt::PointingHandCursor));
}
