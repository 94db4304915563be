/*
 * Keeps the sidebar's rows, volumes and folders under group headers, together with the selected
 * row, and passes changes between the surface that draws them, the delegate that scans and shows
 * locations, and the stored defaults. A refill goes through setVolumesArray, then addFFolders,
 * then reloadData, which brings the surface up to date. Selections end in
 * onTableViewSelectionChanged, which closes the tools panel, tells the delegate and stores the
 * path. The selection is held as a row number, so code that inserts or removes rows has to find
 * the selected location again by its object. Surface, delegate and tools panel may each be absent.
 */
#include "sidebar/volumes_table_controller.h"

#include <algorithm>
#include <set>

#include "localization/volumes_table_localizable.h"
#include "platform/user_defaults.h"
#include "scan/tree/folder_system_item.h"

namespace {

// "NVMe" is what other systems report; the device layer here says "PCI-Express".
const std::set<std::string>& externalDiskProtocols() {
    // Built on the first call and shared from then on.
    static const std::set<std::string> protocols{"USB", "PCI-Express", "PCIe", "NVMe"};
    return protocols;
}

// Only a reported 1 counts as internal; any other value, an unknown one included, is treated as
// not internal.
bool reportedInternal(const VolumeItem& volume) { return volume.isInternal() == 1; }

// The product of a byte count and 10000 needs more than 64 bits near the top of the range.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

// Null defaults fall back to the standard ones. The collapsed state is read through defaults_, so
// defaults_ has to be declared before isMenuCollapsed_ in the class: members are initialised in
// declaration order, whatever the order written here.
VolumesTableController::VolumesTableController(std::string homeFolder, std::shared_ptr<platform::UserDefaults> defaults)
    : homeFolder_(std::move(homeFolder)),
      defaults_(defaults ? std::move(defaults) : platform::UserDefaults::standard()),
      isMenuCollapsed_(std::make_shared<SimpleObservableBoolean>(defaults_->boolForKey(kMenuCollapsedKey))) {
    // Set directly, as no surface is attached yet; applyCurrentMenuCollapseDisplayState passes the
    // stored state on to one later.
    menuWidth_ = isMenuCollapsed_->value() ? kCollapsedWidth : kExpandedWidth;
}

// The width callbacks hold a weak pointer to this flag and test both the pointer and its value.
// Clearing it first makes a callback that arrives during the teardown return before it touches a
// member.
VolumesTableController::~VolumesTableController() {
    *alive_ = false;
    volumesArray_.clear();
}

void VolumesTableController::setSurface(VolumesTableSurface* surface) {
    surface_ = surface;
    // The surface and the tools panel may come in either order: whichever is set second does the
    // embedding, here or in loadExtraTools.
    if (surface_ && extraToolsViewController_) surface_->embedExtraTools(extraToolsViewController_->view());
}

void VolumesTableController::loadExtraTools(const ExtraToolsViewControllerFactory& factory) {
    // A panel is made once. If the factory returned null, nothing is kept and a later call may try
    // again.
    if (extraToolsViewController_ || !factory) return;
    extraToolsViewController_ = factory();
    if (!extraToolsViewController_) return;
    extraToolsViewController_->setDelegate(this);
    if (surface_) surface_->embedExtraTools(extraToolsViewController_->view());
    // The new panel must take the short or long style of the present menu state, which may have
    // been stored as collapsed.
    updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState();
}

// ---- the rows ----

// As a table's selection, the selected row number outlives a refill; reloading drops it only
// when the rows no longer reach it.
void VolumesTableController::resetVolumesArray() { volumesArray_.clear(); }

bool VolumesTableController::isSameKind(const VolumeItem& volume, const VolumeItem& other) {
    // An internal disk never shares the header of an external one of the same protocol.
    return volume.ifHavetheSameChars(other) && reportedInternal(volume) == reportedInternal(other);
}

std::string VolumesTableController::getGroupNameForItem(const VolumeItem* volume) {
    using L = VolumesTableLocalizable;
    // The order of the checks decides. An NVMe disk reported internal fails the external test, is
    // not SATA and ends among the storages; the same disk not reported internal is external. A
    // null volume counts as a storage and one without a protocol as a network disk.
    if (!volume) return L::storagesSectionTitle();
    const std::optional<std::string> protocol = volume->DADeviceProtocol();
    if (!protocol) return L::networkDisksSectionTitle();
    if (*protocol == "Virtual Interface") return L::diskImagesSectionTitle();
    // The boot disk of most laptops is NVMe: a disk the system reports internal is a storage.
    if (externalDiskProtocols().contains(*protocol) && !reportedInternal(*volume)) return L::externalDisksSectionTitle();
    // The media class matters for SATA only: a USB device of class 1 that is not reported internal
    // has already been named external above.
    const std::int32_t mediaClass = volume->getMediaClass();
    if (*protocol == "SATA" && (mediaClass == 1 || mediaClass == 2)) return L::opticalDisksSectionTitle();
    return L::storagesSectionTitle();
}

void VolumesTableController::insertVolume(const std::shared_ptr<VolumeItem>& volume) {
    // Searches from the end for the last volume of the same kind, so that a new one joins the
    // bottom of its section. Headers and plain folders are passed over. The volume must not be
    // null; setVolumesArray sees to that.
    for (auto it = volumesArray_.rbegin(); it != volumesArray_.rend(); ++it) {
        const auto* location = std::get_if<std::shared_ptr<TopLevelItem>>(&*it);
        const auto* other = location ? dynamic_cast<const VolumeItem*>(location->get()) : nullptr;
        if (!other || !isSameKind(*volume, *other)) continue;
        // base() of a reverse iterator points one past the element found. In [header, A, header,
        // B], with a match on A at index 1, the volume goes in at index 2, before the next header.
        // The insertion invalidates the iterators, hence the return at once.
        volumesArray_.insert(it.base(), volume);
        return;
    }
    auto header = std::make_shared<VolumeItemGrop>();
    // The header takes its flags and name from the first volume of its kind; volumes that join
    // later do not change them.
    header->removable = volume->removable();
    header->writeble = volume->writeble();
    header->unmountable = volume->unmountable();
    header->groupName = getGroupNameForItem(volume.get());
    header->sectionKind = VolumeItemGrop::volumes;
    volumesArray_.emplace_back(header);
    volumesArray_.emplace_back(volume);
}

void VolumesTableController::setVolumesArray(const Locations& volumes, bool addOrReplace) {
    // Replacing clears the folder sections as well as the volumes, so addFFolders has to follow to
    // bring them back. Neither way touches the selected row or the surface; that is left to the
    // caller.
    if (addOrReplace) resetVolumesArray();
    for (const auto& item : volumes) {
        // Null entries and locations that are not volumes fail the cast and are skipped.
        if (auto volume = std::dynamic_pointer_cast<VolumeItem>(item)) insertVolume(volume);
    }
}

void VolumesTableController::addFFolders(const Locations& favourites, const Locations& recents) {
    using L = VolumesTableLocalizable;
    // Kept beside the rows because findFolder looks a scanned path up in these lists. The sections
    // are appended to whatever the array holds, so a second call without a reset would add them
    // twice.
    favourites_ = favourites;
    recents_ = recents;
    if (!favourites.empty()) {
        auto header = std::make_shared<VolumeItemGrop>();
        header->groupName = L::favoriteFoldersSectionTitle();
        header->sectionKind = VolumeItemGrop::favourites;
        volumesArray_.emplace_back(header);
        for (const auto& favourite : favourites) {
            if (!favourite) continue;
            if (favourite->getFullPath() != homeFolder_) {
                volumesArray_.emplace_back(favourite);
                continue;
            }
            // The home folder stands at row 0, above all headers, and not in the favourites.
            // Favourites {home, Docs} give home, the volumes, the favourites header, Docs and then
            // the folders header. Every row already there moves down by one.
            volumesArray_.insert(volumesArray_.begin(), favourite);
            // With home as the only favourite, the header just added would stand over nothing. It
            // is removed by its identity, which leaves the other headers alone.
            if (favourites.size() == 1) {
                std::erase_if(volumesArray_, [&](const VolumesTableRow& row) {
                    const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&row);
                    return group && *group == header;
                });
            }
        }
    }
    // Always there, also over no recent folder: it tells where scanned folders will go.
    auto folders = std::make_shared<VolumeItemGrop>();
    folders->groupName = L::foldersSectionTitle();
    folders->sectionKind = VolumeItemGrop::folders;
    volumesArray_.emplace_back(folders);
    for (const auto& recent : recents) {
        if (recent) volumesArray_.emplace_back(recent);
    }
}

