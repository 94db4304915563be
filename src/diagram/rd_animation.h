#pragma once

// The timed animations of the diagram (drill in and out, the free sector, the cut) and the clock
// they and the ring count of a scan read.
//
// - Every animation runs on the ease-in-ease-out curve, on the main thread, while other events
//   are still handled; its update step gets the curve's value, and the last value is exactly 1.
// - Stopping a running animation sets 1, runs the stop step, then the completion; stopping one
//   that no longer runs does nothing, so an interrupted animation is completed once, not
//   abandoned.
// - A step may drop the last reference to its animation (the controller releases it at its
//   end); the animation keeps itself alive until the step returns, and Qt's driver is deleted
//   only once it has left its own signal.
// - The clock is injectable: the system one follows Qt's animation timer and the steady clock;
//   a test's moves only when told, so tests drive time instead of sleeping.

#include <QPointer>
#include <QVariantAnimation>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class AnimationClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~AnimationClock() = default;
    virtual TimePoint now() const = 0;
    // Sets the driver's time going.
    virtual void start(QVariantAnimation& driver) = 0;
    static std::shared_ptr<AnimationClock> system();
};

class ManualAnimationClock : public AnimationClock {
public:
    TimePoint now() const override { return now_; }
    void start(QVariantAnimation& driver) override;
    // Moves the time, and every animation started on this clock that still runs with it.
    void advance(double seconds);

private:
    TimePoint now_ = TimePoint(std::chrono::hours(1));
    std::vector<QPointer<QVariantAnimation>> drivers_;
};

class RDAnimation : public std::enable_shared_from_this<RDAnimation> {
public:
    using Update = std::function<void(double value)>;
    using Step = std::function<void()>;

    static std::shared_ptr<RDAnimation> make(double seconds, Update update, Step stop, Step completion = {},
                                             std::shared_ptr<AnimationClock> clock = nullptr);
    ~RDAnimation();
    RDAnimation(const RDAnimation&) = delete;
    RDAnimation& operator=(const RDAnimation&) = delete;

    void startAnimation();
    // The driver moved the linear progress (0 to 1).
    void setCurrentProgress(double progress);
    void stopAnimation();
    bool isAnimating() const { return running_; }
    double duration() const { return seconds_; }
    double currentValue() const { return value_; }

private:
    struct Delivery;
    RDAnimation(double seconds, Update update, Step stop, Step completion, std::shared_ptr<AnimationClock> clock);

    double seconds_;
    Update update_;
    Step stop_, completion_;
    std::shared_ptr<AnimationClock> clock_;
    QVariantAnimation* driver_;
    std::shared_ptr<Delivery> delivery_;
    bool running_ = false;
    double value_ = 0;
};
