#pragma once

// The motion of the results view: animation groups with an explicit duration and the
// ease-in-ease-out curve, each with a completion, and the opacity of a view.
//
// - A group's `changes` gets the eased progress (0 to 1) at every frame and 1 at the end; the
//   completion runs once, after the last frame. A runner decides how the frames come: the
//   default one drives them from a QVariantAnimation on the main thread; tests hand their own
//   and step the groups themselves.
// - A view's opacity is a QGraphicsOpacityEffect, dropped again at 1 so that an opaque view
//   draws as it would without one.
// - Main thread only.

#include <functional>

#include "diagram/ease_curve.h"

class QWidget;

struct AnimationGroup {
    double duration = 0;  // seconds
    std::function<void(double progress)> changes;
    std::function<void()> completion;
};

using AnimationGroupRunner = std::function<void(AnimationGroup group)>;

// Runs the group with the ease-in-ease-out curve, parented to `owner` (a group whose owner goes
// stops without its completion).
void runAnimationGroup(QWidget* owner, AnimationGroup group);


double viewOpacity(const QWidget* view);
void setViewOpacity(QWidget* view, double opacity);
