#include "VXCocoaPackage/plumbing/window_drag_views.h"

#include <QApplication>
#include <QWindow>

namespace {

std::function<void(QWindow*)>& testMover() {
    static std::function<void(QWindow*)> mover;
    return mover;
}

}  // namespace

bool pressMayMoveWindow(const QWidget* view, QPointF position) {
    const QWidget* hit = view->childAt(position.toPoint());
    for (const QWidget* w = hit ? hit : view; w; w = w->parentWidget()) {
        const QVariant answer = w->property(kMouseDownCanMoveWindowProperty);
        if (answer.isValid()) return answer.toBool();
        if (w == view) break;
    }
    return false;
}

void moveWindowBySystem(QWindow* window) {
    if (!window) return;
    if (testMover()) testMover()(window);
    else window->startSystemMove();
}

void setWindowMoverForTesting(std::function<void(QWindow*)> mover) { testMover() = std::move(mover); }

bool WindowMoveOnDrag::follow(const QMouseEvent& event, QWidget* window) {
    if (!pressedAt_) return false;
    if (!(event.buttons() & Qt::LeftButton)) {
        pressedAt_.reset();
        return false;
    }
    if ((event.globalPosition() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return false;
    pressedAt_.reset();
    if (QWidget* top = window ? window->window() : nullptr; top && top->windowHandle()) moveWindowBySystem(top->windowHandle());
    return true;
}
