#pragma once

// The main thread's run loop: blocks and timers that must run on the main thread.
//
// The application services RunLoop::main() from the Qt event loop (see qt_run_loop.h): wakeFd()
// becomes readable whenever a posted block is waiting or a timer is due, and processPending()
// runs what is ready. Tools and tests service it themselves with run() or runUntil().

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

// Durations and time-outs across the platform layer: seconds as a double, so that 0.1 and
// std::chrono::milliseconds(5) are both accepted.
using Seconds = std::chrono::duration<double>;

// A steady-clock duration for a caller's Seconds that stays representable however large the
// value is (capped at a century); zero, negative and NaN give zero.
std::chrono::steady_clock::duration toSteadyDuration(Seconds s);

class RunLoop;

// A timer scheduled on a RunLoop. Copies refer to the same timer. Dropping the handle does not
// cancel the timer (the loop keeps it, as a run loop keeps its scheduled timers); cancel() does.
class RunLoopTimer {
public:
    RunLoopTimer() = default;
    // After cancel() returns no new tick begins; safe from any thread, and from inside the tick.
    void cancel();
    // True until the timer has been cancelled or, for a one-shot timer, has fired.
    bool isValid() const;

private:
    friend class RunLoop;
    struct State;
    explicit RunLoopTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class RunLoop {
public:
    using Block = std::function<void()>;

    // The loop of the main thread. Never destroyed.
    static RunLoop& main();

    // Whether the calling thread is the main thread: the process's initial thread (the one that
    // runs main(), and so the gtest main thread), unless setMainThread() named another.
    static bool isMainThread();
    // Makes the calling thread the main thread from now on (for programs whose GUI thread is
    // not the initial one).
    static void setMainThread();

    // A loop of its own (tests of the loop itself); serviced by whoever calls run(),
    // runUntil() or processPending() on it.
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Queues a block; blocks run one at a time, in posting order, on the servicing thread.
    // Safe from any thread, including from inside a block.
    void post(Block fn);

    // Runs fn once, no earlier than `delay` from now (a delay of zero or less: at the next
    // servicing, after the blocks already posted). Safe from any thread.
    RunLoopTimer after(Seconds delay, Block fn);

    // Runs fn every `interval` (first after one interval) until the timer is cancelled. Ticks
    // that fell behind are skipped, not run in a burst. An interval of zero or less is taken as
    // 1 ms. Safe from any thread.
    RunLoopTimer every(Seconds interval, Block fn);

    // Services the loop until stop(). Call on the servicing thread (the main thread for main()).
    void run();

    // Ends the innermost run(); if no run() is in progress, the next one returns as soon as it
    // has serviced what is pending. Safe from any thread.
    void stop();

    // Services the loop until condition() is true or `timeout` has passed; answers whether the
    // condition became true. The condition is checked before anything runs, and after every
    // servicing. Call on the servicing thread.
    bool runUntil(const std::function<bool()>& condition, Seconds timeout);

    // Runs the blocks that were waiting when it was called (in order) and the timers due by
    // then, without waiting. Blocks posted meanwhile keep wakeFd() readable for the next call.
    // Re-entrant: a block may run a nested runUntil().
    void processPending();

    // A file descriptor that is readable (poll/epoll, level-triggered) while a posted block is
    // waiting or a timer is due; processPending() clears it. Owned by the loop.
    int wakeFd() const { return epollFd_; }

private:
    struct TimerKey {
        std::chrono::steady_clock::time_point deadline;
        std::uint64_t sequence;
        bool operator<(const TimerKey& other) const {
            return deadline != other.deadline ? deadline < other.deadline : sequence < other.sequence;
        }
    };

    RunLoopTimer schedule(Seconds delay, Seconds interval, Block fn);
    void signalLocked();
    void drainWakeFds();
    void armTimerFdLocked();
    bool runOneTimer(std::chrono::steady_clock::time_point now);
    void waitForWork(std::optional<std::chrono::steady_clock::time_point> until);

    mutable std::mutex mutex_;
    std::deque<Block> blocks_;
    std::map<TimerKey, std::shared_ptr<RunLoopTimer::State>> timers_;
    std::uint64_t nextSequence_ = 0;
    bool signalled_ = false;
    int stopRequests_ = 0;
    int eventFd_ = -1;
    int timerFd_ = -1;
    int epollFd_ = -1;
};

}  // namespace platform
