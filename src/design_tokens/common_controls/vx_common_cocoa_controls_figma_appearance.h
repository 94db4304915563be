/*
 * Wraps a product number in a value type that checks raw input, compares by number and hashes by
 * it, so it can key an unordered container.
 */
#pragma once

// The product whose look the shared controls wear; each selects one palette
// (product_palettes.h). This product is `orx` (3).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class VXCommonCocoaControlsFigmaAppearance {
public:
    using RawValue = std::int64_t;
    enum Case : RawValue { ol = 0, kq = 1, gmr = 2, orx = 3, cv = 4 };

    constexpr VXCommonCocoaControlsFigmaAppearance(Case appearance) : raw_(appearance) {}
    // None outside 0 to 4.
    static constexpr std::optional<VXCommonCocoaControlsFigmaAppearance> fromRaw(RawValue raw) {
        // The cases run from 0 to 4 without a gap, so two comparisons cover them: 4 gives cv,
        // while -1 and 5 give none. A case added after cv needs the upper bound moved.
        if (raw < ol || raw > cv) return std::nullopt;
        return VXCommonCocoaControlsFigmaAppearance(static_cast<Case>(raw));
    }
    constexpr RawValue rawValue() const { return raw_; }

    friend constexpr bool operator==(VXCommonCocoaControlsFigmaAppearance, VXCommonCocoaControlsFigmaAppearance) = default;

private:
    RawValue raw_;
};

template <>
struct std::hash<VXCommonCocoaControlsFigmaAppearance> {
    std::size_t operator()(VXCommonCocoaControlsFigmaAppearance appearance) const noexcept {
        return std::hash<VXCommonCocoaControlsFigmaAppearance::RawValue>{}(appearance.rawValue());
    }
};
