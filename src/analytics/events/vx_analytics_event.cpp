/*
 * Builds event contents by moving each argument into place, and maps the two enumerations: a raw
 * number to a service, a launch option to its text.
 */
#include "analytics/events/vx_analytics_event.h"

VXAnalyticsEventData::VXAnalyticsEventData(std::string category, std::optional<std::string> action,
                                           std::optional<std::string> label, VXAnalyticsParams customParams,
                                           std::optional<double> eventTime)
    : category_(std::move(category)),
      action_(std::move(action)),
      label_(std::move(label)),
      customParams_(std::move(customParams)),
      eventTime_(eventTime) {}

// Compares instead of casting, because a cast would accept any int: 1 would become a service
// without a name, whereas here it gives none.
std::optional<AnalyticsServiceType> analyticsServiceTypeFromRawValue(int rawValue) {
    if (rawValue == 0) return AnalyticsServiceType::googleAnalytics;
    return std::nullopt;
}

std::string_view launchOptionText(LaunchOption option) {
    switch (option) {
        case LaunchOption::cv: return "CV";
        case LaunchOption::cvAgent: return "Agent";
        case LaunchOption::open: return "Open";
        case LaunchOption::ol: return "OL";
        case LaunchOption::notify: return "Notify";
        case LaunchOption::helper: return "Helper";
        case LaunchOption::helperUpdate: return "HelperUpdate";
        case LaunchOption::login: return "Login";
        case LaunchOption::gmr: return "GMR";
        case LaunchOption::orx: return "ORX";
    }
    // Reached only by a value outside the named cases, such as one cast from an integer.
    return "";
}
