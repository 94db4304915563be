/*
 * Runs operations on detached threads that are created on demand and leave when there is nothing
 * they may start. Adding an operation, raising the limit, the end of a last dependency or the
 * cancelling of a blocked operation all lead to spawnLocked(), and the threads then loop in
 * work(). Each operation has its own mutex, and the queue's state has another. The state's mutex
 * may be held while an operation's is taken, through isReady(), so the reverse must not happen:
 * callbacks into a queue are copied out and called with the operation unlocked.
 */
#include "platform/operation_queue.h"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// ---- Operation

Operation::Operation() = default;
Operation::~Operation() = default;

void Operation::cancel() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;
        cancelled_ = true;
        // With no dependency pending the operation was already ready, so cancelling it changes
        // nothing for the queue.
        if (pendingDependencies_ != 0) wake = wakeQueue_;
    }
    if (wake) wake();  // it no longer waits
}

bool Operation::isCancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool Operation::isExecuting() const {
    std::lock_guard lock(mutex_);
    return executing_;
}

bool Operation::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

double Operation::threadPriority() const {
    std::lock_guard lock(mutex_);
    return threadPriority_;
}

void Operation::setThreadPriority(double priority) {
    std::lock_guard lock(mutex_);
    threadPriority_ = std::clamp(priority, 0.0, 1.0);
}

void Operation::setCompletionBlock(std::function<void()> block) {
    std::lock_guard lock(mutex_);
    completionBlock_ = std::move(block);
}

void Operation::addDependency(const std::shared_ptr<Operation>& dependency) {
    // An operation waiting for itself would never become ready.
    if (!dependency || dependency.get() == this) return;
    std::weak_ptr<Operation> weakSelf = weak_from_this();
    {
        std::lock_guard lock(dependency->mutex_);
        // A finished operation has already handed out its finish callbacks; counting it would
        // leave this one waiting forever.
        if (dependency->finished_) return;
        // Held weakly, so a dependency does not keep its dependents alive.
        dependency->finishObservers_.push_back([weakSelf] {
            if (auto self = weakSelf.lock()) self->dependencyFinished();
        });
    }
    std::lock_guard lock(mutex_);
    ++pendingDependencies_;
}

bool Operation::isReady() const {
    std::lock_guard lock(mutex_);
    return cancelled_ || pendingDependencies_ == 0;
}

void Operation::dependencyFinished() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        // Only the last dependency wakes the queue: with three pending, the first two calls return
        // here.
        if (--pendingDependencies_ != 0) return;
        wake = wakeQueue_;
    }
    if (wake) wake();
}

void Operation::start() {
    bool runBody;
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        runBody = !cancelled_;
        executing_ = runBody;
    }
    // Called unlocked, because the body may call isCancelled(), which takes the same non-recursive
    // mutex.
    if (runBody) main();
    std::function<void()> completion;
    std::vector<std::function<void()>> observers;
    {
        std::lock_guard lock(mutex_);
        executing_ = false;
        // Set in the same locked section that takes the callbacks, so a concurrent addDependency()
        // either sees the operation finished or has its callback in the list taken here.
        finished_ = true;
        completion = std::move(completionBlock_);
        observers.swap(finishObservers_);
        wakeQueue_ = nullptr;
    }
    // The completion block comes before the dependents are told, so it has returned by the time
    // this operation releases them.
    if (completion) completion();
    for (auto& observer : observers) observer();
}

BlockOperation::BlockOperation(std::function<void()> block) : block_(std::move(block)) {}

void BlockOperation::main() {
    if (block_) block_();
}

// ---- OperationQueue

struct OperationQueue::State {
    std::mutex mutex;
    std::condition_variable allFinished;
    std::deque<std::shared_ptr<Operation>> waiting;
    std::vector<std::shared_ptr<Operation>> executing;
    int maxConcurrent = DefaultMaxConcurrentOperationCount;
    // Counts idle and busy threads alike, so it is never below executing.size().
    int threads = 0;
    std::size_t count = 0;  // added and not finished

    int limitLocked() const {
        if (maxConcurrent != DefaultMaxConcurrentOperationCount) return std::max(maxConcurrent, 1);
        // hardware_concurrency() may return 0 when the number is unknown; the floor of 2 covers
        // that too.
        return static_cast<int>(std::max(std::thread::hardware_concurrency(), 2u));
    }

    // The first waiting operation that may start, or end().
    std::deque<std::shared_ptr<Operation>>::iterator firstReadyLocked() {
        // Searches past operations held back by dependencies, so one of those does not block the
        // operations behind it.
        return std::find_if(waiting.begin(), waiting.end(), [](const auto& operation) { return operation->isReady(); });
    }

