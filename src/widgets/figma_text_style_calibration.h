#pragma once

// The developer tool behind the kern-correction column of the application text styles: for
// each style, the correction at which the sample text laid out by the style's bridge is as wide
// as the design says. The application never calls it; build/kern_fit does.
//
// - calibrateKernCorrections() prints the whole table as source lines ("case .<styleName>:
//   return <%.4f>", raw order) when any style is off its stored correction by more than 0.001,
//   and nothing otherwise.
// - Widths come from the installed system fonts, so here they differ from the design's.

#include <functional>
#include <iosfwd>

#include "widgets/figma_text_style.h"

using KernWidthMeasure = std::function<double(FigmaTextStyle, float kernCorrection)>;

// The sample's width through makeStyledTextBridge() (white, left, truncating the tail, no kern,
// the correction given).
double boilerplateTextWidth(FigmaTextStyle style, float kernCorrection);
float calibrateKernCorrection(FigmaTextStyle style, const KernWidthMeasure& width = boilerplateTextWidth);
void calibrateKernCorrections();
void calibrateKernCorrections(std::ostream& out, const KernWidthMeasure& width = boilerplateTextWidth);
