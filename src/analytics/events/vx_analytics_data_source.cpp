/*
 * Answers from the configuration fixed at construction, and asks the providers, the bundle and the
 * user defaults again on each call, so a change in consent or settings shows at the next read.
 */
#include "analytics/events/vx_analytics_data_source.h"

#include "analytics/settings/user_defaults_settings.h"
#include "analytics/settings/vx_analytics_shared_storage.h"
#include "foundation/app_info.h"

// given_ is declared before machineIdentifier_ and so is initialised first; the provider must be
// read from given_, as configuration has been moved from.
VXAnalyticsDataSource::VXAnalyticsDataSource(Configuration configuration)
    : given_(std::move(configuration)),
      machineIdentifier_(platform::UserDefaults::suite(VXAnalyticsSharedStorage::suiteName),
                         platform::UserDefaults::standard(), given_.privacyPolicyAcceptedProvider),
      launchOption_(std::nullopt) {}

bool VXAnalyticsDataSource::isPrivacyPolicyAccepted() const {
    // Calling an empty std::function throws, hence the test before the call.
    return given_.privacyPolicyAcceptedProvider && given_.privacyPolicyAcceptedProvider();
}

std::optional<VXAnalyticsDataSource::UserProperties> VXAnalyticsDataSource::userProperties() const {
    if (!given_.userPropertiesProvider) return std::nullopt;
    return given_.userPropertiesProvider();
}

std::string VXAnalyticsDataSource::versionWithBuild() const {
    return BundleExtension::appVersion().value_or("App Version") + "(" +
           BundleExtension::appBuildVersion().value_or("build") + ")";
}

std::optional<std::string> VXAnalyticsDataSource::clientIDIfAllowed() const {
    // Consent first: reading the id would make and store one.
    if (!isPrivacyPolicyAccepted()) return std::nullopt;
    const UserDefaultsSettings settings;
    if (!settings.sendAnonymousData()) return std::nullopt;
    return settings.analyticsUserID();
}
