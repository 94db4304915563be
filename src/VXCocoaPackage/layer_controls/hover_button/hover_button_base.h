#pragma once

// What the two hover buttons (the kit's HoverLayerBasedButton and the left menu's
// ORXHoverLayerBasedButton) share: the state flags, the action and its 0.2 s throttle, the
// cursor, the alpha that gates actions and the accessible button. How a state shows, which release
// clicks and what hovers stay with each button.
//
// - The action runs on the main queue after the request's handler has returned, only when the
//   button is enabled and visible for actions (not hidden, alpha not 0); requests are dropped
//   from then until 0.2 s after it ran.
// - The accessible button reports disabled as the enabled flag says; it offers a press only where
//   the button asks for it.
// - Tab reaches it (a click leaves the focus where it was); Space and Return press it while it
//   has the focus, ahead of the window's own shortcuts for those keys (plumbing/press_keys.h).
// - Main thread only.

#include <QCursor>

#include <functional>
#include <optional>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"

class HoverButtonBase : public ViewWithTrackingAreas {
    Q_OBJECT

public:
    const std::function<void()>& actionBlock() const { return actionBlock_; }
    void setActionBlock(std::function<void()> block) { actionBlock_ = std::move(block); }

    bool isEnabled() const { return isEnabled_; }
    bool isHovered() const { return isHovered_; }
    bool isClicked() const { return isClicked_; }
    bool isPending() const { return throttle_.isPending(); }

    double alphaValue() const { return alphaValue_; }
    // Not hidden and not fully transparent.
    bool isVisibleForActions() const { return !isHidden() && alphaValue_ != 0; }

    const std::optional<QCursor>& useCursor() const { return useCursor_; }
    void setUseCursor(std::optional<QCursor> cursor);

    // Queues the action unless the button cannot act or an activation is pending.
    void performActionIfPossible();
    // Runs the activation; false when the button is disabled, hidden or fully transparent.
    bool accessibilityPerformPress();
    bool offersAccessibilityPress() const { return offersAccessibilityPress_; }

protected:
    HoverButtonBase(QWidget* parent, MainQueue& queue, bool offersAccessibilityPress);

    // Tells the accessibility clients that the enabled flag changed.
    void announceEnabledChange();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    bool isEnabled_ = true;
    bool isHovered_ = false;
    bool isClicked_ = false;
    double alphaValue_ = 1;

private:
    std::function<void()> actionBlock_;
    std::optional<QCursor> useCursor_;
    ActivationThrottle throttle_;
    bool offersAccessibilityPress_;
};
