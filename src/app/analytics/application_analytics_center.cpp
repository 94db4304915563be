/*
 * Passes the application's analytics calls on to one center and adds the service number that the
 * launch calls need. make() builds the data source and the center around it, and the constructor
 * registers that center as the shared one. Launch calls then go to the center's sessions manager,
 * and the privacy policy call to its analytics manager.
 */
#include "app/analytics/application_analytics_center.h"

#include "analytics/center/vx_analytics_center.h"
#include "app/analytics/vx_analytics_data_source_configurator.h"

namespace {

// Converted once at compile time, because the sessions manager is given the service as an integer.
constexpr int kService = rawValue(AnalyticsServiceType::googleAnalytics);

}  // namespace

ApplicationAnalyticsCenter::ApplicationAnalyticsCenter(std::shared_ptr<VXAnalyticsCenter> center)
    : center_(std::move(center)) {
    // Uses the member, since the parameter was moved from and is now empty.
    VXAnalyticsCenter::registerShared(center_);
}

std::unique_ptr<AnalyticsCenter> ApplicationAnalyticsCenter::make() {
    return std::make_unique<ApplicationAnalyticsCenter>(
        std::make_shared<VXAnalyticsCenter>(VXAnalyticsDataSourceConfigurator::makeDataSource()));
}

bool ApplicationAnalyticsCenter::isLaunchedAsLoginItem() const {
    return center_->analyticsSessionsManager()->isLaunchedAsLoginItem();
}

void ApplicationAnalyticsCenter::onLaunchedFromCVWithService() {
    center_->analyticsSessionsManager()->onLaunchedFromCVWithService(kService);
}

void ApplicationAnalyticsCenter::onLaunchedFromCVAgentWithService() {
    center_->analyticsSessionsManager()->onLaunchedFromCVAgentWithService(kService);
}

void ApplicationAnalyticsCenter::onLaunchedFromNotificationWithService() {
    center_->analyticsSessionsManager()->onLaunchedFromNotificationWithService(kService);
}

void ApplicationAnalyticsCenter::onLaunchedAsLoginItemWithService() {
    center_->analyticsSessionsManager()->onLaunchedAsLoginItemWithService(kService);
}

void ApplicationAnalyticsCenter::onLaunchFromORXWithService() {
    center_->analyticsSessionsManager()->onLaunchFromORXWithService(kService);
}

void ApplicationAnalyticsCenter::onUserAcceptedPrivacyPolicy() { center_->vxAnalyticsManager().onUserAcceptedPrivacyPolicy(); }
