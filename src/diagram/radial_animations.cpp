// The scanning pulse and the timed animations of the diagram: drilling into a folder and out to an ancestor, switching
// the free sector, and the cut after a removal; and the diagram's clock.

#include <algorithm>
#include <mutex>
#include <set>

#include "diagram/radial_animations.h"

#include "diagram/diagram_control.h"
#include "diagram/diagram_shell.h"
#include "platform/run_loop.h"
#include "scan/tree/recovery_result.h"

namespace {

// Runs the diagram's timed animations one at a time. Each start function first releases the
// running animation, then records its starting state and hands runAnimation a per-frame update and
// a stop step. Frames change only intermediate values such as progress, opacity, ratio or item
// sizes; the stop step settles the result, clears m_RDAnimation and, for a cut, edits the tree. A
// drill in changes the root in its stop step, while a drill out changes it before its first frame.
// The scanning pulse is separate, and its m_bIsAnimating flag survives a suspension.
constexpr int kMaxDrillRings = kRingRows - 1;

}  // namespace

template <class F>
void RadialAnimations::withUpdatesSuspended(F&& apply) {
    // The view is looked up again after apply instead of being kept across it, and with no view
    // the value is still applied, so state advances without anything to draw.
    if (DiagramViewPort* view = c_.viewPort()) view->setUpdatesSuspended(true);
    apply();
    if (DiagramViewPort* view = c_.viewPort()) view->setUpdatesSuspended(false);
}

// Does not release a running animation itself. Callers do that before they touch their own state,
// because the old stop step writes the same members and would overwrite what the new animation has
// just set.
void RadialAnimations::runAnimation(double seconds, RDAnimation::Update update, RDAnimation::Step stop,
                                    Completion completion) {
    // The frames and the stop step come back from the animation's timer: they run only while
    // the controller lives.
    std::weak_ptr<void> alive = c_.lifetime();
    m_RDAnimation = RDAnimation::make(
        seconds,
        [alive, this, update = std::move(update)](double value) {
            if (alive.lock()) withUpdatesSuspended([&] { update(value); });
        },
        [alive, stop = std::move(stop)] {
            if (alive.lock()) stop();
        },
        std::move(completion), clock_);
    // The animation may end at once (a clock that has run out), so it is held before it starts.
    const auto animation = m_RDAnimation;
    // The stop step sets m_RDAnimation to null, so the local copy keeps the object alive if that
    // happens inside this call.
    animation->startAnimation();
}

void RadialAnimations::releaseRDAnimation() {
    // Stopping runs the stop step and the completion of one that still runs.
    if (const auto animation = std::exchange(m_RDAnimation, nullptr)) animation->stopAnimation();
}

// The root in the result is a borrowed pointer, kept alive by m_pDrillingRoot only until the drill
// stops; read the state afresh for each frame instead of storing it.
RadialAnimations::DrillState RadialAnimations::drillState() const {
    return {m_nDrillAnimating, m_fDrillAnimation, m_pDrillingRoot.get(), m_lDrTotalSize, m_nDrSubLevels,
            m_nDrRootSubLevel, m_dDrRootSkAngle, m_fDrRootHueColor};
}

// ---- the scanning pulse ----

void RadialAnimations::StartAnimation() {
    m_bIsAnimating = true;
    // Takes its start time from the same clock as the timed animations, so replacing that clock
    // also governs the ring count during a scan. This happens even without a view.
    c_.animController().initAnimation(clock_->now());
    if (c_.viewPort()) c_.viewPort()->startPulse();
}

void RadialAnimations::StopAnimation() {
    if (c_.viewPort()) c_.viewPort()->stopPulse();
    c_.animController().stopAnimation();
    m_bIsAnimating = false;
}

void RadialAnimations::SuspendAnimation() {
    // Leaves m_bIsAnimating set, which is how ResumeAnimation knows that a pulse is still wanted.
    if (m_bIsAnimating && c_.viewPort()) c_.viewPort()->stopPulse();
}

