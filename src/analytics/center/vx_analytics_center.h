#pragma once

// The analytics package's entry object: made once from the application's data source, it makes
// and wires the manager, the sessions manager and the sealed event queue, starts the queue, and
// empties it when the user turns anonymous data off ("vxAnalyticsSendAnonymousDataChanged").
// - There is a queue only when the data source asks for one, a queue folder exists and both the
//   measurement id and the API secret are present; without a storage password it is unsealed.
// - The application registers its centre (registerShared), so that code below the application
//   reaches it through registered().
// - The queue works on its own worker; everything else here is cheap and may be called from any
//   thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/center/analytics_sessions_manager.h"
#include "analytics/center/vx_analytics_manager.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "platform/notification_center.h"

class VXAnalyticsDataSource;

class VXAnalyticsCenter {
public:
    // What tests replace; every member left empty takes the application's default.
    struct Environment {
        // None: the queue storage's default folder.
        std::function<std::optional<std::string>()> queueFolder;
        VXAnalyticsEventQueue::TimerMaker makeTimer;
        VXAnalyticsManager::SenderMaker makeSender;
        AnalyticsSessionsManager::Environment sessions;
    };

    explicit VXAnalyticsCenter(std::shared_ptr<VXAnalyticsDataSource> dataSource, Environment environment = {});
    ~VXAnalyticsCenter();
    VXAnalyticsCenter(const VXAnalyticsCenter&) = delete;
    VXAnalyticsCenter& operator=(const VXAnalyticsCenter&) = delete;

    VXAnalyticsManager& vxAnalyticsManager() const { return *manager_; }
    const std::shared_ptr<AnalyticsSessionsManager>& analyticsSessionsManager() const { return sessionsManager_; }
    // Also becomes the manager's sessions manager.
    void setAnalyticsSessionsManager(std::shared_ptr<AnalyticsSessionsManager> manager);
    const std::shared_ptr<VXAnalyticsDataSource>& vxAnalyticsDataSource() const { return dataSource_; }
    const std::shared_ptr<VXAnalyticsEventQueue>& eventQueue() const { return eventQueue_; }

    void onApplicationLaunched(const platform::Notification* notification, int service);
    // Clears the queue when the send flag now reads off.
    void onSendAnonymousDataChanged() const;

    // The application's centre, held weakly; none before registration or once it is gone.
    static void registerShared(const std::shared_ptr<VXAnalyticsCenter>& center);
    static std::shared_ptr<VXAnalyticsCenter> registered();

private:
    static std::shared_ptr<VXAnalyticsEventQueue> makeEventQueue(const std::shared_ptr<VXAnalyticsDataSource>& dataSource,
                                                                 const Environment& environment);

    const std::shared_ptr<VXAnalyticsDataSource> dataSource_;
    const std::shared_ptr<VXAnalyticsManager> manager_;
    std::shared_ptr<AnalyticsSessionsManager> sessionsManager_;
    const std::shared_ptr<VXAnalyticsEventQueue> eventQueue_;
    platform::ObserverToken sendAnonymousDataObserver_;
};
