#include "platform/dispatch.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Block = DispatchQueue::Block;

Clock::duration toClock(Seconds s) { return toSteadyDuration(s); }

// The queue whose block the calling thread is running (its identity), for sync() and isCurrent().
thread_local const void* currentQueue = nullptr;

class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const void* queue) : saved_(currentQueue) { currentQueue = queue; }
    ~CurrentQueueScope() { currentQueue = saved_; }
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

private:
    const void* saved_;
};

// The blocks of the serial and global queues that wait or run, and whether the process has
// stopped running them for its exit (finishDispatchedWorkForExit).
class ExitGate {
public:
    static ExitGate& shared() {
        static ExitGate* gate = new ExitGate();  // used by the queues' threads until exit
        return *gate;
    }

    void queued() { pending_.fetch_add(1); }
    // Before a block runs: false once closed, and the block must not run.
    bool enter() {
        running_.fetch_add(1);
        if (!closed_.load()) return true;
        running_.fetch_sub(1);
        return false;
    }
    void finished() {
        running_.fetch_sub(1);
        pending_.fetch_sub(1);
    }
    bool isClosed() const { return closed_.load(); }
    bool isEnding() const { return ending_.load(); }

    void whenEnding(Block giveUp) {
        std::lock_guard lock(mutex_);
        givingUp_.push_back(std::move(giveUp));
    }

    bool close(Clock::duration timeout) {
        ending_.store(true);
        if (closed_.load()) return running_.load() == 0;
        {
            std::lock_guard lock(mutex_);
            for (const Block& giveUp : givingUp_) giveUp();
        }
        const auto deadline = Clock::now() + timeout;
        const auto waitFor = [&](const std::atomic<long>& count) {
            while (count.load() > 0) {
                if (Clock::now() >= deadline) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        };
        // A block let in just before closed_ was set is waited for as well.
        const bool drained = waitFor(pending_);
        closed_.store(true);
        return waitFor(running_) && drained;
    }

private:
    // Sequentially consistent: a block either sees closed_ or is counted in running_ when close() looks.
    std::atomic<long> pending_{0};
    std::atomic<long> running_{0};
    std::atomic<bool> closed_{false};
    std::atomic<bool> ending_{false};
    std::mutex mutex_;
    std::vector<Block> givingUp_;
};

// Every thread the queues start, so that the exit joins them. A thread that ends on its own (an
// idle serial queue's) has finished its work and is let go as it ends; a process that never takes
// the exit step then leaves only parked threads behind.
class ThreadRoster {
public:
    static ThreadRoster& shared() {
        static ThreadRoster* roster = new ThreadRoster();  // holds the threads until exit
        return *roster;
    }

    // Starts fn on a thread of its own; answers false, starting none, once the exit joined the
    // threads.
    bool start(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        if (joining_) return false;
        threads_.push_back(std::thread([this, fn = std::move(fn)]() mutable {
            // What the block holds goes before the thread counts as ended: its destructors may
            // start work, and a join under the roster's lock must not wait on them.
            fn();
            fn = nullptr;
            ended(std::this_thread::get_id());
        }));
        return true;
    }

    // From now on starts none and joins every thread that ends before the deadline. Answers
    // whether none is left; one still inside a block then is let go, not joined: a block held in
    // a call that does not come back must not hold the exit.
    bool joinAll(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        joining_ = true;
        for (;;) {
            for (std::thread& thread : ended_) thread.join();
            ended_.clear();
            if (threads_.empty()) return true;
            if (Clock::now() >= deadline) {
                for (std::thread& thread : threads_) thread.detach();
                threads_.clear();
                return false;
            }
            endedChanged_.wait_until(lock, deadline);
        }
    }

private:
    void ended(std::thread::id id) {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == id; });
        if (it == threads_.end()) return;  // let go at the exit's deadline
        if (joining_) {
            ended_.push_back(std::move(*it));
            endedChanged_.notify_all();
        } else {
            it->detach();
        }
        threads_.erase(it);
    }

    std::mutex mutex_;
    std::condition_variable endedChanged_;
    std::vector<std::thread> threads_;  // running
    std::vector<std::thread> ended_;    // ended during the exit, to be joined
    bool joining_ = false;
};

// Times delayed work for every queue and timer: one thread, started on first use, ended at exit.
class Scheduler {
public:
    using Key = std::pair<Clock::time_point, std::uint64_t>;

