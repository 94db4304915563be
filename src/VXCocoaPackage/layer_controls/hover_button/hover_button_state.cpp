/*
 * Picks the visual state by priority and defers actions to the main queue. A request goes through
 * two queued steps, the action and then the end of the quiet time, and both check a shared flag
 * first because the throttle may be gone by then.
 */
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"

#include <chrono>

#include "platform/dispatch.h"

ButtonState hoverButtonState(bool enabled, bool clicked, bool hovered) {
    if (!enabled) return ButtonState::disabled;
    if (clicked) return ButtonState::clicked;
    if (hovered) return ButtonState::isHovered;
    return ButtonState::none;
}

namespace {

class DispatchMainQueue : public MainQueue {
public:
    void async(std::function<void()> block) override { platform::DispatchQueue::main().async(std::move(block)); }
    void asyncAfter(double seconds, std::function<void()> block) override {
        platform::DispatchQueue::main().asyncAfter(platform::Seconds(seconds), std::move(block));
    }
};

}  // namespace

MainQueue& MainQueue::shared() {
    static DispatchMainQueue queue;
    return queue;
}

bool ActivationThrottle::request(bool canAct, std::function<void()> action) {
    if (!canAct || pending_) return false;
    // Set before queueing, so requests are refused while the action waits, while it runs and for
    // 0.2 s after.
    pending_ = true;
    // The flag is captured by its own shared pointer, since reading it through `this` would fail
    // once the throttle is destroyed.
    queue_.async([this, alive = alive_, action = std::move(action)] {
        if (!*alive) return;
        if (action) action();
        if (!*alive) return;  // the action may have released the button
        queue_.asyncAfter(kQuietSeconds, [this, alive] {
            if (*alive) pending_ = false;
        });
    });
    return true;
}
