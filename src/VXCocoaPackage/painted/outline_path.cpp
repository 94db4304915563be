/*
 * Turns rectangles, widths and radii into QPainterPaths. The ring lays one plain outline inside
 * another and leaves it to the odd-even rule to keep the band between them. The bar outline walks
 * round its four corners through addArcToPoint, which takes the path's current position as its
 * incoming edge, so the order of the corner calls matters. Input that would divide by zero ends in
 * an empty path or a straight corner.
 */
#include "VXCocoaPackage/painted/outline_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Negated comparisons make a NaN extent count as empty too.
bool isEmpty(const QRectF& rect) { return !(rect.width() > 0) || !(rect.height() > 0); }

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

double degreesOf(QPointF fromCentre) {
    // Qt's arc angles run counter-clockwise with y pointing down.
    return std::atan2(-fromCentre.y(), fromCentre.x()) * 180 / std::numbers::pi;
}

}  // namespace

QPainterPath outlinePath(const QRectF& rect, double radius) {
    QPainterPath path;
    if (isEmpty(rect)) return path;
    if (radius > 0) {
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

QPainterPath ringPath(const QRectF& rect, double width, double radius) {
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    if (isEmpty(rect) || !(width > 0)) return ring;
    ring.addPath(outlinePath(rect, radius));
    const QRectF inner = rect.adjusted(width, width, -width, -width);
    // An inner edge of no extent leaves the whole outline filled.
    ring.addPath(outlinePath(inner, radius > 0 ? std::max(radius - width, 0.0) : 0));
    return ring;
}

void addArcToPoint(QPainterPath& path, QPointF corner, QPointF towards, double radius) {
    const QPointF from = path.currentPosition();
    const QPointF a = from - corner, b = towards - corner;
    const double la = length(a), lb = length(b);
    if (!(radius > 0) || !std::isfinite(radius) || la == 0 || lb == 0) {
        path.lineTo(corner);
        return;
    }
    const QPointF ua = a / la, ub = b / lb;
    const double cosine = std::clamp(QPointF::dotProduct(ua, ub), -1.0, 1.0);
    const double angle = std::acos(cosine);
    if (angle < 1e-9 || std::numbers::pi - angle < 1e-9) {  // the three points lie on one line
        path.lineTo(corner);
        return;
    }
    // At a right angle tan(45°) is 1, so the tangent points lie one radius from the corner.
    const double toTangent = radius / std::tan(angle / 2);
    const QPointF start = corner + ua * toTangent, end = corner + ub * toTangent;
    const QPointF bisector = (ua + ub) / length(ua + ub);
    const QPointF centre = corner + bisector * (radius / std::sin(angle / 2));
    path.lineTo(start);
    const double startDegrees = degreesOf(start - centre);
    double sweep = degreesOf(end - centre) - startDegrees;
    // Takes the short way round: a start near -180 and an end at 90 give 270, which becomes -90.
    if (sweep > 180) sweep -= 360;
    if (sweep < -180) sweep += 360;
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startDegrees, sweep);
}

QPainterPath makeBarBackgroundPath(double x, double y, double width, double height, double r1, double r2, double r3,
                                   double r4) {
    const double minX = std::min(x, x + width), maxX = std::max(x, x + width);
    const double minY = std::min(y, y + height), maxY = std::max(y, y + height);
    QPainterPath path;
    // Starting past the r4 arc gives the first corner an incoming edge.
    path.moveTo(minX + std::max(r4, 0.0), maxY);
    addArcToPoint(path, {minX, maxY}, {minX, minY}, r4);
    addArcToPoint(path, {minX, minY}, {maxX, minY}, r1);
    addArcToPoint(path, {maxX, minY}, {maxX, maxY}, r2);
    addArcToPoint(path, {maxX, maxY}, {minX, maxY}, r3);
    path.closeSubpath();
    return path;
}
