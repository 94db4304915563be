#pragma once

// Makes the sender for a measurement service; the analytics manager asks for one per event.

#include <memory>

#include "analytics/events/vx_analytics_event.h"
#include "analytics/sender/vx_google_analytics_sender.h"

class AnalyticsSenderFactory {
public:
    // googleAnalytics, the only service, gives a new VXGoogleAnalyticsSender over the three;
    // any other value is a programming error.
    static std::unique_ptr<VXGoogleAnalyticsSender> sender(AnalyticsServiceType service,
                                                           std::shared_ptr<VXAnalyticsDataSource> dataSource,
                                                           std::shared_ptr<AnalyticsSessionValues> sessionManager,
                                                           std::shared_ptr<VXAnalyticsEventQueue> eventQueue);
};
