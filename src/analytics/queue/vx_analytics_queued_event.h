#pragma once

// One event waiting in the queue, and its line in "pending.dat": a compact JSON object
// {"v":1,"id":...,"created_at":...,"body":{...}}, member order free, further members ignored.

#include <optional>
#include <string>
#include <string_view>

#include "analytics/transport/vx_analytics_transport.h"

struct VXAnalyticsQueuedEvent {
    static constexpr int kRecordVersion = 1;

    // The sender's event id (a UUID text).
    std::string id;
    // The event time in seconds since 1970; the age limit counts from it.
    double createdAt = 0;
    // The request body as the transport sends it.
    VXAnalyticsTransport::Body body;

    // The record's line, without its line feed; none when it cannot be written (text that is
    // not UTF-8, a time that is not finite).
    std::optional<std::string> line() const;
    // None unless the line is a JSON object whose "v" is the integer 1, "id" text,
    // "created_at" a number and "body" an object.
    static std::optional<VXAnalyticsQueuedEvent> fromLine(std::string_view line);
};
