/*
 * Checks what the configurator puts into a data source: the fixed values, the answers taken from
 * the application's state, and the three secrets with their build values and stored replacements.
 * Each test works in a temporary home and on a fresh defaults instance. Since a source copies most
 * of its values when it is made, the tests change a setting and then make a new source to see the
 * effect.
 */
#include "app/analytics/vx_analytics_data_source_configurator.h"

#include <gtest/gtest.h>

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "app/analytics/analytics_build_values.h"
#include "app/state/bundle_sub_id_manager.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"
#include "testsupport/temp_home.h"

namespace {

using platform::PlistValue;
using Configurator = VXAnalyticsDataSourceConfigurator;

class ConfiguratorTest : public ::testing::Test {
protected:
    ConfiguratorTest() { platform::UserDefaults::resetForTesting(); }
    // The suite flag and the sub id are process-wide, so they are reset along with the defaults;
    // otherwise the next test would start with "store7" or a set flag.
    ~ConfiguratorTest() override {
        platform::UserDefaults::resetForTesting();
        SuiteMamanger::resetForTesting();
        BundleSubIDManager::resetForTesting();
    }
    static std::shared_ptr<platform::UserDefaults> standard() { return platform::UserDefaults::standard(); }

    // As a member it exists before the constructor's body runs and outlives the destructor's body,
    // so both resets of the defaults happen inside the temporary home.
    testsupport::ScopedHome home_;
};

// Follows the configurator's rule that an empty value is absent, so the expectations hold
// whichever values the build was given.
std::optional<std::string> buildValue(const char* value) {
    return *value ? std::optional<std::string>(value) : std::nullopt;
}

TEST_F(ConfiguratorTest, TheFixedValuesAndTheApplicationsOwnAnswers) {
    standard()->setBool(true, Configurator::kDebugLogsKey);
    SuiteMamanger::setIsCovey(true);
    BundleSubIDManager::setSubId("store7");
    const auto source = Configurator::makeDataSource();
    EXPECT_EQ(source->appName(), "Spanwick");
    EXPECT_TRUE(source->sendEvents());
    EXPECT_TRUE(source->useEventQueue());
    EXPECT_TRUE(source->writeDebugLogs());
    EXPECT_TRUE(source->isCovey());
    EXPECT_EQ(source->subID(), "store7");
    EXPECT_EQ(source->userProperties(), std::nullopt);

    // The same source answers differently before and after the acceptance is recorded, which a
    // flag copied by makeDataSource() could not do.
    EXPECT_FALSE(source->isPrivacyPolicyAccepted());
    recordUserAcceptedPrivacyPolicy();
    EXPECT_TRUE(source->isPrivacyPolicyAccepted()) << "asked anew each time";

    // With the key removed the flag reads as false, so debug logs are off unless somebody stores
    // the setting.
    standard()->removeObjectForKey(Configurator::kDebugLogsKey);
    SuiteMamanger::setIsCovey(false);
    BundleSubIDManager::setSubId(std::nullopt);
    const auto plain = Configurator::makeDataSource();
    EXPECT_FALSE(plain->writeDebugLogs());
    EXPECT_FALSE(plain->isCovey());
    EXPECT_EQ(plain->subID(), std::nullopt);
}

TEST_F(ConfiguratorTest, TheThreeSecretsAreSettingsWithTheBuildsValuesUnderAStoredOne) {
    // The build's values: by default no id and no secret (so no queue and nothing sent), and a password.
    auto source = Configurator::makeDataSource();
    EXPECT_EQ(source->googleTrackingID(), buildValue(analyticsbuild::kMeasurementID));
    EXPECT_EQ(source->googleAPIKey(), buildValue(analyticsbuild::kAPISecret));
    EXPECT_EQ(source->storagePassword(), buildValue(analyticsbuild::kStoragePassword));
    // Stricter than the line above, which would also accept an absent password: the build has to
    // supply one.
    EXPECT_TRUE(source->storagePassword());

    struct Row {
        const char* what;
        PlistValue stored;
        std::optional<std::string> expected;
    };
    // The last three rows show that an unusable stored value does not fall back to the build's.
    // With the number 12 stored, even the password, which has a build value, comes out absent.
    const Row rows[] = {
        {"a text", PlistValue("G-STORED1"), "G-STORED1"},
        {"an empty text", PlistValue(""), std::nullopt},
        {"a number", PlistValue(std::int64_t {12}), std::nullopt},
        {"a boolean", PlistValue(true), std::nullopt},
    };
    for (const Row& row : rows) {
        for (const char* key : {Configurator::kMeasurementIDKey, Configurator::kAPISecretKey,
                                Configurator::kStoragePasswordKey})
            standard()->setObject(row.stored, key);
        // Made again for each row, because the previous source keeps the values it was built with.
        source = Configurator::makeDataSource();
        EXPECT_EQ(source->googleTrackingID(), row.expected) << row.what;
        EXPECT_EQ(source->googleAPIKey(), row.expected) << row.what;
        EXPECT_EQ(source->storagePassword(), row.expected) << row.what;
        EXPECT_EQ(Configurator::storedTrackingID(), row.expected) << row.what;
        EXPECT_EQ(Configurator::storedAPISecret(), row.expected) << row.what;
        EXPECT_EQ(Configurator::storedStoragePassword(), row.expected) << row.what;
    }

    // A defaults instance made afresh still answers the build's values.
    platform::UserDefaults::resetForTesting();
    // The registration is part of the read, so the first read on the new instance already finds
    // the build's password.
    EXPECT_EQ(Configurator::storedStoragePassword(), buildValue(analyticsbuild::kStoragePassword));
}

}  // namespace
