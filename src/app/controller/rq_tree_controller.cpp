/*
 * Connects the sidebar, the right panel with its diagram, the toolbar and the scan session of one
 * main window. A selection in the sidebar becomes the shown location and the root of the diagram,
 * and most scan commands take their path from that location. A start runs in two asynchronous
 * steps, a lookup of the folder's identity and then an access check, before the session begins the
 * walk. Each start takes a new generation number, and an answer that belongs to an older one is
 * dropped. The object is made by create() and wired up in awakeFromNib(), which has to run before
 * selections or scans are handled.
 */
#include "app/controller/rq_tree_controller.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <variant>

#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "platform/mount_watcher.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "platform/path_lookup.h"

// The controller has to be owned by a shared_ptr, since it later registers itself as a listener
// through weak_from_this().
std::shared_ptr<RQTreeController> RQTreeController::create(Parts parts) {
    return std::make_shared<RQTreeController>(Private{}, std::move(parts));
}

RQTreeController::RQTreeController(Private, Parts parts)
    : parts_(std::move(parts)),
      collection_(parts_.collection ? parts_.collection : &standIns_.collection),
      accessAlerts_(parts_.accessAlerts ? parts_.accessAlerts : &standIns_.accessAlerts),
      hangGuard_(parts_.hangGuard ? parts_.hangGuard : &standIns_.hangGuard),
      relaunch_(parts_.relaunch ? parts_.relaunch : &standIns_.relaunch),
      toolbar_(parts_.toolbar ? parts_.toolbar : &standIns_.toolbar),
      scanSession_(std::make_unique<TreeScanSession>(
          *this, parts_.dockProgress ? parts_.dockProgress : std::make_shared<KTProgressIndicator>())),
      locations_(std::make_unique<TreeLocations>(*this)) {
    // The parts outlive the controller.
    scanSession_->addStartListener([hangGuard = hangGuard_](const ScanRequest&) { hangGuard->onScanStarted(); });
    scanSession_->addStartListener([relaunch = relaunch_](const ScanRequest& request) { relaunch->onScanStartedWith(request.path); });
}

