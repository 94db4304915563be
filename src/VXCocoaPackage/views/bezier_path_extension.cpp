/*
 * Lays out a rounded rectangle as ten path elements and builds two kinds of border path from them.
 * roundedRectContour computes the points, reversedContour turns their direction, and applyElement
 * appends them to a QPainterPath. Both border functions start at the middle of the left edge,
 * where the contour begins and ends.
 */
#include "VXCocoaPackage/views/bezier_path_extension.h"

namespace {

// The comparisons are negated so that a NaN side also counts as empty.
bool isEmptyRect(const QRectF& rect) { return !(rect.width() > 0) || !(rect.height() > 0); }

}  // namespace

RoundedContour roundedRectContour(const QRectF& rect, double radius, double inset) {
    const double w = rect.width();
    const double h = rect.height();
    const double r = radius;
    const QPointF centre(w / 2, h / 2);
    // Without a width (or height) there is nothing to scale about in that direction.
    const double sx = w > 0 ? inset / (w / 2) : 0;
    const double sy = h > 0 ? inset / (h / 2) : 0;
    // Moves a point towards the centre by its distance times the scale, then adds the origin. For
    // 100 x 40 and inset 3, sx is 3/50 = 0.06 and sy 3/20 = 0.15, so (0, 10) becomes (3, 11.5).
    auto at = [&](double x, double y) {
        return QPointF(x - (x - centre.x()) * sx + rect.x(), y - (y - centre.y()) * sy + rect.y());
    };
    return {{
        PathElement::lineTo(at(0, h / 2)),
        PathElement::lineTo(at(0, r)),
        PathElement::curveTo(at(r, 0), at(0, r / 2), at(r / 2, 0)),
        PathElement::lineTo(at(w - r, 0)),
        PathElement::curveTo(at(w, r), at(w - r / 2, 0), at(w, r / 2)),
        PathElement::lineTo(at(w, h - r)),
        PathElement::curveTo(at(w - r, h), at(w, h - r / 2), at(w - r / 2, h)),
        PathElement::lineTo(at(r, h)),
        PathElement::curveTo(at(0, h - r), at(r / 2, h), at(0, h - r / 2)),
        PathElement::lineTo(at(0, h / 2)),
    }};
}

std::vector<PathElement> reversedContour(std::span<const PathElement> contour) {
    std::vector<PathElement> reversed;
    reversed.reserve(contour.size());
    const std::size_t n = contour.size();
    // Tests k before lowering it, so k runs from n - 1 to 0 without wrapping; an empty contour
    // never reaches the % n.
    for (std::size_t k = n; k-- > 0;) {
        // Element k's reversed segment ends at its point and retraces the segment that follows it.
        const PathElement& following = contour[(k + 1) % n];
        if (following.kind == PathElement::Kind::curveTo) {
            // Walked backwards, a curve meets its second control point first.
            reversed.push_back(
                PathElement::curveTo(contour[k].point, following.controlPoint2, following.controlPoint1));
        } else {
            reversed.push_back(PathElement::lineTo(contour[k].point));
        }
    }
    return reversed;
}

void applyElement(QPainterPath& path, const PathElement& element) {
    if (element.kind == PathElement::Kind::curveTo) {
        path.cubicTo(element.controlPoint1, element.controlPoint2, element.point);
    } else {
        path.lineTo(element.point);
    }
}

QPainterPath borderStrokePath(const QRectF& rect, double lineWidth, double radius) {
    QPainterPath path;
    if (isEmptyRect(rect)) return path;
    path.moveTo(rect.x(), rect.y() + rect.height() / 2);
    for (const PathElement& element : roundedRectContour(rect, radius, lineWidth / 2)) applyElement(path, element);
    return path;
}

QPainterPath borderBandPath(const QRectF& rect, double bandWidth, double radius) {
    QPainterPath path;
    if (isEmptyRect(rect)) return path;
    // QPainterPath's default is the odd-even rule; the opposite directions of the two outlines
    // matter only under this one.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(rect.x(), rect.y() + rect.height() / 2);
    const RoundedContour outer = roundedRectContour(rect, radius, 0);
    for (const PathElement& element : reversedContour(outer)) applyElement(path, element);
    for (const PathElement& element : roundedRectContour(rect, radius, bandWidth)) applyElement(path, element);
    return path;
}
