#pragma once

// Views that say whether a left press on them may move their window.
//
// - A draggable view that gets a left press nothing inside it took asks the window system to
//   move the window (QWindow::startSystemMove). Where the press began decides, as on the desktop
//   the program was designed for: the first widget from the one under the pointer up to the
//   draggable view that answers (a draggable or not-draggable view) has the say; others have none.
// - So an NSViewWindowNotDraggable inside a draggable view keeps the window still, and a control
//   that takes its press never lets it reach the draggable view at all.
// - The image view of the kit lies in controls/, which builds on this folder: its draggable form,
//   NSImageViewDrable, is WindowDraggable<ImageView>, named where it is used.
// - On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

#include <functional>

#include "VXCocoaPackage/painted/adaptive_blend_view.h"

class QWindow;

inline constexpr const char* kMouseDownCanMoveWindowProperty = "mouseDownCanMoveWindow";

// Whether a left press at `position` (in `view`) that reached `view` unhandled may move the window.
bool pressMayMoveWindow(const QWidget* view, QPointF position);
// Asks the window system to move `window`; tests replace it (none: back to startSystemMove).
void moveWindowBySystem(QWindow* window);
void setWindowMoverForTesting(std::function<void(QWindow*)> mover);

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
        if (QWidget* window = this->window(); window->windowHandle()) moveWindowBySystem(window->windowHandle());
        event->accept();
    }
};

using NSViewWindowDraggable = WindowDraggable<QWidget>;
using NSVisualEffectViewDrable = WindowDraggable<VisualEffectView>;

class NSViewWindowNotDraggable : public QWidget {
public:
    explicit NSViewWindowNotDraggable(QWidget* parent = nullptr) : QWidget(parent) {
        setProperty(kMouseDownCanMoveWindowProperty, false);
    }
};
