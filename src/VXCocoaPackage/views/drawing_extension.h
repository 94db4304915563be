#pragma once

// Gradients, saved painter state and edge insets, in the kit's y-up coordinates: the painter is
// already flipped (flip.h), so the rectangles and points here are the formulas' own.

#include <QGradient>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <utility>

// Fills `rect` with the gradient running from (x + sx * width, y + sy * height) to
// (x + ex * width, y + ey * height), continued before the start and after the end.
void drawGradient(QPainter& painter, const QGradientStops& stops, const QRectF& rect, QPointF fromUnitPoint,
                  QPointF toUnitPoint);
// Fills `rect` with the gradient at the angle that looks like `degrees` in a rectangle that is not
// square (0 runs left to right, 90 bottom to top). An empty rectangle draws nothing.
void drawGradient(QPainter& painter, const QGradientStops& stops, const QRectF& rect, double visualAngle);

// Fills `area` with the gradient running from `start` to `end`, continued before the start and
// after the end (a clip set beforehand shapes what is painted).
void fillLinearGradient(QPainter& painter, const QGradientStops& stops, const QRectF& area, QPointF start, QPointF end);
// Fills `rect` with the gradient at `degrees` (0 runs left to right, 90 bottom to top), its ends
// on the rectangle's farthest corners so that the whole rectangle is spanned.
void drawGradientInRect(QPainter& painter, const QGradientStops& stops, const QRectF& rect, double degrees);

// The angle to draw at so that `degrees` holds visually in `size`; `degrees` itself for an empty size.
double visualGradientAngle(double degrees, QSizeF size);
// The end points of a gradient at `degrees` through the centre of `rect`, far enough apart that
// the gradient spans the whole rectangle.
std::pair<QPointF, QPointF> gradientLineAtAngle(const QRectF& rect, double degrees);

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// The rectangle moved in by the insets (y up: the bottom inset raises the origin).
QRectF insetBy(const QRectF& rect, const EdgeInsets& insets);

// Runs `draw` between a save and a restore of the painter's state.
template <class Draw>
void performSavingState(QPainter& painter, Draw&& draw) {
    painter.save();
    std::forward<Draw>(draw)();
    painter.restore();
}
