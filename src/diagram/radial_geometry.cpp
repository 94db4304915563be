/*
 * Holds the ring table and angle origin of the process and turns ring numbers and turn fractions
 * into outlines to paint. fillSectorPath looks up the two radii of a ring and hands them to
 * sectorOutline, which reads the current origin, so an outline made before a rotation no longer
 * fits afterwards. Apart from that, checkNewLevels limits how many rings a running scan may show.
 */
#include "diagram/radial_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

// clang-format off
const float gRingBounds[kRingRows * kRingRows] = {
    0.5f,  1.0f,  0,     0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  1.0f,  0,     0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  0.8f,  1.0f,  0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  0.7f,  0.87f, 1.0f,  0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.4f,  0.6f,  0.76f, 0.89f, 1.0f,  0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.4f,  0.55f, 0.68f, 0.8f,  0.91f, 1.0f,  0,     0,    0, 0, 0, 0, 0, 0,
    0.35f, 0.5f,  0.62f, 0.73f, 0.83f, 0.92f, 1.0f,  0,    0, 0, 0, 0, 0, 0,
    0.35f, 0.49f, 0.6f,  0.7f,  0.79f, 0.87f, 0.94f, 1.0f, 0, 0, 0, 0, 0, 0,
    // Rows 8 to 13 hold no bounds.
};
// clang-format on

double gAngleOriginRadians = std::numbers::pi / 2;
// The same origin in degrees. sectorOutline takes its arcs from this value and its straight edges
// from the radians, so both must change together.
double gAngleOriginDegrees = 90;

float ringBound(int rings, int index) {
    if (rings < 0 || rings >= kRingRows || index < 0 || index >= kRingRows) return 0;
    return gRingBounds[rings * kRingRows + index];
}

void resetAngleOrigin() {
    gAngleOriginRadians = std::numbers::pi / 2;
    gAngleOriginDegrees = 90;
}

int AnimController::checkNewLevels(int levels, Clock::time_point now) {
    if (allowed_ == 0 || allowed_ >= levels) return levels;
    // A call adds at most one ring, however long ago the last one was, and the next second counts
    // from the call that added it. With 1 ring allowed and 4 wanted, calls at 0.5, 1.2 and 1.9
    // seconds return 1, 2 and 2.
    if (now - tick_ >= std::chrono::seconds(1)) {
        allowed_ = std::min(allowed_ + 1, kRingRows - 1);
        tick_ = now;
    }
    return allowed_;
}

bool DiagramGeometry::canFillSectorPath(int ring, double start, double span) const {
    if (std::isnan(span) || !std::isfinite(start) || !std::isfinite(span)) return false;
    return fullRadius > 0 && ring >= 0 && ring < kRingRows;
}

bool DiagramGeometry::fillSectorPath(SectorPath& sector, int ring, double start, double span, double lineWidth) const {
    if (!canFillSectorPath(ring, start, span)) return false;
    const double R = fullRadius;
    // Ring 0 has no inner edge. In a diagram of 3 rings, ring 2 runs from 0.7 to 0.87 of the full
    // radius.
    const double inner = ring >= 1 ? R * ringBound(rings, ring - 1) : 0;
    sector.path = sectorOutline(center, inner, R * ringBound(rings, ring), start, span);
    sector.lineWidth = lineWidth;
    sector.joinStyle = Qt::RoundJoin;
    return true;
}

QRectF DiagramGeometry::circleBounds() const {
    return QRectF(center.x() - fullRadius, center.y() - fullRadius, 2.0 * fullRadius, 2.0 * fullRadius);
}

QPainterPath DiagramGeometry::sectorOutline(QPointF center, double inner, double outer, double start, double span) {
    const double cx = center.x();
    const double cy = center.y();
    // Qt's arcs count angles with y down; with y up the same numbers turn the other way.
    const auto alpha = [](double k) { return gAngleOriginDegrees - 360.0 * k; };
    const auto rimPoint = [&](double radius, double k) {
        const float theta = static_cast<float>(gAngleOriginRadians - kTwoPi * k);
        return QPointF(cx + radius * std::cos(theta), cy + radius * std::sin(theta));
    };
    const auto square = [&](double radius) { return QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius); };
    QPainterPath path;
    if (inner > 0) {
        // One loop: clockwise along the inner edge, out to the rim, back along the outer edge with
        // the opposite sweep, and in again to the start.
        path.arcMoveTo(square(inner), -alpha(start));
        path.arcTo(square(inner), -alpha(start), 360.0 * span);
        path.lineTo(rimPoint(outer, start + span));
        path.arcTo(square(outer), -alpha(start + span), -360.0 * span);
        path.lineTo(rimPoint(inner, start));
    } else if (span != 1.0) {
        path.arcMoveTo(square(outer), -alpha(start));
        path.arcTo(square(outer), -alpha(start), 360.0 * span);
        path.lineTo(center);
        path.lineTo(rimPoint(outer, start));
    } else {
        // A full turn drawn as a pie would show a line from the centre to the rim, so it becomes a
        // plain ellipse.
        path.addEllipse(square(outer));
    }
    path.closeSubpath();
    return path;
}
