// Hit-testing, the pointed and selected sectors, the hint and the refresh during a scan.

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "diagram/radial_controller.h"
#include "diagram/utilmod.h"
#include "foundation/cached_settings.h"
#include "foundation/display_name_cacher.h"
#include "foundation/size_texts.h"
#include "localization/radial_controller_localizable.h"
#include "platform/tag_text_escape.h"
#include "scan/locations/item_icons.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kHighlightRetryDelay = 0.5;
constexpr double kHoverHintDistance = 14;

std::string displayName(const std::string& path) { return DisplayNameCacher::vx_displayNameAtPath(path); }
std::string shownName(const FileSystemItem& item) { return displayNameAccordingToStorageType(item); }

// The result pointers of the hit tests are optional, and a null one is passed over.
template <class T>
void setIfGiven(T* out, T value) {
    if (out) *out = value;
}

// A sorted folder's children from where its loop ended are not laid out (a folder may hold a
// million), and none of them is drawn or descended: the one at fraction k inside its rest or
// among its pseudo-items comes from the folder's own list, from `first` on at `start`.
template <class Node>
DiagramItem restChildAt(const Node& folder, std::int64_t first, double start, double k, std::int64_t total,
                        double* resSkAngle) {
    const std::int64_t count = folder.numberOfChildren();
    for (std::int64_t i = first; i < count; ++i) {
        FileSystemItem* child = folder.childAtIndex(static_cast<std::uint64_t>(i));
        if (!child) continue;
        const std::int64_t size = child->gettotalsize();
        // Empty items take up none of the turn, so passing over them leaves the running start
        // unchanged.
        if (size <= 0) continue;
        const double span = static_cast<double>(size) / static_cast<double>(total);
        // The range is half open, so a fraction on a border belongs to the later child. With a
        // start of 0.7, a total of 100 and children of 20 and 10, fraction 0.95 misses the first
        // child (0.7 to 0.9) and finds the second, which starts at 0.9.
        if (start <= k && k < start + span) {
            setIfGiven(resSkAngle, start);
            return DiagramItem(child);
        }
        start += span;
    }
    return {};
}

}  // namespace

// Converts an offset from the centre into a clockwise fraction of the turn, the inverse of how the
// outlines place their points. With the origin at 12 o'clock, a point straight to the right gives
// 0.25; one straight to the left gives -0.25, which becomes 0.75. These are loops and not single
// corrections because dragging adds to the origin without wrapping it, so it may be several turns
// away. The result lies from 0 to 1, both ends included.
double RadialController::turnFraction(double dx, double dy) const {
    double k = (gAngleOriginRadians - std::atan2(dy, dx)) / kTwoPi;
    while (k < 0) k += 1;
    while (k > 1) k -= 1;
    return k;
}

// The state of the root decides what is tested. An unscanned root has only a disc and one ring; a
// volume being scanned is first asked for its uncounted part; otherwise the distance picks the
// ring and the angle picks the item. The ring is reported even when it holds no item at that
// angle, and a point outside the diagram leaves both results unwritten, so callers set their own
// starting values.
DiagramItem RadialController::getItemByPoint(QPointF point, int* resSubLevel, double* resSkAngle) const {
    if (!model_.root) return {};
    if (model_.root->isNotScannedVolume() || model_.root->isNotScannedFolder()) {
        return getItemByPointInNotScannedVolume(point, resSubLevel, resSkAngle);
    }
    if (isSelectedScanningRoot() && model_.root->isVol()) {
        DiagramItem unscanned = checkScanningVolumeOccupiedSector(point, resSubLevel, resSkAngle);
        if (unscanned.isMarker(SectorMarker::Unscanned)) return unscanned;
    }
    if (!(model_.fullRadius > 0)) return {};
    const double dx = point.x() - model_.center.x();
    const double dy = point.y() - model_.center.y();
    const double d = std::hypot(dx, dy) / model_.fullRadius;
    const int n = model_.rings;
    // Written as a negated comparison so that a distance that is not a number is rejected as well.
    if (n < 0 || !(d <= ringBound(n, n))) return {};
    int ring = -1;
    for (int i = 0; i <= n; ++i) {
        // The first bound that reaches the distance names the ring, so a point exactly on an edge
        // belongs to the inner side. With 3 rings the bounds are 0.5, 0.7, 0.87 and 1, and a
        // distance of 0.75 stops at ring 2.
        if (d <= ringBound(n, i)) {
            ring = i;
            break;
        }
    }
    if (ring < 0) return {};
    const double k = turnFraction(dx, dy);
    setIfGiven(resSubLevel, ring);
    return getItemBySublevel(ring, k, resSkAngle);
}

