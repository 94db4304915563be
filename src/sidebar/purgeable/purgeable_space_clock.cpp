/*
 * Implements the clock on the platform's steady clock and dispatch layer: timer ticks go to the
 * main queue, delayed blocks to the queue the caller names.
 */
#include "sidebar/purgeable/purgeable_space_clock.h"

#include <utility>

namespace {

class DispatchTimerHandle : public PurgeableSpaceClock::Timer {
public:
    DispatchTimerHandle(platform::Seconds interval, PurgeableSpaceClock::Block tick)
        : timer_(platform::DispatchQueue::main(), std::move(tick)) {
        // The interval is passed as the first delay too, so no tick comes at once.
        timer_.start(interval, interval);
    }
    void invalidate() override { timer_.cancel(); }

private:
    platform::DispatchTimer timer_;
};

class SystemClock : public PurgeableSpaceClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    std::unique_ptr<Timer> scheduledTimer(platform::Seconds interval, Block tick) override {
        return std::make_unique<DispatchTimerHandle>(interval, std::move(tick));
    }
    void after(const platform::DispatchQueue& queue, platform::Seconds delay, Block block) override {
        queue.asyncAfter(delay, std::move(block));
    }
};

}  // namespace

std::shared_ptr<PurgeableSpaceClock> PurgeableSpaceClock::system() {
    // Built on first use and shared by later callers.
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}
