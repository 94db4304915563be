#pragma once

// The developer utility that fits each style's kern corrections: the sample text laid out in the
// style must be as wide as the style's boilerplateWidth. printKernCorrections() runs one pass
// with system fonts forced (the system-font table) and one without (the named-font table) and
// prints a whole table as source lines when any correction is off by more than 0.001:
// "case .<styleName>: return <%.4f>". Widths come from the installed fonts; outside the
// application only.

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "design_tokens/styles/figma_text_style_token.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/fonts_manager.h"

namespace vx_figma_styles {

// The sample text (TextStyleData::boilerplate) converted by a bridge and laid out unbounded.
double sampleTextWidth(const AttributedStringGenerator& bridge);

// The correction in [-5, 5] at which `width` (falling as the correction grows) meets `target`
// within 1e-5, by bisection in 32-bit floats: a target no correction reaches ends at 5 (too wide
// everywhere) or -5 (too narrow everywhere). Both tables of text styles are fitted by it.
float bisectKernCorrection(double target, const std::function<double(float kernCorrection)>& width);

// One source line of a correction table: "case .<styleName>: return <%.4f>" and a line feed.
std::string kernCorrectionLine(std::string_view styleName, float kernCorrection);

// Sets the fonts manager's forceSystem and gives the old value back when it goes.
class ForceSystemGuard {
public:
    explicit ForceSystemGuard(VXFontsManager& manager = VXFontsManager::shared())
        : manager_(manager), saved_(manager.forceSystem()) {}
    ~ForceSystemGuard() { manager_.setForceSystem(saved_); }
    ForceSystemGuard(const ForceSystemGuard&) = delete;
    ForceSystemGuard& operator=(const ForceSystemGuard&) = delete;

private:
    VXFontsManager& manager_;
    bool saved_;
};

class FigmaTextStyleBoilerplateString {
public:
    // The sample's width in the style with a kern correction.
    using WidthMeasure = std::function<double(const FigmaTextStyleToken&, float kernCorrection)>;

    // The sample laid out unbounded through textStyleApplier() (white, left, truncating the
    // tail, the correction given).
    static double boilerplateTextWidth(const FigmaTextStyleToken& token, float kernCorrection);
    // bisectKernCorrection() to the style's boilerplateWidth.
    static float fittedKernCorrection(const FigmaTextStyleToken& token, const WidthMeasure& width = boilerplateTextWidth);
    static void printKernCorrections(std::span<const FigmaTextStyleToken* const> tokens);
    static void printKernCorrections(std::span<const FigmaTextStyleToken* const> tokens, std::ostream& out,
                                     const WidthMeasure& width = boilerplateTextWidth,
                                     VXFontsManager& manager = VXFontsManager::shared());
};

}  // namespace vx_figma_styles
