/*
 * Draws the outline of a hint balloon with its arrow and plans where the balloon goes in a
 * container, both in y-up coordinates. planHintPlacement tries the requested place, then the same
 * direction without shift and offset, then one corrected place chosen from the crossed sides. Each
 * try asks the caller's function for the balloon's size, limits the shift and gets its frame from
 * hintOrigin. hintBalloonPath needs the shift of the chosen step, since the frame was moved by it.
 */
#include "VXCommonCocoaControls/hints/hint_geometry.h"

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/outline_path.h"

namespace {

using D = VXHintArrowDirection;

// Gap added when a slide is worked out and when the container's room is judged. collisionSides
// ignores it, so a balloon 3 units inside the edge stays where it is.
constexpr double kMargin = 10;

double radiusOf(const VXHintShape& shape, VXHintCorner corner) {
    const auto found = shape.customCornersRadius.find(corner);
    return found != shape.customCornersRadius.end() ? found->second : shape.cornerRadius;
}

// A quarter circle counter-clockwise (y up) from `startDegrees`, after a line to its start.
void quarterArc(QPainterPath& path, QPointF centre, double radius, double startDegrees) {
    if (radius == 0) return;  // the corner point is where the path already stands
    // A negative radius puts the arc's points on the other side of the centre.
    if (radius < 0) {
        // Radius -5 from 270 degrees becomes 5 from 90; the arc still starts where the path
        // stands.
        radius = -radius;
        startDegrees += 180;
    }
    // Qt's angles turn the other way round in y-up coordinates.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -startDegrees, -90);
}

void arrow(QPainterPath& path, QPointF firstBase, QPointF tip, QPointF secondBase, double tipRadius) {
    path.lineTo(firstBase);
    addArcToPoint(path, tip, secondBase, tipRadius);
    path.lineTo(secondBase);
}

VXHintArrowDirection opposite(VXHintArrowDirection d) {
    switch (d) {
    case D::left: return D::right;
    case D::right: return D::left;
    case D::top: return D::bottom;
    case D::bottom: return D::top;
    }
    return d;
}

bool isHorizontalSide(CollisionSide side) { return side == CollisionSide::left || side == CollisionSide::right; }

// The side of the balloon away from its arrow, as a side of the window it may cross.
CollisionSide farSide(VXHintArrowDirection d) {
    switch (d) {
    case D::left: return CollisionSide::right;
    case D::right: return CollisionSide::left;
    case D::bottom: return CollisionSide::top;
    case D::top: return CollisionSide::bottom;
    }
    return CollisionSide::top;
}

VXHintArrowDirection directionNamed(CollisionSide side) {
    switch (side) {
    case CollisionSide::top: return D::top;
    case CollisionSide::bottom: return D::bottom;
    case CollisionSide::left: return D::left;
    case CollisionSide::right: return D::right;
    }
    return D::top;
}

// How far a balloon of `size` centred on `p` sticks out past `side`, with the margin.
double overflow(CollisionSide side, QPointF p, QSizeF size, const QRectF& c) {
    switch (side) {
    case CollisionSide::top: return p.y() + size.height() / 2 + kMargin - (c.y() + c.height());
    case CollisionSide::bottom: return p.y() - size.height() / 2 - kMargin + c.y();
    case CollisionSide::left: return p.x() - size.width() / 2 - kMargin + c.x();
    // Point x 950, width 200 and a container from 0 to 1000 give 950 + 100 + 10 - 1000 = 60; an
    // arrow shift of 60 then puts the balloon's right edge at 990.
    case CollisionSide::right: return p.x() + size.width() / 2 + kMargin - (c.x() + c.width());
    }
    return 0;
}

}  // namespace

bool isHorizontalArrow(VXHintArrowDirection direction) { return direction == D::left || direction == D::right; }

QPainterPath hintBalloonPath(const VXHintShape& shape, QSizeF size, double e) {
    const D d = shape.arrowDirection;
    const double aw = shape.arrowWidth, ah = shape.arrowHeight, s = shape.arrowShift, tip = shape.arrowCornerRadius;
    // A left or right arrow sticks out by its width, a top or bottom one by its height; the other
    // measure is the breadth of its base. The body gives up that depth on the arrow's side only.
    const double minX = e + (d == D::left ? aw : 0);
    const double maxX = size.width() - e - (d == D::right ? aw : 0);
    const double minY = e + (d == D::bottom ? ah : 0);
    const double maxY = size.height() - e - (d == D::top ? ah : 0);
    const double x = (maxX - minX) / 2 + s;  // from the view's origin, not the body's edge
    const double y = (maxY - minY) / 2 + s;
    const double bottomRight = radiusOf(shape, VXHintCorner::bottomRight);
    const double topRight = radiusOf(shape, VXHintCorner::topRight);
    const double topLeft = radiusOf(shape, VXHintCorner::topLeft);
    const double bottomLeft = radiusOf(shape, VXHintCorner::bottomLeft);

    QPainterPath path;
    path.moveTo(maxX - bottomRight, minY);
    quarterArc(path, {maxX - bottomRight, minY + bottomRight}, bottomRight, 270);
    // The outline runs counter-clockwise, so the base points must too: upwards on the right side,
    // leftwards on the top, downwards on the left, rightwards on the bottom.
    if (d == D::right) arrow(path, {maxX, y - ah / 2}, {maxX + aw, y}, {maxX, y + ah / 2}, tip);
    path.lineTo(maxX, maxY - topRight);
    quarterArc(path, {maxX - topRight, maxY - topRight}, topRight, 0);
    if (d == D::top) arrow(path, {x + aw / 2, maxY}, {x, maxY + ah}, {x - aw / 2, maxY}, tip);
    path.lineTo(minX + topLeft, maxY);
    quarterArc(path, {minX + topLeft, maxY - topLeft}, topLeft, 90);
    if (d == D::left) arrow(path, {minX, y + ah / 2}, {minX - aw, y}, {minX, y - ah / 2}, tip);
    path.lineTo(minX, minY + bottomLeft);
    quarterArc(path, {minX + bottomLeft, minY + bottomLeft}, bottomLeft, 180);
    if (d == D::bottom) arrow(path, {x - aw / 2, minY}, {x, minY - ah}, {x + aw / 2, minY}, tip);
    path.lineTo(maxX - bottomRight, minY);
    return path;
}

