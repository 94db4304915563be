/*
 * Feeds short texts to parseStringsFile and checks the entries, the decoded values and, for faulty
 * input, the reported line and the number of entries kept. A helper builds UTF-16 input, so the
 * same text can be tried in both byte orders, with and without a BOM.
 */
#include "platform/strings_file.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string utf16(const std::u16string& text, bool bigEndian, bool bom) {
    std::string out;
    auto put = [&](char16_t u) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    // The BOM goes through the same put() as the text, so it comes out as FF FE or FE FF to match
    // the byte order.
    if (bom) put(0xFEFF);
    for (char16_t u : text) put(u);
    return out;
}

TEST(StringsFileTest, ParsesEntriesCommentsAndUnquotedKeys) {
    auto t = parseStringsFile(
        "/* A block\n comment \"with\" = \"quotes\"; */\n"
        "\"Hello\" = \"Hallo\";   // trailing comment\n"
        "// \"Commented\" = \"out\";\n"
        "unquoted_Key.1 = \"Wert\";\n"
        "\"Same\";\n"
        "\"Dup\" = \"first\"; \"Dup\" = \"second\";\n"
        "\"Spaced\"\n=\n\"across lines\"\n;");
    EXPECT_TRUE(t.ok()) << t.error;
    // Checked before the lookups below, because operator[] would add a missing key. The five are
    // Hello, unquoted_Key.1, Same, Dup and Spaced.
    EXPECT_EQ(t.entries.size(), 5u);
    EXPECT_EQ(t.entries["Hello"], "Hallo");
    EXPECT_EQ(t.entries.count("Commented"), 0u);
    EXPECT_EQ(t.entries["unquoted_Key.1"], "Wert");
    EXPECT_EQ(t.entries["Same"], "Same");
    EXPECT_EQ(t.entries["Dup"], "second");
    EXPECT_EQ(t.entries["Spaced"], "across lines");
}

TEST(StringsFileTest, DecodesEscapes) {
    struct Case {
        // Raw literals keep their backslashes, so it is the parser that decodes the escapes and
        // not the C++ compiler.
        const char* source;
        std::string expected;
    } cases[] = {
        {R"("k" = "say \"hi\"";)", "say \"hi\""},
        {R"("k" = "back\\slash";)", "back\\slash"},
        {R"("k" = "a\nb\tc\rd";)", "a\nb\tc\rd"},
        {R"("k" = "\U00e9t\u00E9";)", "été"},
        {R"("k" = "\UD83D\UDE00";)", "😀"},           // a surrogate pair joins
        {R"("k" = "\UD83D!";)", "\xEF\xBF\xBD!"},     // a lone half becomes U+FFFD
        {R"("k" = "\101\'";)", "A'"},                 // octal, and an escaped apostrophe
        {R"("k" = "100 %@ of %1$@";)", "100 %@ of %1$@"},
        {"\"k\" = \"raw UTF-8 Größe\";", "raw UTF-8 Größe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto t = parseStringsFile(c.source);
        EXPECT_TRUE(t.ok()) << t.error;
        EXPECT_EQ(t.entries["k"], c.expected);
    }
}

TEST(StringsFileTest, ReadsUtf16WithEitherByteOrderAndUtf8Bom) {
    // Begins with an ASCII '/', which detection without a BOM relies on. U+1D11E takes two UTF-16
    // units, so the joining of raw pairs is covered too.
    const std::u16string text = u"/* c */ \"Key\" = \"Wert \u00fc \U0001D11E\";";
    for (bool bigEndian : {false, true}) {
        for (bool bom : {true, false}) {
            SCOPED_TRACE(std::to_string(bigEndian) + std::to_string(bom));
            auto t = parseStringsFile(utf16(text, bigEndian, bom));
            EXPECT_TRUE(t.ok()) << t.error;
            EXPECT_EQ(t.entries["Key"], "Wert ü 𝄞");
        }
    }
    EXPECT_EQ(parseStringsFile("\xEF\xBB\xBF\"a\" = \"b\";").entries.at("a"), "b");
}

TEST(StringsFileTest, BracedDictionaryForm) {
    auto t = parseStringsFile("{ \"a\" = \"1\"; b = c; }");
    EXPECT_TRUE(t.ok()) << t.error;
    EXPECT_EQ(t.entries["a"], "1");
    EXPECT_EQ(t.entries["b"], "c");
}

TEST(StringsFileTest, FaultsKeepEarlierEntriesAndNameTheLine) {
    struct Case {
        const char* source;
        size_t line;
        size_t kept;
    } cases[] = {
        {"\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", 3, 1},  // missing ';'
        {"\"a\" = \"1\";\n\"b\" = \"never closed;", 2, 1},
        {"\"a\" = \"1\";\n/* never closed", 2, 1},
        {"\"a\" = ;", 1, 0},
        {"\"a\" \"b\";", 1, 0},
        {"{ \"a\" = \"1\";", 1, 1},
        {"\"a\" = \"1\"; }", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto t = parseStringsFile(c.source);
        EXPECT_FALSE(t.ok());
        EXPECT_EQ(t.errorLine, c.line);
        EXPECT_EQ(t.entries.size(), c.kept);
    }
    // A text without entries is a valid table, and a line comment may end with the text instead of
    // a newline.
    EXPECT_TRUE(parseStringsFile("").ok());
    EXPECT_TRUE(parseStringsFile("  // only a comment").ok());
}

}  // namespace
}  // namespace platform
