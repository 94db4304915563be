#pragma once

// The analytics centre as the shell sees it (SharedServices' AnalyticsCenter): the one
// VXAnalyticsCenter of the run, made from the configurator's data source and registered with the
// analytics package, so that code below the application reaches the same centre. Every report
// goes to the measurement service (service 0).

#include <memory>

#include "app/state/shared_services.h"

class VXAnalyticsCenter;

class ApplicationAnalyticsCenter final : public AnalyticsCenter, AnalyticsSessionsManaging, AnalyticsManaging {
public:
    explicit ApplicationAnalyticsCenter(std::shared_ptr<VXAnalyticsCenter> center);
    // SharedServices' factory: a centre over VXAnalyticsDataSourceConfigurator::makeDataSource().
    static std::unique_ptr<AnalyticsCenter> make();

    AnalyticsSessionsManaging& analyticsSessionsManager() override { return *this; }
    AnalyticsManaging& vxAnalyticsManager() override { return *this; }
    const std::shared_ptr<VXAnalyticsCenter>& center() const { return center_; }

    bool isLaunchedAsLoginItem() const override;
    void onLaunchedFromCVWithService() override;
    void onLaunchedFromCVAgentWithService() override;
    void onLaunchedFromNotificationWithService() override;
    void onLaunchedAsLoginItemWithService() override;
    void onLaunchFromORXWithService() override;
    void onUserAcceptedPrivacyPolicy() override;

private:
    const std::shared_ptr<VXAnalyticsCenter> center_;
};
