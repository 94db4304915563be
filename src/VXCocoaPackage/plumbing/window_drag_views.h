#pragma once

// Views that say whether a left press on them may move their window.
//
// - A draggable view that gets a left press nothing inside it took moves the window once the
//   pointer has gone the drag distance with the button held: asked at the press, a window manager
//   that sees the release before its grab keeps the window on the pointer after a plain click.
//   The window system moves it (so the window manager snaps and tiles it); the window first goes
//   the way the pointer went since the press, so no motion is lost. Where the window system moves
//   no window (no window manager, offscreen), the window follows the pointer itself until the
//   release. Where the press began decides, as on the desktop the program was designed for: the
//   first widget from the one under the pointer up to the draggable view that answers (a
//   draggable or not-draggable view) has the say; others have none.
// - So an NSViewWindowNotDraggable inside a draggable view keeps the window still, and a control
//   that takes its press never lets it reach the draggable view at all.
// - A double click where a press may move the window is left to the views behind it, up to the
//   window, which may maximise or restore itself as a title bar does.
// - The image view of the kit lies in controls/, which builds on this folder: its draggable form,
//   NSImageViewDrable, is WindowDraggable<ImageView>, named where it is used.
// - On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "VXCocoaPackage/painted/adaptive_blend_view.h"

class QWindow;

inline constexpr const char* kMouseDownCanMoveWindowProperty = "mouseDownCanMoveWindow";

// Whether a left press at `position` (in `view`) that reached `view` unhandled may move the window.
bool pressMayMoveWindow(const QWidget* view, QPointF position);
// Asks the window system to move the top-level `window` with the pointer, the pointer having gone
// `dragged` since the press; answers whether it took the move. Tests replace what it asks (none:
// the window system); a replacement takes every move.
bool moveWindowBySystem(QWidget* window, QPoint dragged);
void setWindowMoverForTesting(std::function<void(QWindow*)> mover);

// A press that may move its window: the move starts when the pointer, button held, has gone the
// desktop's drag distance from the press. Main thread only.
class WindowMoveOnDrag {
public:
    void press(const QMouseEvent& event) {
        pressedAt_ = event.globalPosition();
        byHandFrom_.reset();
    }
    // Starts the move of `view`'s window when due, and moves it along where the window system does
    // not; true from the start of the move on.
    bool follow(const QMouseEvent& event, QWidget* view);
    void release() {
        pressedAt_.reset();
        byHandFrom_.reset();
    }
    bool pending() const { return pressedAt_.has_value(); }

private:
    std::optional<QPointF> pressedAt_;
    // The window's place at the press, while it follows the pointer itself.
    std::optional<QPoint> byHandFrom_;
};

template <class Base>
class WindowDraggable : public Base {
public:
    template <class... Args>
    explicit WindowDraggable(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->setProperty(kMouseDownCanMoveWindowProperty, true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        Base::mousePressEvent(event);
        if (event->isAccepted() || event->button() != Qt::LeftButton) return;
        if (!pressMayMoveWindow(this, event->position())) return;
        move_.press(*event);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (move_.pending() && move_.follow(*event, this)) {
            event->accept();
            return;
        }
        Base::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        move_.release();
        Base::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && pressMayMoveWindow(this, event->position())) {
            move_.release();
            event->ignore();
            return;
        }
        Base::mouseDoubleClickEvent(event);
    }

private:
    WindowMoveOnDrag move_;
};

using NSViewWindowDraggable = WindowDraggable<QWidget>;
using NSVisualEffectViewDrable = WindowDraggable<VisualEffectView>;

class NSViewWindowNotDraggable : public QWidget {
public:
    explicit NSViewWindowNotDraggable(QWidget* parent = nullptr) : QWidget(parent) {
        setProperty(kMouseDownCanMoveWindowProperty, false);
    }
};
