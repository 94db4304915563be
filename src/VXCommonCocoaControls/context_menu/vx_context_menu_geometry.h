#pragma once

// Where a context menu's window goes and how big it is, and where a sub-menu opens. Everything is
// y-up in global screen coordinates (VXCocoaPackage/windows/screen_frames.h): y = 0 is the bottom
// of the primary screen.
//
// - Width: the widest need raised to the least width, then cut to the greatest; so the greatest
//   wins when the two disagree. Height: both borders, both insets and the rows.
// - Centred wins over right-aligned. Opening upwards puts the bottom edge on the point, else the
//   top edge.
// - Only the main screen's right edge is kept: a window that would reach it ends 10 inside it.
//   The left edge is at least 10 (an absolute coordinate). Nothing keeps the window inside the
//   screen vertically.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

struct VXContextMenuMetrics {
    double borderWidth = 0;
    double menuTopInset = 0;
    double menuBottomInset = 0;
    double minWindowSize = 169;
    std::optional<double> maxWindowWidth;
};

struct VXContextMenuPlacement {
    bool rightAligned = false;
    bool centered = false;
    bool opensUpward = false;
};

// The size for rows of these needs (widths) and heights.
QSizeF contextMenuSize(const std::vector<double>& requiredWidths, const std::vector<double>& rowHeights,
                       const VXContextMenuMetrics& metrics);
// The window's origin (bottom left) for a window of `size` opened at `point`; `mainScreen` is the
// frame of the main screen, none without one.
QPointF contextMenuOrigin(QPointF point, QSizeF size, const VXContextMenuPlacement& placement,
                          const std::optional<QRectF>& mainScreen);
// The point a sub-menu `width` wide opens at beside a row whose screen rectangle is `row`: its
// top edge at the row's top, 2 left of the row or 5 right of it.
QPointF subMenuPoint(const QRectF& row, double width, VXContextSubMenuDirection direction);

// Between Qt's global coordinates (y down from the primary screen's top) and these.
QRectF globalRectToScreen(const QRectF& global);
QRectF screenRectToGlobal(const QRectF& screen);
QPointF globalPointToScreen(QPointF global);