void RadialAnimations::ResumeAnimation() {
    // The pulse returns only if it was started and not stopped, the animation view is visible and
    // the selected root is the one being scanned.
    if (m_bIsAnimating && c_.viewPort() && !c_.viewPort()->isAnimationViewHidden() && c_.isSelectedScanningRoot())
        c_.viewPort()->startPulse();
}

// ---- drilling ----

void RadialAnimations::startDrillInAnimation(FolderSystemItem* folder, Completion completion) {
    startDrillInAnimation(folder, 1, c_.model().angleForItem(folder), std::move(completion));
}

void RadialAnimations::startDrillInAnimation(FolderSystemItem* folder, int subLevel, double skAngle,
                                             Completion completion) {
    releaseRDAnimation();
    // Tested after the release, since ending an earlier drill in can itself replace the root.
    if (!folder || !c_.model().root) return;
    m_nDrillAnimating = 1;
    m_fDrillAnimation = 0;
    m_fDrawAlpha = 1;
    m_pDrillingRoot = ItemRef<FolderSystemItem>(folder);
    m_nDrRootSubLevel = subLevel;
    m_dDrRootSkAngle = skAngle;
    {
        std::unique_lock<TreeLock> guard(folder->getTopParent()->totalSizeLock());
        // An empty folder counts as 1, so the total can serve as a divisor in the drill's frames.
        m_lDrTotalSize = std::max<std::int64_t>(1, folder->getTheSize());
        m_nDrSubLevels = static_cast<int>(std::min<std::int64_t>(folder->getChildDepth(), kMaxDrillRings));
        while (m_nDrSubLevels > 0 && getMaxVisibleSublevelForDrillOfItem(*folder, 1) < m_nDrSubLevels) --m_nDrSubLevels;
        const double total = static_cast<double>(c_.model().total);
        // The hue argument of the folder's sector in the current diagram: its middle fraction.
        m_fDrRootHueColor =
            total > 0 ? static_cast<float>(static_cast<double>(folder->getOccSize()) / 2 / total +
                                           static_cast<double>(sizeBeforeItem(folder, *c_.model().root)) / total)
                      : 0.0f;
    }
    c_.clearPointedSector();
    c_.cleanSelectedItems();
    runAnimation(kDrillDuration, [this](double value) { updateDrillAnimationValue(value); },
                 [this] { stopDrillAnimation(); }, std::move(completion));
}

void RadialAnimations::startDrillOutAnimation(FolderSystemItem* ancestor, Completion completion) {
    releaseRDAnimation();
    if (!ancestor) return;
    auto target = VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem>(ancestor));
    // Read after the release, because the animation just ended may have installed a new root.
    FolderSystemItem* old = c_.model().root ? c_.model().root->folderNode() : nullptr;
    // The way out when there is nothing to animate. No animation will run the completion, so it is
    // called here, once the root has changed.
    const auto jump = [&] {
        c_.setRoot(target, false, true);
        if (completion) completion();
    };
    // An ancestor without size would make the divisor t below zero or zero, and without an old
    // folder there is no sector to shrink.
    if (ancestor->gettotalsize() < 1 || !old) return jump();
    m_nDrRootSubLevel = old->calcLevelsToParent(ancestor);
    // Fewer than one level means the target does not lie above the current root, as when both are
    // the same folder.
    if (m_nDrRootSubLevel < 1) return jump();
    m_nDrillAnimating = 2;
    m_pDrillingRoot = ItemRef<FolderSystemItem>(old);
    m_lDrTotalSize = old->getTheSize();
    // The old diagram's ring count must be saved before setRoot replaces the model further down.
    m_nDrSubLevels = c_.model().rings;
    {
        std::unique_lock<TreeLock> guard(ancestor->getTopParent()->totalSizeLock());
        const double p = static_cast<double>(sizeBeforeItem(old, *target));
        const double t = static_cast<double>(ancestor->getTheSize());
        // Start and hue are fractions of the ancestor's layout. An old root of 2000 after 9000 in
        // 12500 starts at 0.72, with its hue at 0.08 + 0.72 = 0.8.
        m_dDrRootSkAngle = p / t;
        m_fDrRootHueColor = static_cast<float>(static_cast<double>(m_lDrTotalSize) / 2 / t + p / t);
    }
    // The ancestor becomes the root before the first frame, so the frames draw its layout while
    // m_pDrillingRoot still holds the old root.
    c_.setRoot(std::move(target), false, false);
    m_fDrillAnimation = 0;
    m_fDrawAlpha = 0;
    runAnimation(kDrillDuration, [this](double value) { updateDrillAnimationValue(value); },
                 [this] { stopDrillAnimation(); }, std::move(completion));
}

