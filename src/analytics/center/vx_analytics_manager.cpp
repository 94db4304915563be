/*
 * Each event takes one path: snapshot the links under the lock, ask the data source for consent,
 * then build a sender for that event or append it to the pending list. mutex_ guards the links and
 * the list and is released before the consent provider, the sender maker or a sender runs, so
 * these may call back into the manager without deadlocking on it. Waiting events leave the list
 * only through flushPendingEvents; a later notify that is sent at once does not take them along.
 */
#include "analytics/center/vx_analytics_manager.h"

#include "analytics/center/analytics_sessions_manager.h"
#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/sender/analytics_sender_factory.h"

// An empty std::function tests false, so the factory's function takes its place. makeSender_ is
// const afterwards, which lets send() call it without the lock.
VXAnalyticsManager::VXAnalyticsManager(std::weak_ptr<VXAnalyticsDataSource> dataSource,
                                       std::weak_ptr<AnalyticsSessionsManager> sessionManager, SenderMaker makeSender)
    : makeSender_(makeSender ? std::move(makeSender) : SenderMaker(AnalyticsSenderFactory::sender)),
      dataSource_(std::move(dataSource)),
      sessionManager_(std::move(sessionManager)) {}

std::shared_ptr<VXAnalyticsDataSource> VXAnalyticsManager::dataSource() const {
    std::lock_guard lock(mutex_);
    return dataSource_.lock();
}

void VXAnalyticsManager::setDataSource(std::weak_ptr<VXAnalyticsDataSource> dataSource) {
    std::lock_guard lock(mutex_);
    dataSource_ = std::move(dataSource);
}

std::shared_ptr<AnalyticsSessionsManager> VXAnalyticsManager::sessionManager() const {
    std::lock_guard lock(mutex_);
    return sessionManager_.lock();
}

void VXAnalyticsManager::setSessionManager(std::weak_ptr<AnalyticsSessionsManager> sessionManager) {
    std::lock_guard lock(mutex_);
    sessionManager_ = std::move(sessionManager);
}

std::shared_ptr<VXAnalyticsEventQueue> VXAnalyticsManager::eventQueue() const {
    std::lock_guard lock(mutex_);
    return eventQueue_;
}

void VXAnalyticsManager::setEventQueue(std::shared_ptr<VXAnalyticsEventQueue> queue) {
    std::lock_guard lock(mutex_);
    eventQueue_ = std::move(queue);
}

std::vector<VXAnalyticsManager::PendingEvent> VXAnalyticsManager::pendingEvents() const {
    std::lock_guard lock(mutex_);
    return pendingEvents_;
}

// One lock for all three keeps a concurrent setter from changing them halfway through the copy.
// The strong references then keep the objects alive until the caller has finished its send.
VXAnalyticsManager::Links VXAnalyticsManager::links() const {
    std::lock_guard lock(mutex_);
    return {dataSource_.lock(), sessionManager_.lock(), eventQueue_};
}

void VXAnalyticsManager::send(const Links& links, const VXAnalyticsEventData& eventData,
                              AnalyticsServiceType service) const {
    // The event lives in this stack frame and the sender dies at the end of the last statement, so
    // a sender must copy whatever it needs after send() returns. The maker must return a non-null
    // sender.
    VXAnalyticsEvent event(eventData);
    event.setForceSend(false);
    event.setCustomParams(eventData.customParams());
    makeSender_(service, links.dataSource, links.sessionManager, links.eventQueue)->send(&event);
}

void VXAnalyticsManager::keep(PendingEvent event) {
    std::lock_guard lock(mutex_);
    // When full, the newcomer is dropped and the earliest stay: with 20 waiting, the 21st is lost.
    if (pendingEvents_.size() < kMaximumPendingEvents) pendingEvents_.push_back(std::move(event));
}

void VXAnalyticsManager::notify(const VXAnalyticsEventData& eventData, AnalyticsServiceType service) {
    const Links current = links();
    if (!current.dataSource || !current.sessionManager) return;
    if (current.dataSource->isPrivacyPolicyAccepted())
        send(current, eventData, service);
    else
        keep({eventData, service});
}

void VXAnalyticsManager::notify(std::optional<std::string> action, std::string category,
                                std::optional<std::string> label, AnalyticsServiceType service) {
    // The parameters here start with the action, the constructor's with the category; both are
    // text, so a swap could go unnoticed.
    notify(VXAnalyticsEventData(std::move(category), std::move(action), std::move(label), {}, std::nullopt), service);
}

void VXAnalyticsManager::notifyOfEventWithEventData(const VXAnalyticsEventData& eventData, int service) {
    if (const auto type = analyticsServiceTypeFromRawValue(service)) notify(eventData, *type);
}

void VXAnalyticsManager::sendAppLaunch(LaunchOption option, AnalyticsServiceType service) {
    notify(appLaunchEvent(option), service);
}

void VXAnalyticsManager::flushPendingEvents() {
    std::vector<PendingEvent> taken;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the shared list in one step: two concurrent flushes cannot send the
        // same event, and keep() below can append without touching the vector being looped over.
        taken.swap(pendingEvents_);
    }
    for (PendingEvent& pending : taken) {
        // Read anew for each event, so a change during the flush counts for the rest. If consent
        // goes after the first of three, the other two return to the list in their order.
        const Links current = links();
        if (!current.dataSource || !current.sessionManager) continue;
        if (current.dataSource->isPrivacyPolicyAccepted())
            send(current, pending.first, pending.second);
        else
            keep(std::move(pending));
    }
}

VXAnalyticsEventData VXAnalyticsManager::appLaunchEvent(LaunchOption option) {
    return VXAnalyticsEventData("app_launch", std::string(launchOptionText(option)), "NA", {}, std::nullopt);
}
