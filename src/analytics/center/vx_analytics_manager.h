#pragma once

// Takes the application's events and sends each through a sender of its own once the privacy
// policy is accepted; until then it keeps up to kMaximumPendingEvents of them in memory (never on
// disk) and drops the rest. Its links to the data source and the sessions manager are weak: with
// either gone an event is dropped. Every operation may be called from any thread; the
// application calls it from the main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/events/vx_analytics_event.h"

class AnalyticsSessionsManager;
class AnalyticsSessionValues;
class VXAnalyticsDataSource;
class VXAnalyticsEventQueue;
class VXGoogleAnalyticsSender;

class VXAnalyticsManager {
public:
    static constexpr std::size_t kMaximumPendingEvents = 20;

    using SenderMaker = std::function<std::unique_ptr<VXGoogleAnalyticsSender>(
        AnalyticsServiceType, std::shared_ptr<VXAnalyticsDataSource>, std::shared_ptr<AnalyticsSessionValues>,
        std::shared_ptr<VXAnalyticsEventQueue>)>;
    using PendingEvent = std::pair<VXAnalyticsEventData, AnalyticsServiceType>;

    // No sender maker: the sender factory's.
    VXAnalyticsManager(std::weak_ptr<VXAnalyticsDataSource> dataSource, std::weak_ptr<AnalyticsSessionsManager> sessionManager,
                       SenderMaker makeSender = {});
    VXAnalyticsManager(const VXAnalyticsManager&) = delete;
    VXAnalyticsManager& operator=(const VXAnalyticsManager&) = delete;

    std::shared_ptr<VXAnalyticsDataSource> dataSource() const;
    void setDataSource(std::weak_ptr<VXAnalyticsDataSource> dataSource);
    std::shared_ptr<AnalyticsSessionsManager> sessionManager() const;
    void setSessionManager(std::weak_ptr<AnalyticsSessionsManager> sessionManager);
    // Handed to every sender; none: senders send directly.
    std::shared_ptr<VXAnalyticsEventQueue> eventQueue() const;
    void setEventQueue(std::shared_ptr<VXAnalyticsEventQueue> queue);

    // Oldest first.
    std::vector<PendingEvent> pendingEvents() const;

    // Sends the event now when the policy is accepted, else keeps it while fewer than 20 wait.
    void notify(const VXAnalyticsEventData& eventData, AnalyticsServiceType service);
    // No custom parameters and no event time.
    void notify(std::optional<std::string> action, std::string category, std::optional<std::string> label,
                AnalyticsServiceType service);
    // The service as its raw value: any number but 0 drops the event.
    void notifyOfEventWithEventData(const VXAnalyticsEventData& eventData, int service);
    void sendAppLaunch(LaunchOption option, AnalyticsServiceType service);
    // Sends, oldest first, what waited for consent; keeps what still cannot go.
    void flushPendingEvents();
    void onUserAcceptedPrivacyPolicy() { flushPendingEvents(); }

    // Category "app_launch", the option's text as action, label "NA".
    static VXAnalyticsEventData appLaunchEvent(LaunchOption option);

private:
    struct Links {
        std::shared_ptr<VXAnalyticsDataSource> dataSource;
        std::shared_ptr<AnalyticsSessionsManager> sessionManager;
        std::shared_ptr<VXAnalyticsEventQueue> eventQueue;
    };
    Links links() const;
    void send(const Links& links, const VXAnalyticsEventData& eventData, AnalyticsServiceType service) const;
    void keep(PendingEvent event);

    const SenderMaker makeSender_;
    mutable std::mutex mutex_;
    std::weak_ptr<VXAnalyticsDataSource> dataSource_;
    std::weak_ptr<AnalyticsSessionsManager> sessionManager_;
    std::shared_ptr<VXAnalyticsEventQueue> eventQueue_;
    std::vector<PendingEvent> pendingEvents_;
};
