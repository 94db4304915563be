/*
 * Paints a drill frame in two layers: first the current diagram at the animation's opacity, then,
 * at full opacity, the drilling root's subtree ring by ring and its disc last. The constructor
 * copies the drill state, so progress is fixed for the painter's life and a new frame needs a new
 * painter. The walk carries two running angles, one for the layout the drill starts from and one
 * for the layout it ends in. Sectors are placed by the first alone, and FillDrillingSectorPath()
 * turns that into the current place; the second serves the hue.
 */
#include "diagram/views/drill_painter.h"

#include <algorithm>
#include <mutex>

#include "diagram/utilmod.h"

namespace {

constexpr double kSectorLine = 0.2;

double lerp(double from, double to, double p) { return from + p * (to - from); }

}  // namespace

DrillPainter::DrillPainter(const RadialController& controller, QPainter& painter, double viewHeight, SectorPainter& sectors)
    : controller_(controller),
      painter_(painter),
      viewHeight_(viewHeight),
      sectors_(sectors),
      drill_(controller.animations().drillState()) {}

void DrillPainter::drawDrillAnimation(const QRectF& rect) {
    const auto& root = controller_.rootItem();
    if (!root || !drill_.root) return;
    painter_.save();
    // The opacity is set between save() and restore(), so the fade stays with the outer diagram
    // and the morphing sectors are drawn without it.
    painter_.setOpacity(std::clamp(static_cast<double>(controller_.animations().drawAlpha()), 0.0, 1.0));
    sectors_.DrawRadialSructure(rect);
    painter_.restore();

    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    // Flips the y axis: with a view height of 400, y = 100 lands at 300. The translation has to
    // come before the scale, or the picture would be moved out of the view.
    painter_.translate(0, viewHeight_);
    painter_.scale(1, -1);
    {
        std::lock_guard<TreeLock> guard(drill_.root->getTopParent()->totalSizeLock());
        const FolderSystemItem& folder = *drill_.root;
        const bool in = drill_.animating == 1;
        // Ring 0 is the disc, so the walk begins at ring 1. Drilling in, the children start at the
        // root's own angle and end at 0; drilling out swaps the two.
        DrawDrillingChildrenOf(folder, 1, in ? drill_.rootSkAngle : 0, in ? 0 : drill_.rootSkAngle,
                               folder.isTopCollected(), folder.isTopHiddenFlag(), folder.isTopTrashFlag());
        DrawDrillingRoot();
    }
    painter_.restore();
}

// `a` counts rings from the drilling root, and adding rootSubLevel gives the ring in the outer
// diagram. With rootSubLevel 2 and ring 1, a drill in goes from table[3] to table[1], and a drill
// out goes the other way. Rings past the table's end take its last entry.
float DrillPainter::ringValue(const float* table, int a) const {
    const int outer = std::min(a + drill_.rootSubLevel, kRingTableSize - 1);
    const int inner = std::clamp(a, 0, kRingTableSize - 1);
    const bool in = drill_.animating == 1;
    return static_cast<float>(lerp(table[in ? outer : inner], table[in ? inner : outer], drill_.progress));
}

