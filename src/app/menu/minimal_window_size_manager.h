#pragma once

// Keeps the main window usable on small screens: its designed minimum size is lowered to what
// the visible part of its screen can show, and a window that no longer fits (another display,
// another resolution) is shrunk and centred there.
//
// - The visible part is the screen's available geometry (without panels and docks) of the
//   window's screen, else the primary screen; with no screen at all the window's own frame.
// - Sizes are the window's own (without the window manager's frame), so the frame's margins are
//   taken off the visible size first.
// - Measured again on every change of a screen's available geometry, of the screens and of the
//   window's screen; the limits are applied when the measured size changed.
// - The window is held weakly; main thread only.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

struct WindowLimits {
    QSize minimumSize;
    // The new frame, when the window must move or change its size.
    std::optional<QRect> frame;

    bool operator==(const WindowLimits&) const = default;
};

// The limits of a window of that designed minimum and frame in that visible area. Centring is
// the same with y up or y down, so the rectangles may be in either orientation.
WindowLimits minimalWindowLimits(QSize designedMinimum, const QRect& visible, const QRect& frame);

// The screen's available geometry, or `ownFrame` without a screen.
QRect visibleFrameOf(const QScreen* screen, const QRect& ownFrame);

class MinimalWindowSizeManager : public QObject {
public:
    // Applies the limits once.
    explicit MinimalWindowSizeManager(QWidget* window);

    // Measures again and applies the limits when the available size changed.
    void didBecomeActive();

    QSize originalMinSize() const { return originalMinSize_; }
    QSize availableSize() const { return availableSize_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindowScreen();
    QRect visibleFrame() const;
    void applyLimits();
    void followScreen(QScreen* screen);

    QPointer<QWidget> window_;
    const QSize originalMinSize_;
    QSize availableSize_;
};
