/*
 * Draws the sunburst: the rings of sectors, the centre disc with its label, and the outlines of
 * the selected and pointed sectors. DrawRadialSructure flips the painter to y up, takes the tree's
 * lock and sends each laid-out sector through DrawItem, which picks a plain sector, a band of hues
 * or the free-space gradient by flag; the disc comes last. DrawSelectedItem and DrawFocusItem are
 * separate entries that set up the same flip themselves. Angles are fractions of the whole circle,
 * given as a start and a span, and ring 0 is the disc. Ring colours come from two global tables
 * that the first constructed painter fills.
 */
#include "diagram/views/sector_painter.h"

#include <QFontMetricsF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "VXCocoaPackage/drawing/ow_font.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "diagram/utilmod.h"
#include "foundation/display_name_cacher.h"
#include "widgets/text_style_applier_generator.h"

// Index 0 holds the root disc's own value, and rings count from 1. Until the first SectorPainter
// is constructed or the fill functions are called, both tables are all zeros.
float gRingSaturation[kRingTableSize];
float gRingBrightness[kRingTableSize];

namespace {

// The line width asked for when the path of an ordinary sector is built; DrawSector then strokes
// with the width stored in that path.
constexpr double kSectorLine = 0.2;
const QColor kRootShadow(128, 128, 128);
const QColor kFocusShadow = QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1.0f);
const QColor kSelectedShadow = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.5f);
// The label on a collected, Trash or hidden disc.
const QColor kMarkedLabel = QColor::fromHsvF(0.625f, 0.46f, 0.27f);

// Clamped because QColor::fromHsvF gives an invalid colour for components out of range, which
// rounding in the hue and saturation sums could otherwise cause.
QColor hsb(float hue, float saturation, float brightness, float alpha) {
    return QColor::fromHsvF(std::clamp(hue, 0.0f, 1.0f), std::clamp(saturation, 0.0f, 1.0f),
                            std::clamp(brightness, 0.0f, 1.0f), std::clamp(alpha, 0.0f, 1.0f));
}

QColor withAlpha(QColor color, float alpha) {
    color.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
    return color;
}

// Same hue and alpha, saturation × 1.5 and brightness × 0.9.
QColor rimOf(const QColor& color) {
    // Qt reports hue -1 for greys, which fromHsvF would not take together with a raised saturation
    // in the usual way; 0 does instead, and at saturation 0 the hue makes no difference. A
    // saturation of 0.8 would become 1.2 and is held at 1.
    return QColor::fromHsvF(std::max(0.0f, color.hsvHueF()), std::min(1.0f, color.hsvSaturationF() * 1.5f),
                            color.valueF() * 0.9f, color.alphaF());
}