// Without a scanned tree there are no items to find, so everything outside the disc is answered
// with a marker, either free or occupied, and counts as ring 1 whatever the model's ring count is.
DiagramItem RadialController::getItemByPointInNotScannedVolume(QPointF point, int* resSubLevel,
                                                               double* resSkAngle) const {
    if (!model_.root || !(model_.fullRadius > 0)) return {};
    const double dx = point.x() - model_.center.x();
    const double dy = point.y() - model_.center.y();
    const double distance = std::hypot(dx, dy);
    if (!(distance <= model_.fullRadius)) return {};
    const int n = model_.rings;
    if (distance / model_.fullRadius <= ringBound(n, 0)) {
        setIfGiven(resSubLevel, 0);
        setIfGiven(resSkAngle, 0.0);
        return model_.root->getObject();
    }
    setIfGiven(resSubLevel, 1);
    // Stays 1 for a folder, or for a volume whose whole size is not positive, and then the entire
    // ring is occupied because no fraction exceeds 1. A volume with 300 of 400 in use gets 0.75,
    // so fraction 0.8 is free.
    double occupied = 1;
    if (model_.root->isNotScannedVolume() && model_.root->getWholeItemSize() > 0) {
        occupied = static_cast<double>(model_.root->getOccSize()) / static_cast<double>(model_.root->getWholeItemSize());
    }
    const double k = turnFraction(dx, dy);
    if (k > occupied) {
        setIfGiven(resSkAngle, k);
        return SectorMarker::Free;
    }
    setIfGiven(resSkAngle, 0.0);
    return SectorMarker::Occupied;
}

// Finds just the part of ring 1 that the scan has not counted yet. An empty result means that the
// point is not there, and getItemByPoint goes on to look for an item; the result pointers are
// written only on a hit. With 60 counted of 80 occupied, fractions above 0.75 are unscanned and
// the reported start is 0.75.
DiagramItem RadialController::checkScanningVolumeOccupiedSector(QPointF point, int* resSubLevel,
                                                                double* resSkAngle) const {
    if (!model_.root || !(model_.fullRadius > 0)) return {};
    const std::int64_t occupied = model_.root->getOccSize();
    if (occupied <= 0) return {};
    const double dx = point.x() - model_.center.x();
    const double dy = point.y() - model_.center.y();
    const double distance = std::hypot(dx, dy);
    if (!(distance <= model_.fullRadius)) return {};
    const double d = distance / model_.fullRadius;
    const int n = model_.rings;
    if (!(ringBound(n, 0) < d && d <= ringBound(n, 1))) return {};
    const double counted = static_cast<double>(model_.root->getChildrenCountedSize()) / static_cast<double>(occupied);
    if (turnFraction(dx, dy) > counted) {
        setIfGiven(resSubLevel, 1);
        setIfGiven(resSkAngle, counted);
        return SectorMarker::Unscanned;
    }
    return {};
}

