/*
 * Runs queued blocks and timers on whichever thread services the loop, while other threads may add
 * to them. An eventfd, written for blocks and stop requests, and a timerfd, set to the earliest
 * deadline, sit behind one epoll descriptor, so a single descriptor reports both. processPending()
 * empties the two, runs a batch of blocks, then the due timers, and arms the timerfd again; run()
 * and runUntil() alternate it with waitForWork(). mutex_ guards the queues and flags and is
 * released while a caller's function runs. Each timer has a second mutex, taken after mutex_ when
 * both are held, so code holding a timer's mutex must not take mutex_.
 */
#include "platform/run_loop.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

std::chrono::steady_clock::duration toSteadyDuration(Seconds s) {
    // About 3.15e9 s, or 3.15e18 ns, which a signed 64-bit nanosecond count (up to about 9.2e18)
    // holds with room left for adding the current time.
    constexpr double maxSeconds = 100.0 * 365 * 24 * 3600;
    double v = s.count();
    if (!(v > 0)) return std::chrono::steady_clock::duration::zero();  // also NaN
    if (v > maxSeconds) v = maxSeconds;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(v));
}

namespace {

using Clock = std::chrono::steady_clock;

// 0: the process's initial thread (tid == pid), which needs no set-up before main().
std::atomic<pid_t> mainThreadId{0};

Clock::duration toClock(Seconds s) { return toSteadyDuration(s); }

[[noreturn]] void fatal(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

// Shared by the handles and the loop's map entry, so a handle stays usable after the loop has
// dropped the timer. The mutex guards every other field.
struct RunLoopTimer::State {
    std::mutex mutex;
    RunLoop::Block fn;
    Clock::duration interval{};  // zero: one-shot
    bool cancelled = false;
    bool fired = false;    // one-shot done
    bool running = false;  // a tick is in progress
};

void RunLoopTimer::cancel() {
    if (!state_) return;
    // Declared outside the locked scope so that the function's captures are destroyed after the
    // unlock; a capture whose destructor used this timer would otherwise lock the same mutex
    // twice.
    RunLoop::Block released;
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelled = true;
        // A running tick still uses its function; the loop releases it when the tick ends.
        if (!state_->running) released = std::move(state_->fn);
    }
}

bool RunLoopTimer::isValid() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->cancelled && !state_->fired;
}

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop();  // outlives every thread that may still post to it
    return *loop;
}

bool RunLoop::isMainThread() {
    pid_t id = mainThreadId.load(std::memory_order_acquire);
    pid_t self = gettid();
    // Until setMainThread() stores an id, the test is tid == pid, which on Linux holds for the
    // initial thread alone.
    return id == 0 ? self == getpid() : self == id;
}

void RunLoop::setMainThread() { mainThreadId.store(gettid(), std::memory_order_release); }

RunLoop::RunLoop() {
    eventFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    if (eventFd_ < 0 || timerFd_ < 0 || epollFd_ < 0) fatal("RunLoop: cannot create its descriptors");
    for (int fd : {eventFd_, timerFd_}) {
        epoll_event ev{};
        // Level-triggered, as EPOLLET is not set: epollFd_ stays readable until drainWakeFds() has
        // emptied the descriptor that woke it.
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev) != 0) fatal("RunLoop: epoll_ctl");
    }
}

RunLoop::~RunLoop() {
    close(epollFd_);
    close(timerFd_);
    close(eventFd_);
}

// The caller holds mutex_. signalled_ folds many posts into one write: a hundred posts before a
// servicing cost one system call.
void RunLoop::signalLocked() {
    if (signalled_) return;
    signalled_ = true;
    std::uint64_t one = 1;
    // Cannot fail short of a counter overflow, which one pending signal rules out.
    [[maybe_unused]] ssize_t n = write(eventFd_, &one, sizeof one);
}

