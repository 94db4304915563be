/*
 * Plays an animation group on a Qt animation that belongs to the owner widget and deletes itself
 * when it stops, and reads or sets a widget's opacity through a graphics effect. A widget without
 * such an effect counts as fully opaque.
 */
#include "diagram/results/animation_group.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "diagram/ease_curve.h"

void runAnimationGroup(QWidget* owner, AnimationGroup group) {
    auto* animation = new QVariantAnimation(owner);
    animation->setDuration(std::max(1, static_cast<int>(group.duration * 1000 + 0.5)));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(easeInEaseOutCurve());
    // Both handlers share one group, which lives as long as their connections.
    auto shared = std::make_shared<AnimationGroup>(std::move(group));
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [shared](const QVariant& value) {
        if (shared->changes) shared->changes(value.toDouble());
    });
    QObject::connect(animation, &QVariantAnimation::finished, animation, [shared] {
        // The last frame may already have delivered 1, so `changes` must accept it twice.
        if (shared->changes) shared->changes(1.0);
        if (shared->completion) shared->completion();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

double viewOpacity(const QWidget* view) {
    if (!view) return 1;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void setViewOpacity(QWidget* view, double opacity) {
    if (!view) return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (opacity >= 1) {
        // Qt deletes the effect when it is replaced by null, so the pointer must not be used
        // afterwards.
        if (effect) view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, opacity));
}