// The file manager's name for the path, through the display-name cache.
QString displayName(const std::string& path) {
    // Names need not be valid UTF-8; fromUtf8 puts replacement characters where bytes cannot be
    // decoded.
    const std::string name = DisplayNameCacher::vx_displayNameAtPath(path);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

void fillRingSaturation(float min, float max) {
    gRingSaturation[0] = static_cast<float>(Utilmod::sharedUtil().rootColor().qColor().hsvSaturationF());
    for (int k = 1; k < kRingTableSize; ++k) gRingSaturation[k] = min + (14 - k) * (max - min) / 13;
}

// Runs the other way from the saturation: ring 1 gets min and the value rises outwards. With equal
// bounds, as the constructor passes, the rings all have the same brightness.
void fillRingBrightness(float min, float max) {
    gRingBrightness[0] = static_cast<float>(Utilmod::sharedUtil().rootColor().qColor().valueF());
    for (int k = 1; k < kRingTableSize; ++k) gRingBrightness[k] = min + (k - 1) * (max - min) / 13;
}

// Turns a position on the circle into a hue by stepping back 0.3 and wrapping round. 0 gives 0.7,
// 0.3 gives 0 and 0.5 gives 0.2. Whole turns are removed first, so 1.1 counts as 0.1 and gives
// 0.8, and a negative position wraps as well.
float sectorHue(float m) {
    m -= std::floor(m);
    return m < 0.3f ? m + 0.7f : m - 0.3f;
}

// A text style without a font or kerning of its own falls back to 16 points and no extra spacing.
RootLabelStyle rootLabelStyle() {
    TextAttributes attributes;
    appendComponentsWithStyle(attributes, FigmaTextStyle::title4);
    return {attributes.font.value_or(OWFontWithSize(16)), attributes.kern.value_or(0)};
}

// The colour tables are filled once per process, however many painters are made. Index 0 is thus
// the root colour at that moment, not at each frame.
SectorPainter::SectorPainter(const RadialController& controller, QPainter& painter, double viewHeight)
    : controller_(controller), painter_(painter), viewHeight_(viewHeight) {
    static std::once_flag tables;
    std::call_once(tables, [] {
        fillRingSaturation(0.9f, 1.0f);
        fillRingBrightness(1.0f, 1.0f);
    });
}

// One piece for each 0.03 of the circle, but at least 5: a whole circle gives 33, a half 16, and a
// tenth would give 3 and gets 5. The negated comparison also catches NaN, so the result can always
// serve as a divisor.
int SectorPainter::bandPieces(double share) {
    if (!(share > 0) || !std::isfinite(share)) return 5;
    return std::max(5, static_cast<int>(std::min(share, 1.0) / 0.03));
}

// Notes the sector only when a log is set; painting does not depend on it.
void SectorPainter::record(int ring, double start, double share, SectorFlag flag) {
    if (log_) log_->push_back({ring, start, share, flag});
}

// Without a root nothing is painted. The painter's state is saved and restored, so the caller gets
// its own coordinates back.
void SectorPainter::DrawRadialSructure(const QRectF&) {
    const auto& root = controller_.rootItem();
    if (!root) return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    // The controller's geometry has y up.
    painter_.translate(0, viewHeight_);
    painter_.scale(1, -1);
    {
        // Stays empty when the root has no lock. Otherwise it is held through the disc and the
        // label too, since both read the root item.
        std::unique_lock<TreeLock> guard;
        if (TreeLock* lock = root->treeLock()) guard = std::unique_lock<TreeLock>(*lock);
        if (root->isNotScannedVolume() || root->isNotScannedFolder()) {
            DrawNotScannedSectors();
        } else {
            // The layout's end is where its sectors stop. While a volume is being scanned the
            // remainder is shown as an occupied band: an end of 0.4 gives a band from 0.4 with
            // span 0.6.
            const double end = DrawLayout(controller_.model().layout);
            if (root->isVol() && controller_.isSelectedScanningRoot() && end < 1)
                DrawItem(1, end, 1 - end, SectorFlag::occupied);
        }
        // Painted after the rings, because its rim and shadow reach past the disc's radius and lie
        // over the inner edge of ring 1.
        DrawRoot();
        DrawRootLabel();
    }
    painter_.restore();
}

// An unscanned folder is one full band. A volume is split by its occupied share: 300 of 1000 gives
// occupied from 0 to 0.3 and free space from 0.3 to 1. With an unknown or zero size the share is
// taken as 1, so no free space is shown.
void SectorPainter::DrawNotScannedSectors() {
    const auto& root = controller_.rootItem();
    if (root->isNotScannedFolder()) {
        DrawItem(1, 0, 1, SectorFlag::occupied);
        return;
    }
    const auto location = root->location();
    const double whole = location ? static_cast<double>(location->getsize()) : 0.0;
    const double x = whole > 0 ? std::clamp(static_cast<double>(root->getOccSize()) / whole, 0.0, 1.0) : 1.0;
    if (x > 0) DrawItem(1, 0, x, SectorFlag::occupied);
    if (x < 1) DrawItem(1, x, 1 - x, SectorFlag::freeSpace);
}

double SectorPainter::DrawLayout(const SectorLayout& layout) {
    for (const LaidSector& sector : layout.sectors) DrawItem(sector.ring, sector.start, sector.span, sector.flag);
    return layout.end;
}

// Rings outside 1 to subLevels() are refused, ring 0 being DrawRoot's work. Bands and free space
// are logged before their paths are built, other sectors only once a path exists, so the log can
// hold a band of which nothing was painted.
bool SectorPainter::DrawItem(int a, double s, double q, SectorFlag flag) {
    if (a < 1 || a > controller_.subLevels()) return false;
    if (flag == SectorFlag::notScanned || flag == SectorFlag::occupied) {
        record(a, s, q, flag);
        return DrawOccupiedSector(a, s, q, true);
    }
    if (flag == SectorFlag::freeSpace) {
        record(a, s, q, flag);
        return DrawFreeSector(a, s, q);
    }
    SectorPath path;
    if (!controller_.FillSectorPath(path, a, s, q, kSectorLine)) return false;
    record(a, s, q, flag);
    DrawSector(path, a, s, q, flag, alpha_);
    return true;
}

// Flags with a colour of their own ignore the ring and the angles. The others take their hue from
// the sector's middle: start 0.4 and span 0.2 give position 0.5 and hue 0.2. The rest sector has
// nine tenths of the ring's saturation.
QColor SectorPainter::flagColor(SectorFlag flag, int a, double s, double q, float alpha) const {
    const Utilmod& util = Utilmod::sharedUtil();
    switch (flag) {
    case SectorFlag::hidden:
    case SectorFlag::encryptedHome: return withAlpha(util.cHiddenColor().qColor(), alpha);
    case SectorFlag::collected: return withAlpha(util.cCollectedColor().qColor(), alpha);
    case SectorFlag::notScanned:
    case SectorFlag::occupied: return withAlpha(util.cOccupiedColor().qColor(), alpha);
    case SectorFlag::trash: return withAlpha(util.cTrashColor().qColor(), alpha);
    case SectorFlag::purgeable: return withAlpha(util.cPurgeableColor().qColor(), alpha);
    default: break;
    }
    // Rings beyond the table share its last entry instead of reading past the end.
    const int ring = std::clamp(a, 0, kRingTableSize - 1);
    const float saturation = gRingSaturation[ring] * (flag == SectorFlag::rest ? 0.9f : 1.0f);
    return hsb(sectorHue(static_cast<float>(s + q / 2)), saturation, gRingBrightness[ring], alpha);
}

void SectorPainter::DrawSector(const SectorPath& path, int a, double s, double q, SectorFlag flag, float alpha) {
    painter_.fillPath(path.path, flagColor(flag, a, s, q, alpha));
    QPen pen(withAlpha(Utilmod::sharedUtil().cLineColor().qColor(), alpha), path.lineWidth);
    pen.setJoinStyle(path.joinStyle);
    painter_.strokePath(path.path, pen);
}

// Paints the band as a row of short pieces, each with its own hue. Hues are spread over the circle
// from the band's start to 1, not over the band itself, so a shorter band shows only the first
// part of them. Pass false for drawLine when the caller has already outlined the sector.
bool SectorPainter::DrawOccupiedSector(int a, double s, double q, bool drawLine) {
    const Utilmod& util = Utilmod::sharedUtil();
    const int n = bandPieces(q);
    const double piece = q / n;
    const bool unscannedFolder = controller_.rootItem() && controller_.rootItem()->isNotScannedFolder();
    const float scale = unscannedFolder ? 1.0f : 0.8f;
    const float offset = unscannedFolder ? 0.0f : 0.3f;
    // A band that starts at 1 has no rest of the circle to spread its hues over.
    const double rest = 1 - s;
    if (!(rest > 0) || !(q > 0)) return true;
    const QColor line = withAlpha(util.cLineColor().qColor(), alpha_ * 0.1f);
    for (int j = 0; j < n; ++j) {
        const double x = s + j * piece;
        SectorPath path;
        if (!controller_.FillSectorPath(path, a, x, piece, 1)) continue;
        // The middle of the piece as a share of the remaining circle, scaled to 0.3 to 1.1, or 0
        // to 1 for an unscanned folder. For a band from 0 with span 0.3 the positions stay below
        // 0.3 × 0.8 + 0.3 = 0.54.
        const float u = static_cast<float>((x - s + piece / 2) / rest) * scale + offset;
        // The faint line goes under the fill, which then covers the inner half of it.
        painter_.strokePath(path.path, QPen(line, 1));
        painter_.fillPath(path.path, hsb(sectorHue(u), gRingSaturation[3], gRingBrightness[13], alpha_));
    }
    if (drawLine) {
        QPen pen(util.cLineFreeColor().qColor(), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        // A partial band is outlined with its sides. A full ring has no sides, so only the circle
        // at its outer bound is stroked.
        if (q < 1) {
            SectorPath outline;
            if (controller_.FillSectorPath(outline, a, s, q, 2)) painter_.strokePath(outline.path, pen);
        } else {
            const double radius = controller_.fullRadius() * ringBound(controller_.subLevels(), a);
            QPainterPath circle;
            circle.addEllipse(controller_.center(), radius, radius);
            painter_.strokePath(circle, pen);
        }
    }
    return true;
}

QLinearGradient SectorPainter::verticalGradient(const QPainterPath& path, const QColor& top,
                                                const QColor& bottom) const {
    const QRectF box = path.boundingRect();
    // y up: the top is the larger y.
    QLinearGradient gradient(box.center().x(), box.bottom(), box.center().x(), box.top());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A sector too small or otherwise unfit for a path is skipped and still counts as handled: the
// result is true either way.
bool SectorPainter::DrawFreeSector(int a, double s, double q) {
    const Utilmod& util = Utilmod::sharedUtil();
    SectorPath path;
    if (!controller_.FillSectorPath(path, a, s, q, 2)) return true;
    painter_.fillPath(path.path, verticalGradient(path.path, util.cFreeColor1().qColor(), util.cFreeColor2().qColor()));
    QPen pen(util.cLineFreeColor().qColor(), 2);
    pen.setJoinStyle(path.joinStyle);
    painter_.strokePath(path.path, pen);
    return true;
}

// Paints from the outside in: shadow, rim, disc. With a radius of 40 the rim reaches 43, the
// 6-wide stroke covers 37 to 43, and the disc's fill then hides what lies within 40, leaving a rim
// 3 wide. The caller must have checked that there is a root.
void SectorPainter::DrawRoot() {
    const auto& root = controller_.rootItem();
    const Utilmod& util = Utilmod::sharedUtil();
    const double r0 = controller_.fullRadius() * ringBound(controller_.subLevels(), 0);
    if (!(r0 > 0)) return;
    const QPointF c = controller_.center();
    QPainterPath rim;
    rim.addEllipse(c, r0 + 3, r0 + 3);
    QPainterPath disc;
    disc.addEllipse(c, r0, r0);

    QColor fill1 = util.rootColor().qColor(), fill2 = fill1;
    QColor rim1 = util.rootLineColor().qColor(), rim2 = rim1;
    bool plain = false;
    // The order decides when several marks are set: collected wins over Trash, and Trash over
    // hidden.
    if (root->isTopCollected()) {
        fill1 = util.cCollectedColor().qColor();
        fill2 = util.cCollectedColor2().qColor();
    } else if (root->isTopTrashFlag()) {
        fill1 = util.cTrashColor().qColor();
        fill2 = util.cTrashColor2().qColor();
    } else if (root->isTopHiddenFlag()) {
        fill1 = util.cHiddenColor().qColor();
        fill2 = util.cHiddenColor2().qColor();
    } else {
        plain = true;
    }
    if (!plain) {
        rim1 = rimOf(fill1);
        rim2 = rimOf(fill2);
    }
    // Used only when no kept shadow was lent through setRootShadow; it lasts for this call.
    DiscShadow frameShadow;
    (rootShadow_ ? *rootShadow_ : frameShadow).paint(painter_, c, r0 + 3, kRootShadow, 5, QPointF());
    painter_.strokePath(disc, QPen(rim1, 6));
    painter_.fillPath(rim, verticalGradient(rim, rim1, rim2));
    painter_.fillPath(disc, verticalGradient(disc, fill1, fill2));
    // The blue shading belongs to the root colour, so marked discs go without it.
    if (plain) drawRootInnerGradiendShadow(disc);
}

void SectorPainter::drawRootInnerGradiendShadow(const QPainterPath& path) {
    const double r0 = controller_.fullRadius() * ringBound(controller_.subLevels(), 0);
    if (!(r0 > 0)) return;
    QRadialGradient gradient(controller_.center(), r0);
    QColor edge(0x0E, 0x50, 0x8A);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.7, withAlpha(edge, 0.3f));
    gradient.setColorAt(1, withAlpha(edge, 0.7f));
    // The fill keeps to the path; a clip to it as well would make Qt build a mask at each frame.
    painter_.fillPath(path, gradient);
}

// Expects a painter with y down, as it flips the coordinates itself. Returns whether any outline
// was drawn.
bool SectorPainter::DrawSelectedItem() {
    const auto& selected = controller_.selectedSectors();
    // The spans below are divided by the total size, so a total of zero or less has to end here.
    if (selected.empty() || controller_.isSelectedScanningRoot() || controller_.totalSize() <= 0) return false;
    const double total = static_cast<double>(controller_.totalSize());
    std::vector<QPainterPath> hidden, shown;
    for (const auto& sector : selected) {
        // Empty entries, rings deeper than those shown and, below, markers without a file item
        // have no outline.
        if (!sector || sector->m_nSubLevel() > controller_.subLevels()) continue;
        const FileSystemItem* item = sector->m_pItem().fileItem();
        if (!item) continue;
        SectorPath path;
        if (!controller_.FillSectorPath(path, sector->m_nSubLevel(), sector->m_dSkAngle(),
                                        static_cast<double>(item->gettotalsize()) / total, 2.5))
            continue;
        (controller_.CanDrawItem(item, sector->m_nSubLevel()) ? shown : hidden).push_back(path.path);
    }
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.translate(0, viewHeight_);
    painter_.scale(1, -1);
    const QPen white(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Items that CanDrawItem refuses come first and without a shadow, so the outlines of visible
    // sectors lie on top where they meet.
    for (const QPainterPath& path : hidden) painter_.strokePath(path, white);
    for (const QPainterPath& path : shown) {
        paintStrokeShadow(painter_, path, 2.5, kSelectedShadow, 5);
        painter_.strokePath(path, white);
    }
    painter_.restore();
    return !hidden.empty() || !shown.empty();
}

// Redraws the pointed sector with a white outline and a shadow. The branches first work out its
// span, and whether it is a band, then share the painting below. Like DrawSelectedItem it flips
// the coordinates itself, and it returns false when nothing was drawn.
bool SectorPainter::DrawFocusItem() {
    const SectorItem& pointed = controller_.currentPointedSector();
    const DiagramItem& item = pointed.m_pItem();
    const auto& root = controller_.rootItem();
    if (!item || !root) return false;
    const Utilmod& util = Utilmod::sharedUtil();
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.translate(0, viewHeight_);
    painter_.scale(1, -1);
    const QPen outline(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    bool drawn = false;
    const int a = pointed.m_nSubLevel();
    const double s = pointed.m_dSkAngle();
    const double total = static_cast<double>(controller_.totalSize());
    // Free space is only outlined, not filled again. With 300 of 1000 occupied the outline starts
    // at 0.3 and spans 0.7.
    if (item.isMarker(SectorMarker::Free)) {
        const double whole = static_cast<double>(root->getWholeItemSize());
        const double from = whole > 0 ? static_cast<double>(root->getOccSize()) / whole : 0;
        SectorPath path;
        if (controller_.FillSectorPath(path, 1, from, 1 - from, 2.5)) {
            paintStrokeShadow(painter_, path.path, 2.5, kFocusShadow, 10);
            painter_.strokePath(path.path, QPen(Qt::white, 2.5));
            drawn = true;
        }
    } else if (a <= controller_.subLevels()) {
        const FileSystemItem* node = item.fileItem();
        // The full circle stands unless a branch below changes it, which is what the centre disc
        // needs.
        double f = 1;
        float hue = static_cast<float>(util.rootColor().qColor().hsvHueF());
        bool band = item.isMarker(SectorMarker::Occupied) || item.isMarker(SectorMarker::Unscanned);
        if (item.isMarker(SectorMarker::Occupied)) {
            const double whole = static_cast<double>(root->getWholeItemSize());
            // Only an unscanned volume has free space beside its occupied part; in other cases the
            // band fills the ring.
            f = root->isNotScannedVolume() && whole > 0 ? static_cast<double>(root->getOccSize()) / whole : 1;
        } else if (item.isMarker(SectorMarker::Unscanned)) {
            const double occ = static_cast<double>(root->getOccSize());
            f = occ > 0 ? static_cast<double>(controller_.getUnscannedScanningVolumeSize()) / occ : 0;
        } else if (node && a >= 1 && total > 0) {
            f = static_cast<double>(node->gettotalsize()) / total;
            band = node->isUnscanned();
            // The same middle-of-sector rule as in flagColor, worked out from sizes: an item of
            // 200 in 1000 with 400 before it gives 0.1 + 0.4 = 0.5, hence hue 0.2.
            hue = sectorHue(static_cast<float>(f / 2 + controller_.model().pointedSizeBefore / total));
        }
        SectorPath path;
        if (controller_.FillSectorPath(path, a, s, f, 5)) {
            paintStrokeShadow(painter_, path.path, 5, kFocusShadow, 10);
            // Stroked before the fill, which covers the inner half and leaves the white line
            // outside the sector.
            painter_.strokePath(path.path, outline);
            if (band) {
                DrawOccupiedSector(a, s, f, false);
            } else {
                QColor fill = util.rootColor().qColor();
                // Marked items take the second shade of their colour, except purgeable ones, which
                // keep their only one. Ordinary sectors keep hue and brightness and drop to three
                // quarters of the ring's saturation, so the pointed sector looks paler than its
                // neighbours.
                if (node && a >= 1) {
                    if (node->isTopCollected()) fill = util.cCollectedColor2().qColor();
                    else if (node->isTopTrashFlag()) fill = util.cTrashColor2().qColor();
                    else if (node->isTopHiddenFlag() || node->isHidden() || node->isFileVaultDir() ||
                             node->isInaccessible())
                        fill = util.cHiddenColor2().qColor();
                    else if (node->isPurgeable()) fill = util.cPurgeableColor().qColor();
                    else fill = hsb(hue, gRingSaturation[std::clamp(a, 0, 13)] * 0.75f,
                                    gRingBrightness[std::clamp(a, 0, 13)], 1);
                }
                painter_.fillPath(path.path, fill);
                // The new fill hides the disc's shading and label, so both are drawn again over
                // it.
                if (a == 0) {
                    if (fill == util.rootColor().qColor()) drawRootInnerGradiendShadow(path.path);
                    DrawRootLabel();
                }
            }
            drawn = true;
        }
    }
    painter_.restore();
    return drawn;
}

// Needs a root, which its callers have checked. A mark on the root decides the colour before the
// scanning state does, and the painter's alpha applies to whichever colour was chosen.
void SectorPainter::DrawRootLabel() {
    const auto& root = controller_.rootItem();
    const double r0 = controller_.fullRadius() * ringBound(controller_.subLevels(), 0);
    QColor color = Qt::white;
    if (root->isTopCollected() || root->isTopTrashFlag() || root->isTopHiddenFlag())
        color = kMarkedLabel;
    else if (controller_.isSelectedScanningRoot())
        color = QColor::fromRgbF(0.75f, 0.8f, 0.85f);
    color.setAlphaF(std::clamp(alpha_, 0.0f, 1.0f));
    DrawDiscLabel(root->getFullPath(), r0, color);
}

// Expects the flipped painter of the drawing methods and flips it back for the text, which would
// otherwise stand on its head. A disc with a radius of 10 or less gets no label.
void SectorPainter::DrawDiscLabel(const std::string& path, double r0, const QColor& color) {
    if (!(r0 > 10)) return;
    const QString text = displayName(path);

    // Keeps 10 points free on each side: a radius of 40 leaves 60 for the text.
    const double width = (r0 - 10) * 2;
    const RootLabelStyle style = rootLabelStyle();
    QFont font;
    QSizeF measured;
    // The style's own size first, then 15 down to 11 points.
    for (const double points : {style.font.size, 15.0, 14.0, 13.0, 12.0, 11.0}) {
        font = style.font.withSize(points).qFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.kern);
        measured = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, r0), Qt::AlignCenter, text).size();
        // Stops at the first size that fits. If none does, the loop ends with the 11-point font
        // still set, and the text is shortened below.
        if (measured.width() < width) break;
    }
    // The box is as wide as the text, or as the room there is when the text is wider; in the
    // latter case elidedText cuts the end.
    const double w = std::min(measured.width(), width);
    // Back to y down for the text, centred on the centre.
    const QPointF c(controller_.center().x(), viewHeight_ - controller_.center().y());
    const QRectF box(c.x() - w / 2, c.y() - measured.height() / 2, w, measured.height());
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, w);
    painter_.save();
    // Undoes the frame's flip.
    painter_.translate(0, viewHeight_);
    painter_.scale(1, -1);
    GraphicsContext context(&painter_);
    context.drawWithDisabledFontSmoothing([&] {
        painter_.setFont(context.textFont(font));
        painter_.setPen(color);
        context.drawText(box, Qt::AlignCenter, shown);
    });
    painter_.restore();
}

QColor SectorPainter::markedLabelColor() { return kMarkedLabel; }

// Takes the hue position, saturation and brightness from the caller instead of the ring tables, so
// a sector in motion can have values between two rings. Flags with a fixed colour go through
// flagColor, where the zero ring and angles have no effect on them.
void SectorPainter::DrawDrillingSector(const SectorPath& path, float middleFraction, float saturation,
                                       float brightness, SectorFlag flag, float alpha) {
    const QColor fill =
        flag == SectorFlag::normal || flag == SectorFlag::rest
            ? hsb(sectorHue(middleFraction), saturation * (flag == SectorFlag::rest ? 0.9f : 1.0f), brightness, alpha)
            : flagColor(flag, 0, 0, 0, alpha);
    painter_.fillPath(path.path, fill);
    QPen pen(withAlpha(Utilmod::sharedUtil().cLineColor().qColor(), alpha), path.lineWidth);
    pen.setJoinStyle(path.joinStyle);
    painter_.strokePath(path.path, pen);
}
