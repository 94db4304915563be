#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// The recursive lock that guards the totals of one size tree. Every folder of a tree points
// to the same lock, so a folder pays a pointer instead of a mutex of its own; size changes
// (bottom-up) and recomputations (top-down) then take one lock in either order and cannot
// deadlock. The lock is counted: a folder that outlives its tree keeps its lock.
class TreeLock {
public:
    static TreeLock* make() { return new TreeLock(); }
    TreeLock(const TreeLock&) = delete;
    TreeLock& operator=(const TreeLock&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

    void retain() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    TreeLock() = default;
    ~TreeLock() = default;
    std::recursive_mutex mutex_;
    std::atomic<std::uint32_t> refs_{1};
};
