#include "diagram/radial_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "diagram/visible_depth.h"
#include "scan/tree/special_system_item.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMinimalArc = 3.0;
constexpr int kMaxDepth = kRingRows - 1;

// Holds a tree's lock when there is one (a location has none).
class OptionalTreeLock {
public:
    explicit OptionalTreeLock(TreeLock* lock) : lock_(lock) {
        if (lock_) lock_->lock();
    }
    ~OptionalTreeLock() { unlock(); }
    void unlock() {
        if (lock_) std::exchange(lock_, nullptr)->unlock();
    }

private:
    TreeLock* lock_;
};

// Rows 8 and up of the ring table hold no bounds: with 8 rings or more nothing but a pseudo-item
// or a sorted folder's rest shows, and only at ring 1, so the count drops ring by ring to 7
// whatever the depth above 7 was. Depth 7 is therefore all the count needs to know, and the walk
// for it ends at the first branch that deep instead of visiting every item of a tree being scanned.
constexpr std::int64_t kDepthThatMatters = 7;

// The folder's child depth (0 without children, else 1 + the deepest child's; a file or a
// package counts 0), at most `cap` (1 or more). A child that `mayDraw` rules out adds nothing
// below itself: the walk then visits the few folders big enough to be drawn, not every item.
template <class MayDraw>
std::int64_t cappedChildDepth(const FolderSystemItem& folder, std::int64_t cap, const MayDraw& mayDraw) {
    const auto children = folder.children();
    if (children.empty()) return 0;
    std::int64_t deepest = 0;
    for (const FileSystemItem* child : children) {
        if (deepest >= cap - 1) break;
        // Only a folder node has children, and a package has none.
        if (!mayDraw(*child) || child->numberOfChildren() == 0) continue;
        deepest =
            std::max(deepest, cappedChildDepth(static_cast<const FolderSystemItem&>(*child), cap - 1, mayDraw));
    }
    return deepest + 1;
}

// A root's child depth as far as the ring count needs it. An item whose arc stays under the
// minimal one even on the outer rim (a ring bound is at most 1) is drawn at no ring count, nor is
// anything inside it, and a rest drawn in its place shows at its own ring; so the items below it
// never add a ring. The same sum as the drawing test, so an item on the edge is kept.
std::int64_t rootChildDepth(const VolumeFolderProtocol& root, std::int64_t totalSize, double fullRadius) {
    const FolderSystemItem* node = root.folderNode();
    if (!node) return root.getChildDepth();
    return cappedChildDepth(*node, kDepthThatMatters, [&](const FileSystemItem& child) {
        return static_cast<double>(child.gettotalsize()) / static_cast<double>(totalSize) * kTwoPi * fullRadius >=
               kMinimalArc;
    });
}

}  // namespace

RadialController::RadialController(PurgeableSpaceCleaner::Environment cleanerEnvironment)
    : cleaner_(PurgeableSpaceCleaner::make(std::move(cleanerEnvironment))) {
    resetAngleOrigin();
    makeMenuController();
}

RadialController::~RadialController() {
    // Work of the cleaner still under way must not find this controller.
    cleaner_->setListener(nullptr);
    cancelHighlightRetry();
    cleanSelectedItems();
}

void RadialController::setViewPort(DiagramViewPort* viewPort) {
    viewPort_ = viewPort;
    if (viewPort_) initRadialParameters(viewPort_->bounds());
}

// ---- root ----

void RadialController::setRoot(std::shared_ptr<VolumeFolderProtocol> item, bool setAnyway, bool withRedraw) {
    if (!item) return;
    if (!setAnyway && m_pRoot && m_pRoot->getObject() == item->getObject()) return;
    cancelHighlightRetry();
    m_pRoot = std::move(item);
    if (stateSaverManager_ && m_pRoot->folderNode()) stateSaverManager_->saveRoot(m_pRoot->folderNode());
    if (m_pRoot->folderNode()) cleaner_->startObserveFor(m_pRoot->folderNode());
    ReinitRootParams();
    if (withRedraw) {
        std::weak_ptr<RadialController*> weak = self_;
        platform::RunLoop::main().after(platform::Seconds(0.1), [weak] {
            if (auto self = weak.lock()) (*self)->setNeedsDisplayRadialViewandSelection();
        });
    }
    if (shell_) shell_->updateCollectionState();
}

