#include "analytics/queue/vx_analytics_queued_event.h"

#include <cmath>
#include <exception>

using json = nlohmann::json;

std::optional<std::string> VXAnalyticsQueuedEvent::line() const {
    // JSON has no form for these; they would come back as null and the record would be lost.
    if (!std::isfinite(createdAt)) return std::nullopt;
    try {
        const json record {{"v", kRecordVersion}, {"id", id}, {"created_at", createdAt}, {"body", body}};
        return record.dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<VXAnalyticsQueuedEvent> VXAnalyticsQueuedEvent::fromLine(std::string_view line) {
    const json record = json::parse(line, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    const auto v = record.find("v");
    const auto id = record.find("id");
    const auto createdAt = record.find("created_at");
    const auto body = record.find("body");
    if (v == record.end() || !v->is_number_integer() || *v != kRecordVersion) return std::nullopt;
    if (id == record.end() || !id->is_string()) return std::nullopt;
    if (createdAt == record.end() || !createdAt->is_number()) return std::nullopt;
    if (body == record.end() || !body->is_object()) return std::nullopt;
    return VXAnalyticsQueuedEvent {id->get<std::string>(), createdAt->get<double>(), body->get<json::object_t>()};
}