DiagramItem RadialController::getItemBySublevel(int subLevel, double kAngle, double* resSkAngle) const {
    if (!model_.root) return {};
    if (subLevel == 0) {
        setIfGiven(resSkAngle, 0.0);
        return model_.root->getObject();
    }
    if (model_.total <= 0) return {};
    // Down the layout's sectors that hold the fraction, ring by ring; past where a sorted
    // folder's loop ended, its remaining children (the small ones inside its rest and its
    // pseudo-items) are named from its list, on its own ring only.
    const SectorLayout& layout = sectorLayout();
    const std::vector<LaidSector>& sectors = layout.sectors;
    std::size_t from = 0;
    std::size_t to = sectors.size();
    const LaidSector* folder = nullptr;
    // The loop needs no upper limit: each pass either returns or narrows the range to the inside
    // of one sector, and an empty range gives no hit.
    for (int ring = 1;; ++ring) {
        const LaidSector* hit = nullptr;
        // The sectors lie in one list with each parent directly before its descendants, and `end`
        // is the index just past them. Jumping to `end` therefore reaches the next sibling, while
        // i + 1 up to `end` is the inside of the sector. If sector 0 covers 0 to 0.6 and ends at
        // 3, fraction 0.7 goes straight from index 0 to index 3.
        for (std::size_t i = from; i < to; i = sectors[i].end) {
            const LaidSector& sector = sectors[i];
            if (sector.kind == LaidSector::Kind::item && sector.start <= kAngle && kAngle < sector.start + sector.span) {
                hit = &sector;
                from = i + 1;
                to = sector.end;
                break;
            }
        }
        if (!hit) {
            const std::int64_t tail = folder ? folder->tail : layout.tail;
            const double tailStart = folder ? folder->tailStart : layout.tailStart;
            // A negative tail marks a level with no remaining children to look up.
            if (tail < 0 || kAngle < tailStart || ring != subLevel) return {};
            return folder ? restChildAt(*folder->item, tail, tailStart, kAngle, model_.total, resSkAngle)
                          : restChildAt(*model_.root, tail, tailStart, kAngle, model_.total, resSkAngle);
        }
        if (ring == subLevel) {
            setIfGiven(resSkAngle, hit->start);
            return DiagramItem(hit->item);
        }
        // Nothing is laid out beyond a file or an item for which isPack() holds, so a deeper ring
        // at this fraction is empty.
        if (!hit->item->isDir() || hit->item->isPack()) return {};
        folder = hit;
    }
}

// Works out where an item's sector belongs: its start from the sizes that come before it, its ring
// from shownRing, which may be further in than its real depth. The result is false when there is
// no place to show.
bool RadialController::fillSectorItem(SectorItem& sector, const DiagramItem& item) const {
    sector.setM_dSkAngle(0);
    sector.setM_nSubLevel(0);
    // The root is tested before the total because its disc has a place even while nothing has been
    // counted and no fraction can be computed.
    if (model_.root && item && model_.root->isMe(item)) {
        sector.setM_pItem(item);
        return true;
    }
    if (model_.total == 0) {
        sector.cleanSector();
        return false;
    }
    if (!item) return false;
    sector.setM_pItem(item);
    const FileSystemItem* file = item.fileItem();
    const auto depth = depthBelowRoot(file);
    if (!depth) {
        sector.cleanSector();
        return false;
    }
    // Both sizes are converted before dividing, since an integer division would cut the fraction
    // to 0. A size of 40 before the item in a total of 200 gives a start of 0.2.
    sector.setM_dSkAngle(static_cast<double>(getPrevSizesOfItem(file, *model_.root)) / static_cast<double>(model_.total));
    sector.setM_nSubLevel(shownRing(file, *depth));
    return true;
}

