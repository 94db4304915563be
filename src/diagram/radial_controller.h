#pragma once

// The controller of the sunburst diagram, without its views: the root at the centre, how many
// rings show around it, which items are big enough for a sector, the sector paths, the item
// under a point, the pointed and selected sectors, the hint's texts and the refresh while the
// shown tree is being scanned.
//
// - Geometry is in fractions of the full turn (clockwise from the shared angle origin,
//   radial_geometry.h) and rings (0 the root disc). Points are in the view's coordinates with
//   y up; the views flip once where they meet Qt.
// - An item gets a sector at ring a when its arc along the outer edge of the ring is at least
//   3 points long; the root and pseudo-items always do.
// - The ring count and the scan refresh read the tree under the root's top-parent lock; the
//   hint and the lists are told after the lock is released, so nothing waits on another
//   thread while holding it.
// - A list's highlight that cannot be shown yet is retried every 0.5 s, with at most one retry
//   pending, until it shows, the highlight is cleared or the root changes.
// - Main thread only.
//
// The class is the diagram's front door: its pointer handling (RadialPointer), animations
// (RadialAnimations) and item actions (RadialActions) are collaborators it owns, which the views
// and tests reach through pointer(), animations() and actions(); they and the views read its
// DiagramModel and ask it for changes through DiagramControl, never through its members. The
// header is longer than the others because the class implements six interfaces (the lists',
// the collection's, the context menu's, the main window's keys, the diagram's commands and its
// parts') and keeps as one-line forwarders the calls that other folders make.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/collection_diagram.h"
#include "diagram/diagram_context_menu_controller.h"
#include "diagram/diagram_control.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_item.h"
#include "diagram/diagram_shell.h"
#include "diagram/radial_actions.h"
#include "diagram/radial_animations.h"
#include "diagram/radial_collection.h"
#include "diagram/radial_geometry.h"
#include "diagram/radial_pointer.h"
#include "diagram/rd_animation.h"
#include "diagram/sector_item.h"
#include "diagram/sector_layout.h"
#include "diagram/state_saver_manager.h"
#include "diagram/volume_folder_protocol.h"
#include "lists/lists_radial_controller.h"
#include "platform/run_loop.h"
#include "scan/locations/scanning_info_observer.h"
#include "sidebar/purgeable/purgeable_space_cleaner.h"
#include "widgets/views/app_main_window_listener.h"

// What the hint shows for an item.
struct DiagramHintText {
    std::string text;  // plain text; escaped before it reaches the panel
    std::optional<std::string> size;
    std::optional<std::string> fullPath;
    std::string caption;
};

class DoCollectionController;
class ListProxyController;
class RecoveryResultObject;

