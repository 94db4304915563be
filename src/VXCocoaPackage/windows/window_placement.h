#pragma once

// Placing windows on a screen or over another window, and presenting a window controller's window.
//
// - Placement moves a window's origin and never changes its size; the result is not clamped to
//   the screen. A visible window already on the target screen is never moved, not even to a
//   custom point.
// - The screen is the one given, else the main screen, else the first; without any, nothing
//   happens. Screens and frames come from ScreenSource (y-up, screen_frames.h).
// - What a window controller does here takes its window (none: nothing happens).
// - Main thread only.

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

#include "VXCocoaPackage/windows/screen_frames.h"

class QWidget;

// Where a window goes on a screen: a custom origin from the bottom left of the visible frame, or
// the centre of the visible frame.
struct VXWindowPosition {
    enum class Kind { custom, center };
    Kind kind = Kind::center;
    QPointF origin;

    static VXWindowPosition center() { return {}; }
    static VXWindowPosition custom(double x, double y) { return {Kind::custom, QPointF(x, y)}; }
};

// The y-up origin a window of `frame` gets at `position` in `visibleFrame`.
QPointF placedOrigin(const VXWindowPosition& position, const QRectF& visibleFrame, const QRectF& frame);
// The origin that centres `frame` over `parentFrame`.
QPointF centeredOrigin(const QRectF& parentFrame, const QRectF& frame);

// The window at `position` on `screen` (none: the main screen, else the first).
void vxPosition(QWidget* window, const VXWindowPosition& position, const std::optional<ScreenFrames>& screen);
void vxPositionCenterOnScreen(QWidget* window, const std::optional<ScreenFrames>& screen);
void vxPositionCenterOnActiveScreen(QWidget* window);
void vxPositionCustomTo(QWidget* window, double x, double y, const std::optional<ScreenFrames>& screen);
void vxPositionCustomTo(QWidget* window, double x, double y);
// Many windows call it when they load; there is nothing to turn off here.
inline void disableTitledFor10_14(QWidget*) {}

// What a window controller does with its window.
// Moves `window`'s origin so that it is centred over `parent`.
void placeInTheCenterOfTheWindow(QWidget* window, const QWidget* parent);
// Shows `window`, then centres it over `parent`.
void showWindowInTheCenter(QWidget* window, const QWidget* parent);
// A visible window comes to the front and takes the focus; the handler is not called. A hidden
// one is shown, and then the handler runs.
void vxPresentWithAlreadyOpenedHandler(QWidget* window, const std::function<void()>& handler);
void vxPresent(QWidget* window);
