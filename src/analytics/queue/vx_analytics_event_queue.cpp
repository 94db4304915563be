/*
 * Moves analytics events from the caller to disk, then into memory and out through the transport,
 * one request at a time. start(), enqueue() and clearAll() post blocks to the serial worker, so
 * the private methods share their state without a lock. sendNextIfPossible() sends the first ready
 * event, handleOutcome() takes the answer and calls it again, and when nothing is ready
 * updateTimer() keeps a tick that tries later. The files follow the memory: add() appends a line,
 * handleOutcome() appends the finished id, and rewrite() replaces both with what remains.
 */
#include "analytics/queue/vx_analytics_event_queue.h"

#include <algorithm>
#include <chrono>

namespace {

class DispatchTick final : public VXAnalyticsEventQueue::Timer {
public:
    DispatchTick(platform::DispatchQueue worker, std::function<void()> tick) : timer_(std::move(worker), std::move(tick)) {
        timer_.start(platform::Seconds(VXAnalyticsEventQueue::kTickInterval),
                     platform::Seconds(VXAnalyticsEventQueue::kTickInterval));
    }

private:
    platform::DispatchTimer timer_;
};

}  // namespace

double VXAnalyticsEventQueue::systemClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<VXAnalyticsEventQueue::Timer> VXAnalyticsEventQueue::makeDispatchTimer(platform::DispatchQueue worker,
                                                                                       std::function<void()> tick) {
    return std::make_unique<DispatchTick>(std::move(worker), std::move(tick));
}

std::shared_ptr<VXAnalyticsEventQueue> VXAnalyticsEventQueue::make(VXAnalyticsQueueStorage storage,
                                                                   std::shared_ptr<const VXAnalyticsTransport> transport,
                                                                   Permission isAllowed, Clock now, TimerMaker makeTimer) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<VXAnalyticsEventQueue>(new VXAnalyticsEventQueue(
        std::move(storage), std::move(transport), std::move(isAllowed), std::move(now), std::move(makeTimer)));
}

VXAnalyticsEventQueue::VXAnalyticsEventQueue(VXAnalyticsQueueStorage storage,
                                             std::shared_ptr<const VXAnalyticsTransport> transport, Permission isAllowed,
                                             Clock now, TimerMaker makeTimer)
    : storage_(std::move(storage)),
      transport_(std::move(transport)),
      isAllowed_(std::move(isAllowed)),
      now_(now ? std::move(now) : Clock(systemClock)),
      makeTimer_(makeTimer ? std::move(makeTimer) : TimerMaker(makeDispatchTimer)),
      worker_(platform::DispatchQueue::serial(kWorkerLabel)) {}

// Only a worker block can hold the last reference besides the owner's, so nothing else runs
// on the state now; the timer ends with it.
VXAnalyticsEventQueue::~VXAnalyticsEventQueue() = default;

void VXAnalyticsEventQueue::start() {
    // The block holds the queue strongly, so work already placed still runs after the owner lets
    // go.
    worker_.async([self = shared_from_this()] {
        self->loadIfNeeded();
        self->purgeExpired();
        self->sendNextIfPossible();
    });
}

void VXAnalyticsEventQueue::enqueue(VXAnalyticsTransport::Body body, std::string id, double createdAt) {
    worker_.async([self = shared_from_this(), event = VXAnalyticsQueuedEvent {std::move(id), createdAt, std::move(body)}] {
        self->add(event);
    });
}

void VXAnalyticsEventQueue::clearAll() {
    worker_.async([self = shared_from_this()] {
        // Counts as loaded, so after a clear before the first start() a later loadIfNeeded() does
        // not go to the files.
        self->isLoaded_ = true;
        self->forgetAll();
    });
}

VXAnalyticsEventQueue::Snapshot VXAnalyticsEventQueue::snapshot() const {
    Snapshot snapshot;
    worker_.sync([&] {
        for (const auto& event : events_) snapshot.ids.push_back(event.id);
        snapshot.isSending = isSending_;
        snapshot.hasTimer = timer_ != nullptr;
    });
    return snapshot;
}

bool VXAnalyticsEventQueue::isExpired(const VXAnalyticsQueuedEvent& event, double now) const {
    // Strictly greater: an event aged exactly 259200 seconds stays, one aged 259201 goes.
    return now - event.createdAt > kMaximumAge;
}

void VXAnalyticsEventQueue::loadIfNeeded() {
    if (isLoaded_) return;
    isLoaded_ = true;
    if (!isAllowed_()) {
        storage_.clear();
        return;
    }
    const double now = now_();
    events_ = storage_.loadPending();
    // Expired events go before the limit is applied, so they take no place from live ones: of 620
    // read with 40 expired, 580 remain and the first 80 are cut.
    std::erase_if(events_, [&](const VXAnalyticsQueuedEvent& event) { return isExpired(event, now); });
    if (events_.size() > kMaximumEvents) events_.erase(events_.begin(), events_.end() - kMaximumEvents);
    // Folds "done.dat" in and writes the drops back.
    if (storage_.hasFiles()) rewrite();
}

