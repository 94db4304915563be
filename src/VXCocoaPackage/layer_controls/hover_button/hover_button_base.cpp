/*
 * Brings the ways of activating the button together: a press key and an accessibility press both
 * end in performActionIfPossible(), which checks the flags and hands the action to the throttle.
 * The accessible wrapper holds no state of its own and reads the button's flags when asked, so a
 * changed flag has to be announced separately.
 */
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_base.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include "VXCocoaPackage/plumbing/press_keys.h"

namespace {

class HoverButtonAccessible : public QAccessibleWidget {
public:
    explicit HoverButtonAccessible(HoverButtonBase* button) : QAccessibleWidget(button, QAccessible::Button) {}
    HoverButtonBase* button() const { return static_cast<HoverButtonBase*>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // This is the button's own flag, which hides QWidget::isEnabled(), so it replaces what the
        // base class took from Qt.
        state.disabled = !button()->isEnabled();
        return state;
    }
    QStringList actionNames() const override {
        if (!button()->offersAccessibilityPress()) return QAccessibleWidget::actionNames();
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (!button()->offersAccessibilityPress()) {
            QAccessibleWidget::doAction(name);
        } else if (name == pressAction()) {
            button()->accessibilityPerformPress();
        }
    }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<HoverButtonBase*>(object)) return new HoverButtonAccessible(button);
    // Null lets Qt go on to its other factories for objects of other classes.
    return nullptr;
}

}  // namespace

HoverButtonBase::HoverButtonBase(QWidget* parent, MainQueue& queue, bool offersAccessibilityPress)
    : ViewWithTrackingAreas(parent), throttle_(queue), offersAccessibilityPress_(offersAccessibilityPress) {
    // The static runs the installation once, with the first button, and the factory then serves
    // them all.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::TabFocus);
}

bool HoverButtonBase::event(QEvent* event) {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut.
    if (event->type() == QEvent::ShortcutOverride && hasFocus() && isPressKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return ViewWithTrackingAreas::event(event);
}

void HoverButtonBase::keyPressEvent(QKeyEvent* event) {
    if (!isPressKey(*event)) return ViewWithTrackingAreas::keyPressEvent(event);
    event->accept();
    // Repeats are accepted but do nothing, so a held key acts once and does not leak to the
    // parent.
    if (!event->isAutoRepeat()) performActionIfPossible();
}

void HoverButtonBase::announceEnabledChange() {
    // The accessibility interface reads the flag as its enabled state.
    QAccessible::State changed;
    // Marks which state changed, not its new value, so it is true for enabling as well.
    changed.disabled = true;
    QAccessibleStateChangeEvent notice(this, changed);
    QAccessible::updateAccessibility(&notice);
}

void HoverButtonBase::setUseCursor(std::optional<QCursor> cursor) {
    useCursor_ = std::move(cursor);
    if (useCursor_) {
        setCursor(*useCursor_);
    } else {
        unsetCursor();
    }
}

void HoverButtonBase::performActionIfPossible() {
    // Whether the button can act is decided now, but the block is read when the action runs, so
    // one set in between is the one called. The throttle is a member and drops queued work once
    // destroyed, so `this` is not used after that.
    throttle_.request(isEnabled_ && isVisibleForActions(), [this] {
        if (actionBlock_) actionBlock_();
    });
}

bool HoverButtonBase::accessibilityPerformPress() {
    performActionIfPossible();
    // Tells whether the button can act, not whether this press was queued: a press dropped as
    // pending still gives true.
    return isEnabled_ && isVisibleForActions();
}
