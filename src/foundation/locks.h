#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "platform/dispatch.h"

// Anything with lock() and unlock(): std::mutex, std::recursive_mutex,
// LockBasedOnDispatchSemaphore.
template <class L>
concept Locking = requires(L& lock) {
    lock.lock();
    lock.unlock();
};

// Runs `body` on the calling thread while holding `lock` and answers its result. The lock
// is released however the body ends, also when it throws; the exception passes on unchanged.
template <Locking L, class F>
decltype(auto) withLock(L& lock, F&& body) {
    std::lock_guard<L> guard(lock);
    return std::forward<F>(body)();
}

// A non-recursive lock on a counting semaphore of count 1. It records no owner, so any thread
// may unlock what another locked. Lock and unlock must pair: an extra unlock lets two holders in.
class LockBasedOnDispatchSemaphore {
public:
    LockBasedOnDispatchSemaphore() : semaphore_(1) {}
    LockBasedOnDispatchSemaphore(const LockBasedOnDispatchSemaphore&) = delete;
    LockBasedOnDispatchSemaphore& operator=(const LockBasedOnDispatchSemaphore&) = delete;

    // Waits without a time limit.
    void lock() { semaphore_.wait(); }
    void unlock() { semaphore_.signal(); }

private:
    platform::DispatchSemaphore semaphore_;
};

// The assertion hook; it checks, logs and stops nothing.
class VXAssert {
public:
    static VXAssert& shared();
    void assertWithCondition(bool condition, const std::string& message);

private:
    VXAssert() = default;
};
