#pragma once

// The sidebar's table of locations as the main window controller drives it: mounted volumes,
// favourites and recents, one of them selected. The selected path is never empty: without a
// selected row it is the last selected path, else the home folder.
//
// - Entries are the shared locations of the model and of the two folder lists; the table only
//   points at them, so a location's scanning state and root set here are the same object the
//   lists hold.
// - The table reports the user's choice to its delegate; selecting another entry from code
//   (selectVolumeBy..., selectHomeFolder) reports it too, as a click would.
// - Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/locations/top_level_item.h"

class VolumesTableController;

class VolumesTableControllerDelegate {
public:
    virtual ~VolumesTableControllerDelegate() = default;
    // The newly selected location.
    virtual void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) = 0;
    virtual void onAmbrySelectionChanged(VolumesTableController& sidebar, bool selected) = 0;
};

class VolumesTableController {
public:
    using Locations = std::vector<std::shared_ptr<TopLevelItem>>;

    virtual ~VolumesTableController() = default;

    // Held weakly: the delegate outlives its use here.
    virtual void setDelegate(VolumesTableControllerDelegate* delegate) = 0;
    virtual std::string getSelectedVolume() const = 0;
    virtual std::shared_ptr<TopLevelItem> getObjectForSelectedRow() const = 0;
    // Selects the entry with that path; whether there is one.
    virtual bool selectVolumeByName(const std::string& path) = 0;
    // The same, else selects some entry.
    virtual bool selectVolumeByNameOrAny(const std::string& path) = 0;
    // The home folder's entry, selected; none when there is none.
    virtual std::shared_ptr<TopLevelItem> selectHomeFolder() = 0;
    virtual void makeSelectedVolumeVisible() = 0;

    // Rows: emptied, then filled with the volumes (added, or in place of those there) and the
    // two folder lists; a reload shows them.
    virtual void resetVolumesArray() = 0;
    virtual void setVolumesArray(const Locations& volumes, bool addOrReplace) = 0;
    virtual void addFFolders(const Locations& favourites, const Locations& recents) = 0;
    // With `keepSelection`, the path selected before is selected again.
    virtual void reloadData(bool keepSelection) = 0;

    // The location of the root (the volume of that path, else the favourite, else the recent)
    // takes the root and the state.
    virtual void setScannedRootInfo(const ItemRef<FolderSystemItem>& root, ScanningState state) = 0;
    // A volume went away (`count` 0, its path, no item).
    virtual void volumesCountChanged(int count, const std::string& path, const std::shared_ptr<TopLevelItem>& added) = 0;
};