void VXAnalyticsEventQueue::add(VXAnalyticsQueuedEvent event) {
    loadIfNeeded();
    const auto line = event.line();
    // Disk first: only an event whose line was appended enters events_, and with it the retries
    // and the limit.
    if (!line || !storage_.append(*line, storage_.eventsURL())) {
        // Not kept, but not lost either: one attempt, whose outcome nobody waits for.
        if (isAllowed_()) transport_->send(event.body, {});
        sendNextIfPossible();
        return;
    }
    events_.push_back(std::move(event));
    if (events_.size() > kMaximumEvents) {
        while (events_.size() > kMaximumEvents) remove(events_.begin());
        // A pushed-out event gets no entry in the sent file, so without this rewrite the next load
        // would read it back.
        rewrite();
    }
    sendNextIfPossible();
}

void VXAnalyticsEventQueue::remove(std::vector<VXAnalyticsQueuedEvent>::iterator event) {
    retryDelay_.erase(event->id);
    readyAt_.erase(event->id);
    events_.erase(event);
}

void VXAnalyticsEventQueue::rewrite() {
    storage_.rewrite(events_);
    removalsSinceRewrite_ = 0;
}

void VXAnalyticsEventQueue::purgeExpired() {
    const double now = now_();
    const auto before = events_.size();
    // The retry entries must go before the events, since afterwards the expired ids are no longer
    // known.
    for (const auto& event : events_) {
        if (!isExpired(event, now)) continue;
        retryDelay_.erase(event.id);
        readyAt_.erase(event.id);
    }
    std::erase_if(events_, [&](const VXAnalyticsQueuedEvent& event) { return isExpired(event, now); });
    if (events_.size() != before) rewrite();
}

void VXAnalyticsEventQueue::sendNextIfPossible() {
    if (isSending_) return;
    purgeExpired();
    // Asked after the purge and before the send; a no empties memory and disk instead of holding
    // the events back.
    if (!isAllowed_()) return forgetAll();
    const double now = now_();
    for (const auto& event : events_) {
        const auto ready = readyAt_.find(event.id);
        // No entry means ready at once, and a time equal to now is ready too: a retry due at 30
        // goes out on a tick at 30. A waiting event is passed over, so it does not block later
        // ones.
        if (ready != readyAt_.end() && ready->second > now) continue;
        isSending_ = true;
        // The request may outlive the queue: the outcome finds it only while it exists.
        transport_->send(event.body, [weak = weak_from_this(), worker = worker_, id = event.id](AnalyticsTransportOutcome outcome) {
            // Wherever the completion runs, even inside send(), it only posts to the worker, so
            // handleOutcome() runs in a later block.
            worker.async([weak, id, outcome] {
                if (auto self = weak.lock()) self->handleOutcome(id, outcome);
            });
        });
        return;
    }
    updateTimer();
}

void VXAnalyticsEventQueue::updateTimer() {
    if (events_.empty()) {
        timer_.reset();
    } else if (!timer_) {
        // The queue owns the timer, so a strong capture here would keep both alive.
        timer_ = makeTimer_(worker_, [weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->purgeExpired();
                self->sendNextIfPossible();
            }
        });
    }
}

void VXAnalyticsEventQueue::handleOutcome(const std::string& id, AnalyticsTransportOutcome outcome) {
    isSending_ = false;
    const auto event = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.id == id; });
    // The event may have been purged, pushed out or cleared while its request was out; then there
    // is nothing to record.
    if (event == events_.end()) return updateTimer();
    if (outcome == AnalyticsTransportOutcome::retryLater) {
        // The delays run 30, 60, 120 and so on to 960; then min(1800, 1920) gives 1800, and it
        // stays there.
        const double earlier = retryDelay_.count(id) ? retryDelay_[id] : 0;
        const double delay = earlier <= 0 ? kFirstRetryDelay : std::min(kMaximumRetryDelay, 2 * earlier);
        retryDelay_[id] = delay;
        readyAt_[id] = now_() + delay;
    } else {
        // A failed append still finishes the event; the next rewrite leaves it out anyway.
        storage_.append(id, storage_.sentURL());
        remove(event);
        // Between rewrites the pending file still holds finished lines and the sent file names
        // them; the 20th finished event, or the last one waiting, sets off the rewrite.
        if (++removalsSinceRewrite_ >= kRemovalsBeforeRewrite || events_.empty()) rewrite();
    }
    sendNextIfPossible();
}

// isSending_ is left as it is: a request still out resets it through its own outcome, and clearing
// it here would let a second one start beside it.
void VXAnalyticsEventQueue::forgetAll() {
    events_.clear();
    retryDelay_.clear();
    readyAt_.clear();
    removalsSinceRewrite_ = 0;
    storage_.clear();
    updateTimer();
}
