/*
 * Hands out the indices of a loop through one shared atomic counter, which the caller and the pool
 * blocks draw from until it passes the count. Each thread tallies the tasks it ran and adds the
 * tally to a second counter when it finds no more. The thread that brings that counter to the
 * count wakes the caller, which waits after doing its own share.
 */
#include "platform/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// Shared with the helpers, which may start only after the loop has returned: they then find
// no task left and never touch `task`.
struct LoopState {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* task = nullptr;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;

    void runTasks() {
        std::size_t ran = 0;
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            (*task)(i);
            ++ran;
        }
        if (ran == 0) return;
        if (done.fetch_add(ran, std::memory_order_acq_rel) + ran == count) {
            // Holding the mutex here keeps the wake-up from falling between the caller's check of
            // `done` and its sleep, where it would be lost.
            std::lock_guard guard(mutex);
            finished.notify_all();
        }
    }
};

}  // namespace

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& task, unsigned helpers,
                 QualityOfService qos) {
    if (count == 0) return;
    if (count == 1) {
        task(0);
        return;
    }
    if (helpers == 0) helpers = std::max(1u, std::thread::hardware_concurrency()) - 1;
    // The caller takes tasks as well, so 3 tasks with 8 helpers ask for 2 blocks.
    const std::size_t asked = std::min<std::size_t>(helpers, count - 1);

    auto state = std::make_shared<LoopState>();
    state->count = count;
    state->task = &task;
    const DispatchQueue pool = DispatchQueue::global(qos);
    for (std::size_t i = 0; i < asked; ++i) pool.async([state] { state->runTasks(); });
    state->runTasks();

    std::unique_lock guard(state->mutex);
    state->finished.wait(guard, [&] { return state->done.load(std::memory_order_acquire) == count; });
}

}  // namespace platform
