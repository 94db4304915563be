#include "analytics/sender/vx_google_payload.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/events/vx_analytics_event.h"
#include "analytics/sender/analytics_session_values.h"
#include "analytics/settings/user_defaults_settings.h"
#include "analytics/settings/vx_analytics_shown_counter.h"
#include "platform/system_version.h"

namespace {

using Json = nlohmann::json;

std::string preferredLanguage() {
    const QLocale locale;
    const QStringList languages = locale.uiLanguages();
    return (languages.isEmpty() ? locale.name() : languages.first()).toStdString();
}

std::string systemVersionText() {
    using platform::SystemVersion;
    return std::to_string(SystemVersion::majorVersion()) + "." + std::to_string(SystemVersion::minorVersion()) + "." +
           std::to_string(SystemVersion::patchVersion());
}

bool isShownAction(const std::optional<std::string>& action) {
    return action && QString::fromStdString(*action).compare(QLatin1String("shown"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<std::int64_t> eventTimeMicros(double seconds) {
    const double micros = std::trunc(seconds * 1e6);
    // 2^63 is exact as a double; NaN fails both comparisons.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(micros >= -kLimit && micros < kLimit)) return std::nullopt;
    return static_cast<std::int64_t>(micros);
}

VXGooglePayload VXGooglePayload::make(const VXAnalyticsEventData& data, const VXAnalyticsDataSource& dataSource,
                                      AnalyticsSessionValues& sessions, const std::string& eventID,
                                      std::int64_t eventTimeMicros) {
    VXGooglePayload payload;
    payload.measurement_id = dataSource.googleTrackingID().value_or("");
    payload.api_secret = dataSource.googleAPIKey().value_or("");

    const UserDefaultsSettings settings;
    const std::int64_t launches = data.category() == "1stLaunch" ? 1 : settings.numberOfLaunches();
    const std::string clientID = settings.analyticsUserID();

    Json::object_t params {
        {"event_action", data.action().value_or("-")},
        {"ul", preferredLanguage()},
        {"cd1", std::to_string(launches)},
        {"cd2", std::to_string(sessions.daysSinceFirstLaunch())},
        {"cd3", std::to_string(sessions.daysSincePreviousLaunch())},
        {"cd5", systemVersionText()},
        {"cd6", dataSource.isCovey() ? "Suite" : "Single"},
        {"cd7", dataSource.versionWithBuild()},
        {"cd9", clientID},
        {"cd10", dataSource.machineIdentifier().value().value_or("NA")},
        {"cd12", sessions.firstLaunchDateText()},
        {"cd13", sessions.currentLaunchDateText()},
        {"el", data.label().value_or("-")},
        {"session_id", sessions.sessionID()},
        {"engagement_time_msec", sessions.engagementTimeMsec()},
        {"event_id", eventID},
        {"event_time_micros", eventTimeMicros},
    };
    if (isShownAction(data.action())) {
        params["cd14"] = std::to_string(VXAnalyticsShownCounter::shared()->increment(data.category()));
    }
    // A custom parameter never replaces a built-in one.
    for (const auto& [key, value] : data.customParams()) params.emplace(key, value);
    for (auto key = paramsDropOrder.begin(); params.size() > kMaximumParams && key != paramsDropOrder.end(); ++key) {
        params.erase(std::string(*key));
    }

    payload.json = {
        {"client_id", clientID},
        {"events", Json::array({Json::object({{"name", data.category()},
                                              {"params", std::move(params)},
                                              {"timestamp_micros", eventTimeMicros}})})},
    };
    if (const auto properties = dataSource.userProperties()) {
        Json::object_t userProperties;
        for (const auto& [name, value] : *properties) userProperties[name] = Json::object({{"value", value}});
        payload.json["user_properties"] = std::move(userProperties);
    }
    return payload;
}