// Finds the ring at which an item, or the ancestor standing in for it, appears. In a diagram of 3
// rings an item 5 levels down first moves in to ring 3, represented by its ancestor there. If that
// ancestor's own parent is too small to be drawn at ring 2, the answer becomes 2, and the walk
// stops there when the next parent can be drawn at ring 1.
int RadialController::shownRing(const FileSystemItem* item, int depth) const {
    // Up to the outer ring, then to where the ancestor's parent is drawn; the ancestor at ring
    // r always lies r levels below the root, so its parent exists while r is 2 or more.
    int ring = depth;
    const FileSystemItem* ancestor = item;
    while (ring > model_.rings && ring >= 2) {
        --ring;
        ancestor = ancestor->getParent();
    }
    while (ring >= 2 && !CanDrawItem(ancestor->getParent(), ring - 1)) {
        --ring;
        ancestor = ancestor->getParent();
    }
    return ring;
}

// Finds the point of a sector that lies furthest to the right, in view coordinates, as an anchor
// for the hint. For the root it is one unit beyond the disc: with a full radius of 100 and a first
// bound of 0.5, the point is 51 to the right of the centre. On failure the result is left
// unwritten.
bool RadialController::getRightPointerOfItemSector(const DiagramItem& item, QPointF* resPoint) const {
    if (!item || !model_.root) return false;
    const int n = model_.rings;
    const double R = model_.fullRadius;
    const double cx = model_.center.x();
    const double cy = model_.center.y();
    if (model_.root->isMe(item)) {
        setIfGiven(resPoint, QPointF(cx + R * ringBound(n, 0) + 1, cy));
        return true;
    }
    const FileSystemItem* file = item.fileItem();
    const auto depth = depthBelowRoot(file);
    if (!depth || model_.total <= 0) return false;
    const int ring = shownRing(file, *depth);
    const double total = static_cast<double>(model_.total);
    const double e = static_cast<double>(getPrevSizesOfItem(file, *model_.root)) / total;
    const double f = static_cast<double>(file->gettotalsize()) / total;
    const double ri = ringBound(n, ring - 1) * R;
    const double ro = ringBound(n, ring) * R;
    const double rm = (ri + ro) / 2;
    const auto at = [&](double radius, double t) {
        const double phi = gAngleOriginRadians - kTwoPi * t;
        return QPointF(cx + radius * std::cos(phi), cy + radius * std::sin(phi));
    };
    // The middles of the two straight sides, the outer arc and the inner arc. With the origin at
    // 12 o'clock, a sector from 0.2 to 0.3 is anchored on its outer arc, and one from 0.7 to 0.8
    // in a ring from 0.5 to 1 on its inner arc, which is nearer to the centre.
    const QPointF candidates[] = {at(rm, e), at(rm, e + f), at(ro, e + f / 2), at(ri, e + f / 2)};
    QPointF best = candidates[0];
    for (const QPointF& candidate : candidates) {
        if (candidate.x() > best.x()) best = candidate;
    }
    setIfGiven(resPoint, best);
    return true;
}

// ---- hover and hint ----

bool RadialController::updatePointedSector(QPointF point, QRectF* drawRect) {
    int ring = 0;
    double start = 0;
    DiagramItem hit = getItemByPoint(point, &ring, &start);
    // The start is compared as well as the item, because during a scan the same item can move to
    // another angle as sizes grow.
    if (hit == model_.pointed.m_pItem() && start == model_.pointed.m_dSkAngle()) return false;
    bool changed = static_cast<bool>(hit);
    if (drawRect) {
        QRectF rect;
        const SectorItem& old = model_.pointed;
        // The old sector is measured before it is replaced below. The rectangle covers both old
        // and new, so one repaint clears the one and draws the other.
        if (old.m_pItem()) rect = getBoundsOfItem(old.m_pItem(), old.m_nSubLevel(), old.m_dSkAngle());
        if (hit) rect = rect.isNull() ? getBoundsOfItem(hit, ring, start) : rect.united(getBoundsOfItem(hit, ring, start));
        changed = changed || static_cast<bool>(old.m_pItem());
        *drawRect = rect.adjusted(-0.25, -0.25, 0.25, 0.25);
    }
    // The hit is moved from here, so whatever reads it has to come earlier.
    model_.pointed.setM_pItem(std::move(hit));
    model_.pointed.setM_nSubLevel(ring);
    model_.pointed.setM_dSkAngle(start);
    model_.pointedSizeBefore = start * static_cast<double>(model_.total);
    return changed;
}

