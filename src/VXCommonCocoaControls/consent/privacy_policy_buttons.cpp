/*
 * Gives the two consent buttons their looks and paints the gloss. applyStyle reads the shape for
 * the current appearance from VXPrivacyPolicyWindowStyle, joins it with a fixed table of colour
 * tokens and hands the base class one modifier each for normal, hover and disabled. Font, kern,
 * margins and baseline do not depend on the appearance and come from defaultStyleModifier. A new
 * appearance leaves the state modifiers as they were until applyStyle runs, so callers need both,
 * in that order.
 */
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"

#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_style.h"
#include "design_tokens/common_controls/common_figma_color.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"
#include "design_tokens/styles/text_style_appliers.h"

namespace {

using M = CustomButtonStyleDefaultModifier;
using Token = VXCommonCocoaControls_FigmaColor;

// Tokens, not colours: applyStateStyles resolves them for an appearance. The tables below fill the
// fields by position, and as all are tokens, swapping two of them compiles and silently swaps the
// colours.
struct StateColors {
    Token text;
    Token fill;
    Token border;
    std::optional<Token> altFill;
    std::optional<Token> altBorder;
};

struct ButtonColors {
    StateColors normal;
    StateColors hover;
    StateColors disabled;
};

// Hover differs from normal in the fill alone. The alternate border repeats the normal one, so the
// alternate look changes just the fill; disabled has no alternate look.
const ButtonColors kAcceptColors{
    {Token::varPopupsPrivacyPolicy2ButtonsTxtMainState, Token::varPopupsPrivacyPolicy2ButtonsMainBgState,
     Token::varPopupsPrivacyPolicy2ButtonsMainStrokeState, Token::varPopupsPrivacyPolicy2ButtonsMainBgClick,
     Token::varPopupsPrivacyPolicy2ButtonsMainStrokeState},
    {Token::varPopupsPrivacyPolicy2ButtonsTxtMainState, Token::varPopupsPrivacyPolicy2ButtonsMainBgHover,
     Token::varPopupsPrivacyPolicy2ButtonsMainStrokeState, Token::varPopupsPrivacyPolicy2ButtonsMainBgClick,
     Token::varPopupsPrivacyPolicy2ButtonsMainStrokeState},
    {Token::varPopupsPrivacyPolicy2ButtonsTxtMainDisabled, Token::varPopupsPrivacyPolicy2ButtonsMainBgDisabled,
     Token::varPopupsPrivacyPolicy2ButtonsMainStrokeDisabled, std::nullopt, std::nullopt},
};

const ButtonColors kQuitColors{
    {Token::varPopupsPrivacyPolicy2ButtonsTxtSecondState, Token::varPopupsPrivacyPolicy2ButtonsSecondBgState,
     Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeState, Token::varPopupsPrivacyPolicy2ButtonsSecondBgClick,
     Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeState},
    {Token::varPopupsPrivacyPolicy2ButtonsTxtSecondState, Token::varPopupsPrivacyPolicy2ButtonsSecondBgHover,
     Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeState, Token::varPopupsPrivacyPolicy2ButtonsSecondBgClick,
     Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeState},
    {Token::varPopupsPrivacyPolicy2ButtonsTxtSecondDisabled, Token::varPopupsPrivacyPolicy2ButtonsSecondBgDisabled,
     Token::varPopupsPrivacyPolicy2ButtonsSecondStrokeDisabled, std::nullopt, std::nullopt},
};

// The shape's modifiers, then the state's colours.
void applyStateStyles(HoverCustomButton& button, const VXPrivacyPolicyWindowStyle::Button& shape,
                      const ButtonColors& colors, VXCommonCocoaControlsFigmaAppearance appearance) {
    auto color = [&](Token token) { return CommonFigmaColor(token, appearance).nsColor(); };
    // The shape goes into every state, so radius and border width stay the same when the pointer
    // enters or the button is disabled. Optional parts are left out when absent.
    auto list = [&](const StateColors& state) {
        std::vector<M> all{M::bgCornerRadius(shape.cornerRadius), M::borderWidth(shape.borderWidth)};
        if (shape.shadow) all.push_back(M::shadow(*shape.shadow));
        all.push_back(M::textColor(color(state.text)));
        all.push_back(M::bgFill(ButtonPaintStyle::color(color(state.fill))));
        all.push_back(M::border(ButtonPaintStyle::color(color(state.border))));
        if (state.altFill) all.push_back(M::altBgFill(ButtonPaintStyle::color(color(*state.altFill))));
        if (state.altBorder) all.push_back(M::altBorder(ButtonPaintStyle::color(color(*state.altBorder))));
        return compoundModifier(std::move(all));
    };
    button.setStateModifiers(list(colors.normal), list(colors.hover), list(colors.disabled));
}

// The font and kern of the buttons' text style, margins 5 and 5, baseline 1.5.
std::vector<CustomButtonStyleModifierRef> baseModifiers() {
    // Returned as a list so that the accept button can append its own modifier before the compound
    // is built.
    return {vx_figma_styles::customButtonStyle(
                VXCommonCocoaControlsFigmaTextStyle(VXCommonCocoaControlsFigmaTextStyle::popups_privacy_policy_buttons_body3)),
            compoundModifier({M::textMargin(5, 5), M::baseLineOffset(1.5F)})};
}

}  // namespace

