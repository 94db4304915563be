#include "app/controller/rq_tree_controller.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <variant>

#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "foundation/cached_settings.h"
#include "platform/mount_watcher.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"

std::shared_ptr<RQTreeController> RQTreeController::create(Parts parts) {
    return std::make_shared<RQTreeController>(Private{}, std::move(parts));
}

RQTreeController::RQTreeController(Private, Parts parts)
    : parts_(std::move(parts)),
      dockProgress_(parts_.dockProgress ? parts_.dockProgress : std::make_shared<KTProgressIndicator>()),
      collection_(parts_.collection ? parts_.collection : &standIns_.collection),
      accessAlerts_(parts_.accessAlerts ? parts_.accessAlerts : &standIns_.accessAlerts),
      hangGuard_(parts_.hangGuard ? parts_.hangGuard : &standIns_.hangGuard),
      relaunch_(parts_.relaunch ? parts_.relaunch : &standIns_.relaunch),
      toolbar_(parts_.toolbar ? parts_.toolbar : &standIns_.toolbar) {
    dockProgress_->setMinValue(0);
    dockProgress_->setMaxValue(kDockMax);
}

RQTreeController::~RQTreeController() {
    observers_.clear();
    cancelScanLeftovers();
    periodicTimer_.cancel();
    if (listenedIsScanning_) listenedIsScanning_->removeWithListener(this);
    if (parts_.hasSheetView) parts_.hasSheetView->removeWithListener(this);
    if (parts_.volumesController) parts_.volumesController->setDelegate(nullptr);
    if (parts_.rightPanel) {
        parts_.rightPanel->setMainWindowShell(nullptr);
        parts_.rightPanel->setOutlineDelegate(nullptr);
        parts_.rightPanel->biggestVC().setDelegate(nullptr);
    }
    // The model's own end cancels a running walk; nothing of it is heard any more.
    dirwalker_.reset();
}

template <class F>
platform::RunLoopTimer RQTreeController::later(double seconds, F&& member) {
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    return platform::RunLoop::main().after(platform::Seconds(seconds), [weak, member] {
        if (auto self = weak.lock()) ((*self).*member)();
    });
}

RadialController& RQTreeController::radialController() const { return parts_.rightPanel->radialViewController(); }

void RQTreeController::awakeFromNib() {
    scanningStateObserver_ = ScanningStateObserver::create();
    stateSaverManager_ = std::make_shared<StateSaverManager>();
    if (!dirwalker_) {
        initPrefParameters();
        dirwalker_ = CModel::initWithInfoObserver(scanningStateObserver_);
        if (parts_.walkerFileSystem) dirwalker_->setWalkerFileSystemForTesting(parts_.walkerFileSystem);
        dirwalker_->enumerateVolumes();
        fillVolumesTable(true);
    }

    std::weak_ptr<RQTreeController> weak = weak_from_this();
    auto bind = [weak](void (RQTreeController::*member)(const platform::Notification&)) {
        return [weak, member](const platform::Notification& n) {
            if (auto self = weak.lock()) ((*self).*member)(n);
        };
    };
    platform::NotificationCenter& workspace = platform::workspaceNotificationCenter();
    observers_.push_back(workspace.addObserver(platform::kDidMountNotification, nullptr, bind(&RQTreeController::didMountVolume)));
    observers_.push_back(
        workspace.addObserver(platform::kDidUnmountNotification, nullptr, bind(&RQTreeController::didUnmountVolume)));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const void* model = dirwalker_.get();
    observers_.push_back(center.addObserver(CModel::kUpdateProgressNotification, model, bind(&RQTreeController::updateProgress)));
    observers_.push_back(center.addObserver(CModel::kFinishWalkingNotification, model, bind(&RQTreeController::walkfinished)));
    observers_.push_back(center.addObserver(CModel::kWalkingCanceledNotification, model, bind(&RQTreeController::walkcanceled)));
    observers_.push_back(center.addObserver("applicationWillTerminate", nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->SavePrefParameters();
    }));

    periodicTimer_ = later(kFirstVolumesRefresh, &RQTreeController::periodicUpdateVolumesInfo);

    listenedIsScanning_ = dirwalker_->isScanning();
    if (listenedIsScanning_) listenedIsScanning_->addWithListener(weak_from_this());
    if (parts_.hasSheetView) parts_.hasSheetView->addWithListener(weak_from_this());

    parts_.rightPanel->setOutlineDelegate(this);
    radialController().setStateSaverManager(stateSaverManager_);
    parts_.rightPanel->setMainWindowShell(this);
    parts_.volumesController->setDelegate(this);
    // The sidebar chose its first entry while it had no delegate yet: the window follows it now.
    if (const auto selected = parts_.volumesController->getObjectForSelectedRow()) didSelectionChange(selected);
    // Nothing is scanned yet.
    validateShowHideDiagram();
}

