#pragma once

// The measurement-protocol payload of one event: the two query values and the request body
// {"client_id", "events": [{"name", "params", "timestamp_micros"}], "user_properties"?}.
// Made for one send and dropped after it. measurement_id and api_secret are secrets: a payload
// is never printed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/transport/vx_analytics_transport.h"

class AnalyticsSessionValues;
class VXAnalyticsDataSource;
class VXAnalyticsEventData;

// The built-in parameters that give way, in this order, while an event has more than
// kMaximumParams; custom parameters are never removed.
inline constexpr std::array<std::string_view, 6> paramsDropOrder {"cd13", "cd12", "cd6", "cd3", "cd2", "ul"};

struct VXGooglePayload {
    static constexpr std::size_t kMaximumParams = 25;

    std::string measurement_id;
    std::string api_secret;
    VXAnalyticsTransport::Body json;

    // Reads the launch count and client id from the standard defaults, the session values, and
    // the user properties; an action "shown" (in any case) counts one more showing of the
    // category first. The caller has checked consent.
    static VXGooglePayload make(const VXAnalyticsEventData& data, const VXAnalyticsDataSource& dataSource,
                                AnalyticsSessionValues& sessions, const std::string& eventID,
                                std::int64_t eventTimeMicros);
};

// The event time in whole microseconds; none when it is not finite or leaves a signed 64-bit
// integer.
std::optional<std::int64_t> eventTimeMicros(double seconds);