// Takes the wiring apart before the members go. The observers are dropped first, so that the
// notifications of the model, which ends last, no longer reach the session or the locations. The
// sidebar and the right panel were given a plain pointer to this object, which must be cleared
// because they can live on.
RQTreeController::~RQTreeController() {
    observers_.clear();
    scanSession_->cancelScanLeftovers();
    locations_.reset();
    // The listener is named by its address, as weak_from_this() has already expired in a
    // destructor.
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

// The diagram belongs to the right panel, so everything that goes through here needs
// parts_.rightPanel to be set.
RadialController& RQTreeController::radialController() const { return parts_.rightPanel->radialViewController(); }

// The order matters: the state observer, the state saver and the model are made first, because the
// notifications, the delegates and the first selection at the end all use them.
void RQTreeController::awakeFromNib() {
    scanningStateObserver_ = ScanningStateObserver::create();
    stateSaverManager_ = std::make_shared<StateSaverManager>();
    if (!dirwalker_) {
        locations_->initPrefParameters();
        dirwalker_ = CModel::initWithInfoObserver(scanningStateObserver_);
        // Set before the volumes are enumerated, so that the replacement is in place ahead of any
        // work by the model.
        if (parts_.walkerFileSystem) dirwalker_->setWalkerFileSystemForTesting(parts_.walkerFileSystem);
        dirwalker_->enumerateVolumes();
        locations_->fillVolumesTable(true);
    }

    // Turns a member function into a notification handler. The target is looked up through self at
    // each call, so no handler keeps a pointer to the locations; toSession does the same for the
    // session.
    auto toLocations = [this](void (TreeLocations::*member)(const platform::Notification&)) {
        return whileAlive([member](RQTreeController& self, const platform::Notification& n) { (self.locations().*member)(n); });
    };
    auto toSession = [this](void (TreeScanSession::*member)(const platform::Notification&)) {
        return whileAlive([member](RQTreeController& self, const platform::Notification& n) { (self.scanSession().*member)(n); });
    };
    platform::NotificationCenter& workspace = platform::workspaceNotificationCenter();
    observers_.push_back(
        workspace.addObserver(platform::kDidMountNotification, nullptr, toLocations(&TreeLocations::didMountVolume)));
    observers_.push_back(
        workspace.addObserver(platform::kDidUnmountNotification, nullptr, toLocations(&TreeLocations::didUnmountVolume)));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The model's address serves as the sender for its three notifications, so the model must
    // exist by now. The mount and termination observers name no sender.
    const void* model = dirwalker_.get();
    observers_.push_back(center.addObserver(CModel::kUpdateProgressNotification, model, toSession(&TreeScanSession::updateProgress)));
    observers_.push_back(center.addObserver(CModel::kFinishWalkingNotification, model, toSession(&TreeScanSession::walkfinished)));
    observers_.push_back(center.addObserver(CModel::kWalkingCanceledNotification, model, toSession(&TreeScanSession::walkcanceled)));
    observers_.push_back(center.addObserver(
        "applicationWillTerminate", nullptr,
        whileAlive([](RQTreeController& self, const platform::Notification&) { self.locations().SavePrefParameters(); })));

    locations_->startPeriodicUpdates();

    listenedIsScanning_ = dirwalker_->isScanning();
    // Registered weakly, so listening does not keep the controller alive.
    if (listenedIsScanning_) listenedIsScanning_->addWithListener(weak_from_this());
    if (parts_.hasSheetView) parts_.hasSheetView->addWithListener(weak_from_this());

    parts_.rightPanel->setOutlineDelegate(this);
    radialController().setStateSaverManager(stateSaverManager_);
    parts_.rightPanel->setMainWindowShell(this);
    parts_.volumesController->setDelegate(this);
    if (parts_.chooseFolderController) {
        parts_.chooseFolderController->setFolderDoesNotAnswer(
            whileAlive([](RQTreeController& self, const std::string& path) { self.showFolderDoesNotAnswer(path); }));
    }
    // The sidebar chose its first entry while it had no delegate yet: the window follows it now.
    if (const auto selected = parts_.volumesController->getObjectForSelectedRow()) didSelectionChange(selected);
    // Nothing is scanned yet.
    validateShowHideDiagram();
}

// ---- the content and the toolbar ----

void RQTreeController::setIsAmbryPresented(bool flag) {
    // Compared before the flag is overwritten. The content is refreshed only on a real change,
    // while the toolbar button is brought up to date on each call.
    const bool changed = flag != isAmbryPresented_;
    isAmbryPresented_ = flag;
    validateShowHideDiagram();
    if (changed) updateContent();
}

void RQTreeController::updateContent() {
    // Reads the root back from the diagram, so a new root has to be set there before this is
    // called.
    parts_.rightPanel->updateWith(radialController().rootItem(), false);
    parts_.rightPanel->setAmbryPresented(isAmbryPresented_);
    validateShowHideDiagram();
}

void RQTreeController::validateShowHideDiagram() {
    // Without a hasSheetView part no sheet counts as shown. The button needs all three conditions:
    // a scanned root under an open sheet still leaves it disabled.
    const bool sheetShown = parts_.hasSheetView && parts_.hasSheetView->value();
    toolbar_->setShowHideDiagramEnabled(radialController().isRootScanned() && !sheetShown && !isAmbryPresented_);
}

void RQTreeController::changeToolBarButtonsVisibility(bool hidden) { toolbar_->changeToolBarButtonsVisibility(hidden); }

// The diagram gets its root before updateContent(), which passes that root on to the right panel;
// the other way round the panel would be updated with the previous root.
void RQTreeController::setRootForRadial(const std::shared_ptr<VolumeFolderProtocol>& item,
                                        const std::shared_ptr<TopLevelItem>& location) {
    parts_.rightPanel->refreshItemInfoWithTopLevelItem(location);
    radialController().setRoot(item, true, true);
    updateContent();
}

// ---- starting and stopping ----

void RQTreeController::selectVolumeByName(const std::string& path) { parts_.volumesController->selectVolumeByName(path); }

void RQTreeController::actionScanFolder() {
    parts_.chooseFolderController->chooseFolderToScanWithCompletion(
        whileAlive([](RQTreeController& self, std::optional<std::string> path) {
            // An empty optional starts nothing.
            if (path) self.doScanFolder(*path, true, ScanRequest::Source::chooseFolder);
        }));
}

void RQTreeController::filesDragged(FilesDraggableView*, const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    // Refused folders are left out and the rest keep their order: of a, b and c with a refused, b
    // is at the front.
    for (const std::string& path : folders)
        if (parts_.chooseFolderController->processUserAddedPath(path)) paths.push_back(path);
    addFoldersAndScanFirst(paths, ScanRequest::Source::drop);
}

// Has three outcomes: it stops the scan of the shown location, does nothing while another one is
// processed, and starts one otherwise. toggleStartStopScan() differs in that it stops a scan
// whichever location is shown.
void RQTreeController::leftPanelScanSelectedItem() {
    if (shownLocation_ && shownLocation_->scanningState() == ScanningState::Scanning)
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

// The selection has to come first: the scan takes its path from shownLocation_, which
// didSelectionChange() sets.
void RQTreeController::startScanRootVolume() {
    parts_.volumesController->selectVolumeByNameOrAny("/");
    checkAccessToSelectedVolumeAndStartScan(ScanRequest::Source::handOver);
}

void RQTreeController::startHomeFolder() {
    parts_.volumesController->selectHomeFolder();
    checkAccessToSelectedVolumeAndStartScan(ScanRequest::Source::handOver);
}

// A soft start scans the home folder only if it has not been scanned yet, so existing results are
// kept. It uses the item returned by the selection, and starts nothing if there is none.
void RQTreeController::softStartHomeFolder(bool soft) {
    if (!soft) {
        startHomeFolder();
        return;
    }
    std::shared_ptr<TopLevelItem> home = parts_.volumesController->selectHomeFolder();
    if (home && !home->isScanned()) startScanOfPath(home->getFullPath(), ScanRequest::Source::handOver);
}

void RQTreeController::checkAccessToSelectedVolumeAndStartScan(ScanRequest::Source source) {
    if (isProcessing()) return;
    startScanOfPath(pathOfShownLocation(), source);
}

// Falls back to the home folder when no location is shown or its path is empty, so a scan command
// has a path to work with even before any selection.
std::string RQTreeController::pathOfShownLocation() const {
    return shownLocation_ && !shownLocation_->getFullPath().empty() ? shownLocation_->getFullPath()
                                                                    : parts_.favourites->homeFolder();
}

// Without a location the shown one is scanned, with the sidebar still given as the source.
void RQTreeController::startScanOfLocation(const std::shared_ptr<TopLevelItem>& location) {
    if (!location) {
        checkAccessToSelectedVolumeAndStartScan(ScanRequest::Source::sidebar);
        return;
    }
    startScanOfPath(location->getFullPath(), ScanRequest::Source::sidebar);
}

// Looks up the folder's identity without waiting for it here, because a mount that hangs could
// block the window. The start counts as in progress from this point, and ends either in
// startLookedAtScan() or in the alert about a folder that does not answer.
void RQTreeController::startScanOfPath(const std::string& path, ScanRequest::Source source) {
    if (isProcessing()) return;
    const ScanRequest request = ScanRequest::unlookedAt(path, source);
    const std::uint64_t generation = newStartGeneration();
    startInProgress_ = true;
    const std::string absolute = request.path;
    platform::PathLookup::run<std::optional<FolderIdentity>>(
        "identity:" + absolute, [absolute] { return ScanRequest::identityOf(absolute); },
        whileAlive([request, generation](RQTreeController& self, std::optional<FolderIdentity> identity) {
            // A newer start has taken over, so this answer is dropped without touching
            // startInProgress_, which now belongs to that start.
            if (!self.isLatestStart(generation)) return;
            // The captured request is const inside the lambda, so the identity is filled into a
            // copy.
            ScanRequest looked = request;
            looked.identity = identity;
            self.startLookedAtScan(looked);
        }),
        whileAlive([absolute, generation](RQTreeController& self) {
            self.endStartInProgress(generation);
            self.showFolderDoesNotAnswer(absolute);
        }));
}

// For a request whose identity has already been looked up. One without an identity is treated as a
// missing folder.
void RQTreeController::startScan(const ScanRequest& request) {
    if (isProcessing()) return;
    startLookedAtScan(request);
}

void RQTreeController::startLookedAtScan(const ScanRequest& request) {
    // Also replaces the number taken by startScanOfPath(), so from here on only the access answer
    // of this step counts.
    const std::uint64_t generation = newStartGeneration();
    startInProgress_ = true;
    // Asks the session itself, since startInProgress_ has just been set for this very start. A
    // busy session ends the attempt silently; a missing identity leads to the question about the
    // missing folder.
    if (scanSession_->isProcessing() || !request.identity) {
        endStartInProgress(generation);
        if (!scanSession_->isProcessing()) showMissingFolderAlert(request.path);
        return;
    }
    // Null when the path is not that of a volume; the access check and the session are both told
    // which of the two it is.
    std::shared_ptr<VolumeItem> volume = dirwalker_->getVolumeItemWithPath(request.path);
    parts_.chooseFolderController->checkAccessFor(
        request.path, volume != nullptr,
        whileAlive([request, generation, volume](RQTreeController& self, bool granted) {
            // The answer may come much later, and another start may have been made by then.
            if (!self.isLatestStart(generation)) return;
            // When granted, the start is not ended here; the session receives its generation along
            // with the request. A refusal ends it at once, so that the next start is not held up.
            if (granted)
                self.scanSession().performScanFolderAtPath(request, volume, generation);
            else
                self.endStartInProgress(generation);
        }));
}

// Shows at most one alert for a path at a time. The path is forgotten once the alert is answered,
// so a later failure is reported again; different paths can have alerts open together.
void RQTreeController::showFolderDoesNotAnswer(const std::string& path) {
    if (std::find(unansweredFolders_.begin(), unansweredFolders_.end(), path) != unansweredFolders_.end()) return;
    unansweredFolders_.push_back(path);
    accessAlerts_->showFolderDoesNotAnswer(path, platform::PathLookup::kAnswerLimit, whileAlive([path](RQTreeController& self) {
                                               std::erase(self.unansweredFolders_, path);
                                           }));
}

// Queues the question, so that one is open at a time. A path already waiting is ignored, and
// beyond kMostMissingFolderAlerts a new one is only logged.
void RQTreeController::showMissingFolderAlert(const std::string& path) {
    if (std::find(missingFolders_.begin(), missingFolders_.end(), path) != missingFolders_.end()) return;
    if (missingFolders_.size() >= kMostMissingFolderAlerts) {
        qWarning("Not asked about a missing folder (%zu alerts wait for an answer already): %s",
                 missingFolders_.size(), path.c_str());
        return;
    }
    missingFolders_.push_back(path);
    // Only the first entry opens a question; later ones are reached from its answer. With /a and
    // then /b missing, /a is asked about at once, and /b after /a has been answered.
    if (missingFolders_.size() == 1) askAboutFirstMissingFolder();
}

// The path stays at the front of the queue while its question is open, so the same folder reported
// again meanwhile is recognised as a duplicate.
void RQTreeController::askAboutFirstMissingFolder() {
    const std::string path = missingFolders_.front();
    // The answer may come later: it removes the path that was missing, whatever is selected by then.
    accessAlerts_->askToRemoveMissingFolder(path, whileAlive([path](RQTreeController& self, bool remove) {
                                                if (remove) self.removeFolderFromFavoriteWithPath(path);
                                                // Popped only after the removal, and before the next
                                                // question, which reads the new front.
                                                if (!self.missingFolders_.empty()) self.missingFolders_.pop_front();
                                                if (!self.missingFolders_.empty()) self.askAboutFirstMissingFolder();
                                            }));
}

// ---- favourites and recents ----

bool RQTreeController::isFolderAtPathInFavorite(const std::string& path) const {
    return locations_->isFolderAtPathInFavorite(path);
}

void RQTreeController::removeFolderFromFavoriteWithPath(const std::string& path) {
    locations_->removeFolderFromFavoriteWithPath(path);
}

// Favourites are matched by full path, so any item with the same path counts as the same folder.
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

// Works on the sidebar's selected row, not on shownLocation_.
void RQTreeController::actionRemoveFolder() {
    removeFolderFromFavoriteWithPath(parts_.volumesController->getSelectedVolume());
}

void RQTreeController::actionAddToFavorites() {
    // The test comes before the selected row's object is dereferenced.
    if (isSelectedRecentFolder()) addToFavoriteFolderWithPath(parts_.volumesController->getObjectForSelectedRow()->getFullPath());
}

// ---- the main window's events ----

void RQTreeController::suspendDiagram() {
    // Both steps are undone by resumeDiagram(), so calls to the two belong in pairs.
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
    // An empty selection changes nothing: the last location stays shown and remains the one to
    // scan.
    if (!item) return;
    shownLocation_ = item;
    scanningStateObserver_->setSelectedVolumePath(item->getFullPath());
    // If the saver gives back a folder inside this location, the diagram opens there; otherwise it
    // starts at the location itself.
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

// One callback serves both observed values, told apart by the sender's address.
void RQTreeController::observableBooleanValueChanged(const ObservableBoolean& sender) {
    if (listenedIsScanning_ && &sender == listenedIsScanning_.get()) {
        collection_->updateState();
    } else if (parts_.hasSheetView && &sender == parts_.hasSheetView.get()) {
        const bool shown = sender.value();
        // An open sheet hides the toolbar buttons and disables the size menu and the diagram
        // button. Closing it reverses this, as far as the diagram's own conditions allow, and
        // makes the right panel active again.
        changeToolBarButtonsVisibility(shown);
        validateShowHideDiagram();
        toolbar_->setMenuSizeButtonEnabled(!shown);
        if (!shown) parts_.rightPanel->makeActive();
    }
}