// ---- volumes and the sidebar ----

void RQTreeController::didMountVolume(const platform::Notification& notification) {
    std::optional<std::string> path = notification.value<std::string>(platform::kDevicePathKey);
    if (!path || !dirwalker_) return;
    dirwalker_->addVolumeAtPath(*path);
    fillVolumesTable(false);
}

void RQTreeController::didUnmountVolume(const platform::Notification& notification) {
    std::optional<std::string> path = notification.value<std::string>(platform::kDevicePathKey);
    if (!path || !dirwalker_) return;
    const std::string selected = parts_.volumesController->getSelectedVolume();
    if (dirwalker_->startPath() == *path) stopAction();
    parts_.rightPanel->volumeWasRemoved(*path);
    dirwalker_->removeVolFromList(*path);
    parts_.volumesController->volumesCountChanged(0, *path, nullptr);
    parts_.volumesController->selectVolumeByNameOrAny(selected);
}

void RQTreeController::fillVolumesTable(bool scrollToSelection) {
    VolumesTableController& sidebar = *parts_.volumesController;
    // Never empty: the selected path, else the one remembered from the last run, else home.
    const std::optional<std::string> selected = sidebar.getSelectedVolume();
    sidebar.resetVolumesArray();
    if (dirwalker_) {
        VolumesTableController::Locations volumes(dirwalker_->getVolumesInfo().begin(), dirwalker_->getVolumesInfo().end());
        sidebar.setVolumesArray(volumes, false);
    }
    sidebar.addFFolders(parts_.favourites->getFoldersArray(), parts_.recents->getFoldersArray());
    sidebar.reloadData(false);
    if (selected) {
        sidebar.selectVolumeByNameOrAny(*selected);
        if (scrollToSelection) sidebar.makeSelectedVolumeVisible();
    }
}

void RQTreeController::simpleUpdateVolumesInfo() {
    if (!dirwalker_ || !dirwalker_->updateVolumesInfo()) return;
    fillVolumesTable(false);
    if (auto row = parts_.volumesController->getObjectForSelectedRow())
        parts_.rightPanel->refreshItemInfoWithTopLevelItem(row);
    radialController().setNeedsDisplayRadialViewandSelection();
}

void RQTreeController::periodicUpdateVolumesInfo() {
    if (!isAmbryPresented_) simpleUpdateVolumesInfo();
    periodicTimer_ = later(kVolumesRefreshInterval, &RQTreeController::periodicUpdateVolumesInfo);
}

void RQTreeController::setIsAmbryPresented(bool flag) {
    const bool changed = flag != isAmbryPresented_;
    isAmbryPresented_ = flag;
    validateShowHideDiagram();
    if (changed) updateContent();
}

void RQTreeController::updateContent() {
    parts_.rightPanel->updateWith(radialController().rootItem(), false);
    parts_.rightPanel->setAmbryPresented(isAmbryPresented_);
    validateShowHideDiagram();
}