// Shows the hint for the sector already stored as pointed and does no hit test of its own, so
// updatePointedSector has to run first.
void RadialController::showHintAtMouse() {
    if (!viewPort_) return;
    const auto mouse = viewPort_->mouseLocationInView();
    if (mouse && viewPort_->bounds().contains(*mouse)) {
        if (viewHidden()) return;
        ShowToolTipforItem(model_.pointed.m_pItem(), viewPort_->convertToScreen(*mouse), kHoverHintDistance);
    } else {
        hidePanel();
    }
}

bool RadialController::OperateMousePoint(QPointF point, QRectF* drawRect) {
    const bool changed = updatePointedSector(point, drawRect);
    // Runs even when the sector is unchanged, because the hint follows the pointer within a
    // sector.
    showHintAtMouse();
    return changed;
}

bool RadialController::OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) {
    // While the review window is visible the pointed sector stays as it was, and the hint is not
    // touched either.
    if (shell_ && shell_->isReviewWindowVisible()) return false;
    return OperateMousePoint(point, drawRect);
}

void RadialController::operateMouseMoveFromRadialView(QPointF viewPoint) {
    if (isRDAnimating()) return;
    if (OperateMouseMoveByPoint(viewPoint, nullptr) && viewPort_) viewPort_->updateSelection();
}

// Builds the hint's text, size, path and caption for the three kinds of diagram item: a marker, a
// location that has no tree, and a file item. A hint returned without a size makes
// ShowToolTipforItem leave the panel's present text alone.
DiagramHintText RadialController::hintTextForItem(const DiagramItem& item) const {
    using L = RadialControllerLocalizable;
    DiagramHintText hint{{}, std::nullopt, std::nullopt, L::diagramSizeFieldName()};
    const auto sizeText = [](std::int64_t size) { return FileSize::itemSizeText(size); };
    if (const auto marker = item.marker()) {
        // Answered before the root is asked for, as this part of the ring belongs to no path and
        // its hint carries none.
        if (*marker == SectorMarker::Unscanned) {
            hint.text = L::diagramUnscannedDiskSpaceLabel();
            hint.size = sizeText(getUnscannedScanningVolumeSize());
            return hint;
        }
        if (!model_.root) return hint;
        const std::string path = model_.root->getFullPath();
        hint.text = displayName(path);
        hint.fullPath = path;
        if (*marker == SectorMarker::Free) {
            hint.size = sizeText(model_.root->getWholeItemSize() - model_.root->getOccSize());
            hint.caption = L::diagramFreeFieldName();
        } else if (model_.root->isNotScannedFolder()) {
            const DiagramOutlineList* outline = shell_ ? shell_->outlineListController() : nullptr;
            const std::int64_t count =
                outline ? outline->countOfUnscannedFiles() + outline->countOfUnscannedFolders() : 0;
            // A folder that was not scanned has no known size, so the hint gives a number of
            // entries instead: 12 files and 3 folders show as 15. Without an outline the number is
            // 0.
            hint.size = std::to_string(count);
            hint.caption = L::diagramItemsFieldName();
        } else {
            hint.size = sizeText(model_.root->getOccSize());
            hint.caption = L::diagramOccupiedFieldName();
        }
        return hint;
    }
    if (const auto location = item.location()) {
        const std::string path = location->getFullPath();
        if (dynamic_cast<const VolumeItem*>(location.get())) {
            // The values go in by position: text, size, full path, caption. The caption is carried
            // over from the hint being replaced.
            hint = {displayName(path), sizeText(location->getWholeItemSize()), path, hint.caption};
        } else if (dynamic_cast<const FolderItem*>(location.get())) {
            hint = {displayName(path), L::diagramSizeNotCalculatedLabel(), path, hint.caption};
        }
        return hint;
    }
    const FileSystemItem* file = item.fileItem();
    if (!file) return hint;
    const std::string path = file->getFullPath();
    hint.size = sizeText(file->getWholeItemSize());
    hint.fullPath = path;
    // The first match wins. The special types are asked for before the flags, and the trash before
    // hidden items, so an item with both top flags is described as trash.
    if (const auto* vault = dynamic_cast<const FileVaultDirItem*>(file)) {
        hint.text = L::diagramFolderWithFileVaultProtectionLabelWithFolderName(displayName(vault->getVolumeLinkPath()));
        hint.fullPath = vault->getVolumeLinkPath();
    } else if (const auto* special = dynamic_cast<const SpecialSystemItem*>(file)) {
        hint.text = special->getDesc().value_or("");
        // Withdraws the path set above, so a special item is shown by its description and size
        // alone.
        hint.fullPath.reset();
    } else if (file->isTopTrashFlag()) {
        // The trash folder and the items inside it both reach this branch, and the item's own flag
        // tells them apart. The hidden branch below works in the same way.
        hint.text = file->isTrashFlag() ? L::diagramTrashFolderLabel()
                                        : L::diagramItemInTheTrashLabelWithItemName(shownName(*file));
    } else if (file->isTopHiddenFlag()) {
        hint.text = file->isHiddenFlag() ? L::diagramHiddenItemLabelWithItemName(shownName(*file))
                                         : L::diagramSubHiddenItemLabelWithItemName(shownName(*file));
    } else if (file->isHidden()) {
        hint.text = L::diagramHiddenItemsAtLabelWithItemName(shownName(*file));
    } else {
        hint.text = shownName(*file);
    }
    return hint;
}

