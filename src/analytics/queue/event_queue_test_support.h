#pragma once

// Stand-ins for what the queue is given: a transport whose requests the test answers, a clock
// the test sets, and ticks the test fires.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/transport/vx_analytics_transport.h"
#include "platform/dispatch.h"

namespace queuetest {

// Keeps every request until the test answers it (or answers at once with `autoAnswer`).
class FakeTransport final : public VXAnalyticsTransport {
public:
    void send(const Body& body, Completion completion) const override {
        std::lock_guard lock(mutex_);
        requests_.push_back({body, std::move(completion)});
        maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }
    Body body(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return requests_.at(index).body;
    }
    // The "n" of each request's body, in order of sending.
    std::vector<std::string> sentNames() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const auto& r : requests_) names.push_back(r.body.count("n") ? r.body.at("n").get<std::string>() : "?");
        return names;
    }
    // Answers one request; a request's completion runs at most once.
    void complete(std::size_t index, AnalyticsTransportOutcome outcome) const {
        Completion completion;
        {
            std::lock_guard lock(mutex_);
            completion = std::move(requests_.at(index).completion);
            requests_.at(index).completion = nullptr;
            --inFlight_;
        }
        if (completion) completion(outcome);
    }
    void completeLast(AnalyticsTransportOutcome outcome) const { complete(count() - 1, outcome); }
    int maxInFlight() const {
        std::lock_guard lock(mutex_);
        return maxInFlight_;
    }

private:
    struct Request {
        Body body;
        Completion completion;
    };
    mutable std::mutex mutex_;
    mutable std::vector<Request> requests_;
    mutable int inFlight_ = 0;
    mutable int maxInFlight_ = 0;
};

class FakeClock {
public:
    explicit FakeClock(double start) : now_(std::make_shared<std::atomic<double>>(start)) {}
    void set(double value) { *now_ = value; }
    double now() const { return *now_; }
    VXAnalyticsEventQueue::Clock clock() const {
        return [now = now_] { return now->load(); };
    }

private:
    std::shared_ptr<std::atomic<double>> now_;
};

// The queue's tick: alive while the queue keeps its timer; fire() runs it on the worker.
class FakeTimers {
public:
    VXAnalyticsEventQueue::TimerMaker maker() const {
        return [state = state_](platform::DispatchQueue worker, std::function<void()> tick) {
            std::lock_guard lock(state->mutex);
            ++state->made;
            state->worker = std::make_unique<platform::DispatchQueue>(std::move(worker));
            state->tick = std::move(tick);
            return std::make_unique<Timer>(state);
        };
    }
    bool alive() const {
        std::lock_guard lock(state_->mutex);
        return state_->tick != nullptr;
    }
    int made() const {
        std::lock_guard lock(state_->mutex);
        return state_->made;
    }
    // Places one tick on the worker (nothing when no timer is alive).
    void fire() const {
        std::lock_guard lock(state_->mutex);
        if (state_->tick) state_->worker->async(state_->tick);
    }

private:
    struct State {
        std::mutex mutex;
        std::unique_ptr<platform::DispatchQueue> worker;
        std::function<void()> tick;
        int made = 0;
    };
    class Timer final : public VXAnalyticsEventQueue::Timer {
    public:
        explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
        ~Timer() override {
            std::lock_guard lock(state_->mutex);
            state_->tick = nullptr;
        }

    private:
        std::shared_ptr<State> state_;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

inline VXAnalyticsTransport::Body body(const std::string& name) { return {{"n", name}}; }

// Polls until the condition holds; false after the time-out.
inline bool eventually(const std::function<bool()>& condition, std::chrono::seconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace queuetest
