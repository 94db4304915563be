#include "foundation/vx_error.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/app_info.h"
#include "platform/plist_value.h"
#include "testsupport/temp_home.h"

namespace {

TEST(VXErrorTest, MakeStoresOnlyWhatIsGiven) {
    VXError bare = VXError::make(1001);
    EXPECT_EQ(bare.domain(), "com.velmora");
    EXPECT_EQ(bare.code(), 1001);
    EXPECT_TRUE(bare.userInfo().empty());
    EXPECT_EQ(bare.localizedDescription(), "The operation couldn\u2019t be completed. (com.velmora error 1001.)");

    VXError empty = VXError::make(5, std::string());
    ASSERT_EQ(empty.userInfo().size(), 1u);
    EXPECT_EQ(empty.stringForUserInfoKey(VXError::kLocalizedDescriptionKey), "");
    EXPECT_EQ(empty.localizedDescription(), "");

    VXError linked = VXError::make(7, "Cannot copy", QUrl("https://help.example/copy"));
    EXPECT_EQ(linked.localizedDescription(), "Cannot copy");
    EXPECT_EQ(linked.helpURL(), QUrl("https://help.example/copy"));
    // The link is a URL, not text.
    EXPECT_EQ(linked.stringForUserInfoKey("velmora:HelpURL"), std::nullopt);
}

TEST(TaskResultTest, TwoCases) {
    auto ok = TaskResult<int>::succeeded(4);
    auto bad = TaskResult<int>::failed(VXError::make(2));
    EXPECT_TRUE(ok.isSucceeded());
    EXPECT_EQ(ok.value(), 4);
    EXPECT_TRUE(bad.isFailed());
    EXPECT_EQ(bad.error().code(), 2);
}

platform::Bundle bundleWith(const testsupport::TempDir& dir, const platform::PlistValue::Dictionary& info) {
    auto contents = dir.path() / "T.app" / "Contents";
    std::filesystem::create_directories(contents);
    EXPECT_FALSE(platform::PlistValue(info).writeFile((contents / "Info.plist").string()));
    return platform::Bundle((dir.path() / "T.app").string());
}

TEST(BundleExtensionTest, InfoKeysAreTextOnly) {
    testsupport::TempDir dir;
    auto bundle = bundleWith(dir, {{"CFBundleName", 12},
                                   {"CFBundleShortVersionString", "3.1.2"},
                                   {"CFBundleVersion", "77"},
                                   {"TeamIdentifierPrefix", "ABCDE12345."}});
    EXPECT_EQ(BundleExtension::appName(bundle), std::nullopt);
    EXPECT_EQ(BundleExtension::appNameWithRemovedProSuffix(bundle), std::nullopt);
    EXPECT_EQ(BundleExtension::appVersion(bundle), "3.1.2");
    EXPECT_EQ(BundleExtension::appBuildVersion(bundle), "77");
    EXPECT_EQ(BundleExtension::teamIdentifierPrefix(bundle), "ABCDE12345.");
    EXPECT_EQ(BundleExtension::appMajorVersion(bundle), 3);
    EXPECT_EQ(BundleExtension::appMajorVersion(platform::Bundle()), std::nullopt);
}

TEST(BundleExtensionTest, ProSuffixAndMajorVersionRules) {
    EXPECT_EQ(BundleExtension::removingProSuffix("Ordwell Pro"), "Ordwell");
    EXPECT_EQ(BundleExtension::removingProSuffix("Ordwell PRO"), "Ordwell");
    EXPECT_EQ(BundleExtension::removingProSuffix("OrdwellPro"), "OrdwellPro");
    EXPECT_EQ(BundleExtension::removingProSuffix(" Pro"), " Pro");
    EXPECT_EQ(BundleExtension::removingProSuffix("Ordwell PrO"), "Ordwell PrO");

    struct Case {
        const char* version;
        std::optional<std::int64_t> major;
    } cases[] = {
        {"3.1.2", 3}, {"12", 12}, {"+4.0", 4}, {"-2.1", -2}, {"beta1.0", std::nullopt}, {"", std::nullopt},
        {".5", std::nullopt}, {"1a.0", std::nullopt}, {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt}, {"-9223372036854775808", INT64_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(BundleExtension::majorVersion(c.version), c.major) << c.version;
}

TEST(MacOSVersionTest, StoredAnswersAndComparison) {
    MacOSVersion v13("13.4.1");
    EXPECT_TRUE(v13.is_10_9_orHigher() && v13.is_10_10_orHigher() && v13.is_10_11_orHigher() &&
                v13.is_10_12_orHigher() && v13.is_10_13_orHigher() && v13.is_10_14_orHigher());
    EXPECT_TRUE(v13.isMacOSHasVersion("13.4.1", false, false));
    EXPECT_FALSE(v13.isMacOSHasVersion("13.4", false, false));
    EXPECT_TRUE(v13.isMacOSHasVersion("13.4", false, true));
    EXPECT_FALSE(v13.isMacOSHasVersion("14", false, true));
    EXPECT_TRUE(v13.isMacOSHasVersion("14", true, false));
    EXPECT_FALSE(v13.isMacOSHasVersion("13.4", true, false));
    EXPECT_TRUE(v13.isMacOSHasVersion("1", true, true));
    EXPECT_TRUE(v13.isMacOSHasVersion(std::nullopt, false, false));

    MacOSVersion old("10.9.5");
    EXPECT_TRUE(old.is_10_9_orHigher());
    EXPECT_FALSE(old.is_10_10_orHigher());  // 10.10 is later than 10.9 numerically

    MacOSVersion unknown(std::nullopt);
    EXPECT_TRUE(unknown.isMacOSHasVersion("99", false, false));
    EXPECT_TRUE(unknown.is_10_14_orHigher());

}

}  // namespace
