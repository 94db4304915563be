// Collecting from the diagram and starting the collection's actions on its items; what the
// collection and the purgeable-space cleaner tell the diagram back; the context menu's wiring.

#include <QKeyEvent>

#include <algorithm>

#include "collection/do_collection_controller.h"
#include "collection/selection_lock_reason.h"
#include "diagram/radial_controller.h"
#include "foundation/cached_settings.h"
#include "foundation/observable_boolean.h"
#include "lists/list_proxy_controller.h"
#include "lists/rows/item_actions.h"
#include "scan/tree/recovery_result.h"
#include "scan/tree/volume_system_item.h"

// ---- the controller's questions ----

namespace {

// The pointed object as the rules take it: a marker stands for no item.
DiagramItem pointedObject(const SectorItem& sector) { return sector.m_pItem().marker() ? DiagramItem() : sector.m_pItem(); }

}  // namespace

// The answer comes from the state observer once one is set. Without it the state is worked out
// from two questions: no volume in process gives notScanning, otherwise the shown root decides
// between the selected and the other location.
ScanningStateObserverState RadialController::scanningState() const {
    if (scanningState_) return scanningState_->state();
    if (!isProcessingVolume()) return ScanningStateObserverState::notScanning;
    return isSelectedScanningRoot() ? ScanningStateObserverState::scanningSelectedLocation
                                    : ScanningStateObserverState::scanningOtherLocation;
}

// This uses the same source order as scanningState(), so the two agree on whether the observer or
// the fallback speaks. In the fallback a scan of another location counts too, so this can be true
// while the shown root is not the one being scanned.
bool RadialController::isScanning() const {
    if (scanningState_) return scanningState_->isScanning()->value();
    return isProcessingVolume();
}

// The leading :: is needed: inside the class the member of the same name hides the free function
// that holds the rule. The current root is passed along because the rule depends on it as well as
// on the object.
bool RadialController::canObjectBeCollected(const DiagramItem& object) const {
    return ::canObjectBeCollected(object, model_.root.get());
}

bool RadialController::canPerformCollectionAction(CollectionAction action, const DiagramItem& object) const {
    return ::canPerformCollectionAction(action, object);
}

// The rule gets both the pointed object and the selection. A pointed marker is passed as an empty
// item, so it cannot count as a target.
bool RadialController::areSelectedFilesCanPerformAction(CollectionAction action) const {
    return ::areSelectedFilesCanPerformAction(action, pointedObject(model_.pointed), model_.selection);
}

DiagramItems RadialController::getSelectedItemsForAction(CollectionAction action) const {
    return selectedItemsForAction(action, pointedObject(model_.pointed), model_.selection);
}

// Works from the active selection in the lists, not from the pointed sector. No list controller
// and no active selection both give an empty result, so callers need to handle only the empty
// case.
DiagramItems RadialController::itemsToChangeSelection() const {
    if (!listProxyController_) return {};
    DiagramItems items = listProxyController_->getActiveSelectedItems().value_or(DiagramItems{});
    // What may not be collected is dropped here, so moveToCollection() and the Return key act on
    // the collectable rest of a mixed selection.
    std::erase_if(items, [&](const ItemRef<FileSystemItem>& item) { return !canObjectBeCollected(DiagramItem(item)); });
    return items;
}

// ---- actions ----

void RadialController::selectDeselectCurrentPointedSector() {
    const DiagramItem pointed = pointedObject(model_.pointed);
    // This check has to come before the lines below, which use the pointed file item without a
    // null check of their own.
    if (!collection_ || !canObjectBeCollected(pointed)) return;
    const DiagramItems items{pointed.fileItemRef()};
    if (pointed.fileItem()->isCollected()) collection_->removeFromCollectionItems(items);
    else collection_->addItemsToCollection(items);
}

void RadialController::moveToCollection() {
    if (!collection_) return;
    const DiagramItems items = itemsToChangeSelection();
    // The toggle works on the whole array, not item by item. The items are removed only when the
    // test holds for all of them; with two of three already collected, all three are passed to the
    // add call.
    if (::isAllItemsSelectedInArray(items)) collection_->removeFromCollectionItems(items);
    else collection_->addItemsToCollection(items);
}

void RadialController::removeSelectedFile() {
    const DiagramItem pointed = pointedObject(model_.pointed);
    if (isItemRemovable(pointed)) removeFileByItem(pointed.fileItemRef());
}