class RadialController : public ListsRadialController,
                         public DiagramControl,
                         public CollectionDiagram,
                         public DigramContextMenuControllerListener,
                         public AppMainWindowListener,
                         public ItemsSelection::Listener {
public:
    // Resets the shared angle origin to 12 o'clock. The purgeable-space cleaner is made here, on
    // what the environment names (tests give their own).
    explicit RadialController(PurgeableSpaceCleaner::Environment cleanerEnvironment = {});
    ~RadialController() override;
    RadialController(const RadialController&) = delete;
    RadialController& operator=(const RadialController&) = delete;

    // ---- set-up ----
    // The shell is held weakly (the caller keeps it alive while set); the context menu's
    // favourites are the shell's.
    void setTreeController(DiagramShell* shell);
    DiagramShell* treeController() const override { return shell_; }
    // The view side; its bounds set the geometry at once.
    void setViewPort(DiagramViewPort* viewPort);
    DiagramViewPort* viewPort() const override { return viewPort_; }
    std::weak_ptr<void> lifetime() const override { return self_; }
    void setStateSaverManager(std::shared_ptr<StateSaverManager> manager) { stateSaverManager_ = std::move(manager); }
    const std::shared_ptr<StateSaverManager>& stateSaverManager() const { return stateSaverManager_; }

    // ---- root ----
    void setRoot(std::shared_ptr<VolumeFolderProtocol> item, bool setAnyway, bool withRedraw) override;
    void setRoot(std::shared_ptr<VolumeFolderProtocol> item) { setRoot(std::move(item), false, true); }
    const std::shared_ptr<VolumeFolderProtocol>& rootItem() const override { return model_.root; }
    void ReinitRootParams() override;
    void applyRootForLists() override;

    // ---- geometry ----
    void initRadialParameters(const QRectF& rect);
    // The view's frame changed.
    void viewFrameChanged();
    QRectF getCircleBoundRect() const { return model_.circleBounds(); }
    void initCountOfSublevels(bool flag = false);
    int getMaxVisibleSublevelByMaxSizes(const MaxSizesByLevels& sizes) const;
    int getMaxVisibleSublevelOfItem(const VolumeFolderProtocol& item, int curSubLevel) const;
    int getMaxVisibleSublevelOfItem(const FileSystemItem& item, int curSubLevel) const;
    bool CanDrawItem(const FileSystemItem* item, int subLevel) const { return model_.canDraw(item, subLevel); }
    bool FillSectorPath(SectorPath& path, int subLevel, double startAngleK, double deltaAngleK,
                        double lineWidth) const {
        return model_.fillSectorPath(path, subLevel, startAngleK, deltaAngleK, lineWidth);
    }
    // Whether FillSectorPath() gives a path for these numbers.
    bool canFillSectorPath(int subLevel, double startAngleK, double deltaAngleK) const {
        return model_.canFillSectorPath(subLevel, startAngleK, deltaAngleK);
    }
    // The model of the current refresh: its sectors are laid out again when the root, its
    // total, the ring count or the radius changed or a refresh asked for it. The caller holds
    // the tree's lock when the tree may change meanwhile.
    const DiagramModel& model() const override;
    const SectorLayout& sectorLayout() const { return model().layout; }
    void invalidateSectorLayout() override;
    static QPainterPath sectorOutline(QPointF center, double inner, double outer, double start, double span) {
        return DiagramGeometry::sectorOutline(center, inner, outer, start, span);
    }
    QRectF getBoundsOfItem(const DiagramItem& item, int subLevel, double startAngleK) const {
        return model_.boundsOfItem(item, subLevel, startAngleK);
    }
    std::int64_t getPrevSizesOfItem(const FileSystemItem* item, const VolumeFolderProtocol& top) const {
        return sizeBeforeItem(item, top);
    }
    std::int64_t getUnscannedScanningVolumeSize() const { return model_.unscannedScanningVolumeSize(); }

    // ---- hit-testing ----
    DiagramItem getItemByPoint(QPointF point, int* resSubLevel, double* resSkAngle) const override;
    DiagramItem getItemByPointInNotScannedVolume(QPointF point, int* resSubLevel, double* resSkAngle) const;
    DiagramItem checkScanningVolumeOccupiedSector(QPointF point, int* resSubLevel, double* resSkAngle) const;
    DiagramItem getItemBySublevel(int subLevel, double kAngle, double* resSkAngle) const;
    double angleForItem(const FileSystemItem* item) const { return model_.angleForItem(item); }
    bool fillSectorItem(SectorItem& sector, const DiagramItem& item) const;
    bool getRightPointerOfItemSector(const DiagramItem& item, QPointF* resPoint) const;

    // ---- hover, selection, hint ----
    bool OperateMousePoint(QPointF point, QRectF* drawRect);
    bool OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) override;
    void operateMouseMoveFromRadialView(QPointF viewPoint);
    void ShowToolTipforItem(const DiagramItem& item, QPointF pointLoc, double pntDistance);
    DiagramHintText hintTextForItem(const DiagramItem& item) const;
    void selectItems(const std::vector<ItemRef<FileSystemItem>>& items,
                     const DiagramListController* fromController) override;
    ItemsSelection& diagramSelection() override { return selection_; }
    void cleanSelectedItems() override { selection_.clear(); }
    void selectionDidChange(const ItemsSelection& selection) override;
    void selectionDidClear(const ItemsSelection&) override { model_.selection.clear(); }
    void recacSelItemsParameters() override;
    void setHiliteOnRadial(const DiagramItem& item) { highlight(item, true); }
    void setHiliteOnRadial(const ItemRef<FileSystemItem>& item) override { setHiliteOnRadial(DiagramItem(item)); }
    bool canShowHillightedSector() const { return canShowHillightedSector_; }
    void setCanShowHillightedSector(bool flag) override;
    void updateDisplayingHintForHighlightedItem() override;
    bool isLiveResizing() const { return isLiveResizing_; }
    void hideSelectionDuringLiveResize() override;
    void showSelectionAfterLiveResize() override;
    void hidePanel() override;
    void mouseExited() { hidePanel(); }
    void setNeedsDisplayRadialViewandSelection() override;
    void UpdateRadialStructureDuringProcessByRoot(FolderSystemItem* liveRoot);
    bool isSelectedScanningRoot() const override;
    ItemRef<FileSystemItem> getItemByFilePath(const std::string& path) const override;

    // ---- the collaborators ----
    // The views and tests reach them here; the members below that forward to them are the ones
    // other folders call.
    RadialPointer& pointer() { return pointer_; }
    RadialAnimations& animations() { return animations_; }
    const RadialAnimations& animations() const { return animations_; }
    RadialActions& actions() { return actions_; }
    const RadialActions& actions() const { return actions_; }

    // ---- state ----
    QPointF center() const { return model_.center; }
    float fullRadius() const { return model_.fullRadius; }
    int subLevels() const { return model_.rings; }
    std::int64_t totalSize() const override { return model_.total; }
    double fullRatio() const { return model_.fullRatio; }
    bool drawFreeSector() const { return model_.drawFreeSector; }
    const SectorItem& currentPointedSector() const { return model_.pointed; }
    const std::vector<std::shared_ptr<SectorItem>>& selectedSectors() const { return model_.selection; }
    const ItemRef<FileSystemItem>& highlightedFileSystemItem() const { return highlightedFileSystemItem_; }
    AnimController& animController() override { return m_pAnimController; }
    void clearPointedSector() override { model_.pointed.cleanSector(); }
    void setDrawFreeSector(bool draw) override { model_.drawFreeSector = draw; }
    void setFullRatio(double ratio) override;
    void setTotalSize(std::int64_t total) override { model_.total = total; }
    bool hasPendingHighlightRetry() const { return highlightRetry_.isValid(); }

    // ---- animations (RadialAnimations) ----
    void StartAnimation() { animations_.StartAnimation(); }
    void StopAnimation() { animations_.StopAnimation(); }
    void SuspendAnimation() { animations_.SuspendAnimation(); }
    void ResumeAnimation() { animations_.ResumeAnimation(); }
    bool isAnimating() const { return animations_.isAnimating(); }
    void startDrillInAnimation(FolderSystemItem* folder, RadialAnimations::Completion completion = {}) {
        animations_.startDrillInAnimation(folder, std::move(completion));
    }
    void startDrillOutAnimation(FolderSystemItem* ancestor, RadialAnimations::Completion completion = {}) {
        animations_.startDrillOutAnimation(ancestor, std::move(completion));
    }
    bool isRDAnimating() const override { return animations_.isRDAnimating(); }
    void startCutAnimation() override { animations_.startCutAnimation(); }

    // ---- item actions (RadialActions) ----
    using MenuAction = RadialActions::MenuAction;
    bool isProcessingVolume() const override { return getProcessingVol().has_value(); }
    std::optional<std::string> getProcessingVol() const { return shell_ ? shell_->getProcessingVol() : std::nullopt; }
    void openQuickLookInFinder(const DiagramItem& object) { actions_.openQuickLookInFinder(object, true); }
    void openQuickLookInFinderIfVisible(const DiagramItem& object) { actions_.openQuickLookInFinderIfVisible(object); }
    void startScanFolder(const std::string& path) override { actions_.startScanFolder(path); }
    // The lists' forms: paths and nodes of their rows.
    void openFileItemsInFinder(const std::vector<std::string>& paths) override { actions_.openFileItemsInFinder(paths); }
    void openItemInfoInFinder(const std::vector<std::string>& paths) override { actions_.openItemInfoInFinder(paths); }
    void openQuickLookInFinder(const ItemRef<FileSystemItem>& item) override {
        actions_.openQuickLookInFinder(DiagramItem(item), true);
    }
    void openQuickLookInFinder(const std::string& path) override { actions_.showPreview({}, {path}, true); }
    void openQuickLookInFinderIfVisible(const ItemRef<FileSystemItem>& item) override {
        actions_.openQuickLookInFinderIfVisible(DiagramItem(item));
    }
    void openQuickLookInFinderIfVisible(const std::string& path) override { actions_.openQuickLookInFinderIfVisible(path); }
    // The menu's actions.
    void showDiskStructure() { actions_.showDiskStructure(); }
    void moveUpToParentFolderDiskStructure() { actions_.moveUpToParentFolderDiskStructure(); }
    bool validateMenuItem(MenuAction action) const { return actions_.validateMenuItem(action); }

    // ---- DiagramControllerProtocol ----
    void goTo(const SectorItem& sector) override;
    void moveUpTo(FolderSystemItem* folder) override { animations_.startDrillOutAnimation(folder); }
    void toggleFreeSector() override { animations_.setDrawFreeSector(); }
    void showInFinder(const std::vector<DiagramItem>& objects) override { actions_.openFileItemsInFinder(objects); }
    void showInformationFor(const std::vector<DiagramItem>& objects) override { actions_.openItemInfoInFinder(objects); }
    void showQuickLookFor(const DiagramItem& object) override { openQuickLookInFinder(object); }
    void copyPathFor(const DiagramItem& object) override { actions_.copyFilePathForItem(object); }

    // ---- collecting and the collection's actions (radial_collection.cpp) ----
    // Held weakly, as the proxy of the lists beside the diagram; none leaves the commands idle.
    void setCollection(DoCollectionController* collection);
    DoCollectionController* collection() const { return collection_; }
    void setListProxyController(ListProxyController* proxy) { listProxyController_ = proxy; }
    // The shell's scanning-state observer; without one the state follows the shell's scan path.
    void setScanningState(std::shared_ptr<ScanningStateSource> state) { scanningState_ = std::move(state); }
    ScanningStateObserverState scanningState() const;
    bool isScanning() const;
    bool canObjectBeCollected(const DiagramItem& object) const;
    bool canPerformCollectionAction(CollectionAction action, const DiagramItem& object) const;
    bool isItemRemovable(const DiagramItem& object) const { return canPerformCollectionAction(CollectionAction::remove, object); }
    bool areSelectedFilesCanPerformAction(CollectionAction action) const;
    bool areSelectedFilesRemovable() const { return areSelectedFilesCanPerformAction(CollectionAction::remove); }
    DiagramItems getSelectedItemsForAction(CollectionAction action) const;
    DiagramItems getSelectedRemovableItems() const { return getSelectedItemsForAction(CollectionAction::remove); }
    // The active list's selection that may be collected, in its order.
    DiagramItems itemsToChangeSelection() const;
    bool isAllItemsSelectedInArray(const DiagramItems& items) const { return ::isAllItemsSelectedInArray(items); }
    // The commands.
    void selectDeselectCurrentPointedSector();
    void moveToCollection();
    void removeSelectedFile();
    void removeFileByItem(const ItemRef<FileSystemItem>& item);
    void removeSelectedBiggestFile();
    void moveToFolderAction();
    void copyToFolderAction();
    // Return and the keypad's Enter collect or drop the active list's selection, except during a
    // scan; true when handled.
    bool appMainWindowWithHandle(QKeyEvent* event) override;
    // The controller as the main window's key listener, for the window's weak handle.
    std::shared_ptr<AppMainWindowListener> mainWindowListener();

    // ---- CollectionDiagram ----
    void updateRadialView() override;
    bool isRootScanned() const override { return model_.root && model_.root->isScanned(); }
    FolderSystemItem* rootFolder() const override { return model_.root ? model_.root->folderNode() : nullptr; }
    void setRootFolder(FolderSystemItem* folder) override;
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) override;
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) override;
    void updateDiagramAfterRemovingItems(const DiagramItems& removed) override;
    void updateDiagramAfterAddingItems(const DiagramItems& added) override;
    void onCollectionWillShowReviewWindow() override;
    void doCollectionDidChangeOperationStateTo(localization::DoCollectionCurrentOperationState) override {}
    const std::vector<ItemRef<FileSystemItem>>& removingItems() const { return animations_.removingItems(); }

    // ---- the purgeable-space cleaner and its listener ----
    const std::shared_ptr<PurgeableSpaceCleaner>& purgeableSpaceCleaner() const { return cleaner_; }
    // The view has appeared in `window`: the cleaner's alerts go there.
    void diagramViewDidAppear(QObject* window);
    void purgeableSpaceCleanerStateChanged(int state);
    void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result,
                                                         const std::vector<std::string>& cleanedFilePaths);
    FileSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const;

    // ---- the context menu ----
    DiagramContextMenuController& menuController() const { return *menuController_; }
    DiagramItem contextMenuContollerGetCurrentPointedItem(DiagramContextMenuController&) override;
    std::optional<SectorItem> contextMenuContollerGetCurrentPointedSector(DiagramContextMenuController&) override;
    std::shared_ptr<VolumeFolderProtocol> contextMenuContollerGetRootDiagramItem(DiagramContextMenuController&) override;
    ScanningStateObserverState contextMenuContollerGetScanningState(DiagramContextMenuController&) override;
    void contextMenuControllerDidClose() override;

