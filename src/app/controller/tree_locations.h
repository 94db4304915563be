#pragma once

// The locations of the main window's sidebar, kept in step: the model's volumes as they mount and
// go, the favourite and recent folders with their saved lists, the sidebar's rows built from all
// three, and every scanned tree brought up to date after the collection's operations.
//
// - The sidebar's selected entry survives every rebuild of its rows (else the one remembered
//   from the last run, else home).
// - Updates from an operation's completion may come from within its own main-queue work and
//   several of one action share one rebuild, posted for later.
// - Owned by `RQTreeController`, which outlives it; posted work holds the controller weakly.
//   Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/controller/scan_request.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/folder_system_item.h"

class RQTreeController;

class TreeLocations {
public:
    static constexpr double kFirstVolumesRefresh = 20;
    static constexpr double kVolumesRefreshInterval = 10;

    explicit TreeLocations(RQTreeController& owner);
    ~TreeLocations();
    TreeLocations(const TreeLocations&) = delete;
    TreeLocations& operator=(const TreeLocations&) = delete;

    // ---- volumes and the sidebar ----
    void didMountVolume(const platform::Notification& notification);
    void didUnmountVolume(const platform::Notification& notification);
    void fillVolumesTable(bool scrollToSelection);
    void simpleUpdateVolumesInfo();
    // Refreshes the volumes' sizes now and then, except while the maker's page is shown.
    void startPeriodicUpdates();
    void periodicUpdateVolumesInfo();

    // ---- the folder lists ----
    void initPrefParameters();
    void SavePrefParameters();
    void handRemovalStepToFolderLists();
    // Shows the location at `path` in the sidebar, first adding it to the recents when it is none
    // yet; when `start`, the request made here, from `source`, starts its scan.
    void doScanFolder(const std::string& path, bool start, ScanRequest::Source source);
    void addFoldersAndScanFirst(const std::vector<std::string>& paths, ScanRequest::Source source);
    void addToFavoriteFolderWithPath(const std::string& path);
    bool isFolderAtPathInFavorite(const std::string& path) const;
    void removeFolderFromFavoriteWithPath(const std::string& path);
    bool isSelectedRecentFolder() const;

    // ---- after the collection's operations ----
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths, std::vector<ItemRef<FileSystemItem>>& resItems);
    bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                     std::vector<ItemRef<FileSystemItem>>& resItems);
    void updateAddedItemsToCollection(const std::vector<std::string>& paths);
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths);

private:
    void rebuildSidebarSoon();
    template <class F>
    void forEachLocation(F&& visit) const;

    RQTreeController& owner_;
    bool sidebarRebuildPosted_ = false;
    platform::RunLoopTimer periodicTimer_;
};