    static Scheduler& shared() {
        static Scheduler* scheduler = new Scheduler();  // used by its thread until exit
        return *scheduler;
    }

    // Its thread ends once the exit has closed the gate.
    void endForExit() {
        std::lock_guard lock(mutex_);
        ending_ = true;
        condition_.notify_all();
    }

    Key schedule(Clock::time_point deadline, Block fn) {
        std::lock_guard lock(mutex_);
        Key key{deadline, nextSequence_++};
        const bool earliest = work_.empty() || key < work_.begin()->first;
        work_.emplace(key, std::move(fn));
        if (!started_) {
            started_ = ThreadRoster::shared().start([this] { loop(); });
        } else if (earliest) {
            condition_.notify_one();
        }
        return key;
    }

    void unschedule(const Key& key) {
        Block dropped;
        std::lock_guard lock(mutex_);
        auto it = work_.find(key);
        if (it == work_.end()) return;
        dropped = std::move(it->second);
        work_.erase(it);
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (ending_) return;
            if (work_.empty()) {
                condition_.wait(lock);
                continue;
            }
            auto deadline = work_.begin()->first.first;
            if (Clock::now() < deadline) {
                condition_.wait_until(lock, deadline);
                continue;
            }
            if (ExitGate::shared().isClosed()) return;
            Block fn = std::move(work_.begin()->second);
            work_.erase(work_.begin());
            lock.unlock();
            fn();
            fn = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable condition_;
    std::map<Key, Block> work_;
    std::uint64_t nextSequence_ = 0;
    bool started_ = false;
    bool ending_ = false;
};

// The threads of the global concurrent queues.
class Pool {
public:
    static Pool& shared() {
        static Pool* pool = new Pool();  // used by its threads until exit
        return *pool;
    }

    // Its threads end once the exit has closed the gate.
    void endForExit() {
        std::lock_guard lock(mutex_);
        ending_ = true;
        condition_.notify_all();
    }

    void submit(QualityOfService qos, const void* queue, Block fn) {
        ExitGate::shared().queued();
        std::lock_guard lock(mutex_);
        work_[static_cast<std::size_t>(qos)].push_back(Item{queue, std::move(fn)});
        ++queued_;
        if (idle_ > 0) condition_.notify_one();
        // Each idle thread takes one waiting block once it wakes; more blocks need more threads.
        if (queued_ > idle_ && threads_ < maxThreads_ && ThreadRoster::shared().start([this] { loop(); })) ++threads_;
    }

private:
    struct Item {
        const void* queue;
        Block fn;
    };

    Pool() {
        unsigned cores = std::thread::hardware_concurrency();
        maxThreads_ = static_cast<int>(std::clamp(cores, 4u, 16u));
    }

    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            Item item;
            bool found = false;
            for (auto it = work_.rbegin(); it != work_.rend(); ++it) {  // highest quality first
                if (!it->empty()) {
                    if (!ExitGate::shared().enter()) return;
                    item = std::move(it->front());
                    it->pop_front();
                    --queued_;
                    found = true;
                    break;
                }
            }
            if (!found) {
                if (ending_) return;
                ++idle_;
                condition_.wait(lock);
                --idle_;
                continue;
            }
            lock.unlock();
            {
                CurrentQueueScope scope(item.queue);
                item.fn();
                item.fn = nullptr;
            }
            ExitGate::shared().finished();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable condition_;
    std::array<std::deque<Item>, 5> work_;
    int threads_ = 0;
    int idle_ = 0;
    int queued_ = 0;
    int maxThreads_ = 4;
    bool ending_ = false;
};

// Waits for one block run elsewhere.
class Completion {
public:
    void done() {
        std::lock_guard lock(mutex_);
        done_ = true;
        condition_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        condition_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool done_ = false;
};

}  // namespace

struct DispatchQueue::Impl {
    Impl(std::string l, QualityOfService q) : label(std::move(l)), qos(q) {}
    virtual ~Impl() = default;
    virtual void async(Block fn) = 0;
    virtual void sync(const Block& fn) = 0;
    virtual void asyncAfter(Seconds delay, Block fn, const std::shared_ptr<Impl>& self) {
        Scheduler::shared().schedule(Clock::now() + toClock(delay),
                                     [self, fn = std::move(fn)]() mutable { self->async(std::move(fn)); });
    }
    virtual bool isSerial() const = 0;
    virtual bool isCurrent() const = 0;