void RadialAnimations::updateDrillAnimationValue(double value) {
    m_fDrillAnimation = value;
    // A drill in fades from 1 to 0 and a drill out from 0 to 1: at a value of 0.25 the opacity is
    // 0.75 going in and 0.25 going out.
    m_fDrawAlpha = static_cast<float>(m_nDrillAnimating == 1 ? 1 - value : value);
    c_.setNeedsDisplayRadialViewandSelection();
}

void RadialAnimations::stopDrillAnimation() {
    // Cleared before the root changes, so whatever setRoot triggers no longer sees a drill in
    // progress.
    const short state = std::exchange(m_nDrillAnimating, short{0});
    m_fDrawAlpha = 1;
    // The root was already changed when the drill out began, so only one later redraw is left to
    // do.
    if (state == 2) {
        std::weak_ptr<void> alive = c_.lifetime();
        platform::RunLoop::main().after(platform::Seconds(0.1), [alive, this] {
            if (alive.lock()) c_.setNeedsDisplayRadialViewandSelection();
        });
    } else if (state == 1 && m_pDrillingRoot) {
        c_.setRoot(VolumeFolderProtocol::forFolder(m_pDrillingRoot), false, true);
    }
    // Let go only after setRoot has used it.
    m_pDrillingRoot = {};
    m_RDAnimation = nullptr;
}

// ---- the free sector ----

void RadialAnimations::setDrawFreeSector() {
    if (!c_.model().root) return;
    // The running toggle ends at its own final value before this one flips the flag.
    releaseRDAnimation();
    const bool draw = !c_.model().drawFreeSector;
    c_.setDrawFreeSector(draw);
    c_.model().root->setUseFreeSector(draw);
    c_.clearPointedSector();
    c_.recacSelItemsParameters();
    c_.hidePanel();
    runAnimation(kDrillDuration, [this](double value) { updateFreeSectorAnimationValue(value); },
                 [this] { stopFreeSectorAnimation(); }, {});
}

void RadialAnimations::updateFreeSectorAnimationValue(double value) {
    if (!c_.model().root) return;
    // The weight w runs from 1 to 0 when the sector appears and back when it goes. With r = 0.4
    // and value 0.5, the ratio is 0.6 * 0.5 + 0.4 = 0.7.
    const double w = c_.model().drawFreeSector ? 1 - value : value;
    const double r = c_.model().root->getFullRatio();
    c_.setFullRatio((1 - r) * w + r);
    if (c_.viewPort()) {
        // Sectors slide under a resting cursor, so the last mouse position is replayed to find
        // what it points at now.
        if (const auto mouse = c_.viewPort()->mouseLocationInView()) c_.OperateMouseMoveByPoint(*mouse, nullptr);
    }
    c_.setNeedsDisplayRadialViewandSelection();
}

void RadialAnimations::stopFreeSectorAnimation() {
    if (c_.model().root) {
        c_.model().root->setUseFreeSector(c_.model().drawFreeSector);
        // Recomputes the root's parameters from the final flag, replacing the interpolated ratio
        // of the last frame.
        c_.ReinitRootParams();
    }
    if (c_.viewPort()) {
        if (const auto mouse = c_.viewPort()->mouseLocationInView()) c_.OperateMouseMoveByPoint(*mouse, nullptr);
        c_.viewPort()->setNeedsDisplay();
    }
    m_RDAnimation = nullptr;
}

// ---- the cut ----

void RadialAnimations::setCutItems(std::vector<ItemRef<FileSystemItem>> removing,
                                   std::vector<ItemRef<FileSystemItem>> adding,
                                   std::shared_ptr<RecoveryResultObject> recovery) {
    m_pRemovingItems = std::move(removing);
    m_pAddingItems = std::move(adding);
    _recoveryResultObject = std::move(recovery);
}

