/*
 * Builds the analytics data source from the user defaults and the application's own state. The
 * three secrets are read through one helper, which registers the build's values before it looks a
 * key up. The settings, the suite flag and the sub id are copied when the source is made, so later
 * changes need a new source; consent alone is handed over as a live question.
 */
#include "app/analytics/vx_analytics_data_source_configurator.h"

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "app/analytics/analytics_build_values.h"
#include "app/state/bundle_sub_id_manager.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"

namespace {

std::optional<std::string> setting(const char* key) {
    const auto defaults = platform::UserDefaults::standard();
    // Registered on every read: a defaults instance made afresh would otherwise lack them.
    defaults->registerDefaults({
        {VXAnalyticsDataSourceConfigurator::kMeasurementIDKey, platform::PlistValue(analyticsbuild::kMeasurementID)},
        {VXAnalyticsDataSourceConfigurator::kAPISecretKey, platform::PlistValue(analyticsbuild::kAPISecret)},
        {VXAnalyticsDataSourceConfigurator::kStoragePasswordKey, platform::PlistValue(analyticsbuild::kStoragePassword)},
    });
    auto value = defaults->stringForKey(key);
    // An empty stored text wins over the build's value first and is dropped only here, so it
    // switches the setting off instead of falling back to the build.
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> VXAnalyticsDataSourceConfigurator::storedTrackingID() { return setting(kMeasurementIDKey); }

std::optional<std::string> VXAnalyticsDataSourceConfigurator::storedAPISecret() { return setting(kAPISecretKey); }

std::optional<std::string> VXAnalyticsDataSourceConfigurator::storedStoragePassword() {
    return setting(kStoragePasswordKey);
}

std::shared_ptr<VXAnalyticsDataSource> VXAnalyticsDataSourceConfigurator::makeDataSource() {
    VXAnalyticsDataSource::Configuration c;
    c.appName = kAppName;
    c.sendEvents = true;
    c.useEventQueue = true;
    c.writeDebugLogs = platform::UserDefaults::standard()->boolForKey(kDebugLogsKey);
    c.isCovey = SuiteMamanger::isCovey();
    c.googleTrackingID = storedTrackingID();
    c.googleAPIKey = storedAPISecret();
    c.subID = BundleSubIDManager::subId();
    c.storagePassword = storedStoragePassword();
    // A callback and not a copied flag, because the user may accept after the source was made, as
    // on a first launch.
    c.privacyPolicyAcceptedProvider = [] { return isUserAcceptedPrivacyPolicy(); };
    c.userPropertiesProvider = [] { return std::nullopt; };
    return std::make_shared<VXAnalyticsDataSource>(std::move(c));
}