    const std::string label;
    const QualityOfService qos;
};

namespace {

// What the thread of a serial queue works on; lives while the queue has handles or work.
struct SerialCore {
    static constexpr auto idleTime = std::chrono::seconds(2);

    std::mutex mutex;
    std::condition_variable condition;
    std::deque<Block> work;
    bool threadRunning = false;
    bool released = false;  // no handle is left: end the thread once the work is done
    bool ending = false;    // the exit has closed the gate: end the thread now

    static std::shared_ptr<SerialCore> make() {
        auto core = std::make_shared<SerialCore>();
        Cores& cores = Cores::shared();
        std::lock_guard lock(cores.mutex);
        std::erase_if(cores.all, [](const std::weak_ptr<SerialCore>& c) { return c.expired(); });
        cores.all.push_back(core);
        return core;
    }

    // Wakes every serial queue's thread to end.
    static void endAllForExit() {
        std::vector<std::shared_ptr<SerialCore>> live;
        {
            Cores& cores = Cores::shared();
            std::lock_guard lock(cores.mutex);
            for (const auto& c : cores.all)
                if (auto core = c.lock()) live.push_back(std::move(core));
        }
        for (const auto& core : live) {
            std::lock_guard lock(core->mutex);
            core->ending = true;
            core->condition.notify_all();
        }
    }

    static void enqueue(const std::shared_ptr<SerialCore>& core, Block fn) {
        ExitGate::shared().queued();
        std::lock_guard lock(core->mutex);
        core->work.push_back(std::move(fn));
        if (core->threadRunning) {
            core->condition.notify_one();
        } else {
            core->threadRunning = ThreadRoster::shared().start([core] { core->loop(); });
        }
    }

    void loop() {
        CurrentQueueScope scope(this);
        std::unique_lock lock(mutex);
        for (;;) {
            while (work.empty()) {
                if (released || ending || condition.wait_for(lock, idleTime) == std::cv_status::timeout) {
                    if (work.empty()) {
                        threadRunning = false;
                        return;
                    }
                }
            }
            if (!ExitGate::shared().enter()) {
                threadRunning = false;
                return;
            }
            Block fn = std::move(work.front());
            work.pop_front();
            lock.unlock();
            fn();
            fn = nullptr;
            ExitGate::shared().finished();
            lock.lock();
        }
    }

private:
    // Every serial queue's core, for the exit.
    struct Cores {
        static Cores& shared() {
            static Cores* cores = new Cores();  // read at exit, after other statics may be gone
            return *cores;
        }
        std::mutex mutex;
        std::vector<std::weak_ptr<SerialCore>> all;
    };
};

struct SerialQueue final : DispatchQueue::Impl {
    SerialQueue(std::string l, QualityOfService q) : Impl(std::move(l), q), core(SerialCore::make()) {}
    ~SerialQueue() override {
        std::lock_guard lock(core->mutex);
        core->released = true;
        core->condition.notify_one();
    }

    void async(Block fn) override {
        if (fn) SerialCore::enqueue(core, std::move(fn));
    }

    void sync(const Block& fn) override {
        if (!fn) return;
        // Once the process is ending no worker takes the block, and a destructor that waits for
        // its queue this way would hang the exit; nothing else of the queue runs any more.
        if (isCurrent() || ExitGate::shared().isClosed()) {
            fn();
            return;
        }
        Completion completion;
        SerialCore::enqueue(core, [&] {
            fn();
            completion.done();
        });
        completion.wait();
    }

    bool isSerial() const override { return true; }
    bool isCurrent() const override { return currentQueue == core.get(); }

