#pragma once

// One frame of a drill: the current root's diagram fading (out when drilling in, in when
// drilling out), the drilling root's subtree morphing between where it is drawn in that diagram
// and where it is drawn in its own, and the drilling root's disc morphing between its sector and
// the centre, its label fading in over the last tenth of a drill in and out over the first tenth
// of a drill out.
//
// - Sizes are measured against the total of the layout the drill starts from for the sectors'
//   current places, and against the other layout's for where they end; hues, saturations and
//   brightnesses move between the two with the progress.
// - A sorted folder's first sector too small to draw ends its walk with the folder's rest; the
//   frame holds the tree's lock while it walks. Main thread only.

#include <QPainter>
#include <QRectF>

#include <cstdint>
#include <vector>

#include "diagram/radial_controller.h"
#include "diagram/views/sector_painter.h"

class DrillPainter {
public:
    DrillPainter(const RadialController& controller, QPainter& painter, double viewHeight, SectorPainter& sectors);

    // Every morphing sector drawn from now on is appended to `log` (for tests).
    void recordInto(std::vector<SectorPainter::Drawn>* log) { log_ = log; }

    void drawDrillAnimation(const QRectF& rect);
    void DrawDrillingChildrenOf(const FolderSystemItem& folder, int subLevel, double startAngleK,
                                double startAngleKFinal, bool collected, bool hidden, bool trash);
    void DrawDrillingSpecialChildrenOf(const FolderSystemItem& folder, int subLevel, double startAngleK,
                                       double startAngleKFinal, std::uint64_t startIndex);
    bool DrawDrillingItem(int subLevel, double startAngleK, double deltaAngleK, float hue, float saturation,
                          float brightness, SectorFlag flag);
    void DrawDrillingRoot();

private:
    // The ring's saturation or brightness, from its level in the layout the drill starts from to
    // its level in the other.
    float ringValue(const float* table, int subLevel) const;

    const RadialController& controller_;
    QPainter& painter_;
    double viewHeight_;
    SectorPainter& sectors_;
    RadialAnimations::DrillState drill_;
    std::vector<SectorPainter::Drawn>* log_ = nullptr;
};