std::vector<CollisionSide> collisionSides(const QRectF& f, const QRectF& c) {
    std::vector<CollisionSide> sides;
    // Strict comparisons: a balloon that just touches an edge does not collide. planHintPlacement
    // relies on the order here, top or bottom before left or right.
    if (f.y() + f.height() > c.y() + c.height()) sides.push_back(CollisionSide::top);
    if (c.y() > f.y()) sides.push_back(CollisionSide::bottom);
    if (c.x() > f.x()) sides.push_back(CollisionSide::left);
    if (f.x() + f.width() > c.x() + c.width()) sides.push_back(CollisionSide::right);
    return sides;
}

double clampedArrowShift(double shift, VXHintArrowDirection direction, QSizeF size, double arrowWidth,
                         double arrowHeight) {
    // At the limit the arrow's base reaches the end of its side: width 200 and arrow width 20
    // allow 90, so a shift of -120 becomes -90.
    const double limit = isHorizontalArrow(direction) ? std::abs(size.height() / 2 - arrowHeight / 2)
                                                      : std::abs(size.width() / 2 - arrowWidth / 2);
    const double magnitude = std::min(std::abs(shift), limit);
    return shift < 0 ? -magnitude : magnitude;
}

// Puts the arrow's tip on the point. For a top arrow, width 200 and shift 20, the tip is 120 from
// the balloon's left edge, so the origin lies 120 left of the point.
QPointF hintOrigin(VXHintArrowDirection direction, QPointF p, QSizeF size, double t) {
    const double w = size.width(), h = size.height();
    switch (direction) {
    case D::left: return {p.x(), p.y() - h / 2 - t};
    case D::right: return {p.x() - w, p.y() - h / 2 - t};
    case D::bottom: return {p.x() - w / 2 - t, p.y()};
    case D::top: return {p.x() - w / 2 - t, p.y() - h};
    }
    return p;
}

std::vector<HintPlacementStep> planHintPlacement(const HintPlacementRequest& request, const HintBalloonSize& size) {
    const QRectF& c = request.container;
    auto step = [&](D d, double shift, QPointF point, QPointF offset, bool swapped) {
        // Width and height trade roles when the arrow turns to the other axis; swapping 20 by 10
        // to 10 by 20 keeps the base 20 and the depth 10.
        const HintArrowMetrics m = swapped ? HintArrowMetrics{request.metrics.height, request.metrics.width}
                                           : request.metrics;
        const QSizeF balloon = size(d, m);
        const double t = clampedArrowShift(shift, d, balloon, m.width, m.height);
        return HintPlacementStep{d, t, QRectF(hintOrigin(d, point, balloon, t) + offset, balloon), swapped};
    };

    std::vector<HintPlacementStep> steps;
    steps.push_back(step(request.direction, request.shift, request.point, request.offset, false));
    if (collisionSides(steps.back().frame, c).empty()) return steps;

    steps.push_back(step(request.direction, 0, request.point, {}, false));
    const std::vector<CollisionSide> sides = collisionSides(steps.back().frame, c);
    if (sides.empty()) return steps;

    const D d = request.direction;
    const QSizeF balloon = steps.back().frame.size();
    const bool onAxis = sides.size() == 1 && isHorizontalSide(sides[0]) == isHorizontalArrow(d);
    // A 200 by 100 balloon needs 420 by 220: room for it and the margin on both sides of a point.
    const bool tooSmall =
        c.width() < 2 * (balloon.width() + kMargin) || c.height() < 2 * (balloon.height() + kMargin);
    D next = D::top;
    double shift = 0;
    QPointF point = request.point;
    // Three or four sides, or two opposite ones, mean the balloon is larger than the window.
    if (((sides.size() >= 2 || onAxis) && tooSmall) || sides.size() > 2) {
        // In a 400 by 300 container at the origin, a 200 by 100 balloon gets the point (200, 200);
        // the top arrow without shift then gives the origin (100, 100), the centre.
        point = QPointF(c.width() / 2, c.height() / 2 + balloon.height() / 2);
    } else if (onAxis && sides[0] == farSide(d)) {
        next = opposite(d);
    } else if (sides.size() == 1) {
        next = d;
        shift = overflow(sides[0], request.point, balloon, c);
    } else {  // over a corner: the first side names the arrow, the second gives the slide
        // A left arrow at (950, 790) in a 1000 by 800 container, with a 200 by 100 balloon,
        // crosses top and right: it becomes a top arrow, balloon below the point, with a shift of
        // 60.
        next = directionNamed(sides[0]);
        shift = overflow(sides[1], request.point, balloon, c);
    }
    // This step is not tested for collisions again and its shift may be cut by the clamp, so the
    // last frame can still cross a side.
    steps.push_back(step(next, shift, point, {}, isHorizontalArrow(next) != isHorizontalArrow(d)));
    return steps;
}
