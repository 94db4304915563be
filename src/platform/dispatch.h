#pragma once

// Dispatch queues, groups, semaphores and timers over std::thread.
//
// Threads:
// - A serial queue runs its blocks one at a time, in submission order, on a thread of its own.
//   The thread starts when work arrives and, once the queue is empty, stays parked on a
//   condition variable (never spinning) for a short idle period before it ends; a queue that
//   is idle holds no thread. So the thread count follows the queues that are busy.
// - The global concurrent queues share one pool of at most 16 threads (fewer on smaller
//   machines, at least 4); waiting blocks of higher quality of service are taken first.
//   Blocks on the pool should not wait long for other pool work.
// - The main queue posts to RunLoop::main().
// - Delayed work (asyncAfter, timers) is timed by one scheduler thread, which then submits the
//   block to its queue.
//
// Queues, groups and semaphores are handles: copies refer to the same object, and pending work
// keeps a queue alive after its last handle is gone.
//
// Exit: the threads belong to the queues, not to main(), so a block still running when main()
// returns would go on while exit() destroys the static objects it uses. A program ends its main()
// with finishDispatchedWorkForExit(), which lets the blocks end and joins the threads. A thread
// that ends on its own before (an idle serial queue's) is let go as it ends.

#include <functional>
#include <memory>
#include <string>

#include "platform/run_loop.h"

namespace platform {

enum class QualityOfService { Background, Utility, Default, UserInitiated, UserInteractive };

class DispatchQueue {
public:
    using Block = std::function<void()>;

    // A new serial queue. The quality of service is kept for callers that ask (qualityOfService()).
    static DispatchQueue serial(std::string label, QualityOfService qos = QualityOfService::Default);
    // The global concurrent queue of that quality of service (all share one pool of threads).
    static DispatchQueue global(QualityOfService qos = QualityOfService::Default);
    // Runs its blocks on the main thread through RunLoop::main().
    static DispatchQueue main();

    // Submits a block; returns at once. Safe from any thread.
    void async(Block fn) const;
    // Runs a block and waits for it. On a serial queue it runs after what was submitted before;
    // called from a block of that same queue it runs at once, inline, where a real deadlock
    // would otherwise follow. On a concurrent queue it runs on the calling thread. On the main
    // queue, from the main thread, it runs inline; from another thread it waits for the loop.
    void sync(const Block& fn) const;
    // Submits a block once `delay` has passed.
    void asyncAfter(Seconds delay, Block fn) const;

    const std::string& label() const;
    QualityOfService qualityOfService() const;
    bool isSerial() const;
    // Whether the calling thread is running a block of this queue (for the main queue: whether
    // it is the main thread).
    bool isCurrent() const;

    bool operator==(const DispatchQueue& other) const { return impl_ == other.impl_; }

    struct Impl;

private:
    explicit DispatchQueue(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

// Tracks a set of tasks. enter() / leave() must balance; leave() without enter() is ignored.
class DispatchGroup {
public:
    DispatchGroup();

    void enter() const;
    void leave() const;
    // Runs fn on the queue as a member of the group.
    void async(const DispatchQueue& queue, DispatchQueue::Block fn) const;
    // Waits until every task has left; answers true then, false if `timeout` passed first.
    bool wait(Seconds timeout) const;
    void wait() const;
    // Submits fn to the queue once every task has left (at once if none is in the group).
    // Each notify fires once.
    void notify(const DispatchQueue& queue, DispatchQueue::Block fn) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A counting semaphore. Any thread may signal.
class DispatchSemaphore {
public:
    explicit DispatchSemaphore(long value = 0);

    // Takes one unit, waiting for it up to `timeout`; answers whether it was taken.
    bool wait(Seconds timeout) const;
    void wait() const;
    void signal() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A timer whose handler runs on a queue. Ticks of one timer never overlap: a tick that comes
// while the previous one is still waiting or running is dropped.
//
// After cancel() returns no new tick begins; a tick that is already running may finish (cancel()
// does not wait for it, so it may be called from the handler or under a lock the handler takes).
// A handler that must not outlive its owner captures it weakly. Destroying the timer cancels it.
class DispatchTimer {
public:
    DispatchTimer(DispatchQueue queue, DispatchQueue::Block handler);
    ~DispatchTimer();
    DispatchTimer(DispatchTimer&&) noexcept;
    DispatchTimer& operator=(DispatchTimer&&) noexcept;
    DispatchTimer(const DispatchTimer&) = delete;
    DispatchTimer& operator=(const DispatchTimer&) = delete;

    // Schedules the first tick `delay` from now (zero: at once) and then one every `interval`
    // (zero or less: no repeat). Calling it again replaces the schedule. Ignored once cancelled.
    void start(Seconds delay, Seconds interval);
    // Ends the ticks for good; the handler is released once no tick runs. Safe from any thread.
    void cancel();
    bool isCancelled() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Lets the blocks of the serial and global queues that wait or run finish, for up to `timeout`,
// and from then on starts none (delayed work that comes due later never runs; sync() on a serial
// queue runs its block inline); then ends the queues' threads and joins them. Answers whether all
// blocks finished and all threads were joined in time (a thread still inside a block at the
// deadline is let go: a call that never comes back must not hold the exit). For the end of
// main(); not from a block. Blocks of the main queue are not run.
bool finishDispatchedWorkForExit(Seconds timeout);

// Whether finishDispatchedWorkForExit() has begun: long work (a copy, an export) stops at its next
// step and takes back what it made. Safe from any thread.
bool dispatchedWorkEnding();

// Registers how a kind of blocking work gives up (a download waiting on a server that does not
// answer): finishDispatchedWorkForExit() calls each first, before it waits. Safe from any thread.
void whenDispatchedWorkEnds(std::function<void()> giveUp);

}  // namespace platform
