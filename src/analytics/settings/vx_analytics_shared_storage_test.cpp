/*
 * Builds a small tree of application packages in a temporary folder and checks which path lists
 * make a package there count as an installed sibling. The fixture writes one package that the
 * default setting accepts and several that should each miss for a reason of their own, and a table
 * of path lists then probes them. The identifiers that count come from the user defaults, which
 * the last test overrides.
 */
#include "analytics/settings/vx_analytics_shared_storage.h"

#include <gtest/gtest.h>

#include "analytics/settings/analytics_test_support.h"

namespace {

using platform::PlistValue;

class VXAnalyticsSharedStorageTest : public AnalyticsDefaultsTest {
protected:
    void SetUp() override {
        AnalyticsDefaultsTest::SetUp();
        // The only package written as a binary property list; the others are XML, so a reader that
        // knew just one format would fail a test.
        app("Apps/Listed.app", "com.velmora.Gemmorin-QRVN", platform::PlistFormat::Binary);
        app("Apps/Foreign.app", "com.example.Foreign");
        app("Apps/.Hidden.app", "com.velmora.Ostrel-QRVN");
        app("Apps/.hidden/Below.app", "com.velmora.Ostrel-QRVN");
        // Well formed in itself, but it lies inside another package, so the search must not reach
        // it.
        app("Apps/Packed.bundle/Inside.app", "com.velmora.Halvik-QRVN");
        app("Apps/Listed.app/Contents/Nested.app", "com.velmora.Lumetra-QRVN");
        root.write("Apps/Lonely.app/Contents/Info.plist", "not a property list");
        root.write("Apps/File.app", "a file");
    }
    void app(const std::string& path, const std::string& identifier,
             platform::PlistFormat format = platform::PlistFormat::Xml) {
        root.write(path + "/Contents/Info.plist",
                   PlistValue(PlistValue::Dictionary {{"CFBundleIdentifier", identifier}}).serialize(format));
    }
    bool installed(const std::vector<std::string>& relative) {
        std::vector<std::string> paths;
        // A leading slash keeps a path as it is, so "/" covers the whole file system, while
        // "Apps/Listed.app" becomes a path below the temporary folder.
        for (const auto& r : relative) paths.push_back(r.starts_with('/') ? r : root.str() + "/" + r);
        return VXAnalyticsSharedStorage::isSiblingAppInstalled(paths, root.str() + "/Apps");
    }

    testsupport::TempDir root;
};

TEST_F(VXAnalyticsSharedStorageTest, TheSuiteIsTheSharedDefaultsFile) {
    EXPECT_STREQ(VXAnalyticsSharedStorage::suiteName, "com.velmora.Common");
    EXPECT_EQ(VXAnalyticsSharedStorage::sharedPreferencesPath(),
              (home_.configHome() / "com.velmora.Common" / "com.velmora.Common.plist").string());
}

TEST_F(VXAnalyticsSharedStorageTest, FindsOnlyListedVisibleApplicationsOutsidePackages) {
    struct Case {
        std::vector<std::string> paths;
        bool expected;
    };
    const Case cases[] = {
        {{"Apps/Listed.app"}, true},
        {{"Apps"}, true},
        {{"Elsewhere", "Apps/Sub/../Listed.app/"}, true},
        {{"Apps/./"}, true},
        {{"/"}, true},
        {{"Apps/Listed"}, false},  // a prefix, not the folder
        {{"Apps/Foreign.app"}, false},
        {{"Apps/.Hidden.app", "Apps/.hidden"}, false},
        {{"Apps/Packed.bundle"}, false},
        {{"Apps/Listed.app/Contents"}, false},
        {{"Apps/Lonely.app", "Apps/File.app"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.paths));
        EXPECT_EQ(installed(c.paths), c.expected);
    }
    // A folder that does not exist gives false, even with the widest path list.
    EXPECT_FALSE(VXAnalyticsSharedStorage::isSiblingAppInstalled({"/"}, root.str() + "/Missing"));
}

TEST_F(VXAnalyticsSharedStorageTest, TheSiblingIdentifiersAreASetting) {
    EXPECT_EQ(VXAnalyticsSharedStorage::siblingBundleIdentifiers()->size(), 6u);
    platform::UserDefaults::resetForTesting();
    // The setting replaces the default identifiers and does not add to them: Foreign.app is now
    // found and Listed.app no longer is.
    standard()->setObject(PlistValue(PlistValue::Array {"com.example.Foreign"}), "VXAnalyticsSiblingBundleIdentifiers");
    EXPECT_TRUE(installed({"Apps/Foreign.app"}));
    EXPECT_FALSE(installed({"Apps/Listed.app"}));
}

}  // namespace