void RadialController::ReinitRootParams() {
    invalidateSectorLayout();
    if (viewPort_) viewPort_->setShowsShadow(m_pRoot && (m_pRoot->isScanned() || isSelectedScanningRoot()));
    if (m_pRoot) {
        m_bDrawFreeSector = m_pRoot->getUseFreeSector();
        m_lTotalSize = m_pRoot->getTheSize();
        const bool scanning = isSelectedScanningRoot();
        if (scanning) m_lTotalSize = m_pRoot->getOccSize();
        if (viewPort_) {
            viewPort_->setScanning(scanning);
            viewPort_->updateSelection();
        }
        m_dFullRatio = m_bDrawFreeSector ? m_pRoot->getFullRatio() : 1.0;
        initCountOfSublevels(false);
    }
    applyRootForLists();
    m_pCurPointedSector.cleanSector();
    cleanSelectedItems();
    if (viewPort_) {
        if (const auto mouse = viewPort_->mouseLocationInView()) OperateMouseMoveByPoint(*mouse, nullptr);
    }
    if (highlightedFileSystemItem_) highlight(DiagramItem(highlightedFileSystemItem_), false);
}

void RadialController::applyRootForLists() {
    if (!shell_) return;
    FolderSystemItem* folder = m_pRoot ? m_pRoot->folderNode() : nullptr;
    std::shared_ptr<VolumeState> state =
        folder && stateSaverManager_ ? stateSaverManager_->getStateObjectForRoot(folder) : nullptr;
    shell_->setRootForLists(folder, std::move(state));
}

// ---- geometry ----

void RadialController::initRadialParameters(const QRectF& rect) {
    m_Center = rect.center();
    m_fullRadius = static_cast<float>(std::max(0.0, 0.95 * std::min(rect.width(), rect.height()) / 2));
    initCountOfSublevels(false);
}

void RadialController::viewFrameChanged() {
    if (viewPort_) initRadialParameters(viewPort_->bounds());
}

QRectF RadialController::getCircleBoundRect() const {
    return QRectF(m_Center.x() - m_fullRadius, m_Center.y() - m_fullRadius, 2.0 * m_fullRadius,
                  2.0 * m_fullRadius);
}

void RadialController::initCountOfSublevels(bool) {
    if (!m_pRoot) return;
    m_nSubLevels = 0;
    if (m_fullRadius <= 0) return;
    if (m_pRoot->isNotScannedFolder()) {
        m_nSubLevels = 1;
        return;
    }
    if (m_lTotalSize < 1) return;
    OptionalTreeLock lock(m_pRoot->treeLock());
    if (m_pRoot->isMaxSizesValid()) {
        if (const auto sizes = m_pRoot->getMaxSizesByLevels()) {
            const MaxSizesByLevels copy = *sizes;
            lock.unlock();
            int levels = 0;
            for (int i = kMaxDepth; i >= 1; --i) {
                if (copy[static_cast<std::size_t>(i)] > 0) {
                    levels = i;
                    break;
                }
            }
            m_nSubLevels = levels;
            while (getMaxVisibleSublevelByMaxSizes(copy) < m_nSubLevels) --m_nSubLevels;
            if (m_pAnimController.holdsBack(m_nSubLevels)) {
                m_nSubLevels = m_pAnimController.checkNewLevels(m_nSubLevels, animations_.animationClock()->now());
            }
            return;
        }
    }
    lock.unlock();
    if (m_pRoot->isNotScannedVolume() || m_pRoot->isNotScannedFolder()) {
        m_nSubLevels = 1;
        return;
    }
    OptionalTreeLock depthLock(m_pRoot->treeLock());
    m_nSubLevels = static_cast<int>(std::min<std::int64_t>(rootChildDepth(*m_pRoot, m_lTotalSize, m_fullRadius), kMaxDepth));
    while (getMaxVisibleSublevelOfItem(*m_pRoot, 1) < m_nSubLevels) --m_nSubLevels;
}

int RadialController::getMaxVisibleSublevelByMaxSizes(const MaxSizesByLevels& sizes) const {
    const int levels = m_nSubLevels;
    if (levels <= 0) return levels;
    if (m_lTotalSize <= 0) return 0;
    for (int i = std::min(levels, kMaxDepth); i >= 1; --i) {
        const double arc = static_cast<double>(sizes[static_cast<std::size_t>(i)]) /
                           static_cast<double>(m_lTotalSize) * kTwoPi * m_fullRadius * ringBound(levels, i);
        if (arc >= kMinimalArc) return i;
    }
    return 0;
}

bool RadialController::CanDrawItem(const FileSystemItem* item, int subLevel) const {
    if (!item) return false;
    // A volume without purgeable space keeps its empty pseudo-item, which shows nothing.
    if (item->isPurgeable() && item->gettotalsize() <= 0) return false;
    if (!item->getParent() || dynamic_cast<const SpecialSystemItem*>(item)) return true;
    if (m_lTotalSize <= 0) return false;
    const double arc = static_cast<double>(item->gettotalsize()) / static_cast<double>(m_lTotalSize) * kTwoPi *
                       m_fullRadius * ringBound(m_nSubLevels, subLevel);
    return arc >= kMinimalArc;
}

