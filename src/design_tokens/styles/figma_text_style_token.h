#pragma once

// What may be asked of a text-style token of any table: the style, its two kern corrections and
// its name. The design package's operations take any conforming token (by reference or pointer),
// so tokens of different tables can stand in one list of `const FigmaTextStyleToken*`.
//
// - A conforming table also lists its tokens: a static allCases() with every token once, in
//   declaration order. That is a requirement of the type, not of a token, so the concept
//   FigmaTextStyleTokenTable states it; code that walks a whole table takes the type.
// - The kern rule subtracts systemFontKernCorrection() from the style's kern when the style's
//   font comes out as a system font, namedFontKernCorrection() when its own family is found.
// - The application's own text styles do not conform.

#include <concepts>
#include <ranges>
#include <string_view>

#include "foundation/text/text_style_data.h"

class FigmaTextStyleToken {
public:
    virtual ~FigmaTextStyleToken() = default;

    virtual const TextStyleData& textStyleData() const = 0;
    virtual float systemFontKernCorrection() const = 0;
    virtual float namedFontKernCorrection() const = 0;
    // The token's name as its table writes it ("popups_privacy_policy_title3").
    virtual std::string_view styleName() const = 0;

protected:
    FigmaTextStyleToken() = default;
    FigmaTextStyleToken(const FigmaTextStyleToken&) = default;
    FigmaTextStyleToken& operator=(const FigmaTextStyleToken&) = default;
};

template <class Table>
concept FigmaTextStyleTokenTable = std::derived_from<Table, FigmaTextStyleToken> && requires {
    { Table::allCases() } -> std::ranges::random_access_range;
    requires std::same_as<std::ranges::range_value_t<decltype(Table::allCases())>, Table>;
};