// A header is empty when it is the last row or another header follows directly. The marking is
// finished before anything is erased, so the neighbours compared are those of the full array: [H1,
// H2, A, H3] marks H1 and H3 and leaves [H2, A].
void VolumesTableController::removeEmptyGroupsFromArray() {
    std::vector<VolumeItemGrop*> marked;
    for (std::size_t i = 0; i < volumesArray_.size(); ++i) {
        const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&volumesArray_[i]);
        if (!group) continue;
        const bool last = i + 1 == volumesArray_.size();
        if (last || std::holds_alternative<std::shared_ptr<VolumeItemGrop>>(volumesArray_[i + 1]))
            marked.push_back(group->get());
    }
    std::erase_if(volumesArray_, [&](const VolumesTableRow& row) {
        const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&row);
        return group && std::find(marked.begin(), marked.end(), group->get()) != marked.end();
    });
}

void VolumesTableController::volumesCountChanged(bool added, const std::string& path,
                                                 const std::shared_ptr<TopLevelItem>& item) {
    if (added) {
        if (!item) return;
        // The object has to be fetched before the array changes, because the row number means
        // something else afterwards: with row 4 selected, an insertion at row 2 moves that
        // location to row 5.
        const std::shared_ptr<TopLevelItem> selected = getObjectForSelectedRow();
        setVolumesArray({item}, false);
        // The selection stays on its location, wherever the new row pushed it.
        selectedRow_ = rowOfItem(selected).value_or(-1);
        // The number is corrected without selectRow and nothing is restored, so the delegate hears
        // of no selection change for a location that simply moved.
        reloadData(false);
        return;
    }
    // Only volumes are matched, so a folder row with the same path stays. An unknown path changes
    // nothing and causes no reload.
    auto it = std::find_if(volumesArray_.begin(), volumesArray_.end(), [&](const VolumesTableRow& row) {
        const auto* location = std::get_if<std::shared_ptr<TopLevelItem>>(&row);
        return location && (*location)->isVol() && (*location)->getFullPath() == path;
    });
    if (it == volumesArray_.end()) return;
    const std::shared_ptr<TopLevelItem> selected = getObjectForSelectedRow();
    volumesArray_.erase(it);
    removeEmptyGroupsFromArray();
    // The selection stays on its location; the gone one leaves none.
    selectedRow_ = rowOfItem(selected).value_or(-1);
    reloadData(false);
}

