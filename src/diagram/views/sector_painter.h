#pragma once

// One frame of the sunburst: the root's subtree ring by ring, each sorted folder's aggregated
// rest, the pseudo-items, the occupied, unscanned and free sectors, and the root disc with its
// label. The painter works in the controller's coordinates (y up) and flips once for text.
//
// - A frame holds the root's top-parent lock throughout and draws the controller's model
//   (diagram_model.h), laid out again only when a refresh asked for it; it changes nothing.
// - Colour classes are the `SectorFlag` values; a test can record every sector drawn.
// - Main thread only.

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/radial_controller.h"
#include "diagram/sector_layout.h"
#include "diagram/views/disc_shadow.h"
#include "foundation/text/font.h"

// The saturation and brightness of each ring (index 0 is the root's), shared by every diagram.
inline constexpr int kRingTableSize = 14;
extern float gRingSaturation[kRingTableSize];
extern float gRingBrightness[kRingTableSize];
void fillRingSaturation(float min, float max);
void fillRingBrightness(float min, float max);

// The colour wheel turned so that 12 o'clock has hue 0.7.
float sectorHue(float middleFraction);

class SectorPainter {
public:
    struct Drawn {
        int ring;
        double start;
        double share;
        SectorFlag flag;
    };

    SectorPainter(const RadialController& controller, QPainter& painter, double viewHeight);

    // Every sector drawn from now on is appended to `log` (for tests).
    void recordInto(std::vector<Drawn>* log) { log_ = log; }
    void setDrawAlpha(float alpha) { alpha_ = alpha; }
    // Where the root disc's shadow is kept between frames; without one each frame makes it.
    void setRootShadow(DiscShadow* shadow) { rootShadow_ = shadow; }

    void DrawRadialSructure(const QRectF& rect);
    void DrawNotScannedSectors();
    // The sectors of the layout in its order; the end fraction of the root's children.
    double DrawLayout(const SectorLayout& layout);
    bool DrawItem(int subLevel, double startAngleK, double deltaAngleK, SectorFlag flag);
    void DrawSector(const SectorPath& path, int subLevel, double startAngleK, double deltaAngleK, SectorFlag flag,
                    float alpha);
    bool DrawOccupiedSector(int subLevel, double startAngleK, double deltaAngleK, bool drawLine);
    bool DrawFreeSector(int subLevel, double startAngleK, double deltaAngleK);
    void DrawRoot();
    void drawRootInnerGradiendShadow(const QPainterPath& path);
    void DrawRootLabel();
    // The label naming `path` on a disc of radius r0, in `color` (with its alpha).
    void DrawDiscLabel(const std::string& path, double r0, const QColor& color);
    static QColor markedLabelColor();
    // A sector of a drill's frame: the colour class's own colour, or for a normal sector (and a
    // rest, at 0.9 of the saturation) the hue of the middle fraction with the given saturation
    // and brightness.
    void DrawDrillingSector(const SectorPath& path, float middleFraction, float saturation, float brightness,
                            SectorFlag flag, float alpha);
    // The overlay: the hovered sector, then the selected ones; whether anything was drawn.
    // Neither takes the tree's lock.
    bool DrawFocusItem();
    bool DrawSelectedItem();

    // The number of band pieces for a share (at least 5, one per 0.03 of the turn).
    static int bandPieces(double share);

private:
    void record(int ring, double start, double share, SectorFlag flag);
    // A linear gradient across the path's bounds, the start colour at the top (y up).
    QLinearGradient verticalGradient(const QPainterPath& path, const QColor& top, const QColor& bottom) const;
    QColor flagColor(SectorFlag flag, int subLevel, double startAngleK, double deltaAngleK, float alpha) const;

    const RadialController& controller_;
    QPainter& painter_;
    double viewHeight_;
    float alpha_ = 1.0f;
    std::vector<Drawn>* log_ = nullptr;
    DiscShadow* rootShadow_ = nullptr;
};

// The root label's text style before it is fitted: design style 45, else the application
// font at 16 points.
struct RootLabelStyle {
    Font font;
    float kern = 0;
};
RootLabelStyle rootLabelStyle();
