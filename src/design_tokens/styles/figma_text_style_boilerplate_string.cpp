/*
 * Fits a kern correction to each text style by measuring the laid-out sample and bisecting until
 * its width meets the style's stored target. The printing method drives this: for each of two
 * fonts manager settings it fits the tokens, compares the results with their stored corrections
 * and writes out source lines. The measuring function is a parameter, so the search can run on any
 * width function.
 */
#include "design_tokens/styles/figma_text_style_boilerplate_string.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <unordered_map>

#include "design_tokens/styles/text_style_appliers.h"
#include "foundation/text/attributed_text_layout.h"

namespace vx_figma_styles {

double sampleTextWidth(const AttributedStringGenerator& bridge) {
    return AttributedTextLayout(bridge.attributedString(TextStyleData::boilerplate)).size().width();
}

float bisectKernCorrection(double target, const std::function<double(float kernCorrection)>& width) {
    if (std::abs(target - width(-5.0f)) <= 0.00001) return -5.0f;
    float a = 5.0f;
    float b = -5.0f;
    for (;;) {
        // Ends the search when no correction reaches the target; from the starting gap of 10 that
        // takes about 24 halvings.
        if (std::abs(b - a) <= 0.000001f) return b;
        const float mid = (a + b) * 0.5f;
        // For a reachable target, b stays on the too-wide side and a on the other. With width 100
        // - 10k and target 80, the midpoints 0, 2.5, 1.25 and 1.875 narrow the bracket to [0, 5],
        // [0, 2.5], [1.25, 2.5] and [1.875, 2.5], closing on 2.
        if (width(mid) > target) {
            b = mid;
        } else {
            a = mid;
        }
        if (std::abs(target - width(b)) <= 0.00001) return b;
    }
}

std::string kernCorrectionLine(std::string_view styleName, float kernCorrection) {
    char value[32];
    std::snprintf(value, sizeof value, "%.4f", static_cast<double>(kernCorrection));
    return "case ." + std::string(styleName) + ": return " + value + "\n";
}

double FigmaTextStyleBoilerplateString::boilerplateTextWidth(const FigmaTextStyleToken& token, float kernCorrection) {
    return sampleTextWidth(*textStyleApplier(token, Color(1, 1, 1), ParagraphStyle::Alignment::left,
                                             ParagraphStyle::LineBreakMode::byTruncatingTail, std::nullopt,
                                             std::nullopt, kernCorrection));
}

float FigmaTextStyleBoilerplateString::fittedKernCorrection(const FigmaTextStyleToken& token,
                                                            const WidthMeasure& width) {
    return bisectKernCorrection(token.textStyleData().boilerplateWidth,
                                [&](float kernCorrection) { return width(token, kernCorrection); });
}

void FigmaTextStyleBoilerplateString::printKernCorrections(std::span<const FigmaTextStyleToken* const> tokens) {
    printKernCorrections(tokens, std::cout);
}

void FigmaTextStyleBoilerplateString::printKernCorrections(std::span<const FigmaTextStyleToken* const> tokens,
                                                           std::ostream& out, const WidthMeasure& width,
                                                           VXFontsManager& manager) {
    // Puts the old setting back on leaving the function, also when a measurement throws.
    const ForceSystemGuard restore(manager);
    for (const bool forced : {true, false}) {
        manager.setForceSystem(forced);
        std::unordered_map<std::string, float> table;
        bool changed = false;
        for (const FigmaTextStyleToken* token : tokens) {
            const float fitted = fittedKernCorrection(*token, width);
            // Keyed by name, so tokens that share a name would both print the later fit.
            table[std::string(token->styleName())] = fitted;
            const float stored = forced ? token->systemFontKernCorrection() : token->namedFontKernCorrection();
            // With no named font the named pass measures a system font: nothing to learn.
            if (std::abs(fitted - stored) > 0.001f &&
                (forced || !token->textStyleData().font(manager).isSystemFont())) {
                changed = true;
            }
        }
        if (tokens.empty() || !changed) continue;
        for (const FigmaTextStyleToken* token : tokens) {
            // Four decimals round by at most 0.00005, well under the 0.001 threshold, so a pasted
            // value does not by itself count as changed.
            out << kernCorrectionLine(token->styleName(), table[std::string(token->styleName())]);
        }
    }
}

}  // namespace vx_figma_styles
