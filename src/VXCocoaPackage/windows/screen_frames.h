#pragma once

// Screens as window placement and fitting see them, behind one replaceable source.
//
// - Frames are y-up, as the placement formulas are written: global coordinates whose y = 0 is the
//   bottom edge of the primary screen. The real source flips Qt's screen geometry once, here;
//   windowFrame() and setWindowFrame() flip a window's geometry the same way.
// - A window's frame is its geometry (the kit's windows are frameless, so there is no title bar
//   to add).
// - Tests put in a source of their own: the offscreen platform has one fixed screen.
// - Main thread only.

#include <QRectF>

#include <optional>
#include <vector>

class QWidget;

struct ScreenFrames {
    const void* id = nullptr;  // which screen: the QScreen for real ones
    QRectF frame;
    QRectF visibleFrame;  // without the panels and docks of the desktop

    bool operator==(const ScreenFrames&) const = default;
};

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // Every screen, the primary one first.
    virtual std::vector<ScreenFrames> screens() const;
    // The screen of the window that has the focus, else the first screen; none without screens.
    virtual std::optional<ScreenFrames> mainScreen() const;
    // The screen the window is on; none without screens.
    virtual std::optional<ScreenFrames> screenOf(const QWidget* window) const;

    static const ScreenSource& current();
    // Replaces the source (none: back to the real screens); the caller keeps it alive meanwhile.
    static void setCurrent(const ScreenSource* source);
};

// The window's frame in y-up global coordinates of the current source.
QRectF windowFrame(const QWidget* window);
// Gives the window that y-up frame (size and place).
void setWindowFrame(QWidget* window, const QRectF& frame);
