/*
 * Turns a WindowSetup into Qt window flags, attributes and the drag property. The custom-controls
 * window and the popup store their setup first and then apply it to themselves, differing in
 * whether the background moves the window. The alert window takes no setup and derives only its
 * frame from its mask.
 */
#include "VXCommonCocoaControls/windows/window_classes.h"

#include "VXCocoaPackage/plumbing/window_drag_views.h"

namespace {

// Qt draws a shadow unless told not to, and activates a window unless told not to.
void applySetup(QWidget& window, const WindowSetup& setup) {
    // Changing window flags hides a visible widget, so this belongs in constructors, before the
    // window is shown.
    window.setWindowFlag(Qt::NoDropShadowWindowHint, !setup.hasShadow);
    window.setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    window.setAttribute(Qt::WA_TranslucentBackground, !setup.isOpaque);
    window.setProperty(kMouseDownCanMoveWindowProperty, setup.movableByWindowBackground);
}

}  // namespace

WindowSetup transparentWindowSetup(bool movable) {
    return WindowSetup{.hasShadow = true,
                       .titlebarAppearsTransparent = true,
                       .titleHidden = true,
                       .isOpaque = false,
                       .backgroundColor = Color(),
                       .movableByWindowBackground = movable};
}

WindowWithCustomControlsCanBecomeKeyWindow::WindowWithCustomControlsCanBecomeKeyWindow(WindowStyleMask, QWidget* parent)
    : WindowWithCustomControlsImpl(window_style::titled | window_style::closable, parent),
      setup_(transparentWindowSetup(true)) {
    applySetup(*this, setup_);
}

AlertWindowCanBecomeKeyWindow::AlertWindowCanBecomeKeyWindow(WindowStyleMask styleMask, QWidget* parent)
    : QWidget(parent, Qt::Window), styleMask_(styleMask) {
    // A mask of 0 lacks the titled bit and gives a frameless window.
    setWindowFlag(Qt::FramelessWindowHint, (styleMask & window_style::titled) == 0);
}

VXPopupWindow::VXPopupWindow(WindowStyleMask, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(transparentWindowSetup(false)) {
    applySetup(*this, setup_);
    // styleMask_ starts as titled alone, so clearing that bit leaves 0 whatever mask the caller
    // passed.
    styleMask_ &= ~window_style::titled;
    setWindowFlag(Qt::FramelessWindowHint, true);
}
