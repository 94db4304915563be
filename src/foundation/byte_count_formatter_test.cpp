/*
 * Compares whole texts for fixed byte counts, so unit choice, rounding, digit cutting and
 * separators are checked together. The first test covers the decimal rounding, the last one the
 * chaining object, which must give the same texts as the static operations. Numbers follow the
 * default QLocale, so tests about separators set a ScopedLocale before their first call. The base
 * formatter has a test of its own because it leaves a rounded-up count in its unit, where the
 * localized operations move on to the next.
 */
#include "foundation/byte_count_formatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/decimal_digits.h"
#include "foundation/formatting_test_support.h"

namespace {

using formatting_test::ScopedLocale;
using Style = ByteCountStyle;

// Ties are judged on the decimal digits, not on the binary value: the double nearest 1.15 lies
// just below it, yet the result is 1.2, the even neighbour. 1.25 is a tie as well and gives 1.2,
// while 1.251 is past the tie and gives 1.3.
TEST(DecimalDigits, RoundsHalfToEvenOnTheDecimalValue) {
    struct Case {
        double value;
        int maxDigits, minDigits;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1.25, 1, 0, "1.2"},  {1.35, 1, 0, "1.4"},   {1.15, 1, 0, "1.2"},    {2.5, 0, 0, "2"},
        {3.5, 0, 0, "4"},     {1.251, 1, 0, "1.3"},  {9.96, 1, 0, "10"},     {999.96, 1, 0, "1000"},
        {1.0, 2, 2, "1.00"},  {1.5, 2, 1, "1.5"},    {-0.04, 1, 0, "0"},     {-1.26, 1, 0, "-1.3"},
        {0.0, 0, 0, "0"},     {123456789.0, 0, 0, "123456789"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimal_digits::plain(c.value, c.maxDigits, c.minDigits), c.text) << c.value;
    }
    ScopedLocale german("de_DE");
    EXPECT_EQ(decimal_digits::localized(12345.678, 1, 0, QLocale()), "12.345,7");
    EXPECT_EQ(decimal_digits::read("12.345,7", QLocale()), 12345.7);
    EXPECT_EQ(decimal_digits::read("abc", QLocale()), std::nullopt);
}

