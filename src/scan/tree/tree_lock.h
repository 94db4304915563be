#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// The recursive lock that guards the totals of one size tree. Every folder of a tree points
// to the same lock, so a folder pays a pointer instead of a mutex of its own; size changes
// (bottom-up) and recomputations (top-down) then take one lock in either order and cannot
// deadlock. The lock is counted: a folder that outlives its tree keeps its lock.
//
// Readers off the main thread (a name search) take it too, so every change of a children list
// holds it: the walk's flushes take it around their linking, and the folder's own operations
// that add, remove, replace, reorder or hand over children take it themselves (it is recursive).
class TreeLock {
public:
    static TreeLock* make() { return new TreeLock(); }
    TreeLock(const TreeLock&) = delete;
    TreeLock& operator=(const TreeLock&) = delete;

    void lock() {
        if (mutex_.try_lock()) return;
        waiting_.fetch_add(1, std::memory_order_relaxed);
        mutex_.lock();
        waiting_.fetch_sub(1, std::memory_order_relaxed);
    }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }
    // Whether another thread waits for the lock. A long reader that takes the lock slice by
    // slice lets such a waiter in between two slices; the mutex alone would often give the
    // lock straight back to the reader.
    bool hasWaiters() const { return waiting_.load(std::memory_order_relaxed) != 0; }

    void retain() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    TreeLock() = default;
    ~TreeLock() = default;
    std::recursive_mutex mutex_;
    std::atomic<std::uint32_t> refs_{1};
    std::atomic<std::uint32_t> waiting_{0};
};
