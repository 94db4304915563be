#pragma once

// The main window controller: it owns the scan model, starts and stops scans, follows their
// progress and end, keeps the sidebar's locations, and answers the diagram as its shell.
//
// - Only this controller observes the model's notifications, and only those of its own model;
//   the model reports nothing but its current walk. What the controller keeps for a scan (the
//   delayed progress refresh, the closing run of the tile's progress) belongs to the scan that
//   started it: starting a scan (`initstart`) cancels whatever the last one left, and every end
//   cancels it too, so a late tick never ends a newer scan.
// - The tile's progress runs from 0 to 1000 and is clamped to that range (a folder's scan is
//   measured against the occupied size of the last volume scanned, which it may pass).
// - The sidebar's selected entry is what a start acts on; only one scan runs at a time.
// - Delayed work holds the controller weakly; destroying it mid-scan cancels the walk through the
//   model and runs nothing later. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/menu_validation.h"
#include "app/controller/tree_controller_parts.h"
#include "app/state/scanning_state_observer.h"
#include "diagram/diagram_shell.h"
#include "diagram/state_saver_manager.h"
#include "foundation/observable_boolean.h"
#include "lists/files/files_list_view_controller.h"
#include "lists/outline/outline_list_controller.h"
#include "lists/favorite_controller_protocol.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "preview/quick_look_controller.h"
#include "sidebar/files_draggable_view_delegate.h"
#include "sidebar/volumes_table_controller.h"
#include "widgets/progress/kt_progress_indicator.h"

class CModel;
class ChooseFolderController;
class FFoldersController;
class RecentsController;
class TWalkerFileSystem;
class VolumeFolderProtocol;

