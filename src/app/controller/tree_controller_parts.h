#pragma once

// What the main window controller drives besides the model, the sidebar and the diagram: the
// right panel with its biggest-files list, the collection, the alerts and access checks, the
// hang guard, the relaunch bookkeeping and the controls that give way to sheets, handed in
// together as `TreeControllerParts`. Each is the least the controller calls; the window hands in
// the real ones, tests hand in fakes, and what has no real one yet gets the stand-in of
// `TreeControllerStandIns` (which does nothing and answers no).
//
// All calls run on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/locations/top_level_item.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/walk_operation.h"

class BiggestFilesSink;
class ChooseFolderController;
class DiagramShell;
class FFoldersController;
class FilesListViewControllerDelegate;
class KTProgressIndicator;
class ObservableBoolean;
class OutlineListConrtollerDelegate;
class RadialController;
class RecentsController;
class TWalkerFileSystem;
class VolumeFolderProtocol;
class VolumeState;
class VolumesTableController;

// The biggest-files list of the right panel: the walk feeds it while a scan runs.
class TreeBiggestFiles {
public:
    virtual ~TreeBiggestFiles() = default;
    // What the walk hands the files it finds to; none for a list that follows nothing.
    virtual std::shared_ptr<BiggestFilesSink> sink() { return nullptr; }
    virtual void initScannningWithRoot(const ItemRef<FolderSystemItem>& root) {}
    virtual void stopScanning() {}
    // Told of the list's Tab (none: nobody); held weakly.
    virtual void setDelegate(FilesListViewControllerDelegate* delegate) {}
};

// The right panel: its diagram, the summary of a location and the switch of its content view.
class TreeRightPanel {
public:
    virtual ~TreeRightPanel() = default;
    virtual RadialController& radialViewController() = 0;
    // The main window's answers to the diagram (none: cleared); held weakly.
    virtual void setMainWindowShell(DiagramShell* shell) = 0;
    virtual TreeBiggestFiles& biggestVC() = 0;
    virtual void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& location) {}
    // The content view shows `root` (a rescan keeps its state and updates in place).
    virtual void updateWith(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) {}
    // A location's first scan: its content view goes from the overview to the results.
    virtual void animateSwitchToScannedState(const std::shared_ptr<VolumeFolderProtocol>& root) {}
    // The lists take the diagram's root (none when it is no folder node) with its browse state.
    virtual void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> state) {}
    virtual bool isDiagramCollapsed() const { return false; }
    // The right panel takes the keyboard focus.
    virtual void makeActive() {}
    // A volume went away: the diagram lets go of what it showed of it.
    virtual void volumeWasRemoved(const std::string& path) {}
    // While true the page of the maker's other applications stands in for the content view.
    virtual void setAmbryPresented(bool presented) {}
    // Told of the folder outline's Tab (none: nobody); held weakly.
    virtual void setOutlineDelegate(OutlineListConrtollerDelegate* delegate) {}
};

// The collection of items chosen for an action.
class TreeCollection {
public:
    virtual ~TreeCollection() = default;
    // Appends the full path of every collected item; whether there is any.
    virtual bool getPathsArray(std::vector<std::string>& paths) { return false; }
    // The scanning state or the diagram's root changed.
    virtual void updateState() {}
    virtual bool isReviewWindowVisible() const { return false; }
    // Every collected item at or below the root of a location's previous tree leaves the collection,
    // to follow the new tree when its walk ends.
    virtual void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) {}
    // The walk of `root` ended: the items that left its location's previous tree come back where
    // the new tree holds the same files.
    virtual void followRescannedTree(const ItemRef<FolderSystemItem>& root) {}
};

