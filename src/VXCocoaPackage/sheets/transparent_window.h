#pragma once

// Invisible, borderless windows that still take the focus, and the controller that makes the one
// the sheet layer lays over a parent window.
//
// - A TransparentWindow ignores the window flags it is given: it is always frameless, without a
//   shadow, with a translucent background, and it takes the focus.
// - The controller builds its window in code (a TransparentWindow whose content view draws
//   nothing) and deletes it when it goes, unless a parent window took it first.

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "foundation/owned_view.h"

// Whether the window system blends translucent top-level windows with what lies beneath them.
// Not so on X11 without a compositing manager: there a translucent window laid over another one
// may never reach the screen, so sheets are drawn opaque and shaped instead.
bool translucentWindowsBlend();

// The part of `window` its content paints (with an alpha of at least one half), from a fresh
// rendering without its background, clipped by its mask if it has one; for shaping a window that
// cannot be translucent.
QRegion paintedShape(QWidget* window);

class TransparentWindow : public QWidget {
    Q_OBJECT

public:
    explicit TransparentWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return false; }

    // The flags every transparent window has, whatever it was asked for.
    static Qt::WindowFlags fixedFlags();
};

class TransparentWindowKeyMainAcceptable : public TransparentWindow {
    Q_OBJECT

public:
    using TransparentWindow::TransparentWindow;

    bool canBecomeMainWindow() const override { return true; }
};

// Draws nothing: the window stays clear wherever its content lies.
class TransparentWindowContentView : public QWidget {
    Q_OBJECT

public:
    explicit TransparentWindowContentView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TransparentWindowController {
public:
    TransparentWindowController();
    ~TransparentWindowController();
    TransparentWindowController(const TransparentWindowController&) = delete;
    TransparentWindowController& operator=(const TransparentWindowController&) = delete;

    // None once something else deleted it.
    TransparentWindow* window() const { return window_; }

private:
    OwnedView<TransparentWindow> window_;
};
