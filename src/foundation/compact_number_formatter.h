#pragma once

// Large counts in short forms (1.23K, 45.6M, 7B) and such short texts read back into numbers.

#include <cstdint>
#include <string>
#include <string_view>

class CompactDecimalFormatter {
public:
    // Fewer than three leading digits could not hold a three-digit integer part (123K), so
    // smaller values count as 3.
    explicit CompactDecimalFormatter(int maxDigitsToShow = 3);

    int maxDigitsToShow() const { return maxDigitsToShow_; }

    // Counts up to 999 (negative ones included) in plain digits; larger ones cut (not rounded)
    // to the leading digits with K, M, B or T: 1999 gives 1.99K; 16 digits or more give "999T+".
    std::string formatCount(std::int64_t count) const;

    // Reads a number in the user's locale followed by at most one of the letters B (1), K, M,
    // G, T, P (powers of the base); fractions are cut (1.5M is 1M). A text that does not read
    // gives 0; results beyond the 64-bit range stop at its ends.
    std::int64_t valueFromString(std::string_view text) const { return valueFromStringWithBase(text, 1000); }
    std::int64_t memoryValueFromString(std::string_view text) const { return valueFromStringWithBase(text, 1024); }
    std::int64_t valueFromStringWithBase(std::string_view text, std::int64_t base) const;

private:
    int maxDigitsToShow_;
};

// The older core's face of a three-digit formatter.
class CompactDecimalFormatterObjc {
public:
    CompactDecimalFormatterObjc() : formatter_(3) {}

    const CompactDecimalFormatter& formatter() const { return formatter_; }
    std::int64_t intMemoryValue_1024FromString(std::string_view text) const {
        return formatter_.memoryValueFromString(text);
    }
    // The class-level form of the same reading, with a formatter of its own (C++ cannot
    // overload a static and a member function of one signature).
    static std::int64_t classIntMemoryValue_1024FromString(std::string_view text) {
        return CompactDecimalFormatter(3).memoryValueFromString(text);
    }

private:
    CompactDecimalFormatter formatter_;
};
