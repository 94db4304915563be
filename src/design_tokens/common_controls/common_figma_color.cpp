/*
 * Turns a common token and an appearance into a value of one product's palette type. Both
 * paletteToken() and nsColor() pass through the same switch, which builds the palette value and
 * hands it to a generic lambda: the first copies that value to the heap, the second asks it for
 * its colour. A further appearance would need its own branch here.
 */
#include "design_tokens/common_controls/common_figma_color.h"

#include "design_tokens/common_controls/product_palettes.h"
#include "design_tokens/unexpected_enum_case.h"

namespace {

// Calls use with the palette case of the pair. An appearance outside its five cases can only be
// made by hand: it stops the program.
template <class Use>
auto withPaletteCase(VXCommonCocoaControls_FigmaColor color, VXCommonCocoaControlsFigmaAppearance appearance, Use use) {
    switch (appearance.rawValue()) {
    case VXCommonCocoaControlsFigmaAppearance::ol:
        return use(VXCommonCocoaControls_OLFigmaColor(color));
    case VXCommonCocoaControlsFigmaAppearance::kq:
        return use(VXCommonCocoaControls_KQFigmaColor(color));
    case VXCommonCocoaControlsFigmaAppearance::gmr:
        return use(VXCommonCocoaControls_GMRFigmaColor(color));
    case VXCommonCocoaControlsFigmaAppearance::orx:
        return use(VXCommonCocoaControls_ORXFigmaColor(color));
    case VXCommonCocoaControlsFigmaAppearance::cv:
        return use(VXCommonCocoaControls_CVFigmaColor(color));
    }
    // The switch has no default, so a value such as 7 arrives here. The call must not return,
    // because the function has no result to give past it.
    unexpectedEnumCase("VXCommonCocoaControlsFigmaAppearance", appearance.rawValue());
}

}  // namespace

std::shared_ptr<const FigmaColorToken> CommonFigmaColor::make(VXCommonCocoaControls_FigmaColor color,
                                                              VXCommonCocoaControlsFigmaAppearance appearance) {
    return std::make_shared<const CommonFigmaColor>(color, appearance);
}

std::shared_ptr<const FigmaColorToken> CommonFigmaColor::paletteToken() const {
    // The written return type is needed: the branches make pointers to five different types, while
    // withPaletteCase can deduce only one.
    return withPaletteCase(color_, appearance_, [](const auto& paletteCase) -> std::shared_ptr<const FigmaColorToken> {
        return std::make_shared<const std::decay_t<decltype(paletteCase)>>(paletteCase);
    });
}

Color CommonFigmaColor::nsColor() const {
    return withPaletteCase(color_, appearance_, [](const auto& paletteCase) { return paletteCase.nsColor(); });
}