PrivacyPolicyPrimaryButton::PrivacyPolicyPrimaryButton(QWidget* parent) : HoverCustomButton(parent) {}

CustomButtonStyleModifierRef PrivacyPolicyPrimaryButton::defaultStyleModifier() const {
    auto modifiers = baseModifiers();
    modifiers.push_back(compoundModifier({M::alphaValueForDisabledState(1.0)}));
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::move(modifiers));
}

void PrivacyPolicyPrimaryButton::applyStyle() {
    applyStateStyles(*this, VXPrivacyPolicyWindowStyle::style(vxAppearance_).acceptButton, kAcceptColors,
                     vxAppearance_);
    // The gloss is drawn from the appearance and is not part of the modifiers, so a repaint is
    // requested here.
    update();
}

void PrivacyPolicyPrimaryButton::paintEvent(QPaintEvent* event) {
    // Must come first: Overlay blends with the pixels already there, and the base class has to
    // finish painting before another QPainter opens on this widget.
    HoverCustomButton::paintEvent(event);
    if (!isEnabled()) return;
    const VXPrivacyPolicyWindowStyle style = VXPrivacyPolicyWindowStyle::style(vxAppearance_);
    if (!style.acceptGloss) return;
    // An installed lookup replaces the bundle fully: a null image from it means no gloss, with no
    // second try in the bundle.
    const Image gloss = imageLookup_ ? imageLookup_(style.acceptGloss->imageName)
                                     : bundleImage(VXCommonCocoaControls::packageBundle(), style.acceptGloss->imageName);
    if (gloss.isNull()) return;
    QPainter painter(this);
    QPainterPath clip;
    const double radius = style.acceptButton.cornerRadius;
    // For appearance 4 the frame reaches beyond a 180 by 42 button on all sides. The clip has the
    // button's own radius, 12 there, and keeps the gloss off the area outside the rounded corners.
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    gloss.draw(painter, style.acceptGloss->frame);
}

PrivacyPolicySecondaryButton::PrivacyPolicySecondaryButton(QWidget* parent) : HoverCustomButton(parent) {}

CustomButtonStyleModifierRef PrivacyPolicySecondaryButton::defaultStyleModifier() const {
    return std::make_shared<CompoundCustomButtonStyleModifier>(baseModifiers());
}

void PrivacyPolicySecondaryButton::applyStyle() {
    applyStateStyles(*this, VXPrivacyPolicyWindowStyle::style(vxAppearance_).quitButton, kQuitColors, vxAppearance_);
}
