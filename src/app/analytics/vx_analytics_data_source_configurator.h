#pragma once

// The data source the application hands the analytics package, made once, with the shared
// services. The measurement id, the API secret and the queue's storage password are three
// settings of the standard user defaults, registered with the values the build was given
// (CMake: ORDWELL_ANALYTICS_MEASUREMENT_ID, _API_SECRET, _STORAGE_PASSWORD); a stored value wins.
// An empty value, or one that is not text, is absent. All three are secrets: never logged.

#include <memory>
#include <optional>
#include <string>

class VXAnalyticsDataSource;

struct VXAnalyticsDataSourceConfigurator {
    static constexpr const char* kMeasurementIDKey = "VXAnalyticsMeasurementID";
    static constexpr const char* kAPISecretKey = "VXAnalyticsAPISecret";
    static constexpr const char* kStoragePasswordKey = "VXAnalyticsStoragePassword";
    static constexpr const char* kDebugLogsKey = "vx_analytics_debug_logs";
    static constexpr const char* kAppName = "Spanwick";

    // Reads the three settings and the debug-log flag anew on each call.
    static std::shared_ptr<VXAnalyticsDataSource> makeDataSource();

    static std::optional<std::string> storedTrackingID();
    static std::optional<std::string> storedAPISecret();
    static std::optional<std::string> storedStoragePassword();
};
