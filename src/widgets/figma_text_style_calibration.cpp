/*
 * Finds the kern corrections that bring the sample text to the design's width, and prints a new
 * set when the stored one has drifted. calibrateKernCorrections() bisects style by style through
 * calibrateKernCorrection(), with the width measure passed in as a function.
 */
#include "widgets/figma_text_style_calibration.h"

#include <array>
#include <cmath>
#include <iostream>

#include "design_tokens/styles/figma_text_style_boilerplate_string.h"
#include "widgets/text_style_applier_generator.h"

double boilerplateTextWidth(FigmaTextStyle style, float kernCorrection) {
    return vx_figma_styles::sampleTextWidth(*TextStyleApplierGenerator::makeStyledTextBridge(
        style, Color(1, 1, 1), ParagraphStyle::Alignment::left, ParagraphStyle::LineBreakMode::byTruncatingTail,
        std::nullopt, kernCorrection));
}

float calibrateKernCorrection(FigmaTextStyle style, const KernWidthMeasure& width) {
    return vx_figma_styles::bisectKernCorrection(style.textStyleData().boilerplateWidth,
                                                 [&](float kernCorrection) { return width(style, kernCorrection); });
}

void calibrateKernCorrections() { calibrateKernCorrections(std::cout); }

void calibrateKernCorrections(std::ostream& out, const KernWidthMeasure& width) {
    std::array<float, FigmaTextStyle::kCount> calibrated{};
    bool changed = false;
    for (const FigmaTextStyle style : FigmaTextStyle::allCases()) {
        const float value = calibrateKernCorrection(style, width);
        calibrated[static_cast<std::size_t>(style.rawValue())] = value;
        // Small drifts count as unchanged: a stored -0.0008 against a found 0.0001 differs by
        // 0.0009 and sets nothing.
        if (std::abs(value - style.kernCorrection()) > 0.001f) changed = true;
    }
    // Output is all or nothing: one drifted style prints the lines for the whole table, the others
    // with their newly found values too.
    if (!changed) return;
    for (const FigmaTextStyle style : FigmaTextStyle::allCases()) {
        out << vx_figma_styles::kernCorrectionLine(style.styleName(),
                                                   calibrated[static_cast<std::size_t>(style.rawValue())]);
    }
}