void RQTreeController::validateShowHideDiagram() {
    const bool sheetShown = parts_.hasSheetView && parts_.hasSheetView->value();
    toolbar_->setShowHideDiagramEnabled(radialController().isRootScanned() && !sheetShown && !isAmbryPresented_);
}

void RQTreeController::changeToolBarButtonsVisibility(bool hidden) { toolbar_->changeToolBarButtonsVisibility(hidden); }

void RQTreeController::initPrefParameters() {
    handRemovalStepToFolderLists();
    if (!parts_.favourites->initFromPreferences()) parts_.favourites->initFolderListByDefault();
    if (!parts_.recents->initFromPreferences()) parts_.recents->initFolderListByDefault();
}

void RQTreeController::SavePrefParameters() {
    parts_.favourites->saveToPreferences();
    parts_.recents->saveToPreferences();
}

// ---- progress and walk end ----

void RQTreeController::setStatusText(std::string text) {
    if (text == statusText_) return;
    statusText_ = std::move(text);
    if (onIndicatorsChanged) onIndicatorsChanged();
}

void RQTreeController::setSpinnerShown(bool shown) {
    if (shown == spinnerShown_) return;
    spinnerShown_ = shown;
    if (onIndicatorsChanged) onIndicatorsChanged();
}

void RQTreeController::cancelScanLeftovers() {
    progressDelayTimer_.cancel();
    finalizeTimer_.cancel();
}

void RQTreeController::initstart() {
    cancelScanLeftovers();
    setSpinnerShown(true);
    nposition_ = 0;
    dirwalker_->ClearResultsTree();
    dockProgress_->setDoubleValue(dockProgress_->minValue());
    dockProgress_->setDrawDockProgress(true);
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    dockProgress_->setIndeterminate(!(selected && selected->isVol()));
    progressDelayTimer_ = later(kFirstProgressDelay, &RQTreeController::updateProgressDelay);
}

void RQTreeController::updateProgress(const platform::Notification& notification) {
    ++nposition_;
    mdProgress_ = static_cast<double>(notification.value<std::int64_t>(CModel::kProgressObjectKey).value_or(0));
    updateProgressDelay();
}

void RQTreeController::updateProgressDelay() {
    if (nvoloc_ > 0) {
        const double value = std::trunc(mdProgress_ / static_cast<double>(nvoloc_) * kDockMax);
        dockProgress_->setDoubleValue(std::clamp(value, 0.0, kDockMax));
        setStatusText(std::to_string(nposition_));
    }
    refreshDiagramSoon();
    updateSummeryControllerResultInfo();
}

// Reports that come faster than the main thread refreshes (the walk's last flushes, the end) share
// one refresh: each walks the tree for the ring count, and the last one shows what all of them would.
void RQTreeController::refreshDiagramSoon() {
    if (diagramRefreshPosted_) return;
    diagramRefreshPosted_ = true;
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    platform::RunLoop::main().post([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->diagramRefreshPosted_ = false;
        if (!self->dirwalker_) return;
        self->radialController().UpdateRadialStructureDuringProcessByRoot(self->dirwalker_->getRootItem().get());
    });
}

void RQTreeController::updateSummeryControllerResultInfo() {
    const auto now = std::chrono::steady_clock::now();
    if (lastGeneralInfoUpdateDate_ && now - *lastGeneralInfoUpdateDate_ <= std::chrono::duration<double>(kSummaryInterval))
        return;
    const ItemRef<FolderSystemItem>& root = dirwalker_->getRootItem();
    if (root && parts_.volumesController->getSelectedVolume() == root->getFullPath()) {
        if (auto row = parts_.volumesController->getObjectForSelectedRow())
            parts_.rightPanel->refreshItemInfoWithTopLevelItem(row);
    }
    lastGeneralInfoUpdateDate_ = now;
}

