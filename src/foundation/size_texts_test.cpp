#include "foundation/size_texts.h"

#include <gtest/gtest.h>


#include <functional>
#include <string>
#include <vector>

#include "foundation/formatting_test_support.h"

namespace {

struct Case {
    const char* operation;
    std::function<std::string(std::uint64_t)> format;
    std::uint64_t bytes;
    std::string text;
};

std::vector<Case> cases() {
    const auto dot1 = [](std::uint64_t n) { return FileSize::convertToStringFromFileSize(n); };
    const auto special = [](std::uint64_t n) { return FileSize::convertToStringFromFileSizeSpecial(n); };
    const auto three = [](std::uint64_t n) { return FileSize::formatMemoryStringDot1With3DigitsExactly(n); };
    const auto dot0 = [](std::uint64_t n) { return FileSize::formatMemoryStringDot0(n); };
    const auto onlyMB = [](std::uint64_t n) { return FileSize::convertToStringFromFileSizeOnlyMB(n); };
    const auto by1024 = [](std::uint64_t n) { return FileSize::stringFromSize(static_cast<std::int64_t>(n)); };
    const auto short1 = [](std::uint64_t n) { return FileSize::stringFromFileSizeShort1(static_cast<std::int64_t>(n)); };
    return {
        {"dot1", dot1, 0, "0 B"},
        {"dot1", dot1, 999, "999 B"},
        {"dot1", dot1, 1'000, "1 KB"},
        {"dot1", dot1, 1'234'567, "1.2 MB"},
        {"dot1", dot1, 999'960, "1000 KB"},  // 999.96 stays in KB and rounds up
        {"dot1", dot1, 15'340'000'000, "15.3 GB"},
        // Ties round to even on the decimal value: 1.15 is a tie although its double is below it.
        {"dot1", dot1, 1'150'000, "1.2 MB"},
        {"dot1", dot1, 1'250'000, "1.2 MB"},
        {"dot1", dot1, 999'960'000'000'000'000, "1000 PB"},
        {"dot1", dot1, 1'000'000'000'000'000'000, "1  "},  // no unit name beyond PB: two spaces
        {"dot1", dot1, 18'446'744'073'709'551'615ull, "18.4  "},
        {"special", special, 12'760'000, "12 MB"},  // cut, not rounded
        {"special", special, 1'234'567, "1.2 MB"},
        {"special", special, 999, "999 B"},
        {"special", special, 15'000'000, "15 MB"},
        {"three digits", three, 1'234'567, "1.23 MB"},
        {"three digits", three, 12'345'678, "12.3 MB"},
        {"three digits", three, 123'456'789, "123 MB"},
        {"three digits", three, 500, "500 B"},
        {"dot0", dot0, 0, "Zero Bytes"},
        {"dot0", dot0, 512, "512 B"},
        {"dot0", dot0, 1'500, "1.5 KB"},
        {"dot0", dot0, 1'040, "1 KB"},
        {"dot0", dot0, 12'345, "12 KB"},
        {"dot0", dot0, 9'960, "10 KB"},
        {"dot0", dot0, 2'500'000, "2.5 MB"},
        {"dot0", dot0, 5'000'000'000'000'000'000ull, "5000 PB"},
        {"only MB", onlyMB, 1'234'567'890, "1 234 MB"},
        {"only MB", onlyMB, 2'005'000'000, "2 005 MB"},
        {"only MB", onlyMB, 1'000'000, "1000 KB"},
        {"only MB", onlyMB, 1'000'000'000, "1000.0 MB"},
        {"only MB", onlyMB, 1'500'000, "1.5 MB"},
        {"only MB", onlyMB, 800, "800 B"},
        {"1024", by1024, 512, "512 bytes"},
        {"1024", by1024, 1'000, "0.98 KB"},
        {"1024", by1024, 1'024'000, "0.98 MB"},
        {"1024", by1024, 5'368'709'120, "5.00 GB"},
        {"1024", by1024, 50'000, "48.8 KB"},
        {"1024", by1024, 500'000, "488 KB"},
        {"1024", by1024, 2'000'000'000'000'000, "1819 TB"},  // TB is the last unit
        {"short1", short1, 0, "Zero KB"},
        {"short1", short1, 999, "999 bytes"},
        {"short1", short1, 1'000, "1.00 KB"},
        {"short1", short1, 1'234, "1.23 KB"},
        {"short1", short1, 999'999, "1000 KB"},
        {"short1", short1, 45'600'000, "45.6 MB"},
        {"short1", short1, 123'456'789'000, "123 GB"},
        {"short1", short1, 2'500'000'000'000'000, "2500 TB"},  // TB is the last unit
    };
}

TEST(SizeTexts, TablesOfSizesAndTexts) {
    for (const Case& c : cases()) {
        EXPECT_EQ(c.format(c.bytes), c.text) << c.operation << " " << c.bytes;
    }
    EXPECT_EQ(FileSize::stringFromSize(-5), "-5 bytes");
    EXPECT_EQ(FileSize::ramMemoryStringFromSize(5'368'709'120), "5.00 GB");
    EXPECT_EQ(SizeToStringConverter::stringFromSize(1'000), "0.98 KB");
}

TEST(SizeTexts, AnItemsSizeHasThreeDigitsAndItsSignWhereverItShows) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},           {999, "999 B"},          {1'200, "1.2 KB"},
        {16'384, "16.4 KB"},  {209'715'200, "210 MB"}, {1'040'000'000, "1.04 GB"},
        {64'000'000, "64 MB"}, {-1'200, "-1.2 KB"},
        {-1, "-1 B"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSize::itemSizeText(bytes), text) << bytes;
}

TEST(SizeTexts, PointAsDecimalMarkInEveryLocale) {
    for (const char* name : {"en_US", "de_DE", "fr_FR"}) {
        formatting_test::ScopedLocale locale(name);
        EXPECT_EQ(FileSize::convertToStringFromFileSize(1'234'567), "1.2 MB") << name;
        EXPECT_EQ(FileSize::formatMemoryStringDot1With3DigitsExactly(1'234'567), "1.23 MB") << name;
        EXPECT_EQ(FileSize::convertToStringFromFileSizeSpecial(1'234'567), "1.2 MB") << name;
        EXPECT_EQ(FileSize::formatMemoryStringDot0(1'500), "1.5 KB") << name;
        EXPECT_EQ(FileSize::stringFromSize(5'368'709'120), "5.00 GB") << name;
        EXPECT_EQ(FileSize::convertToStringFromFileSize(1'234'567'890'000), "1.2 TB") << name;
    }
}

TEST(SizeTexts, UnitsComeFromTheTranslatedTextTable) {
    formatting_test::TranslatedBundle bundle("FileSizeLocalizable",
                                             "\"Byte\" = \"o\";\n\"M Bytes\" = \"Mo\";\n"
                                             "\"ZeroBytesLabel\" = \"Vide\";\n");
    EXPECT_EQ(FileSize::convertToStringFromFileSize(1'234'567), "1.2 Mo");
    EXPECT_EQ(FileSize::convertToStringFromFileSize(12), "12 o");
    EXPECT_EQ(FileSize::formatMemoryStringDot0(0), "Vide");
    EXPECT_EQ(FileSize::convertToStringFromFileSize(2'000), "2 KB");
}

}  // namespace