void VolumesTableController::reloadData(bool restore) {
    // Read before the reload below can disturb the selection. If the row no longer leads to a
    // location, this is the stored path or the home folder.
    const std::string path = getSelectedVolume();
    if (!isRowValid(selectedRow_)) selectedRow_ = -1;
    if (surface_) {
        surface_->reloadRows();
        surface_->showSelectedRow(selectedRow_);
    }
    // Nothing is restored while the tools panel is presented: selecting a row would close the
    // panel through onTableViewSelectionChanged.
    if (restore && !path.empty() && !isAmbryPresented_) selectVolumeByNameOrAny(path);
    updateChooseOtherBtnPosition();
    const double spacing = surface_ ? surface_->verticalIntercellSpacing() : 0;
    double height = kListHeightExtra;
    // Each row counts with its spacing, the last one too. If heightOfRow gave 36, 36 and 20 with a
    // spacing of 2, the rows would add 98 to kListHeightExtra.
    for (int row = 0; row < numberOfRowsInTableView(); ++row) height += heightOfRow(row) + spacing;
    setDocumentTotalHeight(height);
}

bool VolumesTableController::isGroupRow(int row) const {
    // False for a row outside the list as well, so a false answer does not prove that the row
    // holds a location.
    return isRowValid(row) && std::holds_alternative<std::shared_ptr<VolumeItemGrop>>(volumesArray_[row]);
}

