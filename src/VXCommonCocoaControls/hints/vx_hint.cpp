/*
 * Holds a hint's settings and hands them to the controller and its balloon view, which do the
 * drawing and placing. A look setter keeps a copy for its getter and then writes the value
 * through, so the two must be changed together. Showing records the new target at once but leaves
 * the placement to a timer, which is why the controller can have a target before a balloon is
 * visible.
 */
#include "VXCommonCocoaControls/hints/vx_hint.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

// Stores `value` into the view's field, repainting when it changed.
template <class T>
void assign(VXHintContentView* view, T& field, const T& value) {
    // An equal value returns before update(), so setting the same look again costs no repaint.
    if (field == value) return;
    field = value;
    view->update();
}

// The search starts at the view itself, so a target that is a scroll area is its own answer. The
// nearest one wins when they are nested, and null means there is none.
QAbstractScrollArea* enclosingScrollArea(QWidget* view) {
    for (QWidget* w = view; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    }
    return nullptr;
}

}  // namespace

// The height comes before the width in the parameters. The controller is made in the initializer
// list because the setters called here already write through it.
VXHint::VXHint(EventTypeMask hidingEvents, QWidget* content, bool trackWindowChanges, double arrowHeight,
               double arrowWidth)
    : vc_(std::make_unique<VXHintVC>()) {
    vc_->trackWindowChanges = trackWindowChanges;
    setArrowWidth(arrowWidth);
    setArrowHeight(arrowHeight);
    vc_->hidingEvents = hidingEvents;
    vc_->setContent(content);
    vc_->installContent();
}

VXHint::~VXHint() = default;

void VXHint::setActionOnClose(std::function<void()> action) {
    // Copied before the move below; the other way round the getter would return an emptied
    // function.
    actionOnClose_ = action;
    vc_->actionOnClose = std::move(action);
}

void VXHint::setRectInset(const EdgeInsets& inset) {
    rectInset_ = inset;
    vc_->hintContentView()->rectInset = inset;
    vc_->hintContentView()->update();
}

void VXHint::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    assign(vc_->hintContentView(), vc_->hintContentView()->cornerRadius, radius);
}

void VXHint::setBorderWidth(double width) {
    borderWidth_ = width;
    assign(vc_->hintContentView(), vc_->hintContentView()->borderWidth, width);
}

void VXHint::setFillColor(const Color& color) {
    fillColor_ = color;
    assign(vc_->hintContentView(), vc_->hintContentView()->fillColor, color);
}

void VXHint::setStrokeColor(const Color& color) {
    strokeColor_ = color;
    assign(vc_->hintContentView(), vc_->hintContentView()->strokeColor, color);
}

// The shadow belongs to the controller and is no field of the balloon view, so it does not go
// through assign().
void VXHint::setShadow(std::optional<VXHintShadow> shadow) {
    shadow_ = shadow;
    vc_->setShadow(shadow);
}

void VXHint::setArrowCornerRadius(double radius) {
    arrowCornerRadius_ = radius;
    assign(vc_->hintContentView(), vc_->hintContentView()->arrowCornerRadius, radius);
}

void VXHint::setCustomCornersRadius(const VXHintCornerRadii& radii) {
    customCornersRadius_ = radii;
    assign(vc_->hintContentView(), vc_->hintContentView()->customCornersRadius, radii);
}

// The caller's value replaces a swapped pair: the arrow is back in the caller's orientation.
void VXHint::setArrowHeight(double height) {
    arrowHeight_ = height;
    assign(vc_->hintContentView(), vc_->hintContentView()->arrowHeight, height);
    vc_->setArrowMetricsSwapped(false);
}

void VXHint::setArrowWidth(double width) {
    arrowWidth_ = width;
    assign(vc_->hintContentView(), vc_->hintContentView()->arrowWidth, width);
    vc_->setArrowMetricsSwapped(false);
}

void VXHint::show(QWidget* window, QWidget* target, VXHintArrowDirection arrowDirection,
                  std::optional<double> animationDuration, QPointF targetPoint, double arrowShift, QPointF offset,
                  double delay) {
    if (!vc_ || !window || !target) return;
    // The whole call is dropped for the current target, including a new direction, point, shift or
    // delay. To change those, close the hint first.
    if (vc_->relativeView() == target) return;
    // Set before the delay starts, so that a repeated show for this target is already recognised
    // while the timer is pending.
    vc_->setRelativeView(target);
    vc_->animationDuration = animationDuration;
    vc_->prefferedTargetPoint = targetPoint;
    vc_->prefferedArrowDirection = arrowDirection;
    vc_->setParentScrollView(enclosingScrollArea(target));
    VXHintVC* vc = vc_.get();
    // The controller is the timer's context object, so Qt drops the call if the hint is destroyed
    // first and the plain vc pointer stays valid inside it. The delay is rounded to milliseconds,
    // 0.3 giving 300, and a negative one counts as 0. Even 0 goes through the event loop, so the
    // balloon is not up when show() returns.
    QTimer::singleShot(int(std::lround(std::max(0.0, delay) * 1000)), vc,
                       [vc, window = QPointer<QWidget>(window), target = QPointer<QWidget>(target), arrowDirection,
                        targetPoint, arrowShift, offset] {
                           // Gone meanwhile: nothing to show in or to point at.
                           if (!window || !target) return;
                           vc->place(window, target, arrowDirection, true, targetPoint, arrowShift, offset);
                       });
}

void VXHint::close() {
    if (vc_) vc_->close(true);
}
