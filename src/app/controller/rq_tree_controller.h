#pragma once

// The main window controller, the front door of the window's logic: it owns the scan model (its
// `dirwalker_`, a `CModel`) and the collaborators that do the work, and answers the sidebar, the
// lists, the drop area and the diagram as their delegate and shell.
//
// - `TreeScanSession` runs one scan from its start to its end; `TreeLocations` keeps the
//   sidebar's locations (volumes, favourites, recents) and the scanned trees in step. The
//   controller starts scans (access first), follows the sidebar's choice into the diagram and
//   keeps the toolbar in step with sheets.
// - Only this controller observes the model's notifications, and only those of its own model;
//   the model reports nothing but its current walk.
// - Every start is a request (scan_request.h) made where the user asked: a sidebar row, the
//   command line, a drop, a second launch, the Choose Folder panel; it goes to `startScan`
//   unchanged. The sidebar is told which row to show and tells which location it shows; it is
//   never asked what to scan. Only one scan runs at a time.
// - Delayed work holds the controller weakly (`whileAlive`); destroying it mid-scan cancels the
//   walk through the model and runs nothing later. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/menu_validation.h"
#include "app/controller/scan_request.h"
#include "app/controller/tree_controller_parts.h"
#include "app/controller/tree_locations.h"
#include "app/controller/tree_scan_session.h"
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
    // What the main window hands the controller (tree_controller_parts.h).
    using Parts = TreeControllerParts;

    static std::shared_ptr<RQTreeController> create(Parts parts);
    RQTreeController(Private, Parts parts);
    ~RQTreeController() override;

    // The set-up of a loaded window: lists, model and volumes, observers, the periodic refresh.
    void awakeFromNib();

    // ---- accessors ----
    const std::shared_ptr<CModel>& dirwalker() const { return dirwalker_; }
    const std::shared_ptr<ScanningStateObserver>& scanningStateObserver() const { return scanningStateObserver_; }
    const std::shared_ptr<StateSaverManager>& stateSaverManager() const { return stateSaverManager_; }
    TreeScanSession& scanSession() const { return *scanSession_; }
    TreeLocations& locations() const { return *locations_; }
    // The window's parts as it handed them in; those it may leave out are reached through the
    // accessors below, which answer the stand-ins then.
    const Parts& parts() const { return parts_; }
    RadialController& radialController() const;
    TreeCollection& getCollection() const { return *collection_; }
    TreeAccessAlerts& accessAlerts() const { return *accessAlerts_; }
    TreeHangGuard& hangGuard() const { return *hangGuard_; }
    TreeRelaunch& relaunch() const { return *relaunch_; }
    KTProgressIndicator& dockProgress() const { return scanSession_->dockProgress(); }
    // Told when the counter or the spinner of the scan changes (the window shows them).
    std::function<void()> onIndicatorsChanged;
    bool isAmbryPresented() const { return isAmbryPresented_; }
    void setIsAmbryPresented(bool flag);

    // A block that runs `body(controller, args...)` only while the controller lives: what work
    // posted for later, or a completion, holds in place of the controller.
    template <class F>
    auto whileAlive(F body) {
        return [weak = weak_from_this(), body = std::move(body)](auto&&... args) {
            if (auto self = weak.lock()) body(*self, std::forward<decltype(args)>(args)...);
        };
    }

    // ---- volumes and the sidebar ----
    void simpleUpdateVolumesInfo() override { locations_->simpleUpdateVolumesInfo(); }
    void updateContent();
    // While a sheet is shown the toolbar's controls are hidden.
    void changeToolBarButtonsVisibility(bool hidden);
    // The diagram button works only on a scanned root, with no sheet over the content and no
    // page of the maker's other applications in its place.
    void validateShowHideDiagram();

    // ---- the scan ----
    bool isFinalizing() const { return scanSession_->isFinalizing(); }
    void BBScanedNotify() { locations_->SavePrefParameters(); }
    // The diagram shows `item` of the sidebar's `location`, with its summary.
    void setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& item, const std::shared_ptr<TopLevelItem>& location);

    // ---- starting and stopping ----
    // The one door of every start: nothing while a scan runs; the missing-folder alert when
    // nothing was at the path; else the access check, then the session's start.
    void startScan(const ScanRequest& request);
    // A start of `path` as the user named it now: its identity is looked up off the main thread
    // first, then it goes to startScan. A path that does not answer in time gets the alert of
    // showFolderDoesNotAnswer and starts nothing, also when its answer comes later.
    void startScanOfPath(const std::string& path, ScanRequest::Source source);
    // Whether `generation` (from newStartGeneration) is still the latest start asked for: an
    // answer for an older one starts nothing.
    std::uint64_t newStartGeneration() { return ++startGeneration_; }
    bool isLatestStart(std::uint64_t generation) const { return generation == startGeneration_; }
    // The start `generation` came to its end (walking, refused or unanswered).
    void endStartInProgress(std::uint64_t generation) {
        if (isLatestStart(generation)) startInProgress_ = false;
    }
    // The hang alert's words for one folder that did not answer; once while it shows.
    void showFolderDoesNotAnswer(const std::string& path) override;
    // Starts the location the sidebar shows (the home folder when it shows none).
    void startAction() override { checkAccessToSelectedVolumeAndStartScan(); }
    // Also drops a start that still waits for its folder's answer: its answer starts nothing.
    void stopAction() override {
        newStartGeneration();
        startInProgress_ = false;
        scanSession_->stopAction();
    }
    std::optional<std::string> getProcessingVol() const override { return scanSession_->getProcessingVol(); }
    // A walk runs, or a start waits for its folder's answer (or the access check).
    bool isProcessing() const { return startInProgress_ || scanSession_->isProcessing(); }
    void selectVolumeByName(const std::string& path) override;
    void doScanFolder(const std::string& path) override { doScanFolder(path, true); }
    void doScanFolder(const std::string& path, bool start, ScanRequest::Source source = ScanRequest::Source::command) {
        locations_->doScanFolder(path, start, source);
    }
    void addFoldersAndScanFirst(const std::vector<std::string>& paths,
                                ScanRequest::Source source = ScanRequest::Source::command) {
        locations_->addFoldersAndScanFirst(paths, source);
    }
    void actionScanFolder() override;
    void leftPanelScanSelectedItem();
    void toggleStartStopScan();
    // The handshake's commands, from the command line or another application.
    void startScanRootVolume();
    void startHomeFolder();
    void softStartHomeFolder(bool soft);
    void checkAccessToSelectedVolumeAndStartScan(ScanRequest::Source source = ScanRequest::Source::command);
    // "Cannot scan the folder" for a path where nothing exists; "Yes" takes it out of its list.
    // One alert at a time, the next once the last was answered; a folder that waits for its
    // answer is not asked about again, and past kMostMissingFolderAlerts waiting (a burst of
    // hand-overs) the folder is only named on the standard error.
    static constexpr std::size_t kMostMissingFolderAlerts = 16;
    void showMissingFolderAlert(const std::string& path);

    // ---- favourites and recents ----
    void addToFavoriteFolderWithPath(const std::string& path) override { locations_->addToFavoriteFolderWithPath(path); }
    bool isFolderAtPathInFavorite(const std::string& path) const override;
    void removeFolderFromFavorite(const TopLevelItem& item);
    void removeFolderFromFavoriteWithPath(const std::string& path) override;
    // The diagram's context menu, by the folder's full path (empty without one).
    bool isFolderItemFavorite(const FolderSystemItem& folder) const override;
    void addFolderToFavorites(const FolderSystemItem& folder) override;
    void removeFolderFromFavorites(const FolderSystemItem& folder) override;
    void actionRemoveFolder();
    void actionAddToFavorites();
    bool isSelectedRecentFolder() const { return locations_->isSelectedRecentFolder(); }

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
    void didClearSelection() override { shownLocation_.reset(); }
    void startScanOfLocation(const std::shared_ptr<TopLevelItem>& location) override;
    void onAmbrySelectionChanged(VolumesTableController& sidebar, bool selected) override { setIsAmbryPresented(selected); }
    // (rq_tree_controller_sidebar.cpp)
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
    void suspendDiagram();
    void resumeDiagram();
    // The path of the location the sidebar last said it shows.
    std::string pathOfShownLocation() const;
    void askAboutFirstMissingFolder();
    // startScan without the check of a start in progress (its own, when it comes from one).
    void startLookedAtScan(const ScanRequest& request);

    Parts parts_;
    std::shared_ptr<CModel> dirwalker_;
    bool isAmbryPresented_ = false;
    // What the sidebar last reported selected; a start of "the selected entry" acts on it.
    std::shared_ptr<TopLevelItem> shownLocation_;
    std::shared_ptr<ScanningStateObserver> scanningStateObserver_;
    std::shared_ptr<StateSaverManager> stateSaverManager_;
    TreeControllerStandIns standIns_;
    TreeCollection* collection_;
    TreeAccessAlerts* accessAlerts_;
    TreeHangGuard* hangGuard_;
    TreeRelaunch* relaunch_;
    TreeToolbar* toolbar_;
    std::vector<platform::ObserverToken> observers_;
    std::shared_ptr<ObservableBoolean> listenedIsScanning_;
    // The missing folders whose alert shows (the first) or waits.
    std::deque<std::string> missingFolders_;
    // The folders whose no-answer alert shows.
    std::vector<std::string> unansweredFolders_;
    std::uint64_t startGeneration_ = 0;
    bool startInProgress_ = false;
    // Last, so that they end first, while the parts above still stand.
    std::unique_ptr<TreeScanSession> scanSession_;
    std::unique_ptr<TreeLocations> locations_;
};
