/*
 * Runs a timed animation by letting a Qt driver count from 0 to 1 and passing each value through
 * the ease curve to the update step. The clock decides how the driver moves: the system clock
 * leaves it to Qt, the manual one pauses it and sets its time on demand. Both driver signals go
 * through a small shared record, which lets a step destroy the animation while the signal is still
 * being delivered.
 */
#include "diagram/rd_animation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "diagram/ease_curve.h"

namespace {

class SystemClock final : public AnimationClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void start(QVariantAnimation& driver) override { driver.start(); }
};

}  // namespace

// Whether the driver is inside its own signal, and who listens, outliving the animation.
struct RDAnimation::Delivery {
    RDAnimation* owner = nullptr;
    int depth = 0;
};

std::shared_ptr<AnimationClock> AnimationClock::system() {
    static const std::shared_ptr<AnimationClock> clock = std::make_shared<SystemClock>();
    return clock;
}

void ManualAnimationClock::start(QVariantAnimation& driver) {
    driver.start();
    // Paused, the driver no longer follows Qt's timer, yet it is not Stopped, so advance still
    // finds it.
    driver.pause();
    drivers_.emplace_back(&driver);
}

void ManualAnimationClock::advance(double seconds) {
    now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    const auto step = static_cast<int>(std::lround(seconds * 1000));
    // Animations started by a step begin at the next advance.
    const auto running = drivers_;
    // Walks a copy, since a step may start another animation and append to drivers_. Times are
    // clamped to the duration: a 200 ms driver at 150 moved by 100 ends at 200.
    for (const auto& driver : running) {
        if (driver && driver->state() != QAbstractAnimation::Stopped)
            driver->setCurrentTime(std::min(driver->duration(), driver->currentTime() + step));
    }
    std::erase_if(drivers_, [](const QPointer<QVariantAnimation>& d) { return !d || d->state() == QAbstractAnimation::Stopped; });
    // Drivers let go inside their own signal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<RDAnimation> RDAnimation::make(double seconds, Update update, Step stop, Step completion,
                                               std::shared_ptr<AnimationClock> clock) {
    return std::shared_ptr<RDAnimation>(
        new RDAnimation(seconds, std::move(update), std::move(stop), std::move(completion), std::move(clock)));
}

RDAnimation::RDAnimation(double seconds, Update update, Step stop, Step completion,
                         std::shared_ptr<AnimationClock> clock)
    : seconds_(seconds),
      update_(std::move(update)),
      stop_(std::move(stop)),
      completion_(std::move(completion)),
      clock_(clock ? std::move(clock) : AnimationClock::system()),
      driver_(new QVariantAnimation),
      delivery_(std::make_shared<Delivery>()) {
    delivery_->owner = this;
    driver_->setDuration(std::max(1, static_cast<int>(std::lround(seconds * 1000))));
    driver_->setStartValue(0.0);
    driver_->setEndValue(1.0);
    // Captures the shared record instead of the animation, so the depth can still be lowered after
    // a step has destroyed its owner.
    const auto deliver = [delivery = delivery_](double progress) {
        ++delivery->depth;
        if (delivery->owner) delivery->owner->setCurrentProgress(progress);
        --delivery->depth;
    };
    QObject::connect(driver_, &QVariantAnimation::valueChanged, driver_,
                     [deliver](const QVariant& value) { deliver(value.toDouble()); });
    // If the last value has already ended the animation, this extra 1.0 is dropped, because
    // setCurrentProgress ignores an animation that no longer runs.
    QObject::connect(driver_, &QVariantAnimation::finished, driver_, [deliver] { deliver(1.0); });
}

RDAnimation::~RDAnimation() {
    delivery_->owner = nullptr;
    // Disconnected before the stop, so that stopping cannot call back into an object being
    // destroyed.
    driver_->disconnect();
    driver_->stop();
    // A depth above zero means the driver is still inside its own signal, where deleting it at
    // once would pull it from under Qt.
    if (delivery_->depth > 0) driver_->deleteLater();
    else delete driver_;
}

void RDAnimation::startAnimation() {
    if (running_) return;
    running_ = true;
    value_ = 0;
    clock_->start(*driver_);
}

void RDAnimation::setCurrentProgress(double progress) {
    if (!running_) return;
    const auto keep = shared_from_this();
    value_ = easeInEaseOut(progress);
    if (update_) update_(value_);
    // At a natural end the update step gets 1 twice, here and again from stopAnimation, so it must
    // tolerate the repeat.
    if (value_ == 1) stopAnimation();
}

void RDAnimation::stopAnimation() {
    if (!running_) return;
    const auto keep = shared_from_this();
    // Cleared before the driver stops and the steps run, so a nested stop or a late signal returns
    // at once and the end steps run once.
    running_ = false;
    driver_->stop();
    value_ = 1;
    if (update_) update_(1);
    if (stop_) stop_();
    if (completion_) completion_();
}
