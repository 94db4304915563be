#pragma once

// VXDiskAccessTimer: while a dialog waits for the user to grant full disk access elsewhere, it
// tests the access four times a second on a queue of its own and tells its delegate, on the
// main queue, once the test succeeds; then it stops.
//
// - The delegate hears once per start: a main thread blocked past a tick would otherwise get a
//   report per tick. A report queued before a stop (or a later start) is dropped.
// - The delegate is held weakly; a dialog that is not owned by a shared_ptr listens through a
//   forwarding object it owns (foundation/weak_delegates.h). Nothing happens once it is gone,
//   except that the timer still stops.
// - start(), stop() and destruction belong to the main thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/vx_timer.h"

class VXDiskAccessTimerDelegate {
public:
    virtual ~VXDiskAccessTimerDelegate() = default;
    // Main thread.
    virtual void diskAccessTimerDidDetectAccess() = 0;
};

class VXDiskAccessTimer {
public:
    static constexpr double kInterval = 0.25;

    explicit VXDiskAccessTimer(double interval = kInterval);
    ~VXDiskAccessTimer();
    VXDiskAccessTimer(const VXDiskAccessTimer&) = delete;
    VXDiskAccessTimer& operator=(const VXDiskAccessTimer&) = delete;

    std::shared_ptr<VXDiskAccessTimerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXDiskAccessTimerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Tests at once, then every interval. No effect while running.
    void start();
    void stop();
    bool isRunning() const { return timer_->isRunning(); }
    double interval() const { return timer_->interval(); }

    // Whether full disk access is granted now; when it is, queues the report (once per start).
    bool checkAccess();

private:
    struct Shared {
        // Main thread only; none once the timer is gone.
        VXDiskAccessTimer* owner = nullptr;
        // Bumped by start and stop: a report queued under an older value is stale.
        std::atomic<std::uint64_t> generation {0};
        std::atomic<bool> reported {false};
    };

    std::weak_ptr<VXDiskAccessTimerDelegate> delegate_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<VXTimer> timer_;
};
