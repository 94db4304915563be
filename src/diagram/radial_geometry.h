#pragma once

// The ring table and the angle origin, shared by every diagram controller of the process.
//
// Row S of `gRingBounds` serves a diagram of S rings: entry 0 is the radius of the root disc,
// entry i (1 to S) the outer radius of ring i, as fractions of the full radius; the inner
// radius of ring i is entry i - 1. Only rows 0 to 7 hold bounds: rows 8 to 13 are zero, so no
// item passes the visibility test in a diagram of 8 or more rings and the ring count always
// ends at 7 or fewer, although depths go to 13.
//
// A fraction k of the full turn lies at gAngleOriginDegrees - 360 k degrees, counter-clockwise
// from the positive x axis with y up: fraction 0 is at 12 o'clock until the user rotates the
// diagram, and fractions grow clockwise. Main thread only.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "scan/tree/special_system_item.h"

inline constexpr int kRingRows = 14;
extern const float gRingBounds[kRingRows * kRingRows];

extern double gAngleOriginRadians;
extern double gAngleOriginDegrees;

// Element (rings, index) at rings × 14 + index; 0 outside the table.
float ringBound(int rings, int index);

// Back to 12 o'clock (each new controller does this).
void resetAngleOrigin();

// Limits the ring count while a volume is scanned: one ring at the start, one more per second.
class AnimController {
public:
    using Clock = std::chrono::steady_clock;

    void initAnimation(Clock::time_point now = Clock::now()) {
        tick_ = now;
        allowed_ = 1;
    }
    void stopAnimation() {
        tick_ = {};
        allowed_ = 0;
    }
    // The ring count to show when `levels` are wanted.
    int checkNewLevels(int levels, Clock::time_point now = Clock::now());
    // Whether `levels` wanted now would be held back, so checkNewLevels needs the time: every
    // progress report asks, and reading the clock was most of a volume root's refresh.
    bool holdsBack(int levels) const { return allowed_ != 0 && allowed_ < levels; }

private:
    Clock::time_point tick_{};
    int allowed_ = 0;
};

// A closed sector outline and how it is stroked.
struct SectorPath {
    QPainterPath path;
    double lineWidth = 0;
    Qt::PenJoinStyle joinStyle = Qt::RoundJoin;
};

// Where the diagram lies and how its turn is shared: the centre and full radius in the view's
// coordinates (y up), the ring count and the size of the full turn.
struct DiagramGeometry {
    // The shortest arc, in points, along a ring's outer edge that gets a sector.
    static constexpr double kMinimalArc = 3.0;

    QPointF center;
    float fullRadius = 0;
    int rings = 0;
    std::int64_t total = 0;

    // An item gets a sector at ring a when its arc along the ring's outer edge is at least 3
    // points long; the root and pseudo-items always do.
    // Inline: the ring count asks it of every child big enough to be drawn at each refresh.
    bool canDraw(const FileSystemItem* item, int ring) const {
        if (!item) return false;
        // A volume without purgeable space keeps its empty pseudo-item, which shows nothing.
        if (item->isPurgeable() && item->gettotalsize() <= 0) return false;
        if (!item->getParent() || dynamic_cast<const SpecialSystemItem*>(item)) return true;
        if (total <= 0) return false;
        const double arc = static_cast<double>(item->gettotalsize()) / static_cast<double>(total) * 2 *
                           std::numbers::pi * fullRadius * ringBound(rings, ring);
        return arc >= kMinimalArc;
    }
    bool canFillSectorPath(int ring, double start, double span) const;
    bool fillSectorPath(SectorPath& path, int ring, double start, double span, double lineWidth) const;
    QRectF circleBounds() const;
    // The closed outline between two radii from fraction `start` over `span`, clockwise; a pie
    // (or the whole disc for a span of 1) when the inner radius is 0.
    static QPainterPath sectorOutline(QPointF center, double inner, double outer, double start, double span);
};