std::shared_ptr<TopLevelItem> VolumesTableController::getItemByRow(int row) const {
    // Null means either a header or a row outside the list. Callers count on this to pass any row,
    // -1 included, without testing it first.
    if (!isRowValid(row)) return nullptr;
    const auto* location = std::get_if<std::shared_ptr<TopLevelItem>>(&volumesArray_[row]);
    return location ? *location : nullptr;
}

std::shared_ptr<VolumeItemGrop> VolumesTableController::getGroupByRow(int row) const {
    if (!isRowValid(row)) return nullptr;
    const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&volumesArray_[row]);
    return group ? *group : nullptr;
}

std::optional<int> VolumesTableController::rowOfItem(const std::shared_ptr<TopLevelItem>& item) const {
    if (!item) return std::nullopt;
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        // Compares the object, not the path. If a refill brought new objects for the same
        // locations, an old one is not found; rowOfPath is the search that survives that.
        if (getItemByRow(row) == item) return row;
    }
    return std::nullopt;
}

std::optional<int> VolumesTableController::rowOfPath(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        // The topmost match wins, so for the home folder the row at the top is found before a
        // recent folder with the same path.
        if (auto item = getItemByRow(row); item && item->getFullPath() == path) return row;
    }
    return std::nullopt;
}

// ---- selection ----

std::optional<std::string> VolumesTableController::cachedSelectedVolumeName() const {
    // A value of another type (a hand-edited file) is no path.
    std::optional<std::string> path = defaults_->stringForKey(kCachedSelectedVolumeNameKey);
    if (path && path->empty()) return std::nullopt;
    return path;
}

void VolumesTableController::setCachedSelectedVolumeName(const std::optional<std::string>& path) {
    if (path)
        defaults_->setObject(platform::PlistValue(*path), kCachedSelectedVolumeNameKey);
    else
        defaults_->removeObjectForKey(kCachedSelectedVolumeNameKey);
}

std::string VolumesTableController::getSelectedVolume() const {
    // Three steps: the selected location, then the stored path, then the home folder. The stored
    // path also serves while the tools panel is presented and no row is selected.
    if (auto item = getObjectForSelectedRow(); item && !item->getFullPath().empty()) return item->getFullPath();
    if (auto cached = cachedSelectedVolumeName()) return *cached;
    return homeFolder_;
}

void VolumesTableController::selectRow(int row) {
    // Selecting the same row again reaches neither the surface nor the delegate. Callers who want
    // the delegate told all the same use resetRadialRootToCurrVolume.
    if (row == selectedRow_) return;
    // Set before the surface is told, so a nested call for the same row ends at the test above.
    selectedRow_ = row;
    if (surface_) surface_->showSelectedRow(row);
    onTableViewSelectionChanged(row);
}

bool VolumesTableController::selectRowForMenu(int row) {
    // A header or a row outside the list is refused before anything changes.
    if (!getItemByRow(row)) return false;
    // The table may be sliding its mark to another row, which it would report at the end.
    if (surface_) surface_->showSelectedRow(row);
    if (row != selectedRow_) onTableViewSelectionChanged(row);
    return true;
}

bool VolumesTableController::selectVolumeByName(const std::string& path) {
    const std::optional<int> row = rowOfPath(path);
    if (!row) return false;
    selectRow(*row);
    // True says that the path has a row, not that the selection changed.
    return true;
}

std::shared_ptr<TopLevelItem> VolumesTableController::selectHomeFolder() {
    return selectVolumeByName(homeFolder_) ? getObjectForSelectedRow() : nullptr;
}

bool VolumesTableController::selectVolumeByNameOrAny(const std::string& path) {
    return selectVolumeByName(path) || selectOneifnotSelected();
}

bool VolumesTableController::selectOneifnotSelected() {
    // Without a valid selection the first row that may be selected is taken; false means the list
    // has none.
    if (!isRowValid(selectedRow_)) {
        for (int row = 0; row < numberOfRowsInTableView(); ++row) {
            if (!shouldSelectRow(row)) continue;
            selectRow(row);
            return true;
        }
        return false;
    }
    int row = selectedRow_;
    // A header gives way to the row above it, the last of the section before. For a header at row
    // 0 this gives -1, which fails the test below and returns false.
    if (isGroupRow(row)) row -= 1;
    if (isRowValid(row)) {
        selectRow(row);
        // selectRow does nothing for a row already selected, so the delegate is told here to show
        // the location again.
        resetRadialRootToCurrVolume(row);
    }
    return static_cast<bool>(getItemByRow(row));
}

