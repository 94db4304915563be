#pragma once

// A small borderless button drawn by its look: a pill that follows hovering, pressing and
// disabling, and a glyph in its middle. It runs a closure when clicked.
//
// - Its look is chosen once, at first use, from the system version: the glass pill from 27.0 on,
//   the drawn or image-set pill before. Every change of its state reaches the look without
//   animation, except when the owner passes the animated flag to applyStyle.
// - The state follows four flags: disabled wins, then pressed, then hovered, else none.
// - A click is a press on the enabled button and a release over it; releasing outside cancels.
//   The closure runs on the main queue after the click's handler has returned, and requests
//   are dropped from then until 0.2 s after it ran.
// - A hidden, disabled or fully transparent button does nothing; its accessibility press then
//   reports failure.
// - Hiding it or its window resigning key unhovers it.
// - Main thread only.

#include <QCursor>

#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"
#include "VXCocoaPackage/views/appearance_observer.h"

// The look for the system this runs on: the glass pill from 27.0 on, else the older pill.
std::unique_ptr<HoverButtonAppearance> makeHoverButtonAppearance();

class HoverLayerBasedButton : public ViewWithTrackingAreas {
    Q_OBJECT

public:
    explicit HoverLayerBasedButton(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared());
    ~HoverLayerBasedButton() override;

    // Made on first read.
    HoverButtonAppearance& buttonAppearance();
    // Replaces the look before it is installed (tests); later it is never replaced.
    void setButtonAppearance(std::unique_ptr<HoverButtonAppearance> appearance);
    bool isAppearanceInstalled() const { return isAppearanceInstalled_; }

    const std::function<void()>& actionBlock() const { return actionBlock_; }
    void setActionBlock(std::function<void()> block) { actionBlock_ = std::move(block); }
    float disabledStateOpacity() { return buttonAppearance().disabledStateOpacity(); }
    // Shows at the next state update.
    void setDisabledStateOpacity(float opacity) { buttonAppearance().setDisabledStateOpacity(opacity); }
    void applyStyle(const HoverButtonStyle& style, bool animated = false);

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled);
    bool isHovered() const { return isHovered_; }
    void setIsHovered(bool hovered);
    bool isClicked() const { return isClicked_; }
    bool isPending() const { return throttle_.isPending(); }
    ButtonState currentState() const { return hoverButtonState(isEnabled_, isClicked_, isHovered_); }

    // The whole button's opacity (the looks dim it); Qt widgets have none of their own.
    double alphaValue() const { return alphaValue_; }
    void setAlphaValue(double alpha);
    // Not hidden and not fully transparent.
    bool isVisibleForActions() const { return !isHidden() && alphaValue_ != 0; }

    const std::optional<QCursor>& useCursor() const { return useCursor_; }
    void setUseCursor(std::optional<QCursor> cursor);

    // Queues the action unless the button cannot act or an activation is pending.
    void performActionIfPossible();
    // Runs the activation; false when the button is disabled, hidden or fully transparent.
    bool accessibilityPerformPress();

    void setVisible(bool visible) override;
    void mouseEntered() override;
    void mouseExited() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void installIfNeeded();
    void layoutAppearance();
    void updateAppearanceState();
    void viewDidMoveToWindow();
    void viewDidUnhide();
    void windowDidResignKey();

    std::unique_ptr<HoverButtonAppearance> buttonAppearance_;
    std::function<void()> actionBlock_;
    bool isAppearanceInstalled_ = false;
    bool isEnabled_ = true;
    bool isHovered_ = false;
    bool isClicked_ = false;
    double alphaValue_ = 1;
    std::optional<QCursor> useCursor_;
    ActivationThrottle throttle_;
    WindowEventsObserver keyWindowObserver_;
    WindowChangeTracker windowTracker_;
    AppearanceObserver appearanceObserver_;
};
