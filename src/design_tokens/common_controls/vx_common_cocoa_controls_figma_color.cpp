/*
 * Answers from the palette table's token list: a name by searching it, the full list by copying
 * its indices once.
 */
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_color.h"

#include "design_tokens/common_controls/figma_palette_table.h"

std::string_view VXCommonCocoaControls_FigmaColor::name() const {
    // Searched by index, since the gap after 84 means a row's position does not give it.
    for (const figma_palette_table::Token& token : figma_palette_table::kTokens) {
        if (token.index == index_) return token.name;
    }
    // An index without a row has an empty name.
    return {};
}

const std::vector<VXCommonCocoaControls_FigmaColor>& VXCommonCocoaControls_FigmaColor::allCases() {
    static const std::vector<VXCommonCocoaControls_FigmaColor> cases = [] {
        std::vector<VXCommonCocoaControls_FigmaColor> all;
        for (const figma_palette_table::Token& token : figma_palette_table::kTokens) {
            all.push_back(VXCommonCocoaControls_FigmaColor(token.index));
        }
        return all;
    }();
    return cases;
}