void DrillPainter::DrawDrillingChildrenOf(const FolderSystemItem& folder, int a, double c0, double c1, bool C,
                                          bool H, bool T) {
    const std::int64_t outerTotal = controller_.totalSize();
    // Both totals are divisors below, so a zero in either ends the walk here; the ring check is
    // what stops the recursion.
    if (a <= 0 || a > drill_.subLevels || outerTotal == 0 || drill_.totalSize <= 0) return;
    const bool in = drill_.animating == 1;
    // A child of 10 in a drilling root of 40 and an outer total of 100 goes from a share of 0.1 to
    // 0.25 when drilling in.
    const double from = static_cast<double>(in ? outerTotal : drill_.totalSize);
    const double to = static_cast<double>(in ? drill_.totalSize : outerTotal);
    const double p = drill_.progress;
    const float saturation = ringValue(gRingSaturation, a);
    const float brightness = ringValue(gRingBrightness, a);
    // The rest takes the colour of the last normal sector before it.
    float lastSaturation = saturation, lastBrightness = brightness;
    std::int64_t walked = 0;
    for (const FileSystemItem* child : folder.children()) {
        const std::int64_t h = child->gettotalsize();
        if (h <= 0) continue;
        const double q0 = static_cast<double>(h) / from;
        const double q1 = static_cast<double>(h) / to;
        const bool c2 = C || child->isCollected();
        const bool h2 = H || child->isHiddenFlag();
        const bool t2 = T || child->isTrashFlag();
        SectorFlag flag = SectorFlag::normal;
        // The first match wins. Collected, trash and hidden marks also come down from the
        // ancestors through C, T and H, while the later kinds are read from the child itself.
        if (c2) flag = SectorFlag::collected;
        else if (t2) flag = SectorFlag::trash;
        else if (child->isHidden() || h2 || child->isInaccessible()) flag = SectorFlag::hidden;
        else if (child->isPurgeable()) flag = SectorFlag::purgeable;
        else if (child->isUnscanned()) flag = SectorFlag::notScanned;
        else if (child->isFileVaultDir()) flag = SectorFlag::encryptedHome;
        // The hue follows the sector's middle in both layouts. With c0 = 0.2, q0 = 0.1, c1 = 0 and
        // q1 = 0.25 the middles are 0.25 and 0.125, so half-way gives 0.1875.
        const auto hue = static_cast<float>(lerp(c0 + q0 / 2, c1 + q1 / 2, p));
        if (DrawDrillingItem(a, c0, q0, hue, saturation, brightness, flag)) {
            if (flag == SectorFlag::normal) {
                lastSaturation = saturation;
                lastBrightness = brightness;
            }
            // Children are visited only when their parent's sector was drawn, and packages stay
            // closed. The angles go down by value, so the first grandchild starts where its parent
            // starts.
            if (child->isDir() && !child->isPack()) {
                if (const auto* sub = dynamic_cast<const FolderSystemItem*>(child))
                    DrawDrillingChildrenOf(*sub, a + 1, c0, c1, c2, h2, t2);
            }
        } else if (folder.isSorted()) {
            std::uint64_t first = 0;
            const std::int64_t pseudo = folder.specialItemsSize(first);
            // `walked` does not yet hold the child that failed, so the rest includes it: 100
            // occupied, 80 walked and 5 in special items leave 15.
            const std::int64_t rest = folder.getOccSize() - walked - pseudo;
            if (rest > 0) {
                const double r0 = static_cast<double>(rest) / from;
                const double r1 = static_cast<double>(rest) / to;
                // The rest stands for several children, so it takes the marks inherited by the
                // folder and not those of the child that ended the walk.
                const SectorFlag restFlag = C   ? SectorFlag::collected
                                            : T ? SectorFlag::trash
                                            : H ? SectorFlag::hidden
                                                : SectorFlag::rest;
                DrawDrillingItem(a, c0, r0, static_cast<float>(lerp(c0 + r0 / 2, c1 + r1 / 2, p)),
                                 lastSaturation * 0.9f, lastBrightness, restFlag);
                // The angles move on even if the rest itself was too small to draw, which keeps
                // the special items in their places.
                c0 += r0;
                c1 += r1;
            }
            DrawDrillingSpecialChildrenOf(folder, a, c0, c1, first);
            return;
        }
        walked += h;
        c0 += q0;
        c1 += q1;
    }
}

// Draws the children from index `first` on, after the rest. It gets no inherited marks, so these
// sectors keep their own flags inside a collected folder too.
void DrillPainter::DrawDrillingSpecialChildrenOf(const FolderSystemItem& folder, int a, double c0, double c1,
                                                 std::uint64_t first) {
    const bool in = drill_.animating == 1;
    const double from = static_cast<double>(in ? controller_.totalSize() : drill_.totalSize);
    const double to = static_cast<double>(in ? drill_.totalSize : controller_.totalSize());
    if (!(from > 0) || !(to > 0)) return;
    const auto children = folder.children();
    for (std::size_t i = first; i < children.size(); ++i) {
        const FileSystemItem* child = children[i];
        const std::int64_t h = child->gettotalsize();
        if (h <= 0) continue;
        const double q0 = static_cast<double>(h) / from;
        const SectorFlag flag = child->isPurgeable()   ? SectorFlag::purgeable
                                : child->isUnscanned() ? SectorFlag::notScanned
                                                       : SectorFlag::hidden;
        DrawDrillingItem(a, c0, q0, 0, 0, 0, flag);
        c0 += q0;
        c1 += static_cast<double>(h) / to;
    }
}

