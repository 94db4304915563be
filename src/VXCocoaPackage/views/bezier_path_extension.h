#pragma once

// Rounded-rectangle border paths as plain geometry, in y-up coordinates (see flip.h).
//
// - A contour is a list of path elements (lines and cubic curves); each element's point is where
//   that segment ends, and the first starts at the path's current point.
// - The rounded contour has ten elements: from the middle of the left edge down, along the
//   bottom, up the right edge, back along the top, to the middle of the left edge. Each corner is
//   one cubic whose control points lie on the two edges at half the radius from its ends.
// - An inset scales the contour about the rectangle's centre so that each edge moves in by
//   exactly the inset (the corners shrink with it; it is not an offset curve).
// - A rectangle of zero (or negative) width or height gives empty paths; no point is ever NaN.
//   The radius is not limited to half the shorter side.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>
#include <span>
#include <vector>

struct PathElement {
    enum class Kind { lineTo, curveTo };
    Kind kind = Kind::lineTo;
    QPointF point;
    QPointF controlPoint1;
    QPointF controlPoint2;

    static PathElement lineTo(QPointF point) { return {Kind::lineTo, point, {}, {}}; }
    static PathElement curveTo(QPointF point, QPointF controlPoint1, QPointF controlPoint2) {
        return {Kind::curveTo, point, controlPoint1, controlPoint2};
    }
    bool operator==(const PathElement&) const = default;
};

using RoundedContour = std::array<PathElement, 10>;

// The contour of `rect` (origin at its bottom left) with corner `radius`, inset by `inset`.
RoundedContour roundedRectContour(const QRectF& rect, double radius, double inset = 0);
// The same closed contour traced the other way round.
std::vector<PathElement> reversedContour(std::span<const PathElement> contour);
// Adds the element's segment to `path`.
void applyElement(QPainterPath& path, const PathElement& element);

// The middle line of a border `lineWidth` wide lying just inside `rect`, to stroke with that width.
// It starts on the left edge and steps in to the contour: stroke it with Qt::FlatCap (Qt's
// default square cap would show that step outside the border).
QPainterPath borderStrokePath(const QRectF& rect, double lineWidth, double radius);
// The band between the rounded outline of `rect` and that outline inset by `bandWidth`, to fill
// (non-zero rule: the two outlines run opposite ways, so only the band is filled).
QPainterPath borderBandPath(const QRectF& rect, double bandWidth, double radius);
