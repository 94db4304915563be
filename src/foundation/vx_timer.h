#pragma once

#include <functional>
#include <memory>

#include "platform/dispatch.h"

// Calls an action repeatedly, at once on start and then every `interval` seconds, on a serial
// background queue of its own ("com.velmora.VXTimer"), until stopped or destroyed. Ticks never
// overlap and never run on the caller's thread. start() and stop() belong to one thread, the
// owner's. Once stop() returns no new tick begins; a running tick finishes. Destroying the timer
// also waits for a running tick (unless the action itself destroys it), so an action may refer
// to the timer's owner — it must not wait for the thread that destroys the timer.
class VXTimer {
public:
    VXTimer(std::function<void()> action, double interval);
    ~VXTimer();
    VXTimer(const VXTimer&) = delete;
    VXTimer& operator=(const VXTimer&) = delete;

    // No effect while running.
    void start();
    // No effect while stopped.
    void stop();

    bool isRunning() const { return isRunning_; }
    double interval() const { return interval_; }

private:
    std::unique_ptr<platform::DispatchTimer> timer_;
    platform::DispatchQueue timerQueue_;
    double interval_;
    // Shared with the ticks, which hold it only weakly: none begins once the timer is gone.
    std::shared_ptr<std::function<void()>> action_;
    bool isRunning_ = false;
};
