#include "design_tokens/figma_color.h"

#include <cstdio>
#include <cstdlib>

#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/color_catalog.h"
#include "design_tokens/figma_color_table.h"
#include "design_tokens/unexpected_enum_case.h"

static_assert(figma_color_table::kRows.size() == FigmaColor::kCount);

namespace {

constexpr std::string_view kAssetPrefix = "vx_figma_";

}  // namespace

std::string_view FigmaColor::assetName() const { return figma_color_table::kRows[raw_].assetName; }

std::string_view FigmaColor::name() const { return assetName().substr(kAssetPrefix.size()); }

std::string_view FigmaColor::fallback() const { return figma_color_table::kRows[raw_].fallback; }

Color FigmaColor::color(RawValue raw) {
    // Compared unsigned: a negative value counts as above the bound.
    if (static_cast<std::uint64_t>(raw) >= static_cast<std::uint64_t>(kCount)) unexpectedEnumCase("FigmaColor", raw);
    const figma_color_table::Row& row = figma_color_table::kRows[raw];
    if (std::optional<Color> named = colorNamed(row.assetName)) return *named;
    if (std::optional<Color> fallback = colorWithHexString(row.fallback)) return *fallback;
    // Every fallback of the table is a well-formed text; the build checks each row.
    std::fprintf(stderr, "Fatal error: FigmaColor %lld has no colour\n", static_cast<long long>(raw));
    std::abort();
}
