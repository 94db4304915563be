#pragma once

// Tests only: a scheduler whose clock moves when the test says so.

#include <algorithm>
#include <functional>
#include <vector>

#include "widgets/progress/progress_scheduler.h"

class FakeProgressScheduler : public ProgressScheduler {
public:
    double now() const override { return now_; }
    void schedule(double delaySeconds, std::function<void()> call) override {
        pending_.push_back({now_ + delaySeconds, order_++, std::move(call)});
    }
    void cancelPending() override { pending_.clear(); }

    // Moves the clock by `seconds`, running each call that falls due on the way, in time order.
    void advance(double seconds) {
        const double end = now_ + seconds;
        for (;;) {
            auto next = std::min_element(pending_.begin(), pending_.end(), [](const Call& a, const Call& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (next == pending_.end() || next->due > end + 1e-9) break;
            now_ = std::max(now_, next->due);
            std::function<void()> call = std::move(next->call);
            pending_.erase(next);
            call();
        }
        now_ = end;
    }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Call {
        double due;
        long order;
        std::function<void()> call;
    };
    double now_ = 1000;
    long order_ = 0;
    std::vector<Call> pending_;
};