// Shows the hint or, when any condition fails, hides it, so calling this with an empty item also
// removes a hint left on display. The point is in screen coordinates, which is why callers convert
// theirs first.
void RadialController::ShowToolTipforItem(const DiagramItem& item, QPointF pointLoc, double pntDistance) {
    if (shell_ && shell_->isReviewWindowVisible()) {
        hidePanel();
        return;
    }
    DiagramHintPanel* hint = panel();
    const bool collapsed = shell_ && shell_->isDiagramCollapsed();
    const bool key = viewPort_ && viewPort_->isWindowKey();
    if (!hint || !showHintForSelectedItem() || collapsed || !key || !item) {
        hidePanel();
        return;
    }
    const DiagramHintText text = hintTextForItem(item);
    if (text.size && !viewHidden()) {
        // Item names may contain characters that mean something in tagged text, so the name is
        // escaped before it is set.
        hint->setPathText(platform::escapeTaggedText(text.text), *text.size, text.fullPath, text.caption);
    }
    hint->setFrameTopLeftPoint(pointLoc, pntDistance);
    hint->showPanel();
}

void RadialController::hidePanel() {
    if (DiagramHintPanel* hint = panel()) hint->hidePanel();
}

// ---- selection and highlight ----

void RadialController::selectItems(const std::vector<ItemRef<FileSystemItem>>& items,
                                   const DiagramListController* fromController) {
    selection_.followList(items, fromController);
}

// Builds the selected sectors anew from the list. The root and items without a parent are passed
// over, and so are items that fillSectorItem cannot place, so the model may hold fewer sectors
// than there are selected items.
void RadialController::selectionDidChange(const ItemsSelection& selection) {
    model_.selection.clear();
    for (const ItemRef<FileSystemItem>& item : selection.items()) {
        if (!item || !item->getParent() || isRootNode(item.get())) continue;
        auto sector = std::make_shared<SectorItem>();
        if (fillSectorItem(*sector, DiagramItem(item))) model_.selection.push_back(std::move(sector));
    }
    if (viewPort_) viewPort_->updateSelection();
}