    std::shared_ptr<SerialCore> core;
};

struct GlobalQueue final : DispatchQueue::Impl {
    using Impl::Impl;
    void async(Block fn) override {
        if (fn) Pool::shared().submit(qos, this, std::move(fn));
    }
    void sync(const Block& fn) override {
        if (!fn) return;
        CurrentQueueScope scope(this);
        fn();
    }
    bool isSerial() const override { return false; }
    bool isCurrent() const override { return currentQueue == this; }
};

struct MainQueue final : DispatchQueue::Impl {
    MainQueue() : Impl("main", QualityOfService::UserInteractive) {}
    void async(Block fn) override { RunLoop::main().post(std::move(fn)); }
    void sync(const Block& fn) override {
        if (!fn) return;
        if (RunLoop::isMainThread()) {
            fn();
            return;
        }
        Completion completion;
        RunLoop::main().post([&] {
            fn();
            completion.done();
        });
        completion.wait();
    }
    void asyncAfter(Seconds delay, Block fn, const std::shared_ptr<Impl>&) override {
        RunLoop::main().after(delay, std::move(fn));
    }
    bool isSerial() const override { return true; }
    bool isCurrent() const override { return RunLoop::isMainThread(); }
};

const char* qosName(QualityOfService qos) {
    switch (qos) {
        case QualityOfService::Background: return "global.background";
        case QualityOfService::Utility: return "global.utility";
        case QualityOfService::Default: return "global.default";
        case QualityOfService::UserInitiated: return "global.user-initiated";
        case QualityOfService::UserInteractive: return "global.user-interactive";
    }
    return "global";
}

}  // namespace

// ---- DispatchQueue

DispatchQueue DispatchQueue::serial(std::string label, QualityOfService qos) {
    return DispatchQueue(std::make_shared<SerialQueue>(std::move(label), qos));
}

DispatchQueue DispatchQueue::global(QualityOfService qos) {
    static const auto* queues = new std::array<std::shared_ptr<Impl>, 5>{
        std::make_shared<GlobalQueue>(qosName(QualityOfService::Background), QualityOfService::Background),
        std::make_shared<GlobalQueue>(qosName(QualityOfService::Utility), QualityOfService::Utility),
        std::make_shared<GlobalQueue>(qosName(QualityOfService::Default), QualityOfService::Default),
        std::make_shared<GlobalQueue>(qosName(QualityOfService::UserInitiated), QualityOfService::UserInitiated),
        std::make_shared<GlobalQueue>(qosName(QualityOfService::UserInteractive), QualityOfService::UserInteractive),
    };
    return DispatchQueue((*queues)[static_cast<std::size_t>(qos)]);
}

DispatchQueue DispatchQueue::main() {
    static const auto* queue = new std::shared_ptr<Impl>(std::make_shared<MainQueue>());
    return DispatchQueue(*queue);
}

void DispatchQueue::async(Block fn) const { impl_->async(std::move(fn)); }
void DispatchQueue::sync(const Block& fn) const { impl_->sync(fn); }
void DispatchQueue::asyncAfter(Seconds delay, Block fn) const {
    if (fn) impl_->asyncAfter(delay, std::move(fn), impl_);
}
const std::string& DispatchQueue::label() const { return impl_->label; }
QualityOfService DispatchQueue::qualityOfService() const { return impl_->qos; }
bool DispatchQueue::isSerial() const { return impl_->isSerial(); }
bool DispatchQueue::isCurrent() const { return impl_->isCurrent(); }

bool finishDispatchedWorkForExit(Seconds timeout) {
    const auto deadline = Clock::now() + toClock(timeout);
    const bool finished = ExitGate::shared().close(toClock(timeout));
    // The queues' threads end and are joined here, all but those still inside a block.
    Pool::shared().endForExit();
    Scheduler::shared().endForExit();
    SerialCore::endAllForExit();
    return ThreadRoster::shared().joinAll(deadline) && finished;
}

bool dispatchedWorkEnding() { return ExitGate::shared().isEnding(); }

void whenDispatchedWorkEnds(std::function<void()> giveUp) {
    if (giveUp) ExitGate::shared().whenEnding(std::move(giveUp));
}

// ---- DispatchGroup

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable condition;
    long count = 0;
    std::vector<std::pair<DispatchQueue, Block>> notifications;

    void leave() {
        std::vector<std::pair<DispatchQueue, Block>> due;
        {
            std::lock_guard lock(mutex);
            if (count == 0) return;
            if (--count > 0) return;
            due.swap(notifications);
            condition.notify_all();
        }
        for (auto& [queue, fn] : due) queue.async(std::move(fn));
    }
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::enter() const {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave() const { state_->leave(); }

void DispatchGroup::async(const DispatchQueue& queue, DispatchQueue::Block fn) const {
    enter();
    queue.async([state = state_, fn = std::move(fn)] {
        if (fn) fn();
        state->leave();
    });
}

bool DispatchGroup::wait(Seconds timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->condition.wait_until(lock, Clock::now() + toClock(timeout), [&] { return state_->count == 0; });
}

void DispatchGroup::wait() const {
    std::unique_lock lock(state_->mutex);
    state_->condition.wait(lock, [&] { return state_->count == 0; });
}

void DispatchGroup::notify(const DispatchQueue& queue, DispatchQueue::Block fn) const {
    if (!fn) return;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->notifications.emplace_back(queue, std::move(fn));
            return;
        }
    }
    queue.async(std::move(fn));
}