    // Ready waiting operations, counted up to `enough`.
    std::size_t readyCountLocked(std::size_t enough) const {
        std::size_t ready = 0;
        for (const auto& operation : waiting) {
            if (ready >= enough) break;
            if (operation->isReady()) ++ready;
        }
        return ready;
    }

    // One thread per ready operation that no idle thread will take, up to the limit.
    static void spawnLocked(const std::shared_ptr<State>& state) {
        const int limit = state->limitLocked();
        // At the limit no thread is needed: a busy one looks for the next ready operation when it
        // returns to its loop.
        if (state->threads >= limit) return;
        const std::size_t idle = static_cast<std::size_t>(state->threads) - state->executing.size();
        // Counting stops at the number that could matter. With limit 4, 2 threads and 1 executing,
        // idle is 1 and at most 1 + 2 = 3 ready operations are counted; if there are 3, the loop
        // below adds two threads and stops at the limit.
        std::size_t ready = state->readyCountLocked(idle + static_cast<std::size_t>(limit - state->threads));
        while (state->threads < limit && ready > static_cast<std::size_t>(state->threads) - state->executing.size()) {
            ++state->threads;
            // Not joined: an operation may wait on the main thread (a walk hands its end there) or
            // sit in a call that never comes back, so the queue's owner, on the main thread, cannot
            // wait for it. The thread holds the queue's state itself; the program's end waits for
            // the walk instead.
            std::thread([state] { state->work(); }).detach();
        }
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The check against the limit lets surplus threads leave after it was lowered. Going
            // from 4 to 1 with four running, the first three to return find 3, 2 and 1 still
            // executing and leave; the last finds 0 and carries on.
            const auto next = static_cast<int>(executing.size()) < limitLocked() ? firstReadyLocked() : waiting.end();
            if (next == waiting.end()) {
                // Done under the same lock as the failed search, so an operation added next sees
                // the lower count and gets a thread.
                --threads;
                return;
            }
            std::shared_ptr<Operation> operation = std::move(*next);
            waiting.erase(next);
            executing.push_back(operation);
            // Released while the operation runs: its body may add operations, and its finish
            // callbacks may lock this same state to wake it.
            lock.unlock();
            operation->start();
            lock.lock();
            executing.erase(std::find(executing.begin(), executing.end(), operation));
            // Lowered only after start() has returned, so a waiter wakes after the completion
            // block too.
            --count;
            if (count == 0) allFinished.notify_all();
            lock.unlock();
            operation.reset();  // its last owner may be this queue; release it unlocked
            lock.lock();
        }
    }
};

OperationQueue::OperationQueue() : state_(std::make_shared<State>()) {}

// Drops just the queue's own reference to the state; worker threads hold theirs until they leave
// work().
OperationQueue::~OperationQueue() = default;

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    {
        std::lock_guard lock(operation->mutex_);
        // enqueued_ is never cleared, so an operation belongs to one queue for good.
        if (operation->enqueued_ || operation->started_) return;
        operation->enqueued_ = true;
        // A strong reference would form a cycle: the state owns the waiting operation, which owns
        // this callback.
        std::weak_ptr<State> weakState = state_;
        operation->wakeQueue_ = [weakState] {
            if (auto state = weakState.lock()) {
                std::lock_guard stateLock(state->mutex);
                State::spawnLocked(state);
            }
        };
    }
    std::lock_guard lock(state_->mutex);
    state_->waiting.push_back(std::move(operation));
    ++state_->count;
    State::spawnLocked(state_);
}

std::shared_ptr<Operation> OperationQueue::addOperationWithBlock(std::function<void()> block) {
    auto operation = std::make_shared<BlockOperation>(std::move(block));
    addOperation(operation);
    return operation;
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->maxConcurrent;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    std::lock_guard lock(state_->mutex);
    state_->maxConcurrent = (count <= 0 && count != DefaultMaxConcurrentOperationCount) ? 1 : count;
    // A raised limit can put operations already waiting to work at once.
    State::spawnLocked(state_);
}

void OperationQueue::cancelAllOperations() {
    std::vector<std::shared_ptr<Operation>> all;
    {
        std::lock_guard lock(state_->mutex);
        // Waiting operations come first in the list. Were the running ones cancelled first, a
        // freed thread could start the body of a waiting one not yet cancelled.
        all.assign(state_->waiting.begin(), state_->waiting.end());
        all.insert(all.end(), state_->executing.begin(), state_->executing.end());
    }
    // Cancelled with the state unlocked, since cancel() may call the wake callback, which locks
    // it.
    for (auto& operation : all) operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(state_->mutex);
    state_->allFinished.wait(lock, [&] { return state_->count == 0; });
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->count;
}

}  // namespace platform