// Returns false when no path could be made, and then nothing is logged or painted; the walk above
// relies on this to end a sorted folder. The log gets the current place, not the starting one
// passed in.
bool DrillPainter::DrawDrillingItem(int a, double start, double span, float hue, float saturation, float brightness,
                                    SectorFlag flag) {
    SectorPath path;
    double current = 0, currentSpan = 0;
    if (!controller_.animations().FillDrillingSectorPath(path, a, start, span, kSectorLine, &current, &currentSpan,
                                            flag == SectorFlag::rest))
        return false;
    if (log_) log_->push_back({a, current, currentSpan, flag});
    sectors_.DrawDrillingSector(path, hue, saturation, brightness, flag, 1);
    return true;
}

void DrillPainter::DrawDrillingRoot() {
    const FolderSystemItem& folder = *drill_.root;
    const bool in = drill_.animating == 1;
    const double share = static_cast<double>(drill_.totalSize) / static_cast<double>(controller_.totalSize());
    SectorPath path;
    // A drill in starts from the root's sector in the outer diagram, for example a share of 0.4
    // for 40 of 100; a drill out starts from the full circle.
    if (!controller_.animations().FillDrillingSectorPath(path, 0, in ? drill_.rootSkAngle : 0, in ? share : 1, kSectorLine,
                                            nullptr, nullptr, false))
        return;
    const Utilmod& util = Utilmod::sharedUtil();
    const double p = drill_.progress;
    QColor fill;
    const bool marked = folder.isTopCollected() || folder.isTopTrashFlag() || folder.isTopHiddenFlag();
    if (folder.isTopCollected()) {
        fill = util.cCollectedColor().qColor();
    } else if (folder.isTopTrashFlag()) {
        fill = util.cTrashColor().qColor();
    } else if (folder.isTopHiddenFlag()) {
        fill = util.cHiddenColor().qColor();
    } else {
        const int k = std::clamp(drill_.rootSubLevel, 0, kRingTableSize - 1);
        const QColor sector = QColor::fromHsvF(sectorHue(drill_.rootHue), std::clamp(gRingSaturation[k], 0.0f, 1.0f),
                                               std::clamp(gRingBrightness[k], 0.0f, 1.0f));
        const QColor disc = util.rootColor().qColor().toHsv();
        const QColor& a = in ? sector : disc;
        const QColor& b = in ? disc : sector;
        // hsvHueF() is -1 for a grey, hence the lower bound of 0. The hue moves in a straight line
        // and does not wrap: from 0.9 to 0.1 it passes through 0.5.
        fill = QColor::fromHsvF(std::clamp(lerp(std::max(0.0f, a.hsvHueF()), std::max(0.0f, b.hsvHueF()), p), 0.0, 1.0),
                                std::clamp(lerp(a.hsvSaturationF(), b.hsvSaturationF(), p), 0.0, 1.0),
                                std::clamp(lerp(a.valueF(), b.valueF(), p), 0.0, 1.0));
    }
    painter_.fillPath(path.path, fill);
    QPen pen(util.cLineColor().qColor(), path.lineWidth);
    pen.setJoinStyle(path.joinStyle);
    painter_.strokePath(path.path, pen);

    double labelAlpha = 0;
    // At p = 0.95 a drill in shows the label at half strength, as does a drill out at p = 0.05.
    if (in && p >= 0.9) labelAlpha = (p - 0.9) * 10;
    else if (!in && p <= 0.1) labelAlpha = (0.1 - p) * 10;
    if (labelAlpha <= 0) return;
    QColor label = marked ? SectorPainter::markedLabelColor() : QColor(Qt::white);
    label.setAlphaF(std::clamp(labelAlpha, 0.0, 1.0));
    sectors_.DrawDiscLabel(folder.getFullPath(), controller_.fullRadius() * ringBound(drill_.subLevels, 0), label);
}
