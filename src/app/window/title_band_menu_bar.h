#pragma once

// The main window's menu bar, which lies in the title band: its titles open their menus, and the
// room beside them is the band's like the rest of it. A left press there moves the window once
// dragged (window_drag_views.h), and a double click goes on to the window, which maximises or
// restores itself. While a title is highlighted (the keyboard is in the menus) the bar keeps
// every press, as a menu bar does. Main thread only.

#include <QMenuBar>

#include "VXCocoaPackage/plumbing/window_drag_views.h"

class TitleBandMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit TitleBandMenuBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool isBandAt(QPointF position) const;

    WindowMoveOnDrag move_;
};