// What the user is told about scans that could not read everything. Sheets of the main window;
// the completions run on the main thread, perhaps later.
class TreeAccessAlerts {
public:
    virtual ~TreeAccessAlerts() = default;
    // "Cannot scan the folder": the completion hears whether the user answered "Yes" (remove it
    // from its list).
    virtual void askToRemoveMissingFolder(const std::string& path, std::function<void(bool remove)> completion) {}
    // "Cannot scan the folder": another folder took the path between the request and the start,
    // and nothing was scanned.
    virtual void showFolderReplacedBeforeScan(const std::string& path) {}
    // The hang alert's words for a folder the start could not look at within `limitSeconds`;
    // `closed` runs once the user dismissed it (at once when nothing shows).
    virtual void showFolderDoesNotAnswer(const std::string& path, double limitSeconds, std::function<void()> closed) {
        if (closed) closed();
    }
    // Whether access should be asked for the path at all.
    virtual bool shouldAskToGrantAccessForPath(const std::string& path) { return false; }
    // Whether the path can be read now (or through its stored bookmark).
    virtual bool isPathAccessible(const std::string& path) { return false; }
    // "The folder was not scanned": the completion hears whether the user chose "Rescan".
    virtual void showRescanAdviceAfterGrantingAccess(std::function<void(bool rescan)> completion) {}
    // The folders of `root`'s tree that could not be read, one line each with its reason, of
    // those the walk found refused by the permissions (`refused`).
    virtual std::vector<std::string> inaccessibleFoldersIn(const FolderSystemItem& root,
                                                           const std::vector<RefusedFolder>& refused) {
        return {};
    }
    // The folders the hang guard left out (full paths), one line each with the reason: none
    // answered within `limitSeconds`.
    virtual std::vector<std::string> unansweredFoldersIn(const std::vector<std::string>& paths, double limitSeconds) {
        return {};
    }
    // The root itself could not be read; the completion: the user chose to grant access.
    virtual void showGrantAccessRequiredToScan(bool isVolume, const std::string& path,
                                               std::function<void(bool grant)> completion) {}
    // Folders that were not read, for lack of access (`folders`) or because they did not answer
    // (`unanswered`, which no access helps), with the do-not-show-again box when `showSuppress`;
    // the completion: grant chosen, box ticked.
    virtual void showGrantAccess(const std::vector<std::string>& folders, const std::vector<std::string>& unanswered,
                                 bool showSuppress, std::function<void(bool grant, bool suppress)> completion) {}
    // Opens the preferences on their disk-access pane.
    virtual void showGrantFullDiskAccess() {}
    // The scan report could not be written; `reason` tells what failed and why.
    virtual void showReportNotSaved(const std::string& reason) {}
};

// The hang guard of the scan's file-system calls.
class TreeHangGuard {
public:
    virtual ~TreeHangGuard() = default;
    virtual void onScanStarted() {}
    // A call of the running scan hangs now: stopping is refused and the hang alert shows instead.
    virtual bool isScanStuck() const { return false; }
    virtual void forceShowAlert() {}
};

// The rescan after a relaunch keeps the path being scanned.
class TreeRelaunch {
public:
    virtual ~TreeRelaunch() = default;
    virtual void onScanStartedWith(const std::string& path) {}
    virtual void onScanFinished() {}
};

// The window's controls that give way to a sheet over the content.
class TreeToolbar {
public:
    virtual ~TreeToolbar() = default;
    // Hides or shows them together: the sidebar's width button, the diagram button and the
    // support buttons.
    virtual void changeToolBarButtonsVisibility(bool hidden) {}
    virtual void setShowHideDiagramEnabled(bool enabled) {}
    virtual void setMenuSizeButtonEnabled(bool enabled) {}
};

// The stand-ins of what has no real part yet.
struct TreeControllerStandIns {
    TreeCollection collection;
    TreeAccessAlerts accessAlerts;
    TreeHangGuard hangGuard;
    TreeRelaunch relaunch;
    TreeToolbar toolbar;
};

// What the main window hands its controller (its outlets and neighbours). The controller holds
// the shared parts; the pointed-to ones must outlive it, and those left out get the stand-ins.
struct TreeControllerParts {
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
