/*
 * Moves a value either at once or through a QVariantAnimation, handing each step to the apply
 * function. Both entry points start by dropping the animation under way and raising a generation
 * counter; a completion carries the number it was made with and stays silent once that is stale.
 */
#include "VXCocoaPackage/search_segments/value_animator.h"

#include <QVariantAnimation>

ValueAnimator::ValueAnimator(Apply apply, QObject* parent) : QObject(parent), apply_(std::move(apply)) {}

void ValueAnimator::supersede() {
    ++generation_;
    if (animation_) {
        // Cut off before the stop, so nothing it emits from here on reaches apply_.
        animation_->disconnect(this);
        animation_->stop();
        animation_->deleteLater();
    }
    animation_ = nullptr;
}

bool ValueAnimator::isRunning() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void ValueAnimator::set(const QVariant& value) {
    supersede();
    apply_(value);
}

void ValueAnimator::animate(const QVariant& from, const QVariant& to, double seconds, const QEasingCurve& easing,
                            std::function<void()> completion) {
    supersede();
    const std::uint64_t generation = generation_;
    auto complete = [this, generation, completion = std::move(completion)] {
        if (generation == generation_ && completion) completion();
    };
    // Written as a negation so that NaN takes this path too.
    if (!(seconds > 0)) {
        apply_(to);
        QMetaObject::invokeMethod(this, complete, Qt::QueuedConnection);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(seconds * 1000));
    animation->setEasingCurve(easing);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { apply_(value); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation, complete] {
        animation->deleteLater();
        // Cleared first, so a move started by the completion is not forgotten.
        animation_ = nullptr;
        complete();
    });
    animation_ = animation;
    animation->start();
}
