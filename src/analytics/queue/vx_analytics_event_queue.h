#pragma once

// Events on their way out: written to disk first, then sent one at a time, retried with growing
// delays while the service or the network fails, and forgotten once delivered, rejected, older
// than three days or pushed out by the 500-event limit. What is not delivered is read back at
// the next start.
// - All state and all file work belong to the serial worker "com.velmora.analytics.eventqueue";
//   the public operations only place work on it and return.
// - One request at a time. The transport's completion holds the queue weakly, so an outcome
//   that arrives after the queue went away is dropped.
// - The 30-second tick exists only while events wait; it runs on the worker.
// - Made through make(): the queue lives in a std::shared_ptr. The clock, the transport and the
//   timer are given, so tests drive time themselves.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/queue/vx_analytics_queue_storage.h"
#include "analytics/queue/vx_analytics_queued_event.h"
#include "analytics/transport/vx_analytics_transport.h"
#include "platform/dispatch.h"

class VXAnalyticsEventQueue : public std::enable_shared_from_this<VXAnalyticsEventQueue> {
public:
    static constexpr const char* kWorkerLabel = "com.velmora.analytics.eventqueue";
    static constexpr std::size_t kMaximumEvents = 500;
    static constexpr double kMaximumAge = 259200;  // three days
    static constexpr double kTickInterval = 30;
    static constexpr double kFirstRetryDelay = 30;
    static constexpr double kMaximumRetryDelay = 1800;
    // Finished events after which "pending.dat" is compacted.
    static constexpr int kRemovalsBeforeRewrite = 20;

    // Seconds since 1970.
    using Clock = std::function<double()>;
    // Asked at every sending round: may events leave the machine now?
    using Permission = std::function<bool()>;

    // A repeating tick; going away ends it.
    class Timer {
    public:
        virtual ~Timer() = default;
    };
    // Makes a tick that first fires kTickInterval from now and then every kTickInterval,
    // running `tick` on `worker`.
    using TimerMaker = std::function<std::unique_ptr<Timer>(platform::DispatchQueue worker, std::function<void()> tick)>;

    static double systemClock();
    // A DispatchTimer on the worker.
    static std::unique_ptr<Timer> makeDispatchTimer(platform::DispatchQueue worker, std::function<void()> tick);

    static std::shared_ptr<VXAnalyticsEventQueue> make(VXAnalyticsQueueStorage storage,
                                                       std::shared_ptr<const VXAnalyticsTransport> transport,
                                                       Permission isAllowed, Clock now = systemClock,
                                                       TimerMaker makeTimer = makeDispatchTimer);
    ~VXAnalyticsEventQueue();
    VXAnalyticsEventQueue(const VXAnalyticsEventQueue&) = delete;
    VXAnalyticsEventQueue& operator=(const VXAnalyticsEventQueue&) = delete;

    // Loads what an earlier run left, drops expired events and tries to send.
    void start();
    // Adds one event. An event that cannot be written down is sent once directly instead, its
    // outcome ignored.
    void enqueue(VXAnalyticsTransport::Body body, std::string id, double createdAt);
    // Forgets every event, in memory and on disk (the user turned anonymous data off).
    void clearAll();

    // What the worker holds once the work placed before this call is done; for tests and
    // diagnostics.
    struct Snapshot {
        std::vector<std::string> ids;  // oldest first
        bool isSending = false;
        bool hasTimer = false;
    };
    Snapshot snapshot() const;
    // Whether its files are sealed; fixed at creation.
    bool isSealed() const { return storage_.isSealed(); }

private:
    VXAnalyticsEventQueue(VXAnalyticsQueueStorage storage, std::shared_ptr<const VXAnalyticsTransport> transport,
                          Permission isAllowed, Clock now, TimerMaker makeTimer);

    // All of these run on the worker.
    void loadIfNeeded();
    void add(VXAnalyticsQueuedEvent event);
    void purgeExpired();
    void sendNextIfPossible();
    void updateTimer();
    void handleOutcome(const std::string& id, AnalyticsTransportOutcome outcome);
    void forgetAll();
    void remove(std::vector<VXAnalyticsQueuedEvent>::iterator event);
    void rewrite();
    bool isExpired(const VXAnalyticsQueuedEvent& event, double now) const;

    const VXAnalyticsQueueStorage storage_;
    const std::shared_ptr<const VXAnalyticsTransport> transport_;
    const Permission isAllowed_;
    const Clock now_;
    const TimerMaker makeTimer_;
    const platform::DispatchQueue worker_;

    std::vector<VXAnalyticsQueuedEvent> events_;
    std::map<std::string, double> retryDelay_;
    std::map<std::string, double> readyAt_;
    int removalsSinceRewrite_ = 0;
    bool isLoaded_ = false;
    bool isSending_ = false;
    std::unique_ptr<Timer> timer_;
};
