#pragma once

// Outlines of painted views and button backgrounds, in y-up coordinates (flip.h).
//
// - An outline is a plain rectangle for a radius of 0 or less, else a rounded rectangle (Qt
//   limits the radius to half the shorter side). An empty or negative rectangle gives an empty
//   path; nothing here yields NaN.
// - A ring is the band between an outline and the outline inset by `width` whose radius shrinks
//   by `width` (not below 0), filled with the odd-even rule.
// - The bar outline gives each corner its own radius through tangent arcs; it does not limit the
//   radii (callers pass small ones).

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <utility>

QPainterPath outlinePath(const QRectF& rect, double radius);
QPainterPath ringPath(const QRectF& rect, double width, double radius);

// Adds a line towards `corner` and an arc of `radius` tangent to the lines from the current
// point to `corner` and from `corner` to `towards`; a line to `corner` alone when the radius is
// 0 or less or the three points give no corner.
void addArcToPoint(QPainterPath& path, QPointF corner, QPointF towards, double radius);

// The closed outline of the rectangle whose corners have radii r1 (min x, min y), r2 (max x,
// min y), r3 (max x, max y) and r4 (min x, max y), starting at (min x + r4, max y).
QPainterPath makeBarBackgroundPath(double x, double y, double width, double height, double r1, double r2, double r3,
                                   double r4);

// Qt widgets animate nothing implicitly, so this only runs `body` and hands back its result.
template <class Body>
decltype(auto) performWithoutImplicitAnimations(Body&& body) {
    return std::forward<Body>(body)();
}
