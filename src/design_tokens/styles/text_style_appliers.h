#pragma once

// What a text-style token and a colour become: a bridge preset for the default tag, a
// button-style modifier or an attribute set, all under one kern rule.
//
// - Kern rule: a given kern wins; else the style's kern (0 when it has none) minus the given
//   correction, or minus the token's correction for the font kind actually used (system or
//   named), which depends on the fonts manager's forceSystem and the installed families.
// - The bridge adds its own system-font correction on top of that kern (effectiveKern()).
// - Every call makes its bridges anew; nothing is cached.

#include <memory>
#include <optional>

#include "design_tokens/styles/figma_color_token.h"
#include "design_tokens/styles/figma_text_style_token.h"
#include "design_tokens/styles/styled_text_bridge.h"
#include "foundation/color.h"
#include "foundation/text/attributed_string.h"
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"

namespace vx_figma_styles {

float kernValue(const FigmaTextStyleToken& token, std::optional<float> kern, std::optional<float> kernCorrection,
                bool isSystemFont);

// The default paragraph style with the alignment and line-break mode; a present line height
// fixes both the minimum and the maximum.
ParagraphStyle makeParagraphStyle(ParagraphStyle::Alignment alignment, std::optional<double> lineHeight,
                                  ParagraphStyle::LineBreakMode lineBreakMode);

// A new bridge whose DefaultTag() carries the style's paragraph settings (the given line height,
// else the style's), font, the colour and the kern rule's kern.
std::shared_ptr<StyledTextBridge> textStyleApplier(const FigmaTextStyleToken& token, const Color& color,
                                                   ParagraphStyle::Alignment alignment,
                                                   ParagraphStyle::LineBreakMode lineBreakMode,
                                                   std::optional<float> kern = std::nullopt,
                                                   std::optional<double> lineHeight = std::nullopt,
                                                   std::optional<float> kernCorrection = std::nullopt);
std::shared_ptr<StyledTextBridge> textStyleApplier(const FigmaTextStyleToken& token, const FigmaColorToken& figmaColor,
                                                   ParagraphStyle::Alignment alignment,
                                                   ParagraphStyle::LineBreakMode lineBreakMode,
                                                   std::optional<float> kern = std::nullopt,
                                                   std::optional<double> lineHeight = std::nullopt);

// The kern a bridge really applies to the style on DefaultTag(): the rule's kern plus the
// bridge's system-font correction.
float effectiveKern(const FigmaTextStyleToken& token);

// The style's font and effectiveKern(), the kern always present.
CustomButtonStyleModifierRef customButtonStyle(const FigmaTextStyleToken& token);
// The token's colour as the text colour.
CustomButtonStyleModifierRef customButtonStyle(const FigmaColorToken& token);

// The font; the kern (effectiveKern()) only when the style has a kern of its own.
TextAttributes textAttributes(const FigmaTextStyleToken& token);

}  // namespace vx_figma_styles
