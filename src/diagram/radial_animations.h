#pragma once

// The diagram's animations, owned by its RadialController and changing what it shows through
// DiagramControl: the scanning pulse, the timed drill into a folder and out to an ancestor, the
// free sector's switch and the cut after a removal, with the geometry of the drill's frames.
//
// - One timed animation at a time: starting one releases the running one first, which runs its
//   stop step and completion.
// - The drill morphs sectors between the current root's layout (n rings) and the drilling
//   root's own (N rings); its frames read drillState() and FillDrillingSectorPath().
// - The cut shrinks removed items to nothing and grows added ones in, their folders' totals
//   following, with the window's input held off until the end.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "diagram/radial_geometry.h"
#include "diagram/rd_animation.h"
#include "scan/tree/folder_system_item.h"

class DiagramControl;
class RecoveryResultObject;
struct SectorPath;

class RadialAnimations {
public:
    explicit RadialAnimations(DiagramControl& controller) : c_(controller) {}
    RadialAnimations(const RadialAnimations&) = delete;
    RadialAnimations& operator=(const RadialAnimations&) = delete;

    // ---- the scanning pulse ----
    void StartAnimation();
    void StopAnimation();
    void SuspendAnimation();
    void ResumeAnimation();
    bool isAnimating() const { return m_bIsAnimating; }

    // ---- timed animations ----
    // The clock of the timed animations and of the ring count during a scan.
    void setAnimationClock(std::shared_ptr<AnimationClock> clock) { clock_ = std::move(clock); }
    const std::shared_ptr<AnimationClock>& animationClock() const { return clock_; }
    static constexpr double kDrillDuration = 0.2;
    static constexpr double kCutDuration = 1.0;
    using Completion = std::function<void()>;
    void startDrillInAnimation(FolderSystemItem* folder, Completion completion = {});
    void startDrillInAnimation(FolderSystemItem* folder, int subLevel, double skAngle, Completion completion = {});
    void startDrillOutAnimation(FolderSystemItem* ancestor, Completion completion = {});
    void updateDrillAnimationValue(double value);
    void stopDrillAnimation();
    bool isDrillAnimating() const { return m_nDrillAnimating != 0; }
    void setDrawFreeSector();
    void updateFreeSectorAnimationValue(double value);
    void stopFreeSectorAnimation();
    void releaseRDAnimation();
    bool isRDAnimating() const { return m_RDAnimation != nullptr; }
    const std::shared_ptr<RDAnimation>& rdAnimation() const { return m_RDAnimation; }
    void setCutItems(std::vector<ItemRef<FileSystemItem>> removing, std::vector<ItemRef<FileSystemItem>> adding,
                     std::shared_ptr<RecoveryResultObject> recovery = nullptr);
    // The collection's tidings: what the next cut removes, adds and recovers.
    void setRemovingItems(std::vector<ItemRef<FileSystemItem>> items) { m_pRemovingItems = std::move(items); }
    void addAddingItems(const std::vector<ItemRef<FileSystemItem>>& items) {
        m_pAddingItems.insert(m_pAddingItems.end(), items.begin(), items.end());
    }
    void setRecoveryResultObject(std::shared_ptr<RecoveryResultObject> recovery) {
        _recoveryResultObject = std::move(recovery);
    }
    void startCutAnimation();
    void updateCutAnimationValue(double value);
    void stopCutAnimation();
    const std::vector<ItemRef<FileSystemItem>>& removingItems() const { return m_pRemovingItems; }
    const std::vector<ItemRef<FileSystemItem>>& addingItems() const { return m_pAddingItems; }
    const std::shared_ptr<RecoveryResultObject>& recoveryResultObject() const { return _recoveryResultObject; }

    // The drill's state, for its frames.
    struct DrillState {
        short animating = 0;  // 0 none, 1 in, 2 out
        double progress = 0;
        FolderSystemItem* root = nullptr;
        std::int64_t totalSize = 0;
        int subLevels = 0;
        int rootSubLevel = 0;
        double rootSkAngle = 0;
        float rootHue = 0;
    };
    DrillState drillState() const;
    float drawAlpha() const { return m_fDrawAlpha; }

    // ---- drill frames' geometry (drill_geometry.cpp) ----
    // The morphing sector of ring a of the inner layout, start b and span w in the layout the
    // drill starts from; its current start and span go out. False when it is not drawn.
    bool FillDrillingSectorPath(SectorPath& path, int subLevel, double startAngleK, double deltaAngleK,
                                double lineWidth, double* curAngleK, double* curDeltaK, bool alwaysDraw) const;
    int getMaxVisibleSublevelForDrillOfItem(const FolderSystemItem& folder, int curSubLevel) const;
    bool CanDrawItemAfterDrill(const FileSystemItem* item, int subLevel) const;

private:
    // Makes and starts a timed animation, releasing the running one first.
    void runAnimation(double seconds, RDAnimation::Update update, RDAnimation::Step stop, Completion completion);
    // Applies a value with the view's updates held, so no frame shows half of it.
    template <class F>
    void withUpdatesSuspended(F&& apply);

    DiagramControl& c_;
    bool m_bIsAnimating = false;
    std::shared_ptr<AnimationClock> clock_ = AnimationClock::system();
    std::shared_ptr<RDAnimation> m_RDAnimation;
    short m_nDrillAnimating = 0;
    double m_fDrillAnimation = 0;
    ItemRef<FolderSystemItem> m_pDrillingRoot;
    std::int64_t m_lDrTotalSize = 0;
    int m_nDrSubLevels = 0;
    int m_nDrRootSubLevel = 0;
    double m_dDrRootSkAngle = 0;
    float m_fDrRootHueColor = 0;
    float m_fDrawAlpha = 1;
    std::vector<ItemRef<FileSystemItem>> m_pRemovingItems, m_pAddingItems;
    std::shared_ptr<RecoveryResultObject> _recoveryResultObject;
};