void VolumesTableController::makeSelectedVolumeVisible() {
    if (surface_ && isRowValid(selectedRow_)) surface_->scrollRowToVisible(selectedRow_);
}

void VolumesTableController::resetRadialRootToCurrVolume(int row) {
    if (auto item = getItemByRow(row); item && delegate_) delegate_->didSelectionChange(item);
}

void VolumesTableController::onTableViewSelectionChanged(int row) {
    // The number comes first, so that the calls below, which may lead back into this object,
    // already find the new row. Closing the panel does nothing if it is not presented.
    selectedRow_ = row;
    setIsAmbryPresented(false);
    // A row outside the list, such as -1, is a cleared selection: the stored path goes too, so
    // getSelectedVolume then answers with the home folder.
    if (!isRowValid(row)) {
        setCachedSelectedVolumeName(std::nullopt);
        if (delegate_) delegate_->didClearSelection();
        return;
    }
    resetRadialRootToCurrVolume(row);
    if (auto item = getItemByRow(row)) {
        setCachedSelectedVolumeName(item->getFullPath());
        if (delegate_) delegate_->openQuickLookInFinderIfVisible(item);
    } else {
        // A header reaches this point: it clears the stored path, but the delegate gets neither a
        // location nor didClearSelection.
        setCachedSelectedVolumeName(std::nullopt);
    }
}

// ---- scans ----

std::shared_ptr<TopLevelItem> VolumesTableController::findFolder(const std::string& path) const {
    // Favourites come first, so a folder that is in both lists under different objects is found as
    // the favourite.
    for (const Locations* list : {&favourites_, &recents_}) {
        for (const auto& folder : *list) {
            if (folder && folder->getFullPath() == path) return folder;
        }
    }
    return nullptr;
}

void VolumesTableController::setScannedRootInfo(const ItemRef<FolderSystemItem>& root, ScanningState state) {
    if (!root) return;
    const std::string path = root->getFullPath();
    std::shared_ptr<TopLevelItem> location;
    // Volumes are searched before folders, so a volume's root goes to the volume even if a folder
    // has the same path. A root whose path belongs to neither is ignored.
    for (const VolumesTableRow& row : volumesArray_) {
        const auto* item = std::get_if<std::shared_ptr<TopLevelItem>>(&row);
        if (item && (*item)->isVol() && (*item)->getFullPath() == path) {
            location = *item;
            break;
        }
    }
    if (!location) location = findFolder(path);
    if (!location) return;
    setScannedRoot(root, *location);
    location->setScanningState(state);
    // A reload just before (the end of a walk) showed the state that was.
    if (const std::optional<int> row = rowOfItem(location); row && surface_) surface_->reloadRow(*row);
}

void VolumesTableController::setScannedRoot(const ItemRef<FolderSystemItem>& root, TopLevelItem& location) {
    const ItemRef<FolderSystemItem> previous = location.scannedRoot();
    // The same root given again has to stop here; going on would have the delegate remove the
    // children of the very tree that stays in use.
    if (previous.get() == root.get()) return;
    if (previous && delegate_) delegate_->removeChildrenOfFolderItem(previous);
    location.setScannedRoot(root);
}

bool VolumesTableController::hasProccessingVolume() const {
    if (!delegate_) return false;
    const std::optional<std::string> path = delegate_->getProcessingVol();
    // No path and an empty path both mean that nothing is being processed.
    return path && !path->empty();
}

void VolumesTableController::startAction() {
    if (!delegate_) return;
    // The row, not its path: the sizes' refresh may rebuild the rows.
    const std::shared_ptr<TopLevelItem> selected = getObjectForSelectedRow();
    delegate_->simpleUpdateVolumesInfo();
    // May be null when no location is selected; it is passed on as it is.
    delegate_->startScanOfLocation(selected);
}

void VolumesTableController::stopAction() {
    if (delegate_) delegate_->stopAction();
}