void RadialController::recacSelItemsParameters() {
    // Without a total no start can be computed, so the sectors keep the places they had.
    if (!model_.root || model_.total <= 0) return;
    for (const auto& sector : model_.selection) {
        const FileSystemItem* file = sector->m_pItem().fileItem();
        const auto depth = depthBelowRoot(file);
        if (!depth) continue;
        sector->setM_dSkAngle(static_cast<double>(getPrevSizesOfItem(file, *model_.root)) /
                              static_cast<double>(model_.total));
        sector->setM_nSubLevel(*depth);
    }
}

void RadialController::highlight(const DiagramItem& item, bool mayRetry) {
    // The item is remembered before the checks below can return, so that one requested during a
    // live resize, or while highlighting is off, can be shown later. Markers and locations do not
    // replace the remembered item, whereas an empty item clears it and drops the waiting retry.
    if (!item || item.fileItem()) {
        highlightedFileSystemItem_ = item.fileItemRef();
        if (!highlightedFileSystemItem_) cancelHighlightRetry();
    }
    if (!canShowHillightedSector_ || isLiveResizing_) return;
    const bool filled = fillSectorItem(model_.pointed, item);
    const FileSystemItem* file = item.fileItem();
    model_.pointedSizeBefore = file && model_.root ? static_cast<double>(sizeBeforeItem(file, *model_.root)) : 0;
    // A layout not built yet aligns it when it is.
    alignWithLayout(model_.pointed);
    if (viewPort_) viewPort_->updateSelection();
    if (item && filled && showHintForSelectedItem()) {
        QPointF anchor;
        // The anchor already lies on the edge of the sector, so the hint is placed with no extra
        // distance, unlike the hover hint, which keeps 14 from the pointer.
        if (getRightPointerOfItemSector(item, &anchor)) {
            if (!viewHidden()) ShowToolTipforItem(item, viewPort_->convertToScreen(anchor), 0);
        } else {
            hidePanel();
        }
        return;
    }
    hidePanel();
    // Also reached when hints are turned off for an item that was placed. The retry then finds a
    // pointed item and does nothing.
    if (mayRetry) scheduleHighlightRetry();
}

void RadialController::scheduleHighlightRetry() {
    // One retry at a time: a highlight asked for again while one waits adds no timer.
    if (!highlightedFileSystemItem_ || highlightRetry_.isValid()) return;
    // The callback holds a weak handle instead of the controller itself, so a timer that fires
    // after self_ is gone returns without touching it.
    std::weak_ptr<RadialController*> weak = self_;
    highlightRetry_ = platform::RunLoop::main().after(platform::Seconds(kHighlightRetryDelay), [weak] {
        auto self = weak.lock();
        if (!self) return;
        RadialController& controller = **self;
        // Cleared before highlighting again, because scheduleHighlightRetry refuses to add a timer
        // while a valid one is stored.
        controller.highlightRetry_ = {};
        if (controller.highlightedFileSystemItem_ && !controller.model_.pointed.m_pItem()) {
            controller.updateDisplayingHintForHighlightedItem();
        }
    });
}

void RadialController::cancelHighlightRetry() {
    highlightRetry_.cancel();
    highlightRetry_ = {};
}

// While the flag is off, highlight only remembers its item. Turning it on shows the last one
// remembered.
void RadialController::setCanShowHillightedSector(bool flag) {
    canShowHillightedSector_ = flag;
    if (flag) updateDisplayingHintForHighlightedItem();
}

void RadialController::updateDisplayingHintForHighlightedItem() {
    setHiliteOnRadial(DiagramItem(highlightedFileSystemItem_));
}

void RadialController::hideSelectionDuringLiveResize() {
    // Set first, so that a highlight requested during the resize is remembered but not drawn.
    isLiveResizing_ = true;
    hidePanel();
    if (viewPort_) viewPort_->hideSelection();
}

