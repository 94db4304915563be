/*
 * Works out where a window's frame should go, on a screen or over a parent window, and moves it
 * there without changing its size. The screen-based functions all end in vxPosition, which picks
 * the screen and decides whether to move at all; centering over a parent bypasses it. Frames are
 * in y-up coordinates, so a rectangle's origin is its lower left corner.
 */
#include "VXCocoaPackage/windows/window_placement.h"

#include <QWidget>

QPointF placedOrigin(const VXWindowPosition& position, const QRectF& visibleFrame, const QRectF& frame) {
    if (position.kind == VXWindowPosition::Kind::custom) return visibleFrame.topLeft() + position.origin;
    // Half of the free space goes on each side: a 400 by 300 frame in a visible frame at (0, 40)
    // of 1000 by 700 lands at (300, 240).
    return QPointF(visibleFrame.x() + (visibleFrame.width() - frame.width()) * 0.5,
                   visibleFrame.y() + (visibleFrame.height() - frame.height()) * 0.5);
}

// A window larger than its parent sticks out equally on both sides, as the offset becomes
// negative.
QPointF centeredOrigin(const QRectF& parentFrame, const QRectF& frame) {
    return QPointF(parentFrame.x() + (parentFrame.width() - frame.width()) * 0.5,
                   parentFrame.y() + (parentFrame.height() - frame.height()) * 0.5);
}

namespace {

void moveOrigin(QWidget* window, QPointF origin) {
    QRectF frame = windowFrame(window);
    frame.moveTopLeft(origin);  // in y-up terms the rectangle's "top left" is its origin
    setWindowFrame(window, frame);
}

}  // namespace

void vxPosition(QWidget* window, const VXWindowPosition& position, const std::optional<ScreenFrames>& screen) {
    if (!window) return;
    const ScreenSource& source = ScreenSource::current();
    // The given screen wins, then the main screen, then the first one listed; with no screen at
    // all the window stays put.
    std::optional<ScreenFrames> target = screen ? screen : source.mainScreen();
    if (!target) {
        const std::vector<ScreenFrames> all = source.screens();
        if (all.empty()) return;
        target = all.front();
    }
    // A visible window already on the target screen keeps its place, so asking again does not undo
    // a move by the user. A hidden window is placed every time.
    if (window->isVisible()) {
        const std::optional<ScreenFrames> current = source.screenOf(window);
        if (current && current->id == target->id) return;
    }
    moveOrigin(window, placedOrigin(position, target->visibleFrame, windowFrame(window)));
}

void vxPositionCenterOnScreen(QWidget* window, const std::optional<ScreenFrames>& screen) {
    vxPosition(window, VXWindowPosition::center(), screen);
}

void vxPositionCenterOnActiveScreen(QWidget* window) { vxPosition(window, VXWindowPosition::center(), std::nullopt); }

void vxPositionCustomTo(QWidget* window, double x, double y, const std::optional<ScreenFrames>& screen) {
    vxPosition(window, VXWindowPosition::custom(x, y), screen);
}

void vxPositionCustomTo(QWidget* window, double x, double y) { vxPositionCustomTo(window, x, y, std::nullopt); }

void placeInTheCenterOfTheWindow(QWidget* window, const QWidget* parent) {
    if (!window || !parent) return;
    moveOrigin(window, centeredOrigin(windowFrame(parent), windowFrame(window)));
}

void showWindowInTheCenter(QWidget* window, const QWidget* parent) {
    if (!window) return;
    // The window is shown even without a parent; only the centering is skipped then.
    window->show();
    placeInTheCenterOfTheWindow(window, parent);
}

void vxPresentWithAlreadyOpenedHandler(QWidget* window, const std::function<void()>& handler) {
    if (!window) return;
    if (window->isVisible()) {
        // Linux desktops have no spaces for the window to follow the user into.
        window->raise();
        window->activateWindow();
        return;
    }
    window->show();
    // The handler runs only when this call showed the window, not when it was already visible; an
    // empty one is skipped, which vxPresent relies on.
    if (handler) handler();
}

void vxPresent(QWidget* window) { vxPresentWithAlreadyOpenedHandler(window, nullptr); }
