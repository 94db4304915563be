#pragma once

// Remembers the result of one expensive calculation per key for the cacher's whole life.
//
// The asynchronous form joins concurrent requests for one key and lane into one calculation
// whose result every waiter receives; completions always arrive by an asynchronous submission
// to the waiter's queue. An optional limit, set once, caps how many asynchronous calculations
// run at once and starts the rest in request order on the global queue of its quality of service.
//
// The calculation must not call back into the same cacher: value() runs it under the lock.
// Create cachers with create(): queued work holds its cacher alive until it has run.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dispatch.h"
#include "platform/operation_queue.h"

template <typename Key, typename Value, typename Lane = std::string>
class VXCalculationCacher : public std::enable_shared_from_this<VXCalculationCacher<Key, Value, Lane>> {
public:
    using CalculationBlock = std::function<Value(const Key&)>;
    using Completion = std::function<void(const Value&)>;
    using WorkItem = std::function<void()>;
    using Scheduler = std::function<void(WorkItem)>;

    static std::shared_ptr<VXCalculationCacher> create(CalculationBlock calculationBlock) {
        return std::shared_ptr<VXCalculationCacher>(new VXCalculationCacher(std::move(calculationBlock)));
    }

    // Takes effect only the first time; a limit below 1 counts as 1, since it would let
    // nothing start.
    void setConcurrencyLimit(int limit, platform::QualityOfService qos) {
        std::lock_guard guard(lock_);
        if (concurrencyLimit_) return;
        concurrencyLimit_ = std::max(1, limit);
        concurrencyQoS_ = qos;
    }

    // Calculates on the caller's thread under the lock: all callers of value() are serialised.
    Value value(const Key& key) {
        std::lock_guard guard(lock_);
        auto found = cache_.find(key);
        if (found == cache_.end()) found = cache_.emplace(key, calculationBlock_(key)).first;
        return found->second;
    }

    // Calculates on the caller's thread without the lock; the first value stored wins.
    Value valueComputedOutsideLock(const Key& key) {
        {
            std::lock_guard guard(lock_);
            if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
        }
        Value calculated = calculationBlock_(key);
        std::lock_guard guard(lock_);
        return cache_.try_emplace(key, std::move(calculated)).first->second;
    }

    void requestValueOnQueue(const Key& key, const platform::DispatchQueue& workQueue, const Lane& lane,
                             const platform::DispatchQueue& completionQueue, Completion completion) {
        requestValue(key, lane, completionQueue, std::move(completion),
                     [&workQueue](WorkItem work) { workQueue.async(std::move(work)); });
    }

    void requestValueOnOperationQueue(const Key& key, platform::OperationQueue& workQueue, const Lane& lane,
                                      const platform::DispatchQueue& completionQueue, Completion completion) {
        requestValue(key, lane, completionQueue, std::move(completion),
                     [&workQueue](WorkItem work) { workQueue.addOperationWithBlock(std::move(work)); });
    }

    // The scheduler is called, if at all, before this returns, and only while no limit is set.
    void requestValue(const Key& key, const Lane& lane, const platform::DispatchQueue& completionQueue,
                      Completion completion, const Scheduler& scheduler) {
        {
            std::unique_lock guard(lock_);
            if (const auto found = cache_.find(key); found != cache_.end()) {
                Value cached = found->second;
                guard.unlock();
                completionQueue.async([completion = std::move(completion), cached = std::move(cached)] {
                    completion(cached);
                });
                return;
            }
        }

        FlightKey flightKey{key, lane};
        enum class Decision { nothing, scheduler, sharedQueue } decision = Decision::nothing;
        platform::QualityOfService qos{};
        {
            std::lock_guard guard(lock_);
            if (const auto flight = inFlight_.find(flightKey); flight != inFlight_.end()) {
                flight->second.push_back(Waiter{completionQueue, std::move(completion)});
            } else {
                inFlight_[flightKey].push_back(Waiter{completionQueue, std::move(completion)});
                if (!concurrencyLimit_) {
                    decision = Decision::scheduler;
                } else if (runningCalculations_ < *concurrencyLimit_) {
                    ++runningCalculations_;
                    decision = Decision::sharedQueue;
                    qos = concurrencyQoS_;
                } else {
                    pendingCalculations_.push_back(workItem(key, flightKey, true));
                }
            }
        }
        if (decision == Decision::scheduler) {
            scheduler(workItem(key, flightKey, false));
        } else if (decision == Decision::sharedQueue) {
            platform::DispatchQueue::global(qos).async(workItem(key, flightKey, true));
        }
    }

