/*
 * Answers palette questions for an appearance and a raw value from one constant table, indexed
 * first by appearance and then by raw value. color() checks the raw value, then tries the package
 * catalogue, then the row's fallback text, and stops the program if neither gives a colour.
 */
#include "design_tokens/common_controls/product_palettes.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/color_catalog.h"
#include "design_tokens/common_controls/figma_palette_table.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/unexpected_enum_case.h"

namespace product_palette {

namespace {

// Indexed by the appearance's raw value, so the order must stay ol, kq, gmr, orx, cv; the
// assertion below compares only the sizes.
constexpr std::array<std::string_view, 5> kTypeNames = {
    "VXCommonCocoaControls_OLFigmaColor", "VXCommonCocoaControls_KQFigmaColor", "VXCommonCocoaControls_GMRFigmaColor",
    "VXCommonCocoaControls_ORXFigmaColor", "VXCommonCocoaControls_CVFigmaColor"};
static_assert(figma_palette_table::kEntries.size() == kTypeNames.size());

// Checks neither index. The raw value must have passed isCase() first, since -1 would become a
// huge index.
const figma_palette_table::Entry& entry(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw) {
    return figma_palette_table::kEntries[static_cast<std::size_t>(appearance.rawValue())][static_cast<std::size_t>(raw)];
}

}  // namespace

std::string_view typeName(VXCommonCocoaControlsFigmaAppearance appearance) {
    return kTypeNames[static_cast<std::size_t>(appearance.rawValue())];
}

bool isCase(std::int64_t raw) {
    // The range tests come before the table is read. An empty asset name marks a hole inside the
    // range, such as 85. Only palette 0 is consulted, so the five palettes must have their holes
    // at the same raw values.
    return raw >= 0 && static_cast<std::size_t>(raw) < figma_palette_table::kRawValueCount &&
           !figma_palette_table::kEntries[0][static_cast<std::size_t>(raw)].assetName.empty();
}

std::string_view assetName(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw) {
    return entry(appearance, raw).assetName;
}

std::string_view fallback(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw) {
    return entry(appearance, raw).fallback;
}

Color color(VXCommonCocoaControlsFigmaAppearance appearance, std::int64_t raw) {
    // Has to come before entry(), which would index the table with the bad value.
    if (!isCase(raw)) unexpectedEnumCase(typeName(appearance), raw);
    const figma_palette_table::Entry& row = entry(appearance, raw);
    if (std::optional<Color> named = colorNamed(row.assetName, VXCommonCocoaControls::packageBundle())) return *named;
    if (std::optional<Color> fallback = vx_colorWithHexString(row.fallback)) return *fallback;
    // Every fallback of the table is a well-formed text; the build checks each row.
    std::fprintf(stderr, "Fatal error: %.*s %lld has no colour\n", static_cast<int>(typeName(appearance).size()),
                 typeName(appearance).data(), static_cast<long long>(raw));
    std::abort();
}

}  // namespace product_palette
