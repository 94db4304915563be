#include "app/state/shared_services.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SharedServices, TheRateManagerIsMadeOnceOnFirstReadAfterTheAnalyticsCentreAndCanBeReplaced) {
    std::vector<std::string> made;
    SharedServices::Factories factories;
    factories.makeAnalyticsCenter = [&] {
        made.push_back("analytics");
        return std::make_unique<RecordingAnalyticsCenter>();
    };
    factories.makeRateManager = [&] {
        made.push_back("rate");
        return std::make_shared<RecordingRateManager>();
    };
    SharedServices services(factories);
    EXPECT_EQ(made, std::vector<std::string>{"analytics"}) << "no rate manager before it is read";

    const std::shared_ptr<RateManaging> first = services.rate();
    EXPECT_EQ(services.rate(), first);
    EXPECT_EQ(made, (std::vector<std::string>{"analytics", "rate"}));

    auto replacement = std::make_shared<RecordingRateManager>();
    services.setRate(replacement);
    EXPECT_EQ(services.rate(), replacement);
    EXPECT_EQ(made.size(), 2u) << "a held manager is never made again";
}

TEST(SharedServices, OneInstanceForEveryThreadWithTheFactoriesInstalledBeforeIt) {
    int analyticsMade = 0;
    SharedServices::Factories factories;
    factories.makeAnalyticsCenter = [&] {
        ++analyticsMade;
        return std::make_unique<RecordingAnalyticsCenter>();
    };
    ASSERT_TRUE(SharedServices::installFactories(factories));

    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<SharedServices*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &SharedServices::shared();
        });
    }
    for (std::thread& t : threads) t.join();
    for (SharedServices* services : seen) EXPECT_EQ(services, seen[0]);
    EXPECT_EQ(analyticsMade, 1);
    EXPECT_FALSE(SharedServices::installFactories({})) << "too late once the instance exists";

    // The stand-ins write down what the launch sequence told them.
    auto& center = dynamic_cast<RecordingAnalyticsCenter&>(SharedServices::shared().analyticsService());
    center.analyticsSessionsManager().onLaunchFromORXWithService();
    center.vxAnalyticsManager().onUserAcceptedPrivacyPolicy();
    EXPECT_EQ(center.calls(), (std::vector<std::string>{"onLaunchFromORXWithService", "onUserAcceptedPrivacyPolicy"}));
}

}  // namespace
