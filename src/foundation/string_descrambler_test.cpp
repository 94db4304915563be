#include "foundation/string_descrambler.h"

#include <gtest/gtest.h>

namespace {

std::string latin1ToUtf8(std::basic_string_view<std::uint8_t> codes) {
    std::string s;
    for (auto c : codes) {
        if (c < 0x80) {
            s.push_back(static_cast<char>(c));
        } else {
            s.push_back(static_cast<char>(0xC0 | (c >> 6)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return s;
}

TEST(StringDescrambler, EveryCodeFrom0To255RoundTrips) {
    std::basic_string<std::uint8_t> codes;
    for (int c = 0; c < 256; ++c) codes.push_back(static_cast<std::uint8_t>(c));
    const auto stored = scrambleStoredCodes(codes);
    ASSERT_EQ(stored.size(), 257u);
    // The stored form is not the text itself.
    EXPECT_NE(std::basic_string_view<std::uint8_t>(stored).substr(0, 256), codes);
    const std::string text = unscrambleStoredString(stored);
    EXPECT_EQ(text, latin1ToUtf8(codes));
    // 128 ASCII codes one byte each, 128 upper codes two bytes each.
    EXPECT_EQ(text.size(), 128u + 2u * 128u);
    EXPECT_EQ(text.substr(text.size() - 2), "\xC3\xBF");  // U+00FF
}

TEST(StringDescrambler, OneByteArrayIsEmptyText) {
    for (int trailing : {0, 0x41, 0xFF}) {
        const std::uint8_t one[] = {static_cast<std::uint8_t>(trailing)};
        EXPECT_EQ(unscrambleStoredString(one), "");
    }
    EXPECT_EQ(scrambleStoredCodes({}).size(), 1u);
}

TEST(StringDescrambler, CompileTimeArraysAndEveryLength) {
    constexpr auto kStored = scrambleStoredString("Library");
    static_assert(kStored.size() == 8);
    EXPECT_EQ(unscrambleStoredString(kStored), "Library");
    // The offset depends on the length: every length must come back whole, and the
    // trailing byte is never read as a character.
    for (std::size_t n = 0; n < 64; ++n) {
        std::basic_string<std::uint8_t> codes(n, static_cast<std::uint8_t>('a' + n % 26));
        auto stored = scrambleStoredCodes(codes);
        stored.back() ^= 0xFF;
        EXPECT_EQ(unscrambleStoredString(stored), latin1ToUtf8(codes)) << n;
    }
}

// Written out by hand from the rule (code = ((byte - (31i + 17m + 0x3D)) mod 256) xor 0xA7), so a
// mask or offset that drifts in the header, which scrambling shares, still fails.
TEST(StringDescrambler, ReadsBytesScrambledWithoutThisCode) {
    const std::uint8_t stored[] = {0x76, 0x77, 0x91, 0x3D, 0x71};
    EXPECT_EQ(unscrambleStoredString(stored), "Caf\xC3\xA9");
}

}  // namespace