// Does nothing for an empty item or while no collection is set, so removeSelectedFile() needs to
// check only whether the item is removable.
void RadialController::removeFileByItem(const ItemRef<FileSystemItem>& item) {
    if (collection_ && item) collection_->doDeleteItemsToTrash(DiagramItems{item});
}

void RadialController::removeSelectedBiggestFile() {
    if (collection_) collection_->doDeleteItemsToTrash(getSelectedRemovableItems());
}

void RadialController::moveToFolderAction() {
    if (collection_) collection_->doMoveFilesFromArray(getSelectedRemovableItems());
}

void RadialController::copyToFolderAction() {
    // What copying allows: the enabling asks the same, so an enabled command never comes up empty
    // for a system or hidden file.
    if (collection_) collection_->doCopyFilesToFolderForItems(getSelectedItemsForAction(CollectionAction::copy));
}

// Returns true only when the key was used. Qt reports the main Return key and the keypad Enter as
// different keys, hence both tests. During a scan, or with nothing collectable selected, the
// result is false and the collection stays as it is.
bool RadialController::appMainWindowWithHandle(QKeyEvent* event) {
    if (!event || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)) return false;
    if (isScanning() || itemsToChangeSelection().empty()) return false;
    moveToCollection();
    return true;
}

std::shared_ptr<AppMainWindowListener> RadialController::mainWindowListener() {
    // Shares the lifetime of self_: the window's weak handle empties when the controller goes.
    return std::shared_ptr<AppMainWindowListener>(self_, static_cast<AppMainWindowListener*>(this));
}

// ---- what the collection and the cleaner tell ----

void RadialController::setRootFolder(FolderSystemItem* folder) {
    // A null folder leaves the current root in place.
    if (folder) setRoot(VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem>(folder)));
}

// The layout is invalidated before the redraw is requested, so that the next paint does not work
// from old sectors.
void RadialController::updateRadialView() {
    invalidateSectorLayout();
    if (viewPort_) viewPort_->setNeedsDisplay();
}

// The shell hears of the paths before the redraw is requested; an empty list causes neither.
void RadialController::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    if (shell_) shell_->updateAddedItemsToCollection(paths);
    setNeedsDisplayRadialViewandSelection();
}

void RadialController::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    if (shell_) shell_->updateRemovedItemsInCollection(paths);
    setNeedsDisplayRadialViewandSelection();
}

void RadialController::updateDiagramAfterRemovingItems(const DiagramItems& removed) {
    // The animation receives the removed items first, before the selection and the pointed sector
    // are cleared and the root parameters are set up again.
    animations_.setRemovingItems(removed);
    cleanSelectedItems();
    model_.pointed.cleanSector();
    ReinitRootParams();
}

// Only hands the items to the animation; unlike the removal above, it leaves selection, pointed
// sector and root parameters alone.
void RadialController::updateDiagramAfterAddingItems(const DiagramItems& added) {
    animations_.addAddingItems(added);
}

void RadialController::onCollectionWillShowReviewWindow() { hidePanel(); }

void RadialController::purgeableSpaceCleanerStateChanged(int state) {
    if (collection_) collection_->purgeableSpaceCleanerStateChanged(state);
}

void RadialController::purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result,
                                                                       const std::vector<std::string>& cleanedFilePaths) {
    // The result must be stored before the collection is asked, because processRemovedPaths() may
    // start the cut itself. Returning early on true keeps the cut from being started a second time
    // below.
    animations_.setRecoveryResultObject(std::move(result));
    // The collection changes the trees on the main thread only, so it is asked here; when it
    // changed them it has started the cut itself.
    if (!cleanedFilePaths.empty() && collection_ && collection_->processRemovedPaths(cleanedFilePaths)) return;
    startCutAnimation();
}

FileSystemItem* RadialController::purgeableSpaceCleanerRequestItemForSelectedVolume() const {
    // The cast gives null for a missing root, a root without a folder node and a folder that is
    // not a volume, so one test covers all three.
    const auto* volume = dynamic_cast<const VolumeSystemItem*>(model_.root ? model_.root->folderNode() : nullptr);
    return volume ? volume->purgeableSpaceItem() : nullptr;
}

// ---- the context menu ----

