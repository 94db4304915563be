#pragma once

// Small window behaviours of the application's older windows.
//
// - A window may declare the height of a transparent title bar drawn inside its content (the
//   custom-chrome windows do); the sheet layer lifts such a window sheet by half of it.
// - The desktop has no automatic window tabs, so nothing turns them off.
// - On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QWidget>

// A window that takes key and main focus even when borderless.
class NSWindowKeyMainAcceptable : public QWidget {
    Q_OBJECT

public:
    explicit NSWindowKeyMainAcceptable(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
};

// Whether the window is in full screen now.
bool hasFullScreenMask(const QWidget* window);

void setTransparentTitlebarHeight(QWidget* window, double height);
// 0 when the window declared none.
double transparentTitlebarHeight(const QWidget* window);