void RadialAnimations::startCutAnimation() {
    // Must precede the blocking below: the stop step of an earlier cut unblocks the window and
    // would undo it.
    releaseRDAnimation();
    // Qt has no blocking animation: the window takes no input until the cut has ended.
    if (c_.viewPort()) c_.viewPort()->setWindowInputBlocked(true);
    runAnimation(kCutDuration, [this](double value) { updateCutAnimationValue(value); },
                 [this] { stopCutAnimation(); }, {});
}

namespace {

// The parent of an item still in its tree; none for one that has left it.
FolderSystemItem* linkedParent(const FileSystemItem& item) {
    FolderSystemItem* parent = item.getParent();
    // A parent pointer alone does not prove membership, so the parent must also list the item.
    return parent && parent->containsObject(&item) ? parent : nullptr;
}

// Sets the item's coefficient and carries the change of its total into its folders'.
void resizeCutItem(FileSystemItem& item, double koef) {
    FolderSystemItem* parent = linkedParent(item);
    if (!parent) return;
    std::lock_guard<TreeLock> guard(parent->getTopParent()->totalSizeLock());
    // Only the difference from the previous frame is passed up. An item of 4000 going from
    // coefficient 1 to 0.75 takes 1000 off its folders, and the next step to 0.5 takes another
    // 1000.
    const std::int64_t before = item.gettotalsize();
    item.setdrawkoef(koef);
    const std::int64_t after = item.gettotalsize();
    if (after < before) parent->decreaseTotalSize(before - after);
    else if (after > before) parent->increaseTotalSize(after - before);
}

}  // namespace

void RadialAnimations::updateCutAnimationValue(double value) {
    for (const auto& item : m_pRemovingItems) {
        if (item) resizeCutItem(*item, 1 - value);
    }
    for (const auto& item : m_pAddingItems) {
        if (item) resizeCutItem(*item, value);
    }
    if (_recoveryResultObject) _recoveryResultObject->updateSizeWith(value);
    // Read after the items have changed, so the layout is rebuilt from this frame's sizes.
    if (c_.model().root) c_.setTotalSize(c_.model().root->getTheSize());
    c_.invalidateSectorLayout();
    if (c_.viewPort()) c_.viewPort()->setNeedsDisplay();
}

void RadialAnimations::stopCutAnimation() {
    std::set<FolderSystemItem*> tops;
    // Each folder is held until the re-sort, whatever its children do meanwhile.
    std::vector<ItemRef<FolderSystemItem>> held;
    // Called before an item is moved or removed, while its parent still leads to the tree's top.
    // The set keeps each top from being sorted twice.
    const auto noteTop = [&](FolderSystemItem* parent) {
        FolderSystemItem* top = parent->getTopParent();
        if (tops.insert(top).second) held.emplace_back(top);
    };
    // The exchange empties the member while the loop's own list keeps every item alive past its
    // removal from the tree.
    for (const auto& item : std::exchange(m_pRemovingItems, {})) {
        if (FolderSystemItem* parent = item ? linkedParent(*item) : nullptr) {
            noteTop(parent);
            parent->removeChild(item.get());
        }
    }
    for (const auto& item : std::exchange(m_pAddingItems, {})) {
        if (FolderSystemItem* parent = item ? linkedParent(*item) : nullptr) {
            noteTop(parent);
            item->replaceToSuperItem();
        }
    }
    // Sorting waits until the end, so sectors keep their order while they shrink and grow.
    for (const auto& top : held) top->sortChildrenBySize(false);
    c_.applyRootForLists();
    c_.invalidateSectorLayout();
    if (c_.viewPort()) {
        c_.viewPort()->setNeedsDisplay();
        c_.viewPort()->setWindowInputBlocked(false);
    }
    m_RDAnimation = nullptr;
    // Runs last, with the input released and no animation registered, so the completion may start
    // another one. The exchange makes sure it is called once per cut.
    if (const auto recovery = std::exchange(_recoveryResultObject, nullptr)) {
        if (const auto completion = recovery->completion()) completion();
    }
}
