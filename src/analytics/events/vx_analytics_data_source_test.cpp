/*
 * Checks the data source against real user defaults and a bundle written to a temporary directory.
 * Consent is set per instance through make(), while the defaults and the main bundle are shared
 * state that the fixture puts up and takes down around each test. The identifier tests look at the
 * stored keys as well as the returned values, to show that a refused read leaves nothing behind.
 */
#include "analytics/events/vx_analytics_data_source.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/user_defaults_settings.h"
#include "analytics/settings/vx_analytics_shared_storage.h"
#include "platform/bundle.h"

namespace {

using platform::PlistValue;

class VXAnalyticsDataSourceTest : public AnalyticsDefaultsTest {
protected:
    // The main bundle override outlives a single data source, so it is undone here, while dir_
    // still exists; the base class then does its own clean-up.
    void TearDown() override {
        platform::Bundle::restoreMainForTesting();
        AnalyticsDefaultsTest::TearDown();
    }
    // Consent is captured by value and stays fixed for the instance; a test that needs the other
    // answer makes a second data source over the same defaults.
    static std::shared_ptr<VXAnalyticsDataSource> make(bool consent) {
        VXAnalyticsDataSource::Configuration c;
        c.sendEvents = true;
        c.appName = "Spanwick";
        c.privacyPolicyAcceptedProvider = [consent] { return consent; };
        return std::make_shared<VXAnalyticsDataSource>(std::move(c));
    }
    // Calling this again overwrites the same Info.plist and sets the main bundle anew, so the last
    // dictionary given is the one in force.
    void useMainBundle(const PlistValue::Dictionary& info) {
        const auto contents = dir_.path() / "Ordwell.app" / "Contents";
        std::filesystem::create_directories(contents);
        // A false result from writeFile means success here. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_FALSE(PlistValue(info).writeFile((contents / "Info.plist").string()));
        platform::Bundle::setMainForTesting((dir_.path() / "Ordwell.app").string());
    }

    testsupport::TempDir dir_;
};

TEST_F(VXAnalyticsDataSourceTest, FieldsStartAtTheirDefaultsAndKeepWhatIsGiven) {
    // An empty Configuration leaves both providers unset, which the two checks on missing
    // providers below depend on.
    const VXAnalyticsDataSource plain(VXAnalyticsDataSource::Configuration {});
    EXPECT_FALSE(plain.sendEvents());
    EXPECT_FALSE(plain.isCovey());
    EXPECT_TRUE(plain.useEventQueue());
    EXPECT_FALSE(plain.writeDebugLogs());
    EXPECT_EQ(plain.googleTrackingID(), std::nullopt);
    EXPECT_EQ(plain.storagePassword(), std::nullopt);
    EXPECT_EQ(plain.launchOption(), std::nullopt);
    // Missing providers: no consent, no properties.
    EXPECT_FALSE(plain.isPrivacyPolicyAccepted());
    EXPECT_EQ(plain.userProperties(), std::nullopt);

    VXAnalyticsDataSource::Configuration c;
    c.isCovey = true;
    c.googleTrackingID = "G-TEST";
    c.googleAPIKey = "api-secret";
    c.subID = "sub";
    c.useEventQueue = false;
    c.storagePassword = "pw";
    c.userPropertiesProvider = [] { return VXAnalyticsDataSource::UserProperties {{"plan", "free"}}; };
    VXAnalyticsDataSource given(std::move(c));
    EXPECT_TRUE(given.isCovey());
    EXPECT_EQ(given.googleTrackingID(), "G-TEST");
    EXPECT_EQ(given.googleAPIKey(), "api-secret");
    EXPECT_EQ(given.subID(), "sub");
    EXPECT_FALSE(given.useEventQueue());
    EXPECT_EQ(given.storagePassword(), "pw");
    EXPECT_EQ(given.userProperties(), (VXAnalyticsDataSource::UserProperties {{"plan", "free"}}));
    given.setLaunchOption(LaunchOption::login);
    EXPECT_EQ(given.launchOption(), LaunchOption::login);
}

// Each half falls back by itself: a missing build gives "3.1.2(build)" and keeps the version. The
// numeric 3 counts as missing because the version must be text, giving "App Version(77)".
TEST_F(VXAnalyticsDataSourceTest, VersionWithBuildStandsInForWhatTheBundleLacks) {
    struct Case {
        const char* name;
        PlistValue::Dictionary info;
        const char* expected;
    } cases[] = {
        {"neither", {{"CFBundleName", "Ordwell"}}, "App Version(build)"},
        {"both", {{"CFBundleShortVersionString", "3.1.2"}, {"CFBundleVersion", "77"}}, "3.1.2(77)"},
        {"no build", {{"CFBundleShortVersionString", "3.1.2"}}, "3.1.2(build)"},
        {"a number is no text", {{"CFBundleShortVersionString", 3}, {"CFBundleVersion", "77"}}, "App Version(77)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useMainBundle(c.info);
        EXPECT_EQ(make(true)->versionWithBuild(), c.expected);
    }
}

TEST_F(VXAnalyticsDataSourceTest, TheClientIdNeedsConsentAndOptInAndIsNotMadeBefore) {
    // Without consent, whatever the send flag says.
    EXPECT_EQ(make(false)->clientIDIfAllowed(), std::nullopt);
    // Turns the opt-in on explicitly, so that the next refusal can come only from the missing
    // consent.
    standard()->setBool(true, UserDefaultsSettings::sendAnonymousDataKey());
    EXPECT_EQ(make(false)->clientIDIfAllowed(), std::nullopt);
    // The two refused calls must not have stored an id either.
    EXPECT_FALSE(standard()->objectForKey("a:user_id"));

    const auto allowed = make(true);
    const auto id = allowed->clientIDIfAllowed();
    ASSERT_TRUE(id);
    EXPECT_EQ(standard()->objectForKey("a:user_id"), PlistValue(*id));
    // The second read must return the stored id, not a fresh one.
    EXPECT_EQ(allowed->clientIDIfAllowed(), id);

    // Opting out takes effect on the existing instance, since the settings are read per call, and
    // the stored id is gone as well.
    UserDefaultsSettings().setSendAnonymousData(false);
    EXPECT_EQ(allowed->clientIDIfAllowed(), std::nullopt);
    EXPECT_FALSE(standard()->objectForKey("a:user_id"));
}

TEST_F(VXAnalyticsDataSourceTest, TheMachineIdentifierLivesInTheSharedSuiteAndFollowsConsent) {
    const auto suite = platform::UserDefaults::suite(VXAnalyticsSharedStorage::suiteName);
    // Goes first, while the suite holds no identifier: the check after it would mean nothing once
    // the consenting instance had stored one.
    EXPECT_EQ(make(false)->machineIdentifier().value(), std::nullopt);
    EXPECT_FALSE(suite->objectForKey("qzr-tel"));

    const auto made = make(true)->machineIdentifier().value();
    ASSERT_TRUE(made);
    EXPECT_EQ(suite->stringForKey("qzr-tel"), made);
}

}  // namespace
