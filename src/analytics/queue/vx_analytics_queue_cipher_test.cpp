#include "analytics/queue/vx_analytics_queue_cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Sealed by Python's "cryptography" (AESGCM, key = SHA-256 of the UTF-8 password, nonce 00..0b,
// no associated data), so the layout nonce | cipher text | tag is checked against another tool.
const std::string kFixturePassword = "fixture-p\xc3\xa4ssword";
const std::string kFixturePlain = "{\"v\":1,\"id\":\"A\",\"created_at\":1.5,\"body\":{}}\n";
const std::string kFixtureBox = fromHex(
    "000102030405060708090a0b7689171a2450e8aa3f3b0fb8b61db7e3dce23aaaf7391b32622f423b104c175a4f34fbacc2eea7bd740d"
    "0a437adc97b7e92f8e94876f38c39d61916d");

TEST(VXAnalyticsQueueCipherTest, OpensABoxSealedByAnotherTool) {
    const VXAnalyticsQueueCipher cipher(kFixturePassword);
    EXPECT_EQ(cipher.open(kFixtureBox), kFixturePlain);
}

TEST(VXAnalyticsQueueCipherTest, SealsWithAFreshNonceAndOpensWhatItSealed) {
    const VXAnalyticsQueueCipher cipher(kFixturePassword);
    for (const std::string& plain : {std::string(), kFixturePlain, std::string(100000, 'x')}) {
        const auto first = cipher.seal(plain);
        const auto second = cipher.seal(plain);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->size(), plain.size() + 28);
        EXPECT_NE(*first, *second) << "the nonce must be new for every seal";
        EXPECT_EQ(cipher.open(*first), plain);
        EXPECT_EQ(cipher.open(*second), plain);
    }
    // A copy carries the same key.
    const VXAnalyticsQueueCipher copy = cipher;
    EXPECT_EQ(copy.open(*cipher.seal("abc")), "abc");
}

TEST(VXAnalyticsQueueCipherTest, ABoxThatDoesNotVerifyDoesNotOpen) {
    const VXAnalyticsQueueCipher cipher(kFixturePassword);
    std::string flipped = kFixtureBox;
    flipped[20] ^= 1;
    std::string badTag = kFixtureBox;
    badTag.back() ^= 0x80;
    const struct {
        const char* what;
        std::string box;
        std::string password;
    } cases[] = {
        {"another password", kFixtureBox, "fixture-password"},
        {"a changed cipher byte", flipped, kFixturePassword},
        {"a changed tag", badTag, kFixturePassword},
        {"27 bytes", kFixtureBox.substr(0, 27), kFixturePassword},
        {"exactly nonce and tag of another box", kFixtureBox.substr(0, 28), kFixturePassword},
        {"cut short", kFixtureBox.substr(0, kFixtureBox.size() - 1), kFixturePassword},
        {"empty", "", kFixturePassword},
    };
    for (const auto& c : cases) EXPECT_FALSE(VXAnalyticsQueueCipher(c.password).open(c.box)) << c.what;
}

}  // namespace
