/*
 * Turns an appearance value into a complete set of style data for the consent window; nothing is
 * drawn or loaded here. style() fills in the button shapes and, where the look has them, a gloss
 * and a decor image name. Its last branch alone asks quitButtonShadow() for a shadow.
 */
#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_style.h"

using FigmaAppearance = VXCommonCocoaControlsFigmaAppearance;

TextShadow VXPrivacyPolicyWindowStyle::quitButtonShadow() {
    // A dynamic colour: it resolves in whatever look it is drawn in.
    const Color color(Color::Components{184 / 255.0, 185 / 255.0, 187 / 255.0, 0.44},
                      Color::Components{0, 0, 0, 0.44});
    return TextShadow{.color = color, .offset = QPointF(0, -1), .blurRadius = 3.1};
}

VXPrivacyPolicyWindowStyle VXPrivacyPolicyWindowStyle::style(FigmaAppearance appearance) {
    switch (appearance.rawValue()) {
    case FigmaAppearance::ol:
    case FigmaAppearance::kq:
        // Button values go by position: corner radius, border width, shadow.
        return {.acceptButton = {10, 0.5, std::nullopt},
                .quitButton = {10, 0.5, std::nullopt},
                .acceptGloss = Gloss{"privacy_policy_accept_gloss", QRectF(0, 0, 180, 42)},
                .decorImageName = std::nullopt};
    case FigmaAppearance::gmr:
        return {.acceptButton = {8, 0.5, std::nullopt},
                .quitButton = {10, 0.5, std::nullopt},
                .acceptGloss = std::nullopt,
                .decorImageName = std::nullopt};
    case FigmaAppearance::orx:
        return {.acceptButton = {8, 0.5, std::nullopt},
                .quitButton = {12, 1.0, std::nullopt},
                .acceptGloss = std::nullopt,
                .decorImageName = std::nullopt};
    // Shares its branch with default, so a value not named above also gets this look, with its
    // shadow, larger gloss and decor image.
    case FigmaAppearance::cv:
    default:
        return {.acceptButton = {12, 1.0, std::nullopt},
                .quitButton = {12, 1.0, quitButtonShadow()},
                .acceptGloss = Gloss{"privacy_policy_cv_accept_gloss", QRectF(-37, -66, 254, 174)},
                .decorImageName = std::string("privacy_policy_cv_decor")};
    }
}
