/*
 * Builds the analytics objects in dependency order, joins them, and keeps the process's one
 * registered centre. The manager is handed the sessions manager and the queue; the queue gets a
 * permission function that reads the opt-out, the send flag and the consent anew on each call. An
 * opt-out also reaches the queue by notification and empties it. The queue is started last, once
 * the wiring and the observer are in place.
 */
#include "analytics/center/vx_analytics_center.h"

#include <mutex>

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/queue/vx_analytics_queue_cipher.h"
#include "analytics/queue/vx_analytics_queue_storage.h"
#include "analytics/settings/user_defaults_settings.h"
#include "analytics/transport/vx_analytics_transport.h"

namespace {

// Assigning a weak_ptr while another thread locks it is a data race, hence the mutex.
struct Registration {
    std::mutex mutex;
    std::weak_ptr<VXAnalyticsCenter> center;
};

Registration& registration() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static Registration value;
    return value;
}

void clearIfOptedOut(const std::shared_ptr<VXAnalyticsEventQueue>& queue) {
    if (queue && !UserDefaultsSettings().sendAnonymousData()) queue->clearAll();
}

}  // namespace

// The manager and the sessions manager need each other, so the manager is made first with an empty
// weak pointer and gets the sessions manager in the body. Initialisers run in the order the header
// declares the fields, and later ones use earlier ones, so the fields must keep that order.
VXAnalyticsCenter::VXAnalyticsCenter(std::shared_ptr<VXAnalyticsDataSource> dataSource, Environment environment)
    : dataSource_(std::move(dataSource)),
      manager_(std::make_shared<VXAnalyticsManager>(dataSource_, std::weak_ptr<AnalyticsSessionsManager>(),
                                                    environment.makeSender)),
      sessionsManager_(AnalyticsSessionsManager::make(dataSource_, manager_, environment.sessions)),
      eventQueue_(makeEventQueue(dataSource_, environment)) {
    manager_->setSessionManager(sessionsManager_);
    manager_->setEventQueue(eventQueue_);
    // The observer holds the queue weakly: a post on another thread may still run while the
    // centre goes away.
    sendAnonymousDataObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        UserDefaultsSettings::kSendAnonymousDataChangedNotification, nullptr,
        [queue = std::weak_ptr<VXAnalyticsEventQueue>(eventQueue_)](const platform::Notification&) {
            clearIfOptedOut(queue.lock());
        });
    if (eventQueue_) eventQueue_->start();
}

VXAnalyticsCenter::~VXAnalyticsCenter() { sendAnonymousDataObserver_.reset(); }

void VXAnalyticsCenter::setAnalyticsSessionsManager(std::shared_ptr<AnalyticsSessionsManager> manager) {
    sessionsManager_ = std::move(manager);
    manager_->setSessionManager(sessionsManager_);
}

void VXAnalyticsCenter::onApplicationLaunched(const platform::Notification* notification, int service) {
    // The pointer may be null, since setAnalyticsSessionsManager stores whatever it is given; the
    // launch is then ignored.
    if (sessionsManager_) sessionsManager_->onApplicationLaunched(notification, service);
}

void VXAnalyticsCenter::onSendAnonymousDataChanged() const { clearIfOptedOut(eventQueue_); }

std::shared_ptr<VXAnalyticsEventQueue> VXAnalyticsCenter::makeEventQueue(
    const std::shared_ptr<VXAnalyticsDataSource>& dataSource, const Environment& environment) {
    // Each missing requirement gives a null queue, which the constructor still hands to the
    // manager but does not start.
    if (!dataSource || !dataSource->useEventQueue()) return nullptr;
    const std::optional<std::string> folder =
        environment.queueFolder ? environment.queueFolder() : VXAnalyticsQueueStorage::defaultDirectory();
    if (!folder) return nullptr;
    const auto& id = dataSource->googleTrackingID();
    const auto& secret = dataSource->googleAPIKey();
    if (!id || !secret) return nullptr;

    auto transport =
        std::make_shared<VXGoogleAnalyticsTransport>(*id, *secret, VXGoogleAnalyticsTransport::collectEndpoint());
    std::optional<VXAnalyticsQueueCipher> cipher;
    if (const auto& password = dataSource->storagePassword()) cipher.emplace(*password);
    VXAnalyticsQueueStorage storage(*folder, std::move(cipher));
    // Holds the data source by shared pointer, so it lives as long as the queue keeps this
    // function.
    auto isAllowed = [dataSource] {
        return UserDefaultsSettings().sendAnonymousData() && dataSource->sendEvents() &&
               dataSource->isPrivacyPolicyAccepted();
    };
    // Both branches of the conditional need one type, hence the TimerMaker around
    // makeDispatchTimer.
    return VXAnalyticsEventQueue::make(std::move(storage), std::move(transport), std::move(isAllowed),
                                       VXAnalyticsEventQueue::systemClock,
                                       environment.makeTimer ? environment.makeTimer
                                                             : VXAnalyticsEventQueue::TimerMaker(
                                                                   VXAnalyticsEventQueue::makeDispatchTimer));
}

void VXAnalyticsCenter::registerShared(const std::shared_ptr<VXAnalyticsCenter>& center) {
    std::lock_guard lock(registration().mutex);
    registration().center = center;
}

std::shared_ptr<VXAnalyticsCenter> VXAnalyticsCenter::registered() {
    std::lock_guard lock(registration().mutex);
    return registration().center.lock();
}