void VolumesTableController::startScanItem(const std::shared_ptr<TopLevelItem>& item) {
    const std::optional<int> row = rowOfItem(item);
    if (!row) return;
    // The row must be selected first, because startAction scans the selected location and takes no
    // argument. An item that is no longer in the list starts nothing.
    selectRow(*row);
    startAction();
}

void VolumesTableController::stopScanItem(const std::shared_ptr<TopLevelItem>& item) {
    const std::optional<int> row = rowOfItem(item);
    if (!row) return;
    // Here the item serves only to find the row to select; stopAction names no location to the
    // delegate.
    selectRow(*row);
    stopAction();
}

bool VolumesTableController::isOperatingItem(const TopLevelItem* data) const {
    if (!data || !delegate_) return false;
    const std::optional<std::string> path = delegate_->getProcessingVol();
    return path && !path->empty() && *path == data->getFullPath();
}

std::int32_t VolumesTableController::ocuppPercentageForCell(const TopLevelItem* data) {
    const auto* volume = dynamic_cast<const VolumeItem*>(data);
    // Null and plain folders both fail the cast and give 0; a volume without a usable size gives
    // -1, so a caller can tell the two apart.
    if (!volume) return 0;
    const std::int64_t size = volume->getsize();
    if (size <= 0) return -1;
    // Free space reported above the size (or below 0) would give a share outside 0..100 %.
    const std::int64_t used = std::clamp<std::int64_t>(size - volume->getfsize(), 0, size);
    // The result is in hundredths of a percent: size 1000 with 250 free gives 750 x 10000 / 1000 =
    // 7500, or 75 %. In 64 bits the product would overflow from about 9.2e14 used bytes. Fractions
    // are dropped, and the clamp keeps the result within 10000, so it fits 32 bits.
    return static_cast<std::int32_t>(static_cast<Wide>(used) * 10000 / static_cast<Wide>(size));
}

// ---- the user's clicks and keys ----

void VolumesTableController::doubleTabAction(int clickedRow) {
    std::shared_ptr<TopLevelItem> item = getItemByRow(clickedRow);
    // Headers and the empty area give no item. A location already being scanned is left alone, so
    // a second double click or Return does not start it again.
    if (!item || item->scanningState() == ScanningState::Scanning) return;
    startScanItem(item);
}

bool VolumesTableController::shouldTrackCell(int row) {
    if (bSelectionChanging_) return false;
    // Pressing the row already selected changes no selection, so the delegate is told here to go
    // back to that location.
    if (row == selectedRow_) resetRadialRootToCurrVolume(row);
    return true;
}

bool VolumesTableController::processKeyDownWith(int key) {
    // True means the key is used up, even if there was no location to act on. Keys that get false,
    // the arrows among them, are left to the caller.
    if (key == kQuickLookKey) {
        performMainMenuAction(quickLook);
        return true;
    }
    if (key == kReturnKey || key == kEnterKey) {
        doubleTabAction(selectedRow_);
        return true;
    }
    return false;
}

void VolumesTableController::onChooseOtherFolderPressed() {
    if (delegate_) delegate_->actionScanFolder();
}

bool VolumesTableController::canPerformMainMenuAction(int action) const {
    // The selection is not looked at: an action may be allowed here and still do nothing in
    // performMainMenuAction when no location is selected.
    return surface_ && surface_->isTableFirstResponder() && action >= 0 && action < 3;
}

void VolumesTableController::performMainMenuAction(int action) {
    if (!surface_ || !surface_->isTableFirstResponder() || !delegate_) return;
    std::shared_ptr<TopLevelItem> item = getObjectForSelectedRow();
    if (!item) return;
    switch (action) {
        case showInFinder: delegate_->openFileItemsInFinder(item); break;
        case quickLook: delegate_->openQuickLookInFinder(item); break;
        case getInformation: delegate_->openItemInfoInFinder(item); break;
        default: break;
    }
}

// ---- the tools panel ----