class RQTreeController : public VolumesTableControllerDelegate,
                         public FilesDraggableViewDelegate,
                         public DiagramShell,
                         public QuickLookController,
                         public ObservableBooleanListener,
                         public FavoriteControllerProtocol,
                         public FilesListViewControllerDelegate,
                         public OutlineListConrtollerDelegate,
                         public std::enable_shared_from_this<RQTreeController> {
    struct Private {};

public:
    // What the main window hands the controller (its outlets and neighbours). The controller
    // holds the shared parts; the references must outlive it.
    struct Parts {
        std::shared_ptr<VolumesTableController> volumesController;
        std::shared_ptr<FFoldersController> favourites;
        std::shared_ptr<RecentsController> recents;
        std::shared_ptr<ChooseFolderController> chooseFolderController;
        TreeRightPanel* rightPanel = nullptr;
        TreeCollection* collection = nullptr;
        TreeAccessAlerts* accessAlerts = nullptr;
        TreeHangGuard* hangGuard = nullptr;
        TreeRelaunch* relaunch = nullptr;
        TreeToolbar* toolbar = nullptr;
        // Whether a sheet is shown over the content; none: never.
        std::shared_ptr<ObservableBoolean> hasSheetView;
        // The tile's progress; the program's when none.
        std::shared_ptr<KTProgressIndicator> dockProgress;
        // Tests: the file calls of the model's walks.
        std::shared_ptr<TWalkerFileSystem> walkerFileSystem;
    };

    static constexpr double kFirstVolumesRefresh = 20;
    static constexpr double kVolumesRefreshInterval = 10;
    static constexpr double kFinalizeTick = 0.1;
    static constexpr double kFirstProgressDelay = 0.02;
    static constexpr double kSummaryInterval = 0.2;
    static constexpr double kDockMax = 1000;

    static std::shared_ptr<RQTreeController> create(Parts parts);
    RQTreeController(Private, Parts parts);
    ~RQTreeController() override;

    // The set-up of a loaded window: lists, model and volumes, observers, the periodic refresh.
    void awakeFromNib();

    // ---- accessors ----
    const std::shared_ptr<CModel>& dirwalker() const { return dirwalker_; }
    const std::shared_ptr<ScanningStateObserver>& scanningStateObserver() const { return scanningStateObserver_; }
    const std::shared_ptr<StateSaverManager>& stateSaverManager() const { return stateSaverManager_; }
    RadialController& radialController() const;
    TreeCollection& getCollection() const { return *collection_; }
    KTProgressIndicator& dockProgress() const { return *dockProgress_; }
    int nposition() const { return nposition_; }
    std::int64_t nvoloc() const { return nvoloc_; }
    double mdProgress() const { return mdProgress_; }
    // The text of the counter beside the progress, and the spinning indicator.
    const std::string& statusText() const { return statusText_; }
    bool isSpinnerShown() const { return spinnerShown_; }
    // Told when the counter or the spinner changes (the window shows them).
    std::function<void()> onIndicatorsChanged;
    bool isAmbryPresented() const { return isAmbryPresented_; }
    void setIsAmbryPresented(bool flag);

    // ---- volumes and the sidebar ----
    void didMountVolume(const platform::Notification& notification);
    void didUnmountVolume(const platform::Notification& notification);
    void fillVolumesTable(bool scrollToSelection);
    void simpleUpdateVolumesInfo() override;
    void periodicUpdateVolumesInfo();
    void updateContent();
    // While a sheet is shown the toolbar's controls are hidden.
    void changeToolBarButtonsVisibility(bool hidden);
    // The diagram button works only on a scanned root, with no sheet over the content and no
    // page of the maker's other applications in its place.
    void validateShowHideDiagram();
    void initPrefParameters();
    void SavePrefParameters();
    void handRemovalStepToFolderLists();

    // ---- progress and walk end ----
    void updateProgress(const platform::Notification& notification);
    void walkfinished(const platform::Notification& notification);
    void walkcanceled(const platform::Notification& notification);
    void updateProgressDelay();
    void updateSummeryControllerResultInfo();
    void walkEnd(bool finished);
    void initfinalizeTimer();
    void ProgressFinalizeTimer();
    bool isFinalizing() const { return finalizeTimer_.isValid(); }
    void initstart();
    void BBScanedNotify() { SavePrefParameters(); }
    void setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& item, const std::shared_ptr<TopLevelItem>& location);
    bool showSomeFoldersWereNotScannedAlertForItem(const FileSystemItem* item);

    // ---- starting and stopping ----
    void startAction() override { checkAccessToSelectedVolumeAndStartScan(); }
    void stopAction() override;
    std::optional<std::string> getProcessingVol() const override;
    bool isProcessing() const;
    void selectVolumeByName(const std::string& path) override;
    void doScanFolder(const std::string& path) override { doScanFolder(path, true); }
    void doScanFolder(const std::string& path, bool start);
    void addFoldersAndScanFirst(const std::vector<std::string>& paths);
    void actionScanFolder() override;
    void leftPanelScanSelectedItem();
    void toggleStartStopScan();
    void startScanRootVolume();
    void startHomeFolder();
    void softStartHomeFolder(bool soft);
    void checkAccessToSelectedVolumeAndStartScan();
    // "Cannot scan the folder" for a path where nothing exists; "Yes" takes it out of its list.
    void showMissingFolderAlert(const std::string& path);
    void performScanFolderAtPath(const std::string& path);
    void initSizeCaptions(const std::string& path);

    // ---- favourites and recents ----
    void addToFavoriteFolderWithPath(const std::string& path) override;
    bool isFolderAtPathInFavorite(const std::string& path) const override;
    void removeFolderFromFavorite(const TopLevelItem& item);
    void removeFolderFromFavoriteWithPath(const std::string& path) override;
    // The diagram's context menu, by the folder's full path (empty without one).
    bool isFolderItemFavorite(const FolderSystemItem& folder) const override;
    void addFolderToFavorites(const FolderSystemItem& folder) override;
    void removeFolderFromFavorites(const FolderSystemItem& folder) override;
    void actionRemoveFolder();
    void actionAddToFavorites();
    bool isSelectedRecentFolder() const;

    // ---- menu commands ----
    // The selected sidebar entry and the scan as the menu's validation reads them.
    void fillMenuState(MainMenuState& state) const;
    // A report of the selected entry's last scan, saved through the save panel; nothing
    // without a scanned selection.
    void generateResultsReport();

    // ---- after the collection's operations ----
    // Every scanned tree, then the recents and the favourites drop the removed paths (a folder
    // entry at or below one leaves its list, which is saved); the tree items dropped are appended
    // to `resItems`. Whether anything changed; the sidebar is rebuilt once, later, when it did.
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths, std::vector<ItemRef<FileSystemItem>>& resItems);
    // The same for files copied or moved into `toFolder`: every tree under it takes them.
    bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                     std::vector<ItemRef<FileSystemItem>>& resItems);
    // The collected marks of the items at `paths` in every scanned tree.
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) override;
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) override;

    // ---- the main window's events ----
    // A live resize and the switches to and from full screen pause the diagram's animation and
    // hide its selection until they end.
    void windowWillStartLiveResize() { suspendDiagram(); }
    void windowDidEndLiveResize() { resumeDiagram(); }
    void windowWillEnterFullScreen() { suspendDiagram(); }
    void windowDidEnterFullScreen() { resumeDiagram(); }
    void windowWillExitFullScreen() { suspendDiagram(); }
    void windowDidExitFullScreen() { resumeDiagram(); }

    // ---- the sidebar's delegate ----
    void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) override;
    void onAmbrySelectionChanged(VolumesTableController& sidebar, bool selected) override { setIsAmbryPresented(selected); }
    // (rq_tree_controller_sidebar.cpp)
    void makeRightPanelActive() override;
    void openFileItemsInFinder(const std::shared_ptr<TopLevelItem>& item) override;
    void openQuickLookInFinder(const std::shared_ptr<TopLevelItem>& item) override;
    void openQuickLookInFinderIfVisible(const std::shared_ptr<TopLevelItem>& item) override;
    void openItemInfoInFinder(const std::shared_ptr<TopLevelItem>& item) override;
    // The diagram holds still while the sidebar's width moves, as during a live resize.
    void disableDiagramResizing() override { suspendDiagram(); }
    void enableDiagramResizing() override { resumeDiagram(); }
    void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) override;
    VolumesMenuItemLook validateVolumesMenuItem(VolumesMenuItem item) override;
    void performVolumesMenuItem(VolumesMenuItem item) override;

    // ---- the lists' delegate ----
    // Tab in the outline or the biggest files: the sidebar's table takes the focus.
    void moveFocusToMenu() override { parts_.volumesController->makeTableFirstResponder(); }

    // ---- the drop area's delegate ----
    // Of the dropped folders, those that still are folders join the sidebar; the first is
    // selected, and scanned unless a scan runs.
    void filesDragged(FilesDraggableView* view, const std::vector<std::string>& folders) override;

    // ---- the diagram's shell ----
    void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> stateObject) override;
    bool isDiagramCollapsed() const override;
    DiagramOutlineList* outlineListController() const override { return nullptr; }
    bool isReviewWindowVisible() const override;
    void updateCollectionState() override;
    bool isPreferencesWindowVisible() const override { return false; }
    // The preview panel, which this controller controls.
    void setFileItems(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths) override {
        QuickLookController::setFileItems(items, paths);
    }
    bool isPreviewPanelVisible() const override { return QuickLookController::isVisible(); }
    void showPreviewPanel() override { QuickLookController::showPreviewPanel(); }
    void closePreviewPanel() override { QuickLookController::closePreviewPanel(); }

    void observableBooleanValueChanged(const ObservableBoolean& sender) override;