void RQTreeController::walkfinished(const platform::Notification&) {
    progressDelayTimer_.cancel();
    if (dockProgress_->doubleValue() == kDockMax)
        walkEnd(true);
    else
        initfinalizeTimer();
}

void RQTreeController::walkcanceled(const platform::Notification&) {
    progressDelayTimer_.cancel();
    walkEnd(false);
}

void RQTreeController::initfinalizeTimer() {
    finalizeTimer_.cancel();
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    finalizeTimer_ = platform::RunLoop::main().every(platform::Seconds(kFinalizeTick), [weak] {
        if (auto self = weak.lock()) self->ProgressFinalizeTimer();
    });
}

void RQTreeController::ProgressFinalizeTimer() {
    const double value = std::max(500.0, dockProgress_->doubleValue() + 75);
    if (value > kDockMax) {
        walkEnd(true);
        finalizeTimer_.cancel();
        dockProgress_->setDoubleValue(kDockMax);
        return;
    }
    dockProgress_->setDoubleValue(value);
}

void RQTreeController::walkEnd(bool finished) {
    cancelScanLeftovers();
    RadialController& radial = radialController();
    radial.StopAnimation();
    dirwalker_->setStartPath(std::nullopt);
    relaunch_->onScanFinished();
    dockProgress_->setDrawDockProgress(false);
    dockProgress_->setDoubleValue(dockProgress_->minValue());
    setSpinnerShown(false);
    VolumesTableController& sidebar = *parts_.volumesController;
    sidebar.reloadData(true);

    const ItemRef<FolderSystemItem> root = dirwalker_->getRootItem();
    if (root) {
        // The sizes by depth, from the finished totals; a folder's totals are exact already
        // unless something changed since the walk's last recompute.
        std::lock_guard guard(root->totalSizeLock());
        root->initSizesByLevels();
        root->calcStaleTotalSizeEx();
    }
    parts_.rightPanel->biggestVC().stopScanning();
    if (!root) return;
    sidebar.setScannedRootInfo(root, finished ? ScanningState::Finished : ScanningState::Cancelled);
    showSomeFoldersWereNotScannedAlertForItem(nullptr);

    std::vector<std::string> collected;
    if (collection_->getPathsArray(collected)) root->updateAddedItemsToCollection(collected);

    if (sidebar.getSelectedVolume() == root->getFullPath()) {
        std::shared_ptr<VolumeState> state = stateSaverManager_->getStateObjectForRoot(root.get());
        ItemRef<FolderSystemItem> shown;
        if (state && state->digramRootPath()) shown = root->getFolderItemByFolderPath(*state->digramRootPath());
        setRootForRadial(VolumeFolderProtocol::forFolder(shown ? shown : root), sidebar.getObjectForSelectedRow());
    }
    radial.applyRootForLists();
    BBScanedNotify();
    refreshDiagramSoon();
}

void RQTreeController::setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& item,
                                        const std::shared_ptr<TopLevelItem>& location) {
    parts_.rightPanel->refreshItemInfoWithTopLevelItem(location);
    radialController().setRoot(item, true, true);
    updateContent();
}

