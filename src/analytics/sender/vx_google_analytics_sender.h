#pragma once

// Decides whether one event may leave the machine, gives it an id, builds its payload and hands
// it to the sealed queue, or sends it once directly when there is no queue. An event that does
// not pass is dropped without trace. Runs on the caller's thread and keeps no state between
// sends but its three references.
// The gates, in order: an event; a data source; the user's "send anonymous data" setting (the
// event's forceSend never overrides the opt-out); the data source's sendEvents; the privacy
// policy accepted; a sessions manager; a measurement id.

#include <functional>
#include <memory>
#include <string>

#include "analytics/events/vx_analytics_event.h"
#include "analytics/transport/vx_analytics_transport.h"

class AnalyticsSessionValues;
class VXAnalyticsDataSource;
class VXAnalyticsEventQueue;

class VXGoogleAnalyticsSender {
public:
    // What a direct send goes through and where the time of sending comes from; tests give
    // their own.
    struct Environment {
        // Seconds since 1970; none: the system clock.
        std::function<double()> now;
        // None: the measurement-protocol transport at the collect endpoint.
        std::function<std::unique_ptr<VXAnalyticsTransport>(const std::string& measurementID,
                                                            const std::string& apiSecret)>
            makeTransport;
    };

    VXGoogleAnalyticsSender(std::shared_ptr<VXAnalyticsDataSource> dataSource,
                            std::shared_ptr<AnalyticsSessionValues> sessionManager,
                            std::shared_ptr<VXAnalyticsEventQueue> eventQueue, Environment environment = {});

    const std::shared_ptr<VXAnalyticsDataSource>& dataSource() const { return dataSource_; }
    void setDataSource(std::shared_ptr<VXAnalyticsDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    const std::shared_ptr<AnalyticsSessionValues>& sessionManager() const { return sessionManager_; }
    void setSessionManager(std::shared_ptr<AnalyticsSessionValues> manager) { sessionManager_ = std::move(manager); }
    // None when the application runs without a queue.
    const std::shared_ptr<VXAnalyticsEventQueue>& eventQueue() const { return eventQueue_; }

    // Null: no event, nothing happens.
    void send(const VXAnalyticsEvent* event) const;

private:
    std::shared_ptr<VXAnalyticsDataSource> dataSource_;
    std::shared_ptr<AnalyticsSessionValues> sessionManager_;
    const std::shared_ptr<VXAnalyticsEventQueue> eventQueue_;
    Environment environment_;
};
