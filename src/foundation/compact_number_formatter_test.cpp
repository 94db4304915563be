/*
 * Tests writing counts as short texts and reading such texts back, for the default three digits,
 * other digit limits, both bases and a non-English locale. The cases sit at the edges where the
 * result changes form: a new suffix, a cut digit, or the end of the 64-bit range. Expected numbers
 * are exact, so a change from cutting to rounding fails here.
 */
#include "foundation/compact_number_formatter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/formatting_test_support.h"

namespace {

TEST(CompactDecimalFormatter, FormatCount) {
    struct Case {
        std::int64_t count;
        std::string text;
    };
    // Zeros at the end of the fraction are dropped (1500 gives 1.5K) but inner ones stay (1050
    // gives 1.05K). 999999 must stay 999K, since rounding would carry it to 1M.
    const std::vector<Case> cases = {
        {999, "999"},        {1000, "1K"},           {1500, "1.5K"},        {1050, "1.05K"},
        {1999, "1.99K"},     {10500, "10.5K"},       {123456, "123K"},      {999999, "999K"},
        {1000000, "1M"},     {1234567890, "1.23B"},  {999999999999999, "999T"},
        {1000000000000000, "999T+"},                 {std::numeric_limits<std::int64_t>::max(), "999T+"},
        {-5000, "-5000"},    {0, "0"},
    };
    const CompactDecimalFormatter formatter;
    for (const Case& c : cases) EXPECT_EQ(formatter.formatCount(c.count), c.text) << c.count;

    const CompactDecimalFormatter five(5);
    // Five leading digits of 1234567 are 12345, one before the point and four after it; the
    // remaining 67 is cut.
    EXPECT_EQ(five.formatCount(1234567), "1.2345M");
    EXPECT_EQ(five.formatCount(1000100), "1.0001M");
    EXPECT_EQ(five.formatCount(1500), "1.5K");
    EXPECT_EQ(CompactDecimalFormatter(1).formatCount(123456), "123K");  // never fewer than 3 digits
}

TEST(CompactDecimalFormatter, ReadingShortTexts) {
    const CompactDecimalFormatter formatter;
    EXPECT_EQ(formatter.memoryValueFromString("512K"), 524288);
    EXPECT_EQ(formatter.valueFromString("2M"), 2000000);
    EXPECT_EQ(formatter.memoryValueFromString("3G"), 3221225472);
    EXPECT_EQ(formatter.memoryValueFromString("1.5M"), 1048576);  // the fraction is cut
    EXPECT_EQ(formatter.valueFromString("10KB"), 0);  // "B" is the suffix, "10K" does not read
    EXPECT_EQ(formatter.valueFromString("42"), 42);
    EXPECT_EQ(formatter.valueFromString("7B"), 7);
    // 2 times 1024 to the fifth power.
    EXPECT_EQ(formatter.valueFromStringWithBase("2P", 1024), 2251799813685248);
    EXPECT_EQ(formatter.valueFromString(""), 0);
    EXPECT_EQ(formatter.valueFromString("K"), 0);
    EXPECT_EQ(formatter.valueFromString("-2K"), -2000);
    // 99999 times 10 to the 15th is about 1.0e20, past the 64-bit maximum of about 9.2e18, so the
    // result stops there.
    EXPECT_EQ(formatter.valueFromString("99999P"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(formatter.valueFromString("-99999P"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CompactDecimalFormatterObjc().intMemoryValue_1024FromString("1K"), 1024);
    EXPECT_EQ(CompactDecimalFormatterObjc::classIntMemoryValue_1024FromString("2K"), 2048);
}

TEST(CompactDecimalFormatter, ReadsInTheUserLocale) {
    formatting_test::ScopedLocale german("de_DE");
    const CompactDecimalFormatter formatter;
    // The comma is the German decimal mark: the text reads as 2.5, which is cut to 2 before the
    // multiplication.
    EXPECT_EQ(formatter.valueFromString("2,5M"), 2000000);
    EXPECT_EQ(formatter.formatCount(1500), "1.5K");  // written with a point in every locale
}

}  // namespace
