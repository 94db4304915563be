#include "analytics/sender/analytics_sender_factory.h"

#include <cstdlib>

std::unique_ptr<VXGoogleAnalyticsSender> AnalyticsSenderFactory::sender(
    AnalyticsServiceType service, std::shared_ptr<VXAnalyticsDataSource> dataSource,
    std::shared_ptr<AnalyticsSessionValues> sessionManager, std::shared_ptr<VXAnalyticsEventQueue> eventQueue) {
    switch (service) {
        case AnalyticsServiceType::googleAnalytics:
            return std::make_unique<VXGoogleAnalyticsSender>(std::move(dataSource), std::move(sessionManager),
                                                             std::move(eventQueue));
    }
    // Only a value cast from an unknown number gets here.
    std::abort();
}
