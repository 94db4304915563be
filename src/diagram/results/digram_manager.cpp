/*
 * Moves the container between its open and closed widths by editing constraint values and asking
 * the owner to lay out again. During a transition the edits take effect through changed(), where
 * the owner's relayout sizes the container from containerWidth() before layoutDiagram() sizes the
 * diagram inside it. hideDiagram() and showDiagram() either finish within the call or hand the
 * runner a group whose callbacks feed interpolated widths to setFixedWidth(). isUpdating_ stays
 * set until just before did-change, so that closure may start the next transition.
 */
#include "diagram/results/digram_manager.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

DigramManager::DigramManager(QWidget* container, QWidget* diagramView, std::function<void()> relayout,
                             AnimationGroupRunner runner)
    : container_(container), diagramView_(diagramView), relayout_(std::move(relayout)), runner_(std::move(runner)) {
    if (!runner_) {
        // The default runner holds the container weakly: once the container is gone the group is
        // dropped, and neither its steps nor its completion run.
        runner_ = [owner = QPointer<QWidget>(container)](AnimationGroup group) {
            if (owner) runAnimationGroup(owner, std::move(group));
        };
    }
    if (diagramView_ && container_ && diagramView_->parentWidget() != container_) {
        diagramView_->setParent(container_);
        diagramView_->show();
    }
    flexibleWidthConstaint_ = {1, true};
    fixedWidthConstraint_ = {100, false};
    diagramFixWidthConstraint_ = {100, false};
    // relayout_ is not called during construction, so an owner's callback that uses the manager
    // cannot run before the manager exists.
    layoutDiagram();
}

std::optional<double> DigramManager::containerWidth() const {
    if (fixedWidthConstraint_.active) return fixedWidthConstraint_.constant;
    return std::nullopt;
}

void DigramManager::layoutDiagram() {
    if (!container_ || !diagramView_) return;
    const double width = diagramFixWidthConstraint_.active ? diagramFixWidthConstraint_.constant : container_->width();
    // Rounds to the nearest pixel and stops at 0: 299.6 gives 300, -5 gives 0.
    diagramView_->setGeometry(0, 0, std::max(0, static_cast<int>(std::lround(width))), container_->height());
}

void DigramManager::changed() {
    // The owner goes first: without a fixed diagram width, layoutDiagram() copies the container's
    // width, which must already be the new one.
    if (relayout_) relayout_();
    layoutDiagram();
}

void DigramManager::setFixedWidth(double width) {
    fixedWidthConstraint_.constant = width;
    changed();
}

void DigramManager::hideDiagram(bool animated, Closure willChange, Closure didChange) {
    if (isUpdating_ || !isDigramVisible_) return;
    isDigramVisible_ = false;
    isUpdating_ = true;
    const double width = container_ ? container_->width() : 0;
    // Both fixed widths start at the present width, so this step moves nothing. From 600, progress
    // 0.25 then gives a container of 450 around a diagram still 600 wide.
    fixedWidthConstraint_ = {width, true};
    diagramFixWidthConstraint_ = {width, true};
    flexibleWidthConstaint_.active = false;
    changed();
    if (willChange) willChange();
    if (!animated) {
        setFixedWidth(0);
        isUpdating_ = false;
        if (didChange) didChange();
        return;
    }
    // If the manager is destroyed during the slide, lock() fails and both callbacks return early,
    // so did-change does not run either.
    std::weak_ptr<DigramManager*> weak = self_;
    runner_(AnimationGroup{kDuration,
                           [weak, width](double progress) {
                               if (auto self = weak.lock()) (*self)->setFixedWidth(width * (1 - progress));
                           },
                           [weak, didChange = std::move(didChange)] {
                               auto self = weak.lock();
                               if (!self) return;
                               (*self)->isUpdating_ = false;
                               if (didChange) didChange();
                           }});
}

void DigramManager::showDiagram(bool animated, Closure willChange, Closure didChange, double requestedWidth) {
    if (isUpdating_ || isDigramVisible_) return;
    const QWidget* superview = container_ ? container_->parentWidget() : nullptr;
    const double superWidth = superview ? superview->width() : 0;
    isDigramVisible_ = true;
    isUpdating_ = true;
    if (!animated) {
        fixedWidthConstraint_.active = false;
        diagramFixWidthConstraint_.active = false;
        flexibleWidthConstaint_.active = true;
        changed();
        if (willChange) willChange();
        isUpdating_ = false;
        if (didChange) didChange();
        return;
    }
    // In a parent 1000 wide the limit is 742, so a request for 900 opens to 742 and one for 500 to
    // 500.
    const double target = std::min(superWidth - kListMinWidth, requestedWidth);
    // This constraint is still active from the hide, so the diagram takes its final width at once
    // and the slide only uncovers it.
    diagramFixWidthConstraint_.constant = target;
    // A finished hide leaves 0 here; with a target of 500, progress 0.5 gives 250.
    const double start = fixedWidthConstraint_.constant;
    changed();
    std::weak_ptr<DigramManager*> weak = self_;
    runner_(AnimationGroup{kDuration,
                           [weak, start, target](double progress) {
                               if (auto self = weak.lock()) (*self)->setFixedWidth(start + (target - start) * progress);
                           },
                           [weak, willChange = std::move(willChange), didChange = std::move(didChange)] {
                               auto self = weak.lock();
                               if (!self) return;
                               DigramManager* me = *self;
                               me->flexibleWidthConstaint_.active = true;
                               me->fixedWidthConstraint_.active = false;
                               me->diagramFixWidthConstraint_.active = false;
                               me->changed();
                               if (willChange) willChange();
                               me->isUpdating_ = false;
                               if (didChange) didChange();
                           }});
}