private:
    void cancelScanLeftovers();
    void rebuildSidebarSoon();
    template <class F>
    void forEachLocation(F&& visit) const;
    void refreshDiagramSoon();
    void suspendDiagram();
    void resumeDiagram();
    void setStatusText(std::string text);
    void setSpinnerShown(bool shown);
    template <class F>
    platform::RunLoopTimer later(double seconds, F&& member);

    Parts parts_;
    std::shared_ptr<CModel> dirwalker_;
    int nposition_ = 0;
    std::int64_t nvoloc_ = 0;
    double mdProgress_ = 0;
    std::shared_ptr<KTProgressIndicator> dockProgress_;
    std::string statusText_;
    bool spinnerShown_ = false;
    bool isAmbryPresented_ = false;
    bool diagramRefreshPosted_ = false;
    bool sidebarRebuildPosted_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastGeneralInfoUpdateDate_;
    std::shared_ptr<ScanningStateObserver> scanningStateObserver_;
    std::shared_ptr<StateSaverManager> stateSaverManager_;
    TreeControllerStandIns standIns_;
    TreeCollection* collection_;
    TreeAccessAlerts* accessAlerts_;
    TreeHangGuard* hangGuard_;
    TreeRelaunch* relaunch_;
    TreeToolbar* toolbar_;
    std::vector<platform::ObserverToken> observers_;
    platform::RunLoopTimer progressDelayTimer_;
    platform::RunLoopTimer finalizeTimer_;
    platform::RunLoopTimer periodicTimer_;
    std::shared_ptr<ObservableBoolean> listenedIsScanning_;
};