void VolumesTableController::setIsAmbryPresented(bool presented) {
    if (presented == isAmbryPresented_) return;
    // Stored before the panel, surface and delegate are called, so that a call back with the same
    // value ends at the test above.
    isAmbryPresented_ = presented;
    if (extraToolsViewController_) extraToolsViewController_->setIsSelected(presented);
    if (presented) {
        // The row is cleared directly and not through onTableViewSelectionChanged, which would
        // close the panel again and remove the stored path. With the path kept, the location can
        // be found again later.
        selectedRow_ = -1;
        if (surface_) surface_->showSelectedRow(-1);
    }
    if (delegate_) delegate_->onAmbrySelectionChanged(*this, presented);
}

void VolumesTableController::extraToolsViewControllerOnSelected(ExtraToolsViewController&) { setIsAmbryPresented(true); }

// ---- width ----

void VolumesTableController::switchMenuSizeMode() {
    const bool collapsed = isMenuCollapsed_->value();
    // The choice is stored at once, before any animation, so it holds even if the collapse never
    // reaches its end.
    defaults_->setBool(!collapsed, kMenuCollapsedKey);
    if (collapsed) {
        // Expanding changes the observed value first and lets the width follow. Collapsing does
        // the reverse: the value turns true only in the completion, when the menu is narrow.
        isMenuCollapsed_->setValue(false);
        applyMenuWidthToCollapseState(false, true);
        updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState();
        return;
    }
    // The panel takes its short style before the menu shrinks, so its long one is not squeezed on
    // the way.
    if (extraToolsViewController_) extraToolsViewController_->applyShortStyles();
    applyMenuWidthToCollapseState(true, true, [this, alive = std::weak_ptr<bool>(alive_)] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        isMenuCollapsed_->setValue(true);
        updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState();
    });
}

void VolumesTableController::applyMenuWidthToCollapseState(bool collapsed, bool animated, std::function<void()> completion) {
    const double width = collapsed ? kCollapsedWidth : kExpandedWidth;
    // Takes the target width at once, also while the surface is still moving towards it.
    menuWidth_ = width;
    // Without animation, or without a surface to animate, the completion runs before this returns,
    // so callers get it either way.
    if (!animated || !surface_) {
        if (surface_) surface_->setMenuWidth(width, false, {});
        if (completion) completion();
        return;
    }
    // The diagram's resizing is off while the width moves and is turned on again in the callback,
    // after the completion has put the menu into its final state.
    if (delegate_) delegate_->disableDiagramResizing();
    isMenuWidthAnimating_ = true;
    surface_->setMenuWidth(width, true, [this, alive = std::weak_ptr<bool>(alive_), completion = std::move(completion)] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        isMenuWidthAnimating_ = false;
        if (completion) completion();
        if (delegate_) delegate_->enableDiagramResizing();
    });
}

void VolumesTableController::applyCurrentMenuCollapseDisplayState() {
    updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState();
    applyMenuWidthToCollapseState(isMenuCollapsed_->value(), false);
}

void VolumesTableController::updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState() {
    if (!extraToolsViewController_) return;
    if (isMenuCollapsed_->value())
        extraToolsViewController_->applyShortStyles();
    else
        extraToolsViewController_->applyLongStyles();
}

// ---- the choose-folder button ----

void VolumesTableController::scrollViewContentBoundsDidChange(double visibleTop) {
    // Only a list pulled below its top has a negative visible top: -12 gives an offset of 12,
    // while scrolling down to 40 gives 0.
    setDocumentVisibleRectOffset(visibleTop < 0 ? -visibleTop : 0);
}

void VolumesTableController::setDocumentVisibleRectOffset(double offset) {
    if (offset == documentVisibleRectOffset_) return;
    documentVisibleRectOffset_ = offset;
    updateChooseOtherBtnPosition();
}

void VolumesTableController::setDocumentTotalHeight(double height) {
    // An unchanged height moves nothing, which is why reloadData also places the button itself.
    if (height == documentTotalHeight_) return;
    documentTotalHeight_ = height;
    updateChooseOtherBtnPosition();
}

void VolumesTableController::updateChooseOtherBtnPosition() {
    // The button stands right under the rows and follows the list when it is pulled down: height
    // 400 with offset 12 puts it at 412.
    if (surface_) surface_->setChooseButtonTop(documentTotalHeight_ + documentVisibleRectOffset_);
}
