// kern_fit: prints "case .<style>: return <correction>" for every table of text styles (the
// shared controls package's, then the application's) whose stored kern corrections no longer make
// the sample text as wide as the design says, with the fonts of this machine; nothing when every
// table still fits.

#include <QGuiApplication>

#include <cstdlib>
#include <vector>

#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"
#include "design_tokens/styles/figma_text_style_boilerplate_string.h"
#include "widgets/figma_text_style_calibration.h"

int main(int argc, char** argv) {
    // Measuring needs fonts, not a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::vector<const FigmaTextStyleToken*> tokens;
    for (const auto& style : VXCommonCocoaControlsFigmaTextStyle::allCases()) tokens.push_back(&style);
    vx_figma_styles::FigmaTextStyleBoilerplateString::printKernCorrections(tokens);
    calibrateKernCorrections();
    return 0;
}