TEST(ByteCountFormatter, TextsInAPointLocale) {
    ScopedLocale english("en_US");
    struct Case {
        std::uint64_t bytes;
        Style style;
        bool shortForm, zeroPadded;
        std::string text;
    };
    // 999,600 bytes are 999.6 KB, which rounds to 1,000 KB, so the count is written again as
    // 0.9996 MB and rounds to 1 MB. The short form keeps two digits instead of three: 15.34 GB
    // becomes 15 GB. Zero padding gives way to the digit limit, so 10.00 GB is cut to 10.0 GB.
    const std::vector<Case> cases = {
        {0, Style::file, false, false, "Zero KB"},
        {1, Style::file, false, false, "1 bytes"},
        {512, Style::file, false, false, "512 bytes"},
        {1'234, Style::file, false, false, "1 KB"},
        {1'234'567, Style::file, false, false, "1.2 MB"},
        {1'500'000'000, Style::file, false, false, "1.5 GB"},
        {1'234'567'890, Style::file, false, false, "1.23 GB"},
        {15'340'000'000, Style::file, false, false, "15.3 GB"},  // "15.34 GB" cut to three digits
        {153'420'000'000, Style::file, false, false, "153 GB"},
        {999'600, Style::file, false, false, "1 MB"},            // "1,000 KB" moves on to MB
        {999'999'999'999'999'999, Style::file, false, false, "1,000 PB"},  // no unit beyond PB
        {1'000'000'000, Style::file, false, true, "1.00 GB"},
        {10'000'000'000, Style::file, false, true, "10.0 GB"},
        {1'234'567'890, Style::file, true, false, "1.2 GB"},
        {15'340'000'000, Style::file, true, false, "15 GB"},
        {1'000, Style::memory, false, false, "1 KB"},            // "1,000 bytes" moves on to KB
        {1'048'576, Style::memory, false, false, "1 MB"},
        {1'610'612'736, Style::binary, false, false, "1.5 GB"},
        {1'500'000, Style::decimal, false, false, "1.5 MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(c.bytes, c.style, false, true, c.shortForm, c.zeroPadded),
                  c.text)
            << c.bytes;
    }
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(1'234'567'890), "1.23 GB");
    // A lone bool after the count selects the short form; in the overload with two bools the first
    // one is the short byte unit instead.
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(1'234'567'890, true), "1.2 GB");
}

TEST(ByteCountFormatter, TextsInACommaLocale) {
    ScopedLocale german("de_DE");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(1'500'000'000), "1,5 GB");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(15'340'000'000), "15,3 GB");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(999'600), "1 MB");  // "1.000 KB" read back as 1000
    EXPECT_EQ(ByteCountFormatter::localizedSizeFromCountStyleZeroPadsFractionDigits(2'000'000'000, Style::file, true),
              "2,00 GB");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(999'999'999'999'999'999), "1.000 PB");
}

TEST(ByteCountFormatter, ShortByteUnitAndZero) {
    EXPECT_EQ(ByteCountFormatter::localizedSizeFromCountStyleUsesShortByteUnit(512, Style::file, true), "512 B");
    // 1010 is below 1024, so with the short unit it stays in bytes, although the long form moves
    // 1,000 bytes on to KB. In base 1000 the same count reaches KB, and 1.01 without fraction
    // digits is 1.
    EXPECT_EQ(ByteCountFormatter::localizedSizeFromCountStyleUsesShortByteUnit(1'010, Style::memory, true), "1010 B");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFromCountStyleUsesShortByteUnit(1'010, Style::file, true), "1 KB");
    // Zero with non-numeric forms allowed skips the short unit and gives the word form.
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(0, true, true), "Zero KB");
    // With word forms off, zero is written in bytes and does not become 0 KB.
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(0, true, false), "0 B");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFromCountStyleAllowsNonnumericFormatting(0, Style::file, false),
              "0 bytes");
    EXPECT_EQ(ByteCountFormatter::localizedZeroKBWithFullSize(true), "Zero KB");
    EXPECT_EQ(ByteCountFormatter::localizedZeroKBWithFullSize(false), "0 KB");
}

TEST(ByteCountFormatter, NextLargerUnit) {
    struct Case {
        const char* unit;
        std::uint32_t mask;
    };
    // Both bases must give the same answers. PB maps to itself, so moving up ends there.
    for (const Style style : {Style::file, Style::memory}) {
        for (const Case& c : {Case{"KB", ByteCountUnits::MB}, Case{"MB", ByteCountUnits::GB},
                              Case{"GB", ByteCountUnits::TB}, Case{"TB", ByteCountUnits::PB},
                              Case{"PB", ByteCountUnits::PB}, Case{"bytes", ByteCountUnits::KB}}) {
            EXPECT_EQ(ByteCountFormatter::findNextLargerUnitFor(c.unit, style), c.mask) << c.unit;
        }
    }
}

TEST(ByteCountFormatter, AllowedUnitsOfTheBaseFormatter) {
    ScopedLocale plain("C");  // no digit grouping
    ByteCountFormatter::BaseOptions options;
    options.allowedUnits = ByteCountUnits::MB;
    // 0.0015 MB rounds to zero but is still written as a digit: the options allow the word form,
    // yet it is kept for a count of exactly zero.
    EXPECT_EQ(ByteCountFormatter::baseText(1'500, options), "0 MB");
    EXPECT_EQ(ByteCountFormatter::baseText(15'000'000'000, options), "15000 MB");
    options.allowedUnits = ByteCountUnits::KB | ByteCountUnits::GB;
    // MB is not allowed, so a count one byte short of a GB stays in KB; 999,999.999 KB rounds up
    // to 1,000,000 and is left there.
    EXPECT_EQ(ByteCountFormatter::baseText(999'999'999, options), "1000000 KB");
    EXPECT_EQ(ByteCountFormatter::baseText(1'000'000'000, options), "1 GB");
}

TEST(ByteCountFormatter, UnitsComeFromTheTranslatedTextTable) {
    formatting_test::TranslatedBundle bundle("FileSizeLocalizable",
                                             "\"G Bytes\" = \"Go\";\n\"ZeroKBLabel\" = \"Zéro Ko\";\n");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(1'500'000'000), "1.5 Go");
    EXPECT_EQ(ByteCountFormatter::localizedSizeFrom(0), "Zéro Ko");
    // A unit is recognised by its translated text, so "Go" counts as GB and TB comes next.
    EXPECT_EQ(ByteCountFormatter::findNextLargerUnitFor("Go", Style::file), ByteCountUnits::TB);
}

TEST(ByteSizeFormatter, ChainedSettingsMatchTheClassOperations) {
    ByteSizeFormatter formatter;
    EXPECT_EQ(formatter.formatByteCount(0), "Zero KB");
    formatter.countStyle(Style::memory).usesShortByteUnit(true).allowsNonnumericFormatting(false).zeroPadded(true);
    EXPECT_EQ(formatter.formatByteCount(0), "0 B");
    EXPECT_EQ(formatter.formatByteCount(1'073'741'824), "1.00 GB");
    // Padding is still on from the chain above: 1.50 GB is cut to two digits by the short form.
    EXPECT_EQ(formatter.shortForm(true).formatByteCount(1'610'612'736), "1.5 GB");
}

}  // namespace
