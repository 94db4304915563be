#pragma once

// A common token in a product's look: the token and an appearance, whose colour is the token's
// case in that appearance's palette. A plain value, fixed at creation; it conforms to
// FigmaColorToken and has no equality of its own. Nothing is cached: each request resolves the
// palette case again.

#include <memory>

#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_color.h"
#include "design_tokens/styles/figma_color_token.h"

class CommonFigmaColor final : public FigmaColorToken {
public:
    CommonFigmaColor(VXCommonCocoaControls_FigmaColor color, VXCommonCocoaControlsFigmaAppearance appearance)
        : color_(color), appearance_(appearance) {}
    // The same pair, for callers that keep colour tokens of mixed types.
    static std::shared_ptr<const FigmaColorToken> make(VXCommonCocoaControls_FigmaColor color,
                                                       VXCommonCocoaControlsFigmaAppearance appearance);

    VXCommonCocoaControls_FigmaColor color() const { return color_; }
    VXCommonCocoaControlsFigmaAppearance appearance() const { return appearance_; }

    // The palette case that stands for the pair, as a value of that palette's type.
    std::shared_ptr<const FigmaColorToken> paletteToken() const;
    Color nsColor() const override;

private:
    VXCommonCocoaControls_FigmaColor color_;
    VXCommonCocoaControlsFigmaAppearance appearance_;
};
