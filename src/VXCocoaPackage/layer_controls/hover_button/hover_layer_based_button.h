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

#include <memory>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_base.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/views/appearance_observer.h"

// The look for the system this runs on: the glass pill from 27.0 on, else the older pill.
std::unique_ptr<HoverButtonAppearance> makeHoverButtonAppearance();

class HoverLayerBasedButton : public HoverButtonBase {
    Q_OBJECT

public:
    explicit HoverLayerBasedButton(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared());
    ~HoverLayerBasedButton() override;

    // Made on first read.
    HoverButtonAppearance& buttonAppearance();
    // Replaces the look before it is installed (tests); later it is never replaced.
    void setButtonAppearance(std::unique_ptr<HoverButtonAppearance> appearance);
    bool isAppearanceInstalled() const { return isAppearanceInstalled_; }

    float disabledStateOpacity() { return buttonAppearance().disabledStateOpacity(); }
    // Shows at the next state update.
    void setDisabledStateOpacity(float opacity) { buttonAppearance().setDisabledStateOpacity(opacity); }
    void applyStyle(const HoverButtonStyle& style, bool animated = false);

    void setIsEnabled(bool enabled);
    void setIsHovered(bool hovered);
    ButtonState currentState() const { return hoverButtonState(isEnabled_, isClicked_, isHovered_); }

    // The whole button's opacity (the looks dim it); Qt widgets have none of their own.
    void setAlphaValue(double alpha);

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
    bool isAppearanceInstalled_ = false;
    WindowEventsObserver keyWindowObserver_;
    WindowChangeTracker windowTracker_;
    AppearanceObserver appearanceObserver_;
};