void RunLoop::post(Block fn) {
    if (!fn) return;
    // Queueing and signalling share one lock, so processPending() sees either both or neither and
    // no block is left without a wake-up.
    std::lock_guard lock(mutex_);
    blocks_.push_back(std::move(fn));
    signalLocked();
}

RunLoopTimer RunLoop::after(Seconds delay, Block fn) { return schedule(delay, Seconds(0), std::move(fn)); }

RunLoopTimer RunLoop::every(Seconds interval, Block fn) {
    // A repeating timer needs a period; a non-positive one would tick at every servicing.
    Seconds period = toClock(interval) > Clock::duration::zero() ? interval : Seconds(0.001);
    // The test above is made after conversion, so a positive interval too short for the clock,
    // such as 1e-10 s on a nanosecond clock, also becomes 1 ms.
    return schedule(period, period, std::move(fn));
}

RunLoopTimer RunLoop::schedule(Seconds delay, Seconds interval, Block fn) {
    auto state = std::make_shared<RunLoopTimer::State>();
    state->fn = std::move(fn);
    state->interval = toClock(interval);
    // An empty function is never queued; the caller gets a handle that is already invalid.
    if (!state->fn) {
        state->cancelled = true;
        return RunLoopTimer(state);
    }
    std::lock_guard lock(mutex_);
    // The sequence number keeps keys unique and runs timers with equal deadlines in the order they
    // were scheduled.
    timers_.emplace(TimerKey{Clock::now() + toClock(delay), nextSequence_++}, state);
    // The new timer may now be the earliest, and the timerfd knows only one deadline.
    armTimerFdLocked();
    return RunLoopTimer(state);
}

// The caller holds mutex_. An all-zero it_value disarms the timerfd, which is what an empty map
// needs and why a real deadline is raised to at least 1 ns. A deadline of 5.25 s after the epoch
// becomes tv_sec 5 and tv_nsec 250000000. With an absolute time, a deadline already past makes the
// descriptor readable at once.
void RunLoop::armTimerFdLocked() {
    itimerspec spec{};
    if (!timers_.empty()) {
        auto deadline = timers_.begin()->first.deadline.time_since_epoch();
        if (deadline <= Clock::duration::zero()) deadline = std::chrono::nanoseconds(1);
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(deadline);
        spec.it_value.tv_sec = static_cast<time_t>(secs.count());
        spec.it_value.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - secs).count());
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
    }
    // steady_clock is CLOCK_MONOTONIC on Linux, so its epoch is the timer's.
    timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

// A read resets the counter to zero and the next one fails with EAGAIN, which ends the loop; this
// relies on both descriptors being non-blocking.
void RunLoop::drainWakeFds() {
    std::uint64_t value;
    while (read(eventFd_, &value, sizeof value) > 0) {
    }
    while (read(timerFd_, &value, sizeof value) > 0) {
    }
}

// Takes the earliest timer off the map and runs it if it was due at `now`. False means nothing is
// due; a cancelled timer answers true without running, so that the caller goes on to the next.
// Cancelled timers stay in the map until their deadline brings them here.
bool RunLoop::runOneTimer(Clock::time_point now) {
    std::shared_ptr<RunLoopTimer::State> state;
    Block fn;
    {
        std::lock_guard lock(mutex_);
        if (timers_.empty() || timers_.begin()->first.deadline > now) return false;
        auto node = timers_.extract(timers_.begin());
        state = std::move(node.mapped());
        std::lock_guard stateLock(state->mutex);
        if (state->cancelled) return true;
        if (state->interval > Clock::duration::zero()) {
            // Keeps the rhythm when the tick is less than one interval late and skips missed ticks
            // otherwise. With deadline 100, interval 10 and now 104, the next is 110; with now
            // 135, 110 has passed, so the next is 145. Either way it lies after `now`, so the
            // caller's loop over due timers ends.
            auto next = node.key().deadline + state->interval;
            if (next <= now) next = now + state->interval;
            timers_.emplace(TimerKey{next, nextSequence_++}, state);
        } else {
            state->fired = true;
        }
        // Tells cancel() to leave the function in place; the block after the tick releases it
        // instead.
        state->running = true;
        fn = state->fn;  // a copy: the tick may cancel its own timer
    }
    // No lock is held here, so the tick may post, schedule, cancel or service the loop itself.
    fn();
    fn = nullptr;
    Block released;
    {
        std::lock_guard stateLock(state->mutex);
        state->running = false;
        // A one-shot timer, or one cancelled during its tick, gives up its function here, and the
        // captures are destroyed after the unlock.
        if (state->cancelled || state->fired) released = std::move(state->fn);
    }
    return true;
}