class RadialController::ShellFavorites : public FavoriteControllerProtocol {
public:
    explicit ShellFavorites(const RadialController& owner) : owner_(owner) {}
    bool isFolderItemFavorite(const FolderSystemItem& folder) const override {
        // The shell is read through the owner on each call, so a later setTreeController() takes
        // effect without a new object. With no shell, no folder counts as a favorite.
        return owner_.shell_ && owner_.shell_->isFolderAtPathInFavorite(folder.getFullPath());
    }
    void addFolderToFavorites(const FolderSystemItem& folder) override {
        if (owner_.shell_) owner_.shell_->addToFavoriteFolderWithPath(folder.getFullPath());
    }
    void removeFolderFromFavorites(const FolderSystemItem& folder) override {
        if (owner_.shell_) owner_.shell_->removeFolderFromFavoriteWithPath(folder.getFullPath());
    }

private:
    const RadialController& owner_;
};

// The controller as the cleaner's listener, and the cleaner as the menu uses it.
class RadialController::CleanerLink : public PurgeableSpaceCleanerListener, public DiagramMenuPurgeableSpaceCleaner {
public:
    explicit CleanerLink(RadialController& owner) : owner_(owner) {}
    void purgeableSpaceCleanerStateChanged(bool processing) override {
        // The listener interface reports a bool while the controller passes an int on to the
        // collection: 1 for processing, 0 for idle.
        owner_.purgeableSpaceCleanerStateChanged(processing ? 1 : 0);
    }
    void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result,
                                                         const std::vector<std::string>& cleanedFilePaths) override {
        owner_.purgeableSpaceCleanerNotifyAboutPerformRecovery(std::move(result), cleanedFilePaths);
    }
    FileSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const override {
        return owner_.purgeableSpaceCleanerRequestItemForSelectedVolume();
    }
    void freeUpPurgeableSpace(SpecialSystemItem& item) override { owner_.cleaner_->freeUpPurgeableSpace(item); }
    bool isSupported() const override { return owner_.cleaner_->isSupported(); }

private:
    RadialController& owner_;
};

void RadialController::diagramViewDidAppear(QObject* window) { cleaner_->setWindow(window); }

// Has to run before setTreeController() and setCollection(), which use menuController_ unchecked,
// and it needs cleaner_ to exist already.
void RadialController::makeMenuController() {
    favorites_ = std::make_shared<ShellFavorites>(*this);
    cleanerLink_ = std::make_shared<CleanerLink>(*this);
    // The cleaner gets a plain pointer, so the cleanerLink_ member has to keep the object alive as
    // long as the cleaner may call it. The menu is given the shared pointer instead.
    cleaner_->setListener(cleanerLink_.get());
    menuController_ = std::make_unique<DiagramContextMenuController>(cleanerLink_);
    menuController_->setListener(this);
    menuController_->setDiagramController(this);
}

void RadialController::setTreeController(DiagramShell* shell) {
    shell_ = shell;
    // Without a shell the menu gets no favorites controller at all, rather than one whose calls do
    // nothing.
    menuController_->setFavoritesController(shell ? favorites_.get() : nullptr);
}

void RadialController::setCollection(DoCollectionController* collection) {
    collection_ = collection;
    menuController_->setCollection(collection);
    // The menu is told of a null collection too, but the cleaner can only be handed to a real one.
    if (collection) collection->setPsCleaner(cleaner_);
}

DiagramItem RadialController::contextMenuContollerGetCurrentPointedItem(DiagramContextMenuController&) {
    return pointedObject(model_.pointed);
}

// Unlike the item query above, this does not filter out markers by itself: the whole sector is
// returned unless its item tests as empty.
std::optional<SectorItem> RadialController::contextMenuContollerGetCurrentPointedSector(DiagramContextMenuController&) {
    if (!model_.pointed.m_pItem()) return std::nullopt;
    return model_.pointed;
}

std::shared_ptr<VolumeFolderProtocol> RadialController::contextMenuContollerGetRootDiagramItem(DiagramContextMenuController&) {
    return model_.root;
}

ScanningStateObserverState RadialController::contextMenuContollerGetScanningState(DiagramContextMenuController&) {
    return scanningState();
}

void RadialController::contextMenuControllerDidClose() {
    // The hover follows the pointer again from where the menu left it.
    if (!viewPort_) return;
    // The current position is replayed as an ordinary mouse move; when the view reports no
    // position, the hover stays unchanged.
    if (const auto mouse = viewPort_->mouseLocationInView()) operateMouseMoveFromRadialView(*mouse);
}
