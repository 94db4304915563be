/*
 * Carries a scan from the check of its start folder to the display of the finished tree. A start
 * opens the folder away from the main thread, compares its identity with the request and then
 * begins the model's walk. Progress notifications feed the counter, the tile's progress and the
 * diagram, and the finish or cancel notification leads to `walkEnd`, directly or after a short
 * closing run. Two timers and one posted refresh carry the delayed work. The model's start path
 * decides whether a scan counts as running.
 */
#include "app/controller/tree_scan_session.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "app/controller/rq_tree_controller.h"
#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "foundation/cached_settings.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "scan/walk/walker_file_system.h"
#include "widgets/progress/kt_progress_indicator.h"
#include "platform/path_lookup.h"

TreeScanSession::TreeScanSession(RQTreeController& owner, std::shared_ptr<KTProgressIndicator> dockProgress)
    : owner_(owner), dockProgress_(std::move(dockProgress)) {
    dockProgress_->setMinValue(0);
    dockProgress_->setMaxValue(kDockMax);
}

TreeScanSession::~TreeScanSession() { cancelScanLeftovers(); }

// Progress reports call this often, so an unchanged text returns early and `onIndicatorsChanged`
// hears of real changes only. The callback may be unset.
void TreeScanSession::setStatusText(std::string text) {
    if (text == statusText_) return;
    statusText_ = std::move(text);
    if (owner_.onIndicatorsChanged) owner_.onIndicatorsChanged();
}

void TreeScanSession::setSpinnerShown(bool shown) {
    if (shown == spinnerShown_) return;
    spinnerShown_ = shown;
    if (owner_.onIndicatorsChanged) owner_.onIndicatorsChanged();
}

void TreeScanSession::cancelScanLeftovers() {
    progressDelayTimer_.cancel();
    finalizeTimer_.cancel();
}

// ---- start and stop ----

