// The geometry of the drill's frames: sectors that morph between the layout of the current root
// (the outer one, n rings) and the drilling root's own (the inner one, N rings), and how deep the
// inner one goes.

#include <cmath>
#include <numbers>

#include "diagram/radial_animations.h"
#include "diagram/diagram_control.h"
#include "diagram/visible_depth.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMinimalArc = DiagramGeometry::kMinimalArc;

// Gives exactly `from` at p = 0, so the first frame matches the layout the drill starts from.
double lerp(double from, double to, double p) { return from + p * (to - from); }

}  // namespace

// Here a is the ring counted from the drilling root, and b and w are the sector's start and width
// as fractions of the turn in the layout the drill starts from.
bool RadialAnimations::FillDrillingSectorPath(SectorPath& sector, int a, double b, double w, double lineWidth,
                                              double* curAngleK, double* curDeltaK, bool alwaysDraw) const {
    const DiagramModel& model = c_.model();
    const int N = m_nDrSubLevels;
    const int n = model.rings;
    const int k = m_nDrRootSubLevel;
    if (model.total == 0 || a > N || a < 0 || !(model.fullRadius > 0)) return false;
    const double R = model.fullRadius;
    const double p = m_fDrillAnimation;
    const double ri = a == 0 ? 0 : ringBound(N, a - 1) * R;
    const double ro = ringBound(N, a) * R;
    // Beyond the outer layout's rim the sector lies flat on it.
    const bool flat = a + k > n;
    // With n = 5 and k = 2, ring 4 would be ring 6 outside, so both radii take the rim's value and
    // the sector has no thickness there. Level 0 is split off because it has no bound below it.
    const double Ri = flat ? ringBound(n, n) * R : (a + k == 0 ? 0 : ringBound(n, a + k - 1) * R);
    const double Ro = flat ? ringBound(n, n) * R : ringBound(n, a + k) * R;
    const double r = static_cast<double>(m_lDrTotalSize) / static_cast<double>(model.total);
    const double s0 = m_dDrRootSkAngle;
    double start = 0, span = 0, inner = 0, outer = 0;
    // Mode 1 grows the outer layout into the inner one. With r = 0.5 and s0 = 0.5, a sector at 0.5
    // of width 0.25 ends at 0 with width 0.5; mode 2 is the exact reverse.
    if (m_nDrillAnimating == 1 && r > 0) {
        span = lerp(w, w / r, p);
        start = lerp(b, (b - s0) / r, p);
        inner = lerp(Ri, ri, p);
        outer = lerp(Ro, ro, p);
    } else if (m_nDrillAnimating == 2) {
        span = lerp(w, r * w, p);
        start = lerp(b, r * b + s0, p);
        inner = lerp(ri, Ri, p);
        outer = lerp(ro, Ro, p);
    }
    // Written before the size test, so the caller gets the angles even for a sector too thin to
    // draw, but not after the early return above.
    if (curAngleK) *curAngleK = start;
    if (curDeltaK) *curDeltaK = span;
    if (!alwaysDraw && kTwoPi * outer * span < kMinimalArc) return false;
    // In neither mode the outer radius stays 0, and this refuses the sector even when alwaysDraw
    // is set.
    if (!std::isfinite(start) || !std::isfinite(span) || !(outer > 0)) return false;
    sector.path = DiagramGeometry::sectorOutline(model.center, inner, outer, start, span);
    sector.lineWidth = lineWidth;
    sector.joinStyle = Qt::RoundJoin;
    return true;
}

// Measures the arc in the finished inner layout, not in the current frame, so the answer does not
// change while the animation runs.
bool RadialAnimations::CanDrawItemAfterDrill(const FileSystemItem* item, int subLevel) const {
    if (!item || !item->getParent() || m_lDrTotalSize <= 0) return false;
    const double arc = static_cast<double>(item->gettotalsize()) / static_cast<double>(m_lDrTotalSize) * kTwoPi *
                       c_.model().fullRadius * ringBound(m_nDrSubLevels, subLevel);
    return arc >= kMinimalArc;
}

int RadialAnimations::getMaxVisibleSublevelForDrillOfItem(const FolderSystemItem& folder, int curSubLevel) const {
    return deepestVisibleRing(folder, curSubLevel, m_nDrSubLevels, [this](const FileSystemItem* child, int ring) {
        return CanDrawItemAfterDrill(child, ring);
    });
}
