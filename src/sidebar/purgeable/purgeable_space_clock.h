#pragma once

// Time as the purgeable-space cleaner and its recoveries see it: the present, a repeating timer
// on the main thread and delayed work on a queue. The system's clock is the steady clock and the
// dispatch layer; tests drive a clock of their own.
// On Linux: the cleaner starts no timer (there is no purgeable space); tests drive the clock.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/dispatch.h"

class PurgeableSpaceClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Block = std::function<void()>;

    // A scheduled timer; invalidated, it never ticks again. Destroying it invalidates it.
    class Timer {
    public:
        virtual ~Timer() = default;
        virtual void invalidate() = 0;
    };

    virtual ~PurgeableSpaceClock() = default;
    virtual TimePoint now() const = 0;
    // Ticks on the main thread every `interval`, the first one an interval from now.
    virtual std::unique_ptr<Timer> scheduledTimer(platform::Seconds interval, Block tick) = 0;
    // Runs the block on `queue` once `delay` has passed.
    virtual void after(const platform::DispatchQueue& queue, platform::Seconds delay, Block block) = 0;

    static std::shared_ptr<PurgeableSpaceClock> system();
};
