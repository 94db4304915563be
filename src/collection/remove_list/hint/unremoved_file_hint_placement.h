#pragma once

// Where the hint of an item that stayed sits and how wide its message is. The bubble goes above
// its mark unless it would reach into the top bar, then below it; it stays inside the screen's
// free area, its arrow sliding along its edge to keep pointing at the mark. The rules are stated with y
// growing upwards from the screen's lower edge, as the hint was first drawn up; the one flip
// to and from the screen's y-down coordinates is here.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

enum class PrefferedHintDirection { hintTop = 0, hintBottom = 1, hintLeft = 2, hintRight = 3 };

// Line feeds at the end dropped, as many as there are.
QString unremovedFileHintText(const QString& message);
// 250 for fewer than 120 characters (as the reader counts them), else 440.
int unremovedFileHintWidth(const QString& text);

// The point the arrow aims at: the middle of the mark's lower edge (global, y down).
QPoint unremovedFileHintAnchor(const QRect& markGlobal);

struct HintScreen {
    QRect geometry;   // the whole screen, global
    QRect available;  // without the top bar and panels; its top is the limit above
};

// The direction to use from the current one; without a screen the current one.
PrefferedHintDirection fittingHintDirection(PrefferedHintDirection current, QPoint anchor, QSize window,
                                            const std::optional<HintScreen>& screen);

// The window's top-left corner for the direction; none for left and right (not moved).
std::optional<QPoint> unremovedFileHintTopLeft(PrefferedHintDirection direction, QPoint anchor, QSize window);

// The top-left corner that puts `frame` inside the screen's available area, moved as little as it
// takes (a frame larger than the area keeps to its left or top); without a screen, frame's own.
QPoint keptOnScreen(const QRect& frame, const std::optional<HintScreen>& screen);

// The x of the arrow's middle in a window at `frame`: under `anchorX`, but at least `margin` in
// from either end of the window.
int unremovedFileHintArrowX(int anchorX, const QRect& frame, int margin);
