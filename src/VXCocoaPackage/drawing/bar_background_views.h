#pragma once

// The painted backgrounds of the windows' bars and of the sidebar panel, in y-up coordinates.
//
// - The top bar rounds its two upper corners and the bottom bar its two lower ones by the medium
//   radius, matching the window's corners; both keep a 1-point margin at the sides.
// - The sidebar panel is a rounded rectangle half a point inside its bounds, filled with a
//   vertical gradient (first colour at the top) and stroked at 1 point.
// - Colours resolve while painting, so light and dark follow the appearance.
// - The top bar moves its window when pressed (NSViewWindowDraggable).

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

#include "VXCocoaPackage/plumbing/window_drag_views.h"

QPainterPath topBarBackgroundPath(QSizeF size);
QPainterPath bottomBarBackgroundPath(QSizeF size);
QPainterPath panelBackgroundShape(QSizeF size);

class TopBarBackgroundView : public NSViewWindowDraggable {
    Q_OBJECT
    // The base forwards any arguments to QWidget: keep Qt from taking it for copyable.
    Q_DISABLE_COPY_MOVE(TopBarBackgroundView)

public:
    explicit TopBarBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class BottomBarBackgroundView : public QWidget {
    Q_OBJECT

public:
    explicit BottomBarBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PanelBackgroudView : public QWidget {
    Q_OBJECT

public:
    explicit PanelBackgroudView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
