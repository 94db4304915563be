#include "analytics/sender/vx_google_analytics_sender.h"

#include <QUuid>

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/sender/analytics_session_values.h"
#include "analytics/sender/vx_google_payload.h"
#include "analytics/settings/user_defaults_settings.h"

VXGoogleAnalyticsSender::VXGoogleAnalyticsSender(std::shared_ptr<VXAnalyticsDataSource> dataSource,
                                                 std::shared_ptr<AnalyticsSessionValues> sessionManager,
                                                 std::shared_ptr<VXAnalyticsEventQueue> eventQueue,
                                                 Environment environment)
    : dataSource_(std::move(dataSource)),
      sessionManager_(std::move(sessionManager)),
      eventQueue_(std::move(eventQueue)),
      environment_(std::move(environment)) {
    if (!environment_.now) environment_.now = VXAnalyticsEventQueue::systemClock;
    if (!environment_.makeTransport) {
        environment_.makeTransport = [](const std::string& measurementID, const std::string& apiSecret) {
            return std::make_unique<VXGoogleAnalyticsTransport>(measurementID, apiSecret);
        };
    }
}

void VXGoogleAnalyticsSender::send(const VXAnalyticsEvent* event) const {
    if (!event || !dataSource_) return;
    // forceSend would override the user's opt-out here; the user's choice stands.
    if (!UserDefaultsSettings().sendAnonymousData()) return;
    if (!dataSource_->sendEvents() || !dataSource_->isPrivacyPolicyAccepted()) return;
    if (!sessionManager_ || !dataSource_->googleTrackingID()) return;

    const VXAnalyticsEventData& data = event->data();
    const double eventTime = data.eventTime().value_or(environment_.now());
    // A time the wire cannot carry: the event is dropped rather than sent with a made-up one.
    const auto micros = eventTimeMicros(eventTime);
    if (!micros) return;
    const std::string eventID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();

    VXGooglePayload payload = VXGooglePayload::make(data, *dataSource_, *sessionManager_, eventID, *micros);
    if (eventQueue_ && dataSource_->useEventQueue()) {
        eventQueue_->enqueue(std::move(payload.json), eventID, eventTime);
        return;
    }
    // Once, and nobody waits for the outcome; the request outlives the transport.
    environment_.makeTransport(payload.measurement_id, payload.api_secret)->send(payload.json, {});
}