bool RQTreeController::showSomeFoldersWereNotScannedAlertForItem(const FileSystemItem* item) {
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    TreeAccessAlerts& alerts = *accessAlerts_;
    if (item) {
        const std::string path = item->getFullPath();
        if (path.empty() || !alerts.shouldAskToGrantAccessForPath(path)) return false;
        if (alerts.isPathAccessible(path)) {
            alerts.showRescanAdviceAfterGrantingAccess([weak](bool rescan) {
                auto self = weak.lock();
                if (rescan && self && !self->isProcessing()) self->checkAccessToSelectedVolumeAndStartScan();
            });
            return true;
        }
        alerts.showGrantAccess({path}, {}, false, [&alerts](bool grant, bool) {
            if (grant) alerts.showGrantFullDiskAccess();
        });
        return true;
    }
    const ItemRef<FolderSystemItem>& root = dirwalker_->getRootItem();
    if (!root) return false;
    if (root->accessDenied() && alerts.shouldAskToGrantAccessForPath(root->getFullPath())) {
        alerts.showGrantAccessRequiredToScan(root->isVol(), root->getFullPath(), [&alerts](bool grant) {
            if (grant) alerts.showGrantFullDiskAccess();
        });
        return true;
    }
    const std::vector<std::string> folders = alerts.inaccessibleFoldersIn(*root, dirwalker_->foldersWithoutPermission());
    // Folders that did not answer were not read either; no access would help them.
    const std::vector<std::string> unanswered =
        alerts.unansweredFoldersIn(dirwalker_->foldersLeftOut(), dirwalker_->callTimeLimit());
    if ((folders.empty() && unanswered.empty()) || suppressSomeFoldersNotScannedAlert()) return false;
    alerts.showGrantAccess(folders, unanswered, true, [&alerts](bool grant, bool suppress) {
        if (grant) alerts.showGrantFullDiskAccess();
        setSuppressSomeFoldersNotScannedAlert(suppress);
    });
    return true;
}

// ---- starting and stopping ----

// Stop ends the walk for the user also while a call hangs: the walk no longer waits for a
// walker held inside it (the hang alert stays up while the call does).
void RQTreeController::stopAction() {
    if (dirwalker_) dirwalker_->StopWalking();
}

std::optional<std::string> RQTreeController::getProcessingVol() const {
    return dirwalker_ ? dirwalker_->startPath() : std::nullopt;
}

bool RQTreeController::isProcessing() const { return getProcessingVol().has_value(); }

void RQTreeController::selectVolumeByName(const std::string& path) { parts_.volumesController->selectVolumeByName(path); }

void RQTreeController::doScanFolder(const std::string& path, bool start) {
    VolumesTableController& sidebar = *parts_.volumesController;
    if (auto volume = dirwalker_->getVolumeItemWithPath(path)) {
        sidebar.selectVolumeByNameOrAny(volume->getFullPath());
    } else if (parts_.favourites->getFolderItemByPath(path)) {
        sidebar.selectVolumeByNameOrAny(path);
    } else {
        std::shared_ptr<TopLevelItem> added = parts_.recents->addFolderToList(path, true);
        if (!added) return;
        parts_.recents->saveToPreferences();
        fillVolumesTable(false);
        sidebar.selectVolumeByNameOrAny(added->getFullPath());
        sidebar.makeSelectedVolumeVisible();
    }
    if (start) startAction();
}

void RQTreeController::addFoldersAndScanFirst(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    for (std::size_t i = 1; i < paths.size(); ++i) doScanFolder(paths[i], false);
    const bool scanning = dirwalker_->isScanning() && dirwalker_->isScanning()->value();
    doScanFolder(paths.front(), !scanning);
}

void RQTreeController::actionScanFolder() {
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    parts_.chooseFolderController->chooseFolderToScanWithCompletion([weak](std::optional<std::string> path) {
        auto self = weak.lock();
        if (self && path) self->doScanFolder(*path);
    });
}

void RQTreeController::filesDragged(FilesDraggableView*, const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    for (const std::string& path : folders)
        if (parts_.chooseFolderController->processUserAddedPath(path)) paths.push_back(path);
    addFoldersAndScanFirst(paths);
}

void RQTreeController::leftPanelScanSelectedItem() {
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    if (selected && selected->scanningState() == ScanningState::Scanning)
        stopAction();
    else if (!isProcessing())
        startAction();
}

void RQTreeController::toggleStartStopScan() {
    if (isProcessing())
        stopAction();
    else
        startAction();
}

void RQTreeController::startScanRootVolume() {
    parts_.volumesController->selectVolumeByNameOrAny("/");
    startAction();
}

void RQTreeController::startHomeFolder() {
    parts_.volumesController->selectHomeFolder();
    startAction();
}