namespace {

// A function-local static, created on first use and shared by all sessions, so a test that sets
// the hook has to clear it again with an empty function.
std::function<void(const std::string&)>& startCheckedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

void TreeScanSession::setStartCheckedHookForTesting(std::function<void(const std::string& path)> hook) {
    startCheckedHook() = std::move(hook);
}

// Three outcomes reach the main thread: the folder opened and matched, it is missing or replaced,
// or the lookup ran out of time. `generation` ties the outcome to the start that asked, because
// another start may have been made while the lookup was under way.
void TreeScanSession::performScanFolderAtPath(const ScanRequest& request, std::shared_ptr<VolumeItem> volume,
                                              std::uint64_t generation) {
    // The access check may answer later: what is there now must still be what was asked for.
    // The walk reads the folder opened and compared here, whatever the path names later; one
    // that could not be opened is told apart by the path (nothing is read from it).
    struct Opened {
        WalkStartFolder start;
        std::optional<FolderIdentity> identity;
    };
    const std::string path = request.path;
    // Taken here and captured by value, so that the lookup's work touches neither the session nor
    // the controller from its own thread.
    std::shared_ptr<TWalkerFileSystem> calls = owner_.dirwalker()->walkerFileSystem();
    platform::PathLookup::run<std::shared_ptr<Opened>>(
        "open:" + path,
        [calls, path] {
            auto opened = std::make_shared<Opened>();
            // A negative result means the folder could not be opened. The identity then comes from
            // the path, so a folder that exists but refuses access still has one and is not
            // reported as missing.
            opened->start = WalkStartFolder(calls, path);
            opened->identity = opened->start.result() >= 0 ? ScanRequest::identityOfOpen(opened->start.result())
                                                           : ScanRequest::identityOf(path);
            return opened;
        },
        owner_.whileAlive([request, volume, generation](RQTreeController& self, std::shared_ptr<Opened> opened) {
            // An outdated answer leaves before `endStartInProgress`, so it cannot disturb the
            // newer start.
            if (!self.isLatestStart(generation)) return;
            self.endStartInProgress(generation);
            // A walk may have begun while the folder was being opened; the session runs one at a
            // time.
            if (self.scanSession().isProcessing()) return;
            if (!opened->identity) {
                self.showMissingFolderAlert(request.path);
                return;
            }
            // Something is at the path, but not what the user asked for, for example when another
            // folder has taken the same name since the request.
            if (opened->identity != request.identity) {
                self.accessAlerts().showFolderReplacedBeforeScan(request.path);
                return;
            }
            // The opened folder is moved, not reopened, so the walk reads exactly what was
            // compared above.
            self.scanSession().startWalk(request, volume, std::move(opened->start));
        }),
        owner_.whileAlive([path, generation](RQTreeController& self) {
            self.endStartInProgress(generation);
            self.showFolderDoesNotAnswer(path);
        }));
}

// The order matters: whatever concerns the tree shown so far is read first, since `initstart`
// clears the model's results and `setRoot` replaces the diagram's root.
void TreeScanSession::startWalk(const ScanRequest& request, const std::shared_ptr<VolumeItem>& volume,
                                WalkStartFolder start) {
    const std::string& path = request.path;
    if (startCheckedHook()) startCheckedHook()(path);
    const RQTreeController::Parts& parts = owner_.parts();
    RadialController& radial = owner_.radialController();
    const std::shared_ptr<VolumeFolderProtocol> shown = radial.rootItem();
    if (shown && shown->folderNode()) owner_.stateSaverManager()->resetForRoot(shown->folderNode());
    // Read before the new root goes in; at the end it chooses between a plain update of the panel
    // and the animated switch to the scanned state.
    const bool wasScanned = shown && shown->isScanned();
    // Without a volume there is no size to measure against, so the tile's progress becomes
    // indeterminate.
    initstart(!volume);
    initSizeCaptions(volume.get());
    TreeBiggestFiles& biggest = parts.rightPanel->biggestVC();
    biggest.setDelegate(&owner_);
    for (const StartListener& listener : startListeners_) listener(request);
    // The root exists as soon as the walk is started, so the biggest-files list, diagram and
    // sidebar can all attach to it while the walk still fills it.
    const ItemRef<FolderSystemItem> root =
        owner_.dirwalker()->StartWalkWithPath(path, nvoloc_, biggest.sink(), std::move(start), volume);
    biggest.initScannningWithRoot(root);
    const std::shared_ptr<VolumeFolderProtocol> newRoot = VolumeFolderProtocol::forFolder(root);
    radial.setRoot(newRoot, true, true);
    parts.volumesController->setScannedRootInfo(root, ScanningState::Scanning);
    radial.StartAnimation();
    parts.volumesController->reloadData(true);
    if (wasScanned)
        parts.rightPanel->updateWith(newRoot, true);
    else
        parts.rightPanel->animateSwitchToScannedState(newRoot);
}

// Leftovers are cancelled before anything is reset; otherwise a closing run of the previous scan
// could call `walkEnd` on this one.
void TreeScanSession::initstart(bool indeterminate) {
    cancelScanLeftovers();
    setSpinnerShown(true);
    nposition_ = 0;
    owner_.dirwalker()->ClearResultsTree();
    dockProgress_->setDoubleValue(dockProgress_->minValue());
    dockProgress_->setDrawDockProgress(true);
    dockProgress_->setIndeterminate(indeterminate);
    // A single early refresh after 0.02 seconds, so the diagram need not wait for the first
    // progress report.
    progressDelayTimer_ = platform::RunLoop::main().after(
        platform::Seconds(kFirstProgressDelay),
        owner_.whileAlive([](RQTreeController& self) { self.scanSession().updateProgressDelay(); }));
}

void TreeScanSession::initSizeCaptions(const std::string& path) {
    // The temporary returned by the model lives until the call ends, so the raw pointer stays
    // valid inside it.
    initSizeCaptions(owner_.dirwalker()->getVolumeItemWithPath(path).get());
}

void TreeScanSession::initSizeCaptions(const VolumeItem* volume) {
    // A size of 500 and a `getfsize` of 200 give 300. With no volume the previous value is kept.
    if (volume) nvoloc_ = volume->getsize() - volume->getfsize();
}

// Stop ends the walk for the user also while a call hangs: the walk no longer waits for a
// walker held inside it (the hang alert stays up while the call does).
void TreeScanSession::stopAction() {
    // Asks the walk to stop and nothing more; the spinner, tile and sidebar are reset later by
    // `walkEnd`.
    if (owner_.dirwalker()) owner_.dirwalker()->StopWalking();
}

bool TreeScanSession::endForTermination(platform::Seconds limit) {
    if (!isProcessing()) return true;
    // The loop has to run here, because blocking the main thread would keep the walk's last blocks
    // from being handled and the wait would last the full limit.
    stopAction();
    // The model clears the path only once its queue holds no walk, after each reported its end.
    return platform::RunLoop::main().runUntil([this] { return !isProcessing(); }, limit);
}

std::optional<std::string> TreeScanSession::getProcessingVol() const {
    return owner_.dirwalker() ? owner_.dirwalker()->startPath() : std::nullopt;
}

// ---- progress and end ----

void TreeScanSession::updateProgress(const platform::Notification& notification) {
    // Counts reports, not files or bytes. A notification without a value still counts, but sets
    // the measured progress to 0.
    ++nposition_;
    mdProgress_ = static_cast<double>(notification.value<std::int64_t>(CModel::kProgressObjectKey).value_or(0));
    updateProgressDelay();
}

void TreeScanSession::updateProgressDelay() {
    // With nothing to divide by, the tile and the counter stay as they are, while the diagram and
    // the summary are still refreshed.
    if (nvoloc_ > 0) {
        // With `nvoloc_` at 300, progress of 75 gives 250 and 299.9 gives 999. Truncating means
        // 1000 is reached only when progress has met or passed the occupied size, which
        // `walkfinished` relies on.
        const double value = std::trunc(mdProgress_ / static_cast<double>(nvoloc_) * kDockMax);
        dockProgress_->setDoubleValue(std::clamp(value, 0.0, kDockMax));
        setStatusText(std::to_string(nposition_));
    }
    refreshDiagramSoon();
    updateSummeryControllerResultInfo();
}

// Reports that come faster than the main thread refreshes (the walk's last flushes, the end) share
// one refresh: each walks the tree for the ring count, and the last one shows what all of them would.
void TreeScanSession::refreshDiagramSoon() {
    if (diagramRefreshPosted_) return;
    diagramRefreshPosted_ = true;
    platform::RunLoop::main().post(owner_.whileAlive([](RQTreeController& self) {
        // Cleared before the early return and before the refresh: a request made during the
        // refresh can post another, and a missing model does not block later ones.
        self.scanSession().diagramRefreshPosted_ = false;
        if (!self.dirwalker()) return;
        self.radialController().UpdateRadialStructureDuringProcessByRoot(self.dirwalker()->getRootItem().get());
    }));
}

void TreeScanSession::updateSummeryControllerResultInfo() {
    const auto now = std::chrono::steady_clock::now();
    // The first call passes because no time is stored yet; after that at least 0.2 seconds must go
    // by. The steady clock keeps the interval right when the system time is changed.
    if (lastGeneralInfoUpdateDate_ && now - *lastGeneralInfoUpdateDate_ <= std::chrono::duration<double>(kSummaryInterval))
        return;
    const RQTreeController::Parts& parts = owner_.parts();
    const ItemRef<FolderSystemItem>& root = owner_.dirwalker()->getRootItem();
    // The panel follows the sidebar's selection, so it is refreshed only while the scanned
    // location is the selected one.
    if (root && parts.volumesController->getSelectedVolume() == root->getFullPath()) {
        if (auto row = parts.volumesController->getObjectForSelectedRow()) parts.rightPanel->refreshItemInfoWithTopLevelItem(row);
    }
    lastGeneralInfoUpdateDate_ = now;
}

void TreeScanSession::walkfinished(const platform::Notification&) {
    progressDelayTimer_.cancel();
    // Exact comparison works because clamping yields `kDockMax` itself. A full tile ends the scan
    // at once; a lower value first goes through the closing run.
    if (dockProgress_->doubleValue() == kDockMax)
        walkEnd(true);
    else
        initfinalizeTimer();
}

// A cancelled walk skips the closing run, however far the tile had come.
void TreeScanSession::walkcanceled(const platform::Notification&) {
    progressDelayTimer_.cancel();
    walkEnd(false);
}

void TreeScanSession::initfinalizeTimer() {
    finalizeTimer_.cancel();
    finalizeTimer_ = platform::RunLoop::main().every(
        platform::Seconds(kFinalizeTick), owner_.whileAlive([](RQTreeController& self) { self.scanSession().ProgressFinalizeTimer(); }));
}

void TreeScanSession::ProgressFinalizeTimer() {
    // The first tick jumps to at least 500, later ones add 75. From 0 the values are 500, 575,
    // 650, 725, 800, 875 and 950; the eighth tick would give 1025 and ends the scan after about
    // 0.8 seconds. From 925 the tile shows exactly 1000 first, and the next tick ends it.
    const double value = std::max(500.0, dockProgress_->doubleValue() + 75);
    if (value > kDockMax) {
        walkEnd(true);
        finalizeTimer_.cancel();
        dockProgress_->setDoubleValue(kDockMax);
        return;
    }
    dockProgress_->setDoubleValue(value);
}

// Common end of finished and cancelled scans. The indicators are reset first and need no tree,
// then the results are shown if there is one.
void TreeScanSession::walkEnd(bool finished) {
    cancelScanLeftovers();
    CModel& model = *owner_.dirwalker();
    RadialController& radial = owner_.radialController();
    radial.StopAnimation();
    model.setStartPath(std::nullopt);
    owner_.relaunch().onScanFinished();
    dockProgress_->setDrawDockProgress(false);
    dockProgress_->setDoubleValue(dockProgress_->minValue());
    setSpinnerShown(false);
    VolumesTableController& sidebar = *owner_.parts().volumesController;
    sidebar.reloadData(true);

    // Held by value, so the tree stays alive through the alert and the updates below.
    const ItemRef<FolderSystemItem> root = model.getRootItem();
    if (root) {
        // The sizes by depth, from the finished totals; a folder's totals are exact already
        // unless something changed since the walk's last recompute.
        std::lock_guard guard(root->totalSizeLock());
        // Both steps run under the tree's size lock, which is released before the calls that
        // follow.
        root->initSizesByLevels();
        root->calcStaleTotalSizeEx();
    }
    owner_.parts().rightPanel->biggestVC().stopScanning();
    if (!root) return;
    sidebar.setScannedRootInfo(root, finished ? ScanningState::Finished : ScanningState::Cancelled);
    showSomeFoldersWereNotScannedAlertForItem(nullptr);

    // The collection moves to the new tree before its paths are read, and those paths are then
    // marked in the tree.
    owner_.getCollection().followRescannedTree(root);
    std::vector<std::string> collected;
    if (owner_.getCollection().getPathsArray(collected)) root->updateAddedItemsToCollection(collected);

    // If the user has selected another location meanwhile, the diagram is left alone here.
    if (sidebar.getSelectedVolume() == root->getFullPath()) {
        std::shared_ptr<VolumeState> state = owner_.stateSaverManager()->getStateObjectForRoot(root.get());
        ItemRef<FolderSystemItem> shown;
        // Goes back to the folder the diagram showed before, looked up by path in the new tree. If
        // the lookup finds nothing, for instance because the folder was deleted, the tree's root
        // is shown.
        if (state && state->digramRootPath()) shown = root->getFolderItemByFolderPath(*state->digramRootPath());
        owner_.setRootForRadial(VolumeFolderProtocol::forFolder(shown ? shown : root), sidebar.getObjectForSelectedRow());
    }
    radial.applyRootForLists();
    owner_.BBScanedNotify();
    refreshDiagramSoon();
}

// With an item, access is tested first: a folder that can be read now needs a new scan, not a
// permission. Without one, a refused root is reported alone, ahead of the folders inside it.
bool TreeScanSession::showSomeFoldersWereNotScannedAlertForItem(const FileSystemItem* item) {
    TreeAccessAlerts& alerts = owner_.accessAlerts();
    if (item) {
        const std::string path = item->getFullPath();
        if (path.empty() || !alerts.shouldAskToGrantAccessForPath(path)) return false;
        if (alerts.isPathAccessible(path)) {
            alerts.showRescanAdviceAfterGrantingAccess(owner_.whileAlive([](RQTreeController& self, bool rescan) {
                // Checked when the answer comes, since a scan may have started while the advice
                // was up.
                if (rescan && !self.isProcessing()) self.checkAccessToSelectedVolumeAndStartScan();
            }));
            return true;
        }
        alerts.showGrantAccess({path}, {}, false, [&alerts](bool grant, bool) {
            if (grant) alerts.showGrantFullDiskAccess();
        });
        return true;
    }
    CModel& model = *owner_.dirwalker();
    const ItemRef<FolderSystemItem>& root = model.getRootItem();
    if (!root) return false;
    if (root->accessDenied() && alerts.shouldAskToGrantAccessForPath(root->getFullPath())) {
        alerts.showGrantAccessRequiredToScan(root->isVol(), root->getFullPath(), [&alerts](bool grant) {
            if (grant) alerts.showGrantFullDiskAccess();
        });
        return true;
    }
    const std::vector<std::string> folders = alerts.inaccessibleFoldersIn(*root, model.foldersWithoutPermission());
    // Folders that did not answer were not read either; no access would help them.
    const std::vector<std::string> unanswered = alerts.unansweredFoldersIn(model.foldersLeftOut(), model.callTimeLimit());
    // The suppress setting silences just this list; the alerts for a refused root or a single item
    // do not consult it.
    if ((folders.empty() && unanswered.empty()) || suppressSomeFoldersNotScannedAlert()) return false;
    alerts.showGrantAccess(folders, unanswered, true, [&alerts](bool grant, bool suppress) {
        if (grant) alerts.showGrantFullDiskAccess();
        // Stores the tick box whichever button was chosen, so leaving it clear also writes false.
        setSuppressSomeFoldersNotScannedAlert(suppress);
    });
    return true;
}