private:
    class ShellFavorites;
    class CleanerLink;
    void makeMenuController();
    template <class Node>
    int maxVisibleSublevelOfChildren(const Node& item, int curSubLevel) const;
    // The ring of an item below the root's node (1 for a child), none when the climb breaks.
    std::optional<int> depthBelowRoot(const FileSystemItem* item) const;
    // The ring at which an item `depth` levels below the root is marked: the outer ring at the
    // deepest, and no deeper than its ancestors are drawn.
    int shownRing(const FileSystemItem* item, int depth) const;
    bool isRootNode(const FileSystemItem* item) const { return model_.isRootNode(item); }
    // Moves a sector's start to where the layout draws its item, when that lies further clockwise.
    void alignWithLayout(SectorItem& sector) const;
    // The hover's hit-test and bookkeeping, without the hint.
    bool updatePointedSector(QPointF point, QRectF* drawRect);
    // The hint at the pointer after a hover.
    void showHintAtMouse();
    // A highlight shown again for a new root starts no retries of its own.
    void highlight(const DiagramItem& item, bool mayRetry);
    void scheduleHighlightRetry();
    void cancelHighlightRetry();
    DiagramHintPanel* panel() const { return viewPort_ ? viewPort_->panelController() : nullptr; }
    bool viewHidden() const { return !viewPort_ || viewPort_->isHiddenOrHasHiddenAncestor(); }
    double turnFraction(double dx, double dy) const;
    // Its sectors are laid out on the first read after a change, so model() may set them.
    mutable DiagramModel model_;
    // The lists write it; model_.selection is its sectors under the current root.
    ItemsSelection selection_;
    struct LayoutKey {
        const VolumeFolderProtocol* root = nullptr;
        std::int64_t totalSize = 0;
        int subLevels = 0;
        float fullRadius = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey layoutKey_;
    mutable bool layoutValid_ = false;
    AnimController m_pAnimController;
    bool canShowHillightedSector_ = true;
    bool isLiveResizing_ = false;
    ItemRef<FileSystemItem> highlightedFileSystemItem_;

    DiagramShell* shell_ = nullptr;
    DiagramViewPort* viewPort_ = nullptr;
    DoCollectionController* collection_ = nullptr;
    ListProxyController* listProxyController_ = nullptr;
    std::shared_ptr<ScanningStateSource> scanningState_;
    std::shared_ptr<ShellFavorites> favorites_;
    std::shared_ptr<PurgeableSpaceCleaner> cleaner_;
    std::shared_ptr<CleanerLink> cleanerLink_;
    std::unique_ptr<DiagramContextMenuController> menuController_;
    std::shared_ptr<StateSaverManager> stateSaverManager_;
    RadialPointer pointer_{*this};
    RadialAnimations animations_{*this};
    RadialActions actions_{*this};
    platform::RunLoopTimer highlightRetry_;
    // Delayed blocks check it, so none runs after the controller is gone.
    std::shared_ptr<RadialController*> self_ = std::make_shared<RadialController*>(this);
};
