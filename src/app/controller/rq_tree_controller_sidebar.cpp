// The main window controller's answers to the sidebar beyond the choice of a location (the
// file manager and the preview for a location, the focus, the collection and the context menu),
// its menu commands, and the collection's operations handed on to the locations.

#include "app/controller/rq_tree_controller.h"

#include "diagram/diagram_item.h"
#include "diagram/radial_controller.h"
#include "scan/report/results_report.h"
#include "sidebar/folders/folder_items_controller.h"

// Null is a normal input: `performVolumesMenuItem` hands over the selection unchecked, and this
// test and its like in the next three methods turn a missing one into no action.
void RQTreeController::openFileItemsInFinder(const std::shared_ptr<TopLevelItem>& item) {
    if (item) radialController().openFileItemsInFinder(std::vector<std::string>{item->getFullPath()});
}

void RQTreeController::openQuickLookInFinder(const std::shared_ptr<TopLevelItem>& item) {
    // The preview takes a diagram item, so the location is wrapped, while the file manager calls
    // pass a list holding the one full path.
    if (item) radialController().openQuickLookInFinder(DiagramItem(item));
}

void RQTreeController::openQuickLookInFinderIfVisible(const std::shared_ptr<TopLevelItem>& item) {
    if (item) radialController().openQuickLookInFinderIfVisible(DiagramItem(item));
}

void RQTreeController::openItemInfoInFinder(const std::shared_ptr<TopLevelItem>& item) {
    if (item) radialController().openItemInfoInFinder(std::vector<std::string>{item->getFullPath()});
}

void RQTreeController::removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) {
    collection_->removeChildrenOfFolderItem(root);
}

VolumesMenuItemLook RQTreeController::validateVolumesMenuItem(VolumesMenuItem item) {
    MainMenuState state;
    // The window shows only after the policy was accepted.
    state.consentAccepted = true;
    // `fillMenuState` writes only the running scan, the review window and the selected entry, so
    // the consent and the home folder have to be set here for the validation to see them.
    state.homeFolder = parts_.favourites->homeFolder();
    fillMenuState(state);
    // The context menu asks the same validation as the menu commands, so both agree on what is
    // allowed. A look that leaves `hidden` unset counts as shown.
    auto answer = [&](MenuCommand command) {
        const MenuItemLook look = validateMenuCommand(command, state);
        return VolumesMenuItemLook{look.enabled, look.hidden.value_or(false), look.title};
    };
    switch (item) {
        case VolumesMenuItem::showInFinder:
        case VolumesMenuItem::getInformation:
        // These three need only a selected row: they are never hidden, keep their title and do not
        // depend on a scan.
        case VolumesMenuItem::quickLook: return {state.selected.has_value(), false, std::nullopt};
        case VolumesMenuItem::scan: return answer(MenuCommand::leftPanelScanSelectedItem);
        case VolumesMenuItem::addToFavorites: return answer(MenuCommand::actionAddToFavorites);
        case VolumesMenuItem::removeFromFavorites: return answer(MenuCommand::actionRemoveFolder);
    }
    // Reached only by a value outside the cases above, which gets the default look.
    return {};
}

void RQTreeController::performVolumesMenuItem(VolumesMenuItem item) {
    // Read once and used by the first three cases; the other three commands take no argument. It
    // may be null when no row is selected.
    const std::shared_ptr<TopLevelItem> selected = parts_.volumesController->getObjectForSelectedRow();
    switch (item) {
        case VolumesMenuItem::showInFinder: openFileItemsInFinder(selected); break;
        case VolumesMenuItem::getInformation: openItemInfoInFinder(selected); break;
        case VolumesMenuItem::quickLook: openQuickLookInFinder(selected); break;
        case VolumesMenuItem::scan: leftPanelScanSelectedItem(); break;
        case VolumesMenuItem::addToFavorites: actionAddToFavorites(); break;
        case VolumesMenuItem::removeFromFavorites: actionRemoveFolder(); break;
    }
}

// ---- menu commands ----

void RQTreeController::fillMenuState(MainMenuState& state) const {
    // Also true while a start still waits for its folder's answer, before any walk has begun.
    state.scanRunning = isProcessing();
    state.reviewWindowVisible = isReviewWindowVisible();
    state.selected.reset();
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    if (!selected) return;
    MainMenuState::Entry entry;
    // The order decides: a volume is recognised first, then a recent folder, and what remains is a
    // favourite. `isSelectedRecentFolder` takes no entry and answers for the current selection, so
    // it fits `selected` only because that is the selected row too.
    entry.kind = selected->isVol()            ? MainMenuState::EntryKind::volume
                 : isSelectedRecentFolder()   ? MainMenuState::EntryKind::recent
                                              : MainMenuState::EntryKind::favourite;
    entry.path = selected->getFullPath();
    entry.displayName = selected->getDisplayName();
    entry.isScanned = selected->isScanned();
    entry.scanningState = static_cast<int>(selected->scanningState());
    // The paths have to match exactly: while "/A" is scanned and "/A/B" is selected, the flag
    // stays false although the walk covers that folder.
    entry.isBeingScanned = getProcessingVol() == entry.path;
    state.selected = std::move(entry);
}

void RQTreeController::generateResultsReport() {
    auto selected = parts_.volumesController->getObjectForSelectedRow();
    // A selected location that was never scanned has no root to report on, so it ends here, before
    // a report is made or a panel opens.
    if (!selected || !selected->scannedRoot()) return;
    auto report = std::make_shared<ResultsReport>();
    report->configureWithRoot(selected->scannedRoot().get());
    // The writer leaves nothing under the chosen name when it fails; the user hears why.
    report->saveWithShouldOpen(false, true, whileAlive([](RQTreeController& self, const BaseReport::SaveResult& result) {
                                   // Success ends silently; only a failure raises the alert.
                                   // `whileAlive` supplies `self`, so a save that ends after the
                                   // controller is gone does nothing.
                                   if (result.isFailed()) self.accessAlerts_->showReportNotSaved(result.error().localizedDescription());
                               }));
}

// ---- after the collection's operations ----

bool RQTreeController::updateAllAfterRemovingFiles(const std::vector<std::string>& paths,
                                                   std::vector<ItemRef<FileSystemItem>>& resItems) {
    // This and the three methods below pass their arguments on unchanged and use `locations_`
    // without a check, so they may be called only while it exists; as the last member it is the
    // first to be destroyed.
    return locations_->updateAllAfterRemovingFiles(paths, resItems);
}

bool RQTreeController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                                   std::vector<ItemRef<FileSystemItem>>& resItems) {
    return locations_->updateAllAfterCreatingFiles(files, toFolder, resItems);
}

void RQTreeController::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    locations_->updateAddedItemsToCollection(paths);
}

void RQTreeController::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    locations_->updateRemovedItemsInCollection(paths);
}
