#pragma once

// The layer-based hover button's decisions without a widget: its visual state from its flags,
// and its activation throttle on an injectable main queue.

#include <functional>
#include <memory>

enum class ButtonState { none = 0, isHovered = 1, clicked = 2, disabled = 3 };

// Disabled wins over all; then pressed, then hovered.
ButtonState hoverButtonState(bool enabled, bool clicked, bool hovered);

// Later work on the main thread; tests give a queue they run by hand.
class MainQueue {
public:
    virtual ~MainQueue() = default;
    virtual void async(std::function<void()> block) = 0;
    virtual void asyncAfter(double seconds, std::function<void()> block) = 0;
    // The program's main queue.
    static MainQueue& shared();
};

// Runs an action later, never inside the caller's stack, and drops requests until 0.2 s after
// the last one's action has run.
class ActivationThrottle {
public:
    explicit ActivationThrottle(MainQueue& queue = MainQueue::shared()) : queue_(queue) {}
    ActivationThrottle(const ActivationThrottle&) = delete;
    ActivationThrottle& operator=(const ActivationThrottle&) = delete;
    ~ActivationThrottle() { *alive_ = false; }

    static constexpr double kQuietSeconds = 0.2;
    bool isPending() const { return pending_; }
    // False (and nothing queued) when `canAct` is false or an activation is pending.
    bool request(bool canAct, std::function<void()> action);

private:
    MainQueue& queue_;
    bool pending_ = false;
    // Queued work that outlives the throttle does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
