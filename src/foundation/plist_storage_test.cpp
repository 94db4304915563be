/*
 * Checks typed access to property-list values, from the bare conversions up to a storage over the
 * user defaults. The first two tests call free functions only. The others run in a fresh home, so
 * what they write stays out of the real settings, and the last one also swaps the process-wide
 * main bundle and puts it back.
 */
#include "foundation/plist_storage.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"
#include "platform/bundle.h"

using platform::PlistDate;
using platform::PlistValue;

TEST(ExactPlistCast, NumbersConvertOnlyWhenNothingIsLost) {
    // Booleans are the numbers 0 and 1.
    EXPECT_EQ(exactPlistCast<bool>(PlistValue(std::int64_t{1})), true);
    EXPECT_EQ(exactPlistCast<bool>(PlistValue(0.0)), false);
    EXPECT_EQ(exactPlistCast<bool>(PlistValue(std::int64_t{2})), std::nullopt);
    EXPECT_EQ(exactPlistCast<bool>(PlistValue("1")), std::nullopt);

    EXPECT_EQ(exactPlistCast<std::int64_t>(PlistValue(true)), 1);
    EXPECT_EQ(exactPlistCast<std::int64_t>(PlistValue(3.0)), 3);
    EXPECT_EQ(exactPlistCast<std::int64_t>(PlistValue(3.5)), std::nullopt);
    EXPECT_EQ(exactPlistCast<std::int64_t>(PlistValue(1e19)), std::nullopt);
    // 2^63 has an exact double but is one more than INT64_MAX. INT64_MAX itself rounds up to 2^63
    // as a double, so a range check of the form d <= INT64_MAX would let this value through.
    EXPECT_EQ(exactPlistCast<std::int64_t>(PlistValue(9223372036854775808.0)), std::nullopt);

    EXPECT_EQ(exactPlistCast<double>(PlistValue(std::int64_t{7})), 7.0);
    // A double has 53 significant bits, so 2^53 + 1 is the first positive integer it cannot hold;
    // it would round to 2^53.
    EXPECT_EQ(exactPlistCast<double>(PlistValue(std::int64_t{(1LL << 53) + 1})), std::nullopt);
    EXPECT_EQ(exactPlistCast<double>(PlistValue(INT64_MAX)), std::nullopt);

    EXPECT_EQ(exactPlistCast<float>(PlistValue(0.5)), 0.5f);
    // 0.5 is a power of two and fits a float, while the double nearest 0.1 needs more than a
    // float's 24 significant bits. The next case fails on range instead.
    EXPECT_EQ(exactPlistCast<float>(PlistValue(0.1)), std::nullopt);
    EXPECT_EQ(exactPlistCast<float>(PlistValue(1e300)), std::nullopt);

    EXPECT_EQ(exactPlistCast<std::string>(PlistValue(std::int64_t{1})), std::nullopt);
    EXPECT_EQ(exactPlistCast<PlistDate>(PlistValue(PlistDate{5})), PlistDate{5});
    EXPECT_EQ(exactPlistCast<PlistDate>(PlistValue(5.0)), std::nullopt);
}

TEST(PlistSavableEqual, TextsByCanonicalEquivalenceAndNotANumberNeverEqual) {
    // U+00E9 against e followed by the combining accent U+0301: different bytes, same text.
    EXPECT_TRUE(plistSavableEqual<std::string>("caf\xC3\xA9", "cafe\xCC\x81"));
    EXPECT_FALSE(plistSavableEqual<std::string>("cafe", "caf\xC3\xA9"));
    EXPECT_FALSE(plistSavableEqual<std::string>("a", "b"));
    EXPECT_FALSE(plistSavableEqual(std::nan(""), std::nan("")));
}

using UserDefaultsPlistStorageTest = SettingsTest;

TEST_F(UserDefaultsPlistStorageTest, ValueOfTheWrongTypeReadsAsAbsent) {
    UserDefaultsPlistStorage storage(standard());
    storage.setValue(PlistValue("yes"), "Flag");
    EXPECT_EQ(storage.typedValue<bool>("Flag"), std::nullopt);
    EXPECT_EQ(storage.typedValue<std::string>("Flag"), "yes");
    EXPECT_EQ(storage.typedValue<bool>("Unset"), std::nullopt);
}

TEST_F(UserDefaultsPlistStorageTest, StoreWritesTheFileAndAnAbsentValueRemovesTheKey) {
    UserDefaultsPlistStorage storage(standard());
    storage.store(PlistValue(std::int64_t{42}), "Answer");
    EXPECT_EQ(onDisk(*standard(), "Answer"), PlistValue(std::int64_t{42}));

    storage.store(std::nullopt, "Answer");
    EXPECT_EQ(storage.value("Answer"), std::nullopt);
    EXPECT_EQ(onDisk(*standard(), "Answer"), std::nullopt);
}

TEST_F(UserDefaultsPlistStorageTest, IdentifierNamesTheStandardDefaultsAndSuites) {
    EXPECT_EQ(UserDefaultsPlistStorage(standard()).identifier(), "Unknown Bundle-UserDefaults.standard");
    EXPECT_EQ(UserDefaultsPlistStorage(platform::UserDefaults::suite("com.velmora.Common")).identifier(),
              "UserDefaults.nonStandard");

    testsupport::TempDir apps;
    PlistValue::Dictionary info{{"CFBundleIdentifier", PlistValue("com.example.tool")}};
    apps.write("Tool.app/Contents/Info.plist", PlistValue(info).toXml());
    platform::Bundle::setMainForTesting((apps.path() / "Tool.app").string());
    platform::UserDefaults::resetForTesting();
    // Both identifiers are taken while the test bundle is still the main one, since the name of
    // the standard defaults carries the bundle's identifier.
    const std::string withBundle = UserDefaultsPlistStorage(standard()).identifier();
    const std::string suite = UserDefaultsPlistStorage(platform::UserDefaults::suite("com.velmora.Common")).identifier();
    platform::Bundle::restoreMainForTesting();

    EXPECT_EQ(withBundle, "com.example.tool-UserDefaults.standard");
    EXPECT_EQ(suite, "UserDefaults.nonStandard");
}
