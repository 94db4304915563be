#pragma once

// The hint balloon's geometry as plain functions, in y-up coordinates (flip.h): its outline, the
// sides of the window it crosses, and where it goes so that the arrow's tip touches a point.
//
// - A balloon is a body with one triangular arrow on the side `VXHintArrowDirection` names; the
//   arrow's box is arrowWidth along x and arrowHeight along y, whichever side it is on, so an
//   arrow that moves to the other axis needs the two exchanged (the placement does that).
// - The arrow's centre line is counted from the view's origin (width or height of the body / 2
//   plus the shift), not from the body's edge: the outline, inset by half its line width, has its
//   arrow that much nearer the origin than the fill.
// - Nothing in the outline is clamped: radii over half a side and shifts past a corner are drawn
//   as given. The placement keeps its shift within the side.
// - Placement works in the window content view's coordinates, whose frame starts at (0, 0); it
//   tries the asked side, then the arrow centred, then flips, slides or centres the balloon.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

enum class VXHintArrowDirection : std::uint8_t { left = 0, bottom = 1, right = 2, top = 3 };
enum class VXHintCorner : std::uint8_t { topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3 };
enum class CollisionSide : std::uint8_t { top = 0, bottom = 1, left = 2, right = 3 };

using VXHintCornerRadii = std::map<VXHintCorner, double>;

// left and right.
bool isHorizontalArrow(VXHintArrowDirection direction);

struct VXHintShape {
    VXHintArrowDirection arrowDirection = VXHintArrowDirection::left;
    double cornerRadius = 0;
    double arrowWidth = 0;
    double arrowHeight = 0;
    double arrowShift = 0;
    double arrowCornerRadius = 0;
    VXHintCornerRadii customCornersRadius;
};

// The outline of a balloon view of `size`, its body inset by `edgeMargin` (0 for the fill, half
// the line width for the stroke). Counter-clockwise from the bottom edge by the bottom-right
// corner, not closed by a close element (it ends where it began).
QPainterPath hintBalloonPath(const VXHintShape& shape, QSizeF size, double edgeMargin);

// The sides of `container` that `frame` crosses, in the order top, bottom, left, right.
std::vector<CollisionSide> collisionSides(const QRectF& frame, const QRectF& container);

// `shift` limited to |side / 2 − arrow base / 2| of a balloon of `size`, keeping its sign.
double clampedArrowShift(double shift, VXHintArrowDirection direction, QSizeF size, double arrowWidth,
                         double arrowHeight);

// The frame origin of a balloon of `size` whose arrow on `direction`, shifted by `shift`, ends at `point`.
QPointF hintOrigin(VXHintArrowDirection direction, QPointF point, QSizeF size, double shift);

struct HintArrowMetrics {
    double width = 0;
    double height = 0;
    bool operator==(const HintArrowMetrics&) const = default;
};

struct HintPlacementRequest {
    VXHintArrowDirection direction = VXHintArrowDirection::top;
    double shift = 0;
    QPointF offset;      // added to the first try only
    QPointF point;       // the target point in the container's coordinates
    QRectF container;    // the content view's frame, origin (0, 0)
    HintArrowMetrics metrics;  // the caller's arrow, as given
};

struct HintPlacementStep {
    VXHintArrowDirection direction = VXHintArrowDirection::top;
    double shift = 0;  // as clamped
    QRectF frame;
    bool metricsSwapped = false;
};

// The balloon's size with the arrow on `direction` and the arrow box `metrics` (as in effect).
using HintBalloonSize = std::function<QSizeF(VXHintArrowDirection direction, HintArrowMetrics metrics)>;

// The tries of one placement, one to three; the last is where the balloon goes.
std::vector<HintPlacementStep> planHintPlacement(const HintPlacementRequest& request, const HintBalloonSize& size);