void RQTreeController::softStartHomeFolder(bool soft) {
    if (!soft) {
        startHomeFolder();
        return;
    }
    std::shared_ptr<TopLevelItem> home = parts_.volumesController->selectHomeFolder();
    if (home && !home->isScanned()) startAction();
}

void RQTreeController::checkAccessToSelectedVolumeAndStartScan() {
    if (isProcessing()) return;
    VolumesTableController& sidebar = *parts_.volumesController;
    const std::string path = sidebar.getSelectedVolume();
    struct stat st {};
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    if (::stat(path.c_str(), &st) != 0) {
        showMissingFolderAlert(path);
        return;
    }
    auto selected = sidebar.getObjectForSelectedRow();
    parts_.chooseFolderController->checkAccessFor(path, selected && selected->isVol(), [weak, path](bool granted) {
        auto self = weak.lock();
        if (self && granted) self->performScanFolderAtPath(path);
    });
}

void RQTreeController::showMissingFolderAlert(const std::string& path) {
    std::weak_ptr<RQTreeController> weak = weak_from_this();
    // The answer may come later: it removes the path that was missing, whatever is selected by then.
    accessAlerts_->askToRemoveMissingFolder(path, [weak, path](bool remove) {
        auto self = weak.lock();
        if (self && remove) self->removeFolderFromFavoriteWithPath(path);
    });
}

void RQTreeController::performScanFolderAtPath(const std::string& path) {
    // The older star dialog's first-scan date, written by the first scan only.
    RateDialogDefaults().onScanBegin();
    RadialController& radial = radialController();
    const std::shared_ptr<VolumeFolderProtocol> shown = radial.rootItem();
    if (shown && shown->folderNode()) stateSaverManager_->resetForRoot(shown->folderNode());
    const bool wasScanned = shown && shown->isScanned();
    initstart();
    initSizeCaptions(path);
    hangGuard_->onScanStarted();
    TreeBiggestFiles& biggest = parts_.rightPanel->biggestVC();
    biggest.setDelegate(this);
    const ItemRef<FolderSystemItem> root = dirwalker_->StartWalkWithPath(path, nvoloc_, biggest.sink());
    relaunch_->onScanStartedWith(path);
    biggest.initScannningWithRoot(root);
    const std::shared_ptr<VolumeFolderProtocol> newRoot = VolumeFolderProtocol::forFolder(root);
    radial.setRoot(newRoot, true, true);
    parts_.volumesController->setScannedRootInfo(root, ScanningState::Scanning);
    radial.StartAnimation();
    parts_.volumesController->reloadData(true);
    if (wasScanned)
        parts_.rightPanel->updateWith(newRoot, true);
    else
        parts_.rightPanel->animateSwitchToScannedState(newRoot);
}

void RQTreeController::initSizeCaptions(const std::string& path) {
    if (auto volume = dirwalker_->getVolumeItemWithPath(path)) nvoloc_ = volume->getsize() - volume->getfsize();
}

// ---- favourites and recents ----

void RQTreeController::addToFavoriteFolderWithPath(const std::string& path) {
    VolumesTableController& sidebar = *parts_.volumesController;
    if (dirwalker_->getVolumeItemWithPath(path) || parts_.favourites->getFolderItemByPath(path)) {
        sidebar.selectVolumeByName(path);
        sidebar.makeSelectedVolumeVisible();
        return;
    }
    std::shared_ptr<TopLevelItem> favourite;
    if (auto recent = parts_.recents->getFolderItemByPath(path)) {
        parts_.favourites->addFolderItemToList(recent);
        parts_.recents->removeFolderItemFromList(recent);
        parts_.recents->saveToPreferences();
        favourite = recent;
    } else {
        favourite = parts_.favourites->addFolderToList(path, true);
    }
    if (!favourite) return;
    parts_.favourites->saveToPreferences();
    fillVolumesTable(false);
    sidebar.selectVolumeByName(path);
    sidebar.makeSelectedVolumeVisible();
}

