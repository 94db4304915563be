#pragma once

// The package's four window classes: they differ from their bases in whether they may become the
// key or the main window and in how they set themselves up.
//
// - "Can become key" is accepting activation and focus; Qt has no main window apart from the
//   active one, so "can become main" is only the virtual answer hosts may ask.
// - The custom-controls classes ignore the style mask they are given: they are titled and
//   closable (3), shadowed, transparent, with a hidden title, and move by their background.
// - VXPopupWindow ignores its mask too and ends borderless (0), shadowed and transparent, yet
//   accepts activation, which a borderless window does not by default.
// - AlertWindowCanBecomeKeyWindow keeps the mask it is given.

#include <QWidget>

#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "foundation/color.h"

// What a window's setup chose, as the window reports it.
struct WindowSetup {
    bool hasShadow = true;
    bool titlebarAppearsTransparent = false;
    bool titleHidden = false;
    bool isOpaque = true;
    Color backgroundColor = Color(1, 1, 1);
    bool movableByWindowBackground = false;
    bool operator==(const WindowSetup&) const = default;
};

// The setup of the custom-controls windows and the popup: shadow, transparent title bar, hidden
// title, not opaque, clear background; `movable` as asked.
WindowSetup transparentWindowSetup(bool movable);

class WindowWithCustomControlsCanBecomeKeyWindow : public WindowWithCustomControlsImpl {
    Q_OBJECT

public:
    explicit WindowWithCustomControlsCanBecomeKeyWindow(WindowStyleMask ignoredStyleMask = 0,
                                                        QWidget* parent = nullptr);

    const WindowSetup& setup() const { return setup_; }
    bool canBecomeKeyWindow() const override { return true; }

private:
    WindowSetup setup_;
};

class WindowWithCustomControlsCanBecomeKeyAndMainWindow : public WindowWithCustomControlsCanBecomeKeyWindow {
    Q_OBJECT

public:
    using WindowWithCustomControlsCanBecomeKeyWindow::WindowWithCustomControlsCanBecomeKeyWindow;

    bool canBecomeMainWindow() const override { return true; }
};

// A plain window: decorated by the desktop when titled, frameless otherwise.
class AlertWindowCanBecomeKeyWindow : public QWidget {
    Q_OBJECT

public:
    explicit AlertWindowCanBecomeKeyWindow(WindowStyleMask styleMask, QWidget* parent = nullptr);

    WindowStyleMask styleMask() const { return styleMask_; }
    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return (styleMask_ & window_style::titled) != 0; }

private:
    WindowStyleMask styleMask_;
};

class VXPopupWindow : public QWidget {
    Q_OBJECT

public:
    explicit VXPopupWindow(WindowStyleMask ignoredStyleMask = 0, QWidget* parent = nullptr);

    WindowStyleMask styleMask() const { return styleMask_; }
    const WindowSetup& setup() const { return setup_; }
    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return false; }

private:
    WindowStyleMask styleMask_ = window_style::titled;
    WindowSetup setup_;
};
