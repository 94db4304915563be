#include "diagram/radial_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "diagram/visible_depth.h"
#include "scan/tree/special_system_item.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMinimalArc = DiagramGeometry::kMinimalArc;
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
    selection_.addListener(this);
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
    if (!setAnyway && model_.root && model_.root->getObject() == item->getObject()) return;
    cancelHighlightRetry();
    model_.root = std::move(item);
    if (stateSaverManager_ && model_.root->folderNode()) stateSaverManager_->saveRoot(model_.root->folderNode());
    if (model_.root->folderNode()) cleaner_->startObserveFor(model_.root->folderNode());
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
    if (viewPort_) viewPort_->setShowsShadow(model_.root && (model_.root->isScanned() || isSelectedScanningRoot()));
    if (model_.root) {
        model_.drawFreeSector = model_.root->getUseFreeSector();
        model_.total = model_.root->getTheSize();
        const bool scanning = isSelectedScanningRoot();
        if (scanning) model_.total = model_.root->getOccSize();
        if (viewPort_) {
            viewPort_->setScanning(scanning);
            viewPort_->updateSelection();
        }
        model_.fullRatio = model_.drawFreeSector ? model_.root->getFullRatio() : 1.0;
        initCountOfSublevels(false);
    }
    applyRootForLists();
    model_.pointed.cleanSector();
    cleanSelectedItems();
    if (viewPort_) {
        if (const auto mouse = viewPort_->mouseLocationInView()) OperateMouseMoveByPoint(*mouse, nullptr);
    }
    if (highlightedFileSystemItem_) highlight(DiagramItem(highlightedFileSystemItem_), false);
}

void RadialController::applyRootForLists() {
    if (!shell_) return;
    FolderSystemItem* folder = model_.root ? model_.root->folderNode() : nullptr;
    std::shared_ptr<VolumeState> state =
        folder && stateSaverManager_ ? stateSaverManager_->getStateObjectForRoot(folder) : nullptr;
    shell_->setRootForLists(folder, std::move(state));
}

// ---- geometry ----

void RadialController::initRadialParameters(const QRectF& rect) {
    model_.center = rect.center();
    model_.fullRadius = static_cast<float>(std::max(0.0, 0.95 * std::min(rect.width(), rect.height()) / 2));
    initCountOfSublevels(false);
}

void RadialController::viewFrameChanged() {
    if (viewPort_) initRadialParameters(viewPort_->bounds());
}

void RadialController::initCountOfSublevels(bool) {
    if (!model_.root) return;
    model_.rings = 0;
    if (model_.fullRadius <= 0) return;
    if (model_.root->isNotScannedFolder()) {
        model_.rings = 1;
        return;
    }
    if (model_.total < 1) return;
    OptionalTreeLock lock(model_.root->treeLock());
    if (model_.root->isMaxSizesValid()) {
        if (const auto sizes = model_.root->getMaxSizesByLevels()) {
            const MaxSizesByLevels copy = *sizes;
            lock.unlock();
            int levels = 0;
            for (int i = kMaxDepth; i >= 1; --i) {
                if (copy[static_cast<std::size_t>(i)] > 0) {
                    levels = i;
                    break;
                }
            }
            model_.rings = levels;
            while (getMaxVisibleSublevelByMaxSizes(copy) < model_.rings) --model_.rings;
            if (m_pAnimController.holdsBack(model_.rings)) {
                model_.rings = m_pAnimController.checkNewLevels(model_.rings, animations_.animationClock()->now());
            }
            return;
        }
    }
    lock.unlock();
    if (model_.root->isNotScannedVolume() || model_.root->isNotScannedFolder()) {
        model_.rings = 1;
        return;
    }
    OptionalTreeLock depthLock(model_.root->treeLock());
    model_.rings = static_cast<int>(std::min<std::int64_t>(rootChildDepth(*model_.root, model_.total, model_.fullRadius), kMaxDepth));
    while (getMaxVisibleSublevelOfItem(*model_.root, 1) < model_.rings) --model_.rings;
}

int RadialController::getMaxVisibleSublevelByMaxSizes(const MaxSizesByLevels& sizes) const {
    const int levels = model_.rings;
    if (levels <= 0) return levels;
    if (model_.total <= 0) return 0;
    for (int i = std::min(levels, kMaxDepth); i >= 1; --i) {
        const double arc = static_cast<double>(sizes[static_cast<std::size_t>(i)]) /
                           static_cast<double>(model_.total) * kTwoPi * model_.fullRadius * ringBound(levels, i);
        if (arc >= kMinimalArc) return i;
    }
    return 0;
}

template <class Node>
int RadialController::maxVisibleSublevelOfChildren(const Node& item, int curSubLevel) const {
    return deepestVisibleRing(item, curSubLevel, model_.rings,
                              [this](const FileSystemItem* child, int ring) { return CanDrawItem(child, ring); });
}

int RadialController::getMaxVisibleSublevelOfItem(const VolumeFolderProtocol& item, int curSubLevel) const {
    return maxVisibleSublevelOfChildren(item, curSubLevel);
}

int RadialController::getMaxVisibleSublevelOfItem(const FileSystemItem& item, int curSubLevel) const {
    return maxVisibleSublevelOfChildren(item, curSubLevel);
}

const DiagramModel& RadialController::model() const {
    const LayoutKey key{model_.root.get(), model_.total, model_.rings, model_.fullRadius};
    if (!layoutValid_ || !(key == layoutKey_)) {
        model_.layout = SectorLayout::build(model_, model_.root.get());
        layoutKey_ = key;
        layoutValid_ = true;
        alignWithLayout(model_.pointed);
    }
    return model_;
}

void RadialController::invalidateSectorLayout() {
    // The sectors hold their items: a tree let go of is freed now, not at the next layout.
    model_.layout.sectors.clear();
    layoutValid_ = false;
}

void RadialController::alignWithLayout(SectorItem& sector) const {
    if (!layoutValid_) return;
    if (const LaidSector* laid = model_.layout.sectorOf(sector.m_pItem().fileItem())) {
        if (laid->start > sector.m_dSkAngle()) sector.setM_dSkAngle(laid->start);
    }
}

void RadialController::setFullRatio(double ratio) {
    model_.fullRatio = ratio;
    if (ratio > 0 && model_.root)
        model_.total = static_cast<std::int64_t>(static_cast<double>(model_.root->getOccSize()) / ratio);
}

std::optional<int> RadialController::depthBelowRoot(const FileSystemItem* item) const {
    const FolderSystemItem* rootNode = model_.root ? model_.root->folderNode() : nullptr;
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
    if (!model_.root || !shell_) return false;
    const auto scanning = shell_->getProcessingVol();
    return scanning && *scanning == model_.root->getFullPath();
}
