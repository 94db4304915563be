/*
 * Shortens counts to a few digits with a suffix, and reads numbers with such a suffix back. Both
 * directions cut rather than round, and values too large to show or store end at a fixed bound.
 */
#include "foundation/compact_number_formatter.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/decimal_digits.h"

// At least 3, because up to three digits can stand before the point and must not be cut off.
CompactDecimalFormatter::CompactDecimalFormatter(int maxDigitsToShow)
    : maxDigitsToShow_(std::max(3, maxDigitsToShow)) {}

// Works on the decimal text: 12345 with 3 digits has group 1 and two integer digits, so "123"
// becomes "12.3K". Likewise 1999 gives "1.99K".
std::string CompactDecimalFormatter::formatCount(std::int64_t count) const {
    // Negative counts leave here too, in full, so the digits below carry no sign.
    if (count <= 999) return std::to_string(count);
    const std::string digits = std::to_string(count);
    const std::size_t magnitude = digits.size() - 1;
    if (magnitude > 14) return "999T+";
    static constexpr const char* suffixes[] = {"", "K", "M", "B", "T"};
    const std::size_t group = magnitude / 3;
    const std::size_t integerDigits = digits.size() - 3 * group;

    const std::string shown = digits.substr(0, static_cast<std::size_t>(maxDigitsToShow_));
    std::string text = shown.substr(0, integerDigits) + "." + shown.substr(std::min(integerDigits, shown.size()));
    // 1000 gives "1.00", which shrinks to "1." and then "1K". With no room for a fraction, 123456
    // gives "123." and only the point goes.
    if (static_cast<std::size_t>(maxDigitsToShow_) > integerDigits) {
        const std::size_t point = text.find('.');
        while (text.size() > point + 1 && text.back() == '0') text.pop_back();
    }
    if (text.back() == '.') text.pop_back();
    return text + suffixes[group];
}

// The last letter picks the power of the base: "2K" with base 1024 is 2 * 1024 = 2048. Text that
// cannot be read as a number gives 0.
std::int64_t CompactDecimalFormatter::valueFromStringWithBase(std::string_view text, std::int64_t base) const {
    static constexpr std::string_view letters = "BKMGTP";  // exponents 0 to 5
    std::int64_t multiplier = 1;
    if (!text.empty()) {
        if (const auto exponent = letters.find(text.back()); exponent != std::string_view::npos) {
            for (std::size_t i = 0; i < exponent; ++i) {
                if (__builtin_mul_overflow(multiplier, base, &multiplier)) {
                    multiplier = std::numeric_limits<std::int64_t>::max();
                    break;
                }
            }
            text.remove_suffix(1);
        }
    }
    const auto value = decimal_digits::read(std::string(text), QLocale());
    if (!value) return 0;
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    // 2^63 is exactly representable; whole parts from there on do not fit.
    static constexpr double limit = 9223372036854775808.0;
    // The fraction is dropped before multiplying, so 1.5 with K and base 1000 gives 1000.
    const double whole = std::trunc(*value);
    if (whole >= limit) return largest;
    // Strictly below, since -2^63 itself still fits.
    if (whole < -limit) return smallest;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(whole), multiplier, &product)) {
        return whole < 0 ? smallest : largest;
    }
    return product;
}
