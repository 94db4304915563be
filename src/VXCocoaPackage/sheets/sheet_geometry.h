#pragma once

// Where a window sheet stands over its parent, in y-up coordinates (origin bottom left), and the
// one flip between those and Qt's global y-down ones.
//
// - The sheet is centred over the root window's frame and moved up by the vertical offset.
// - A sheet with a transparent title bar t high (t > 0) stands t/2 higher; then, when a visible
//   screen frame is known, it is clamped: its bottom never below the frame, its content (below
//   the title bar) never above it. Without a screen there is no clamp.
// - The size is never changed.

#include <QPointF>
#include <QRectF>

#include <optional>

struct SheetPlacement {
    QRectF root;     // the root window's frame
    QRectF sheet;    // the sheet's frame
    double verticalOffset = 0;
    double transparentTitlebarHeight = 0;  // 0: the title bar is not transparent
    std::optional<QRectF> visibleFrame;    // of the sheet's screen, else the root's, else the main one
};

// The sheet's new origin (y up).
QPointF sheetOrigin(const SheetPlacement& placement);

// A Qt global rectangle in y-up terms and back. Both sides flip about y = 0, which keeps every
// relation between rectangles, so any frame flipped with it can be compared.
QRectF toYUp(const QRect& rect);
QRectF toYUp(const QRectF& rect);
QPoint fromYUpOrigin(QPointF origin, double height);