// ---- DispatchSemaphore

struct DispatchSemaphore::State {
    std::mutex mutex;
    std::condition_variable condition;
    long value = 0;
};

DispatchSemaphore::DispatchSemaphore(long value) : state_(std::make_shared<State>()) { state_->value = value; }

bool DispatchSemaphore::wait(Seconds timeout) const {
    std::unique_lock lock(state_->mutex);
    if (!state_->condition.wait_until(lock, Clock::now() + toClock(timeout), [&] { return state_->value > 0; }))
        return false;
    --state_->value;
    return true;
}

void DispatchSemaphore::wait() const {
    std::unique_lock lock(state_->mutex);
    state_->condition.wait(lock, [&] { return state_->value > 0; });
    --state_->value;
}

void DispatchSemaphore::signal() const {
    std::lock_guard lock(state_->mutex);
    ++state_->value;
    state_->condition.notify_one();
}

// ---- DispatchTimer

struct DispatchTimer::State : std::enable_shared_from_this<DispatchTimer::State> {
    State(DispatchQueue q, Block h) : queue(std::move(q)), handler(std::move(h)) {}

    std::mutex mutex;
    DispatchQueue queue;
    Block handler;
    Clock::duration interval{};
    std::uint64_t generation = 0;  // a new schedule or a cancel makes earlier fires stale
    std::optional<Scheduler::Key> pending;
    bool cancelled = false;
    bool inFlight = false;  // a tick is submitted or running
    bool running = false;

    // Called with the mutex held.
    void scheduleFireLocked(Clock::time_point deadline) {
        auto self = shared_from_this();
        const std::uint64_t g = generation;
        pending = Scheduler::shared().schedule(deadline, [self, deadline, g] { self->fire(deadline, g); });
    }

    void fire(Clock::time_point deadline, std::uint64_t g) {
        {
            std::lock_guard lock(mutex);
            if (cancelled || g != generation) return;
            pending.reset();
            if (interval > Clock::duration::zero()) {
                auto next = deadline + interval;
                const auto now = Clock::now();
                if (next <= now) next = now + interval;
                scheduleFireLocked(next);
            }
            if (inFlight) return;  // the previous tick has not ended: drop this one
            inFlight = true;
        }
        queue.async([self = shared_from_this()] { self->tick(); });
    }

    void tick() {
        {
            std::lock_guard lock(mutex);
            if (cancelled) {
                inFlight = false;
                return;
            }
            running = true;
        }
        // The handler is released only while no tick runs, so it can be called unlocked.
        handler();
        Block released;
        std::lock_guard lock(mutex);
        running = false;
        inFlight = false;
        if (cancelled) released = std::move(handler);
    }
};

DispatchTimer::DispatchTimer(DispatchQueue queue, DispatchQueue::Block handler)
    : state_(std::make_shared<State>(std::move(queue), std::move(handler))) {}

DispatchTimer::~DispatchTimer() { cancel(); }

DispatchTimer::DispatchTimer(DispatchTimer&& other) noexcept : state_(std::move(other.state_)) {}

DispatchTimer& DispatchTimer::operator=(DispatchTimer&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void DispatchTimer::start(Seconds delay, Seconds interval) {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled || !state_->handler) return;
    if (state_->pending) Scheduler::shared().unschedule(*state_->pending);
    ++state_->generation;
    state_->interval = toClock(interval);
    state_->scheduleFireLocked(Clock::now() + toClock(delay));
}

void DispatchTimer::cancel() {
    if (!state_) return;
    Block released;
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    ++state_->generation;
    if (state_->pending) Scheduler::shared().unschedule(*state_->pending);
    state_->pending.reset();
    if (!state_->running) released = std::move(state_->handler);
}

bool DispatchTimer::isCancelled() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

}  // namespace platform