void RadialController::showSelectionAfterLiveResize() {
    // Has to be cleared before the next call, which would otherwise return without placing the
    // highlight.
    isLiveResizing_ = false;
    updateDisplayingHintForHighlightedItem();
    if (viewPort_) viewPort_->updateSelection();
}

void RadialController::setNeedsDisplayRadialViewandSelection() {
    // Done before the view is tested, so that the next hit test gets a new layout even when no
    // view is attached.
    invalidateSectorLayout();
    if (!viewPort_) return;
    viewPort_->setNeedsDisplay();
    viewPort_->updateSelection();
}

// ---- the scan refresh ----

void RadialController::UpdateRadialStructureDuringProcessByRoot(FolderSystemItem* liveRoot) {
    if (!model_.root || !liveRoot) return;
    bool hoverMoved = false;
    bool showAnchorHint = false;
    QPointF anchor;
    {
        TreeLock* lock = model_.root->treeLock();
        std::unique_lock<TreeLock> guard;
        // The lock is taken only if the root has one, and is held to the end of this block, where
        // sizes and children are read that the scan may be changing.
        if (lock) guard = std::unique_lock<TreeLock>(*lock);
        // A report about a folder that is no longer the displayed root is dropped.
        if (model_.root->folderNode() != liveRoot) return;
        // The full turn never shrinks during a scan.
        model_.total = std::max(model_.total, liveRoot->gettotalsize());
        // The test for whether an item can be drawn divides by the total, so the total is raised
        // before the rings are counted. The layout is dropped next, so that the hit test below
        // sees the new sizes.
        initCountOfSublevels(false);
        setNeedsDisplayRadialViewandSelection();
        const auto mouse = viewPort_ ? viewPort_->mouseLocationInView() : std::nullopt;
        // Sectors move under a resting pointer as sizes grow, so the one beneath it is looked up
        // again. With the pointer elsewhere, the pointed item stays and only its anchor is
        // computed anew.
        if (mouse && viewPort_->bounds().contains(*mouse)) {
            updatePointedSector(*mouse, nullptr);
            hoverMoved = true;
        } else if (model_.pointed.m_pItem().fileItem()) {
            showAnchorHint = getRightPointerOfItemSector(model_.pointed.m_pItem(), &anchor);
        }
    }
    // The hint looks names up and the outline reads the tree itself, so both come after the lock.
    if (hoverMoved) {
        showHintAtMouse();
    } else if (showAnchorHint && !viewHidden()) {
        ShowToolTipforItem(model_.pointed.m_pItem(), viewPort_->convertToScreen(anchor), 0);
    }
    if (DiagramOutlineList* outline = shell_ ? shell_->outlineListController() : nullptr) {
        outline->updateDuringTheScanWithItem(model_.root->folderNode());
    }
}

// Tries the pointed and the selected items first, which needs no search of the tree. After that
// come the displayed folder and then the tree from its topmost parent, which can find a path
// outside the displayed folder. A root without a folder node leaves the search to its location.
ItemRef<FileSystemItem> RadialController::getItemByFilePath(const std::string& path) const {
    if (FileSystemItem* pointed = model_.pointed.m_pItem().fileItem()) {
        if (pointed->getFullPath() == path) return ItemRef<FileSystemItem>(pointed);
    }
    for (const auto& sector : model_.selection) {
        FileSystemItem* selected = sector->m_pItem().fileItem();
        if (selected && selected->getFullPath() == path) return ItemRef<FileSystemItem>(selected);
    }
    if (!model_.root) return {};
    if (FolderSystemItem* node = model_.root->folderNode()) {
        if (auto found = node->getItemByFilePath(path)) return found;
        if (FolderSystemItem* top = node->getTopParent()) return top->getItemByFilePath(path);
        return {};
    }
    return model_.root->location()->getItemByFilePath(path);
}
