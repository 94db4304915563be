/*
 * Runs the action on a serial queue through a dispatch timer that start() makes anew and stop()
 * drops, with ticks reaching the action through a weak pointer.
 */
#include "foundation/vx_timer.h"

#include <utility>

VXTimer::VXTimer(std::function<void()> action, double interval)
    : timerQueue_(platform::DispatchQueue::serial("com.velmora.VXTimer", platform::QualityOfService::Background)),
      interval_(interval),
      action_(std::make_shared<std::function<void()>>(std::move(action))) {}

VXTimer::~VXTimer() {
    stop();
    // Dropped before the wait, so a tick still queued finds nothing to call.
    action_.reset();
    // Inside the action, waiting on its own serial queue would never end.
    if (!timerQueue_.isCurrent()) {
        // A serial queue: this runs after a tick that is still going.
        timerQueue_.sync([] {});
    }
}

void VXTimer::start() {
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    std::weak_ptr<std::function<void()>> weakAction = action_;
    timer_ = std::make_unique<platform::DispatchTimer>(timerQueue_, [weakAction] {
        if (std::shared_ptr<std::function<void()>> action = weakAction.lock()) {
            if (*action) {
                (*action)();
            }
        }
    });
    timer_->start(platform::Seconds(0), platform::Seconds(interval_));
}

void VXTimer::stop() {
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    if (timer_) {
        timer_->cancel();
        timer_.reset();
    }
}