bool RQTreeController::isFolderAtPathInFavorite(const std::string& path) const {
    return static_cast<bool>(parts_.favourites->getFolderItemByPath(path));
}

bool RQTreeController::isFolderItemFavorite(const FolderSystemItem& folder) const {
    return isFolderAtPathInFavorite(folder.getFullPath());
}

void RQTreeController::addFolderToFavorites(const FolderSystemItem& folder) {
    addToFavoriteFolderWithPath(folder.getFullPath());
}

void RQTreeController::removeFolderFromFavorites(const FolderSystemItem& folder) {
    removeFolderFromFavoriteWithPath(folder.getFullPath());
}

void RQTreeController::removeFolderFromFavorite(const TopLevelItem& item) {
    removeFolderFromFavoriteWithPath(item.getFullPath());
}

void RQTreeController::removeFolderFromFavoriteWithPath(const std::string& path) {
    FolderItemsController* list = nullptr;
    if (parts_.recents->getFolderItemByPath(path))
        list = parts_.recents.get();
    else if (parts_.favourites->getFolderItemByPath(path))
        list = parts_.favourites.get();
    if (!list) return;
    if (dirwalker_ && dirwalker_->startPath() == path) stopAction();
    list->removeFolderFromList(path);
    list->saveToPreferences();
    fillVolumesTable(false);
}

void RQTreeController::actionRemoveFolder() {
    removeFolderFromFavoriteWithPath(parts_.volumesController->getSelectedVolume());
}

bool RQTreeController::isSelectedRecentFolder() const {
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    return selected && selected->isFolder() && parts_.recents->getIndexOfItem(selected).has_value();
}

void RQTreeController::actionAddToFavorites() {
    if (isSelectedRecentFolder()) addToFavoriteFolderWithPath(parts_.volumesController->getObjectForSelectedRow()->getFullPath());
}

// ---- the main window's events ----

void RQTreeController::suspendDiagram() {
    RadialController& radial = radialController();
    radial.SuspendAnimation();
    radial.hideSelectionDuringLiveResize();
}

void RQTreeController::resumeDiagram() {
    RadialController& radial = radialController();
    radial.ResumeAnimation();
    radial.showSelectionAfterLiveResize();
}

// ---- the sidebar's delegate ----

void RQTreeController::didSelectionChange(const std::shared_ptr<TopLevelItem>& item) {
    if (!item) return;
    scanningStateObserver_->setSelectedVolumePath(item->getFullPath());
    const StateSaverManager::RestoredRoot restored = stateSaverManager_->restoreRootForTopLevelItem(item);
    std::shared_ptr<VolumeFolderProtocol> root;
    if (auto* folder = std::get_if<ItemRef<FolderSystemItem>>(&restored))
        root = VolumeFolderProtocol::forFolder(*folder);
    else
        root = VolumeFolderProtocol::forLocation(item);
    setRootForRadial(root, item);
}

// ---- the diagram's shell ----

void RQTreeController::setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> stateObject) {
    parts_.rightPanel->setRootForLists(root, std::move(stateObject));
}

bool RQTreeController::isDiagramCollapsed() const { return parts_.rightPanel->isDiagramCollapsed(); }

bool RQTreeController::isReviewWindowVisible() const { return collection_->isReviewWindowVisible(); }

void RQTreeController::updateCollectionState() { collection_->updateState(); }

void RQTreeController::observableBooleanValueChanged(const ObservableBoolean& sender) {
    if (listenedIsScanning_ && &sender == listenedIsScanning_.get()) {
        collection_->updateState();
    } else if (parts_.hasSheetView && &sender == parts_.hasSheetView.get()) {
        const bool shown = sender.value();
        changeToolBarButtonsVisibility(shown);
        validateShowHideDiagram();
        toolbar_->setMenuSizeButtonEnabled(!shown);
        if (!shown) parts_.rightPanel->makeActive();
    }
}
