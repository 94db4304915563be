#pragma once

// The five product palettes of the shared controls package, one per appearance: each gives every
// common token that product's colour.
//
// - A palette value is its raw value, the common token's index; only the 61 indices are cases.
//   fromRaw() gives none for any other integer (0 to 132 holds 72 that name no token).
// - nsColor() asks the package bundle's catalogue (never the main bundle's) for
//   "vx_figma_vxcommoncocoacontrols_<prefix>_<token name>", else takes the case's fallback
//   through vx_colorWithHexString (cached there by text). Nothing is cached here.
// - color(raw) is the lookup for a bare integer; one that is no case stops the program, naming
//   the palette type and the value.
// - The palettes conform to FigmaColorToken; equality and hash are those of the raw value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_color.h"
#include "design_tokens/styles/figma_color_token.h"

namespace product_palette {

// "VXCommonCocoaControls_ORXFigmaColor", ...
std::string_view typeName(VXCommonCocoaControlsFigmaAppearance appearance);
bool isCase(std::int64_t raw);
// Of a case of a palette.
std::string_view assetName(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw);
std::string_view fallback(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw);
// Stops the program for a raw value that is no case.
Color color(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw);

}  // namespace product_palette

template <VXCommonCocoaControlsFigmaAppearance::Case kAppearance>
class ProductPaletteColor final : public FigmaColorToken {
public:
    using RawValue = std::int64_t;

    static constexpr VXCommonCocoaControlsFigmaAppearance appearance() { return kAppearance; }
    static std::string_view typeName() { return product_palette::typeName(kAppearance); }

    // The case of a common token.
    constexpr explicit ProductPaletteColor(VXCommonCocoaControls_FigmaColor token) : raw_(token.index()) {}
    static std::optional<ProductPaletteColor> fromRaw(RawValue raw) {
        if (!product_palette::isCase(raw)) return std::nullopt;
        return ProductPaletteColor(raw);
    }
    constexpr RawValue rawValue() const { return raw_; }

    std::string_view assetName() const { return product_palette::assetName(kAppearance, raw_); }
    std::string_view fallback() const { return product_palette::fallback(kAppearance, raw_); }

    Color nsColor() const override { return color(raw_); }
    static Color color(RawValue raw) { return product_palette::color(kAppearance, raw); }

    friend bool operator==(const ProductPaletteColor& a, const ProductPaletteColor& b) { return a.raw_ == b.raw_; }

private:
    explicit ProductPaletteColor(RawValue raw) : raw_(raw) {}
    RawValue raw_;
};

using VXCommonCocoaControls_OLFigmaColor = ProductPaletteColor<VXCommonCocoaControlsFigmaAppearance::ol>;
using VXCommonCocoaControls_KQFigmaColor = ProductPaletteColor<VXCommonCocoaControlsFigmaAppearance::kq>;
using VXCommonCocoaControls_GMRFigmaColor = ProductPaletteColor<VXCommonCocoaControlsFigmaAppearance::gmr>;
using VXCommonCocoaControls_ORXFigmaColor = ProductPaletteColor<VXCommonCocoaControlsFigmaAppearance::orx>;
using VXCommonCocoaControls_CVFigmaColor = ProductPaletteColor<VXCommonCocoaControlsFigmaAppearance::cv>;

template <VXCommonCocoaControlsFigmaAppearance::Case kAppearance>
struct std::hash<ProductPaletteColor<kAppearance>> {
    std::size_t operator()(const ProductPaletteColor<kAppearance>& color) const noexcept {
        return std::hash<std::int64_t>{}(color.rawValue());
    }
};