template <class Node>
int RadialController::maxVisibleSublevelOfChildren(const Node& item, int curSubLevel) const {
    return deepestVisibleRing(item, curSubLevel, m_nSubLevels,
                              [this](const FileSystemItem* child, int ring) { return CanDrawItem(child, ring); });
}

int RadialController::getMaxVisibleSublevelOfItem(const VolumeFolderProtocol& item, int curSubLevel) const {
    return maxVisibleSublevelOfChildren(item, curSubLevel);
}

int RadialController::getMaxVisibleSublevelOfItem(const FileSystemItem& item, int curSubLevel) const {
    return maxVisibleSublevelOfChildren(item, curSubLevel);
}

bool RadialController::canFillSectorPath(int subLevel, double startAngleK, double deltaAngleK) const {
    if (std::isnan(deltaAngleK) || !std::isfinite(startAngleK) || !std::isfinite(deltaAngleK)) return false;
    return m_fullRadius > 0 && subLevel >= 0 && subLevel < kRingRows;
}

const SectorLayout& RadialController::sectorLayout() const { return layout_.get(*this); }

void RadialController::invalidateSectorLayout() { layout_.clear(); }

bool RadialController::FillSectorPath(SectorPath& sector, int subLevel, double startAngleK, double deltaAngleK,
                                      double lineWidth) const {
    if (!canFillSectorPath(subLevel, startAngleK, deltaAngleK)) return false;
    const double R = m_fullRadius;
    QPainterPath path;
    if (subLevel >= 1) {
        path = sectorOutline(m_Center, R * ringBound(m_nSubLevels, subLevel - 1), R * ringBound(m_nSubLevels, subLevel),
                             startAngleK, deltaAngleK);
    } else {
        path = sectorOutline(m_Center, 0, R * ringBound(m_nSubLevels, 0), startAngleK, deltaAngleK);
    }
    sector.path = path;
    sector.lineWidth = lineWidth;
    sector.joinStyle = Qt::RoundJoin;
    return true;
}

QRectF RadialController::getBoundsOfItem(const DiagramItem& item, int subLevel, double startAngleK) const {
    const FileSystemItem* file = item.fileItem();
    if (!file || isRootNode(file) || m_lTotalSize <= 0) {
        if (subLevel == 0) {
            const double r0 = m_fullRadius * ringBound(m_nSubLevels, 0);
            return QRectF(m_Center.x() - r0, m_Center.y() - r0, 2 * r0, 2 * r0);
        }
        return getCircleBoundRect();
    }
    SectorPath sector;
    const double share = static_cast<double>(file->gettotalsize()) / static_cast<double>(m_lTotalSize);
    if (!FillSectorPath(sector, subLevel, startAngleK, share, 0)) return getCircleBoundRect();
    return sector.path.boundingRect();
}

std::int64_t RadialController::getPrevSizesOfItem(const FileSystemItem* item, const VolumeFolderProtocol& top) const {
    if (!item || item->isVol() || item == top.folderNode()) return 0;
    const FolderSystemItem* parent = item->getParent();
    if (!parent) return 0;
    std::int64_t before = 0;
    for (const FileSystemItem* sibling : parent->children()) {
        if (sibling == item) break;
        before += sibling->gettotalsize();
    }
    return before + getPrevSizesOfItem(parent, top);
}

QPainterPath RadialController::sectorOutline(QPointF center, double inner, double outer, double start, double span) {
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
        path.addEllipse(square(outer));
    }
    path.closeSubpath();
    return path;
}

std::int64_t RadialController::getUnscannedScanningVolumeSize() const {
    if (!m_pRoot) return 0;
    return std::max<std::int64_t>(0, m_pRoot->getOccSize() - m_pRoot->getChildrenCountedSize());
}

bool RadialController::isRootNode(const FileSystemItem* item) const {
    return item && m_pRoot && m_pRoot->folderNode() == item;
}

std::optional<int> RadialController::depthBelowRoot(const FileSystemItem* item) const {
    const FolderSystemItem* rootNode = m_pRoot ? m_pRoot->folderNode() : nullptr;
    if (!item || !rootNode) return std::nullopt;
    int depth = 0;
    for (const FileSystemItem* node = item; node != rootNode; node = node->getParent()) {
        if (!node) return std::nullopt;
        ++depth;
    }
    return depth;
}

void RadialController::goTo(const SectorItem& sector) {
    auto* folder = dynamic_cast<FolderSystemItem*>(sector.m_pItem().fileItem());
    if (folder) animations_.startDrillInAnimation(folder, sector.m_nSubLevel(), sector.m_dSkAngle());
}

bool RadialController::isSelectedScanningRoot() const {
    if (!m_pRoot || !shell_) return false;
    const auto scanning = shell_->getProcessingVol();
    return scanning && *scanning == m_pRoot->getFullPath();
}