    // What the cache holds for a key, without calculating.
    std::optional<Value> cachedValue(const Key& key) const {
        std::lock_guard guard(lock_);
        const auto found = cache_.find(key);
        return found == cache_.end() ? std::nullopt : std::optional<Value>(found->second);
    }
    std::size_t cachedCount() const {
        std::lock_guard guard(lock_);
        return cache_.size();
    }
    // Asynchronous calculations holding a place under the limit (0 while no limit is set).
    int runningCalculations() const {
        std::lock_guard guard(lock_);
        return runningCalculations_;
    }
    std::size_t pendingCalculationCount() const {
        std::lock_guard guard(lock_);
        return pendingCalculations_.size();
    }

private:
    struct FlightKey {
        Key key;
        Lane lane;
        bool operator==(const FlightKey& other) const { return key == other.key && lane == other.lane; }
    };
    struct FlightKeyHash {
        std::size_t operator()(const FlightKey& flightKey) const {
            std::size_t seed = std::hash<Key>()(flightKey.key);
            seed ^= std::hash<Lane>()(flightKey.lane) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
            return seed;
        }
    };
    struct Waiter {
        platform::DispatchQueue queue;
        Completion completion;
    };

    explicit VXCalculationCacher(CalculationBlock calculationBlock)
        : calculationBlock_(std::move(calculationBlock)) {}

    // `holdsPlace`: started under the limit. Only such a calculation hands its place on when it
    // ends; one started through the scheduler before a limit was set never took a place.
    WorkItem workItem(const Key& key, const FlightKey& flightKey, bool holdsPlace) {
        return [self = this->shared_from_this(), key, flightKey, holdsPlace] {
            self->runCalculation(key, flightKey, holdsPlace);
        };
    }

    void runCalculation(const Key& key, const FlightKey& flightKey, bool holdsPlace) {
        Value calculated = calculationBlock_(key);
        std::optional<Value> result;
        std::vector<Waiter> waiters;
        {
            std::lock_guard guard(lock_);
            result.emplace(cache_.try_emplace(key, std::move(calculated)).first->second);
            if (const auto flight = inFlight_.find(flightKey); flight != inFlight_.end()) {
                waiters = std::move(flight->second);
                inFlight_.erase(flight);
            }
        }
        for (Waiter& waiter : waiters) {
            waiter.queue.async([completion = std::move(waiter.completion), value = *result] { completion(value); });
        }
        if (!holdsPlace) return;

        WorkItem next;
        platform::QualityOfService qos{};
        {
            std::lock_guard guard(lock_);
            if (!pendingCalculations_.empty()) {
                next = std::move(pendingCalculations_.front());
                pendingCalculations_.pop_front();
                qos = concurrencyQoS_;
            } else {
                --runningCalculations_;
            }
        }
        if (next) platform::DispatchQueue::global(qos).async(std::move(next));
    }

    std::unordered_map<Key, Value> cache_;
    mutable std::mutex lock_;
    CalculationBlock calculationBlock_;
    std::unordered_map<FlightKey, std::vector<Waiter>, FlightKeyHash> inFlight_;
    std::optional<int> concurrencyLimit_;
    platform::QualityOfService concurrencyQoS_ = platform::QualityOfService::Default;
    int runningCalculations_ = 0;
    std::deque<WorkItem> pendingCalculations_;
};
