#pragma once

// Learns once per run how the application was started, records the launch (times and count in
// the user defaults) and sends the "app_launch" event kLaunchEventDelay later; it also answers
// the session values of every payload.
// - The first launch report of a run wins; every later one changes nothing. onApplicationLaunched
//   finds the kind itself and, finding none, reports `open` after kLaunchEventDelay unless an
//   explicit report came first.
// - Linux hands a program no launch event: a start as a login item is told by the argument
//   kLoginItemArgument, which the autostart entry passes.
// - Delayed work runs on the main queue. Reports come from the main thread; engagementTimeMsec()
//   may come from any thread (its lock makes read and replace one step).
// - Made through make(): delayed blocks keep it alive until they have run.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/vx_analytics_event.h"
#include "analytics/sender/analytics_session_values.h"
#include "platform/notification_center.h"

class VXAnalyticsDataSource;
class VXAnalyticsManager;

class AnalyticsSessionsManager final : public AnalyticsSessionValues,
                                       public std::enable_shared_from_this<AnalyticsSessionsManager> {
public:
    static constexpr double kLaunchEventDelay = 1;
    static constexpr const char* kLoginItemArgument = "--login-item";
    // A launch notification whose user information holds this came from a user notification.
    static constexpr const char* kLaunchUserNotificationKey = "NSApplicationLaunchUserNotificationKey";

    struct Environment {
        // Seconds since 1970; none: the system clock.
        std::function<double()> now;
        // The program's arguments; none: those of the running Qt application.
        std::function<std::vector<std::string>()> arguments;
    };

    static std::shared_ptr<AnalyticsSessionsManager> make(std::weak_ptr<VXAnalyticsDataSource> dataSource,
                                                          std::weak_ptr<VXAnalyticsManager> manager,
                                                          Environment environment = {});
    AnalyticsSessionsManager(const AnalyticsSessionsManager&) = delete;
    AnalyticsSessionsManager& operator=(const AnalyticsSessionsManager&) = delete;

    // No launch count was stored when the manager was made.
    bool isFirstLaunch() const { return isFirstLaunch_; }
    std::shared_ptr<VXAnalyticsDataSource> analyticsDataSource() const { return dataSource_.lock(); }
    std::shared_ptr<VXAnalyticsManager> analyticsManager() const { return manager_.lock(); }
    bool notifiedOnLaunch() const;

    // Launch reports; the service is the raw value of AnalyticsServiceType.
    void onApplicationLaunched(const platform::Notification* notification, int service);
    void onLaunchedFromCVWithService(int service) { recordLaunch(LaunchOption::cv, service); }
    void onLaunchedFromCVAgentWithService(int service) { recordLaunch(LaunchOption::cvAgent, service); }
    void onLaunchFromOLWithService(int service) { recordLaunch(LaunchOption::ol, service); }
    void onLaunchedFromNotificationWithService(int service) { recordLaunch(LaunchOption::notify, service); }
    void onLaunchedFromHelperWithService(int service) { recordLaunch(LaunchOption::helper, service); }
    void onLaunchedFromHelperUpdateWithService(int service) { recordLaunch(LaunchOption::helperUpdate, service); }
    void onLaunchedAsLoginItemWithService(int service) { recordLaunch(LaunchOption::login, service); }
    void onLaunchFromGMRWithService(int service) { recordLaunch(LaunchOption::gmr, service); }
    void onLaunchFromORXWithService(int service) { recordLaunch(LaunchOption::orx, service); }
    bool isLaunchedAsLoginItem() const;

    // Moves the current launch time to the previous one, stores now, fixes the first launch time,
    // counts the launch and announces it; once per run.
    void recordLaunch(LaunchOption option, int service);
    // Hands the option to the data source and sends "app_launch" kLaunchEventDelay later; once per run.
    void announceLaunch(LaunchOption option, int service);

    // 0 when none is stored.
    std::int64_t numberOfLaunches() const;
    std::int64_t sessionID() const override;
    std::int64_t engagementTimeMsec() override;
    std::int64_t daysSinceFirstLaunch() const override;
    std::int64_t daysSincePreviousLaunch() const override;
    std::string firstLaunchDateText() const override;
    std::string currentLaunchDateText() const override;
    std::optional<double> lastEventTimestamp() const;

private:
    AnalyticsSessionsManager(std::weak_ptr<VXAnalyticsDataSource> dataSource, std::weak_ptr<VXAnalyticsManager> manager,
                             Environment environment);
    void announceLocked(LaunchOption option, int service);
    double now() const { return environment_.now(); }

    const std::weak_ptr<VXAnalyticsDataSource> dataSource_;
    const std::weak_ptr<VXAnalyticsManager> manager_;
    Environment environment_;
    const bool isFirstLaunch_;

    mutable std::mutex launchMutex_;
    bool notifiedOnLaunch_ = false;

    mutable std::mutex engagementLock_;
    std::optional<double> lastEventTimestamp_;
};