// The batch size is fixed at the start, so a block that keeps posting itself cannot hold the
// caller here. With two blocks waiting, a third posted by the first stays queued for the next
// call.
void RunLoop::processPending() {
    std::size_t batch;
    {
        // Draining and clearing signalled_ must be one step as seen by post(): a post that came
        // between them would find the flag set, write nothing and leave its block without a
        // wake-up.
        std::lock_guard lock(mutex_);
        drainWakeFds();
        signalled_ = false;
        batch = blocks_.size();
    }
    for (std::size_t i = 0; i < batch; ++i) {
        Block fn;
        {
            std::lock_guard lock(mutex_);
            if (blocks_.empty()) break;  // a nested servicing ran them
            fn = std::move(blocks_.front());
            blocks_.pop_front();
        }
        fn();
    }
    // Timers due by now; a repeating timer due again at once waits for the next servicing.
    const auto now = Clock::now();
    while (runOneTimer(now)) {
    }
    // The timerfd was drained above and must be armed for the earliest remaining deadline.
    // Leftover blocks need a readable eventfd, so the flag is cleared to force a write; a second
    // write only adds to the counter, and one read clears both.
    std::lock_guard lock(mutex_);
    armTimerFdLocked();
    if (!blocks_.empty()) {
        signalled_ = false;
        signalLocked();
    }
}

void RunLoop::waitForWork(std::optional<Clock::time_point> until) {
    int timeoutMs = -1;
    if (until) {
        auto left = *until - Clock::now();
        if (left <= Clock::duration::zero()) return;
        // Rounded up: with 0.4 ms left, rounding down would give a time-out of 0 and a busy loop
        // until the deadline.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        timeoutMs = ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(ms);
    }
    pollfd pfd{epollFd_, POLLIN, 0};
    while (poll(&pfd, 1, timeoutMs) < 0 && errno == EINTR) {
    }
}

void RunLoop::run() {
    for (;;) {
        // A stop is taken before servicing, so what was posted before it still runs.
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            // Requests are counted, so each one ends one run(), and a stop made before run() is
            // still there to be found.
            if (stopRequests_ > 0) {
                --stopRequests_;
                stopping = true;
            }
        }
        processPending();
        if (stopping) return;
        {
            // A stop that came while servicing had its wake-up drained with the others.
            std::lock_guard lock(mutex_);
            // Going back round takes the stop; waiting here instead could block for good.
            if (stopRequests_ > 0) continue;
        }
        waitForWork(std::nullopt);
    }
}

void RunLoop::stop() {
    std::lock_guard lock(mutex_);
    ++stopRequests_;
    signalLocked();
}

// The condition is tested before the deadline, so one that becomes true in the last servicing
// still answers true. A zero timeout services once. The wait ends on a post, a due timer, a stop
// or the deadline, so a condition changed by another thread without any of these is noticed late.
bool RunLoop::runUntil(const std::function<bool()>& condition, Seconds timeout) {
    const auto deadline = Clock::now() + toClock(timeout);
    if (condition()) return true;
    for (;;) {
        processPending();
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        waitForWork(deadline);
    }
}

}  // namespace platform
