#pragma once

// What the sidebar's table of locations (volumes_table_controller.h) is made of and talks
// through: its header rows, its context menu's items, the delegate it calls up and the surface
// that shows its rows. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "scan/locations/top_level_item.h"

class QWidget;
class VolumesTableController;

// A section header row. Copies compare equal by value; the table finds a header by identity.
struct VolumeItemGrop {
    enum Kind : std::int64_t { volumes = 1, favourites = 2, folders = 3 };

    bool writeble = false;
    bool unmountable = false;
    bool removable = false;
    std::string groupName;
    std::int64_t sectionKind = volumes;

    bool ifHavetheSameChars(const VolumeItemGrop& other) const {
        return removable == other.removable && writeble == other.writeble && unmountable == other.unmountable;
    }
    bool operator==(const VolumeItemGrop&) const = default;
};

using VolumesTableRow = std::variant<std::shared_ptr<VolumeItemGrop>, std::shared_ptr<TopLevelItem>>;

// The six items of the table's context menu.
enum class VolumesMenuItem { showInFinder, getInformation, quickLook, scan, addToFavorites, removeFromFavorites };

// How a menu item shows when the menu opens; an empty title keeps the item's own.
struct VolumesMenuItemLook {
    bool enabled = false;
    bool hidden = false;
    std::optional<std::string> title;
};

// What the sidebar asks of the window: the main window controller's answers, the diagram's
// reveal, information and Quick Look, the collection, the right panel and the menu items.
class VolumesTableControllerDelegate {
public:
    virtual ~VolumesTableControllerDelegate() = default;
    // The diagram shows the newly selected location's tree (its overview when never scanned).
    virtual void didSelectionChange(const std::shared_ptr<TopLevelItem>& item) = 0;
    // No row is selected any more (a row the user deselected).
    virtual void didClearSelection() {}
    virtual void onAmbrySelectionChanged(VolumesTableController& sidebar, bool selected) = 0;
    // Starts the scan of the location the user started in the sidebar (none: no row selected),
    // after the checks of the path and of access; nothing while a scan runs.
    virtual void startScanOfLocation(const std::shared_ptr<TopLevelItem>& location) = 0;
    virtual void stopAction() = 0;
    // The path being scanned; none while idle.
    virtual std::optional<std::string> getProcessingVol() const = 0;
    virtual void simpleUpdateVolumesInfo() = 0;
    // The choose-folder panel; the chosen folder is scanned.
    virtual void actionScanFolder() = 0;
    // The desktop's file manager and the preview, for one location.
    virtual void openFileItemsInFinder(const std::shared_ptr<TopLevelItem>& item) = 0;
    virtual void openQuickLookInFinder(const std::shared_ptr<TopLevelItem>& item) = 0;
    virtual void openQuickLookInFinderIfVisible(const std::shared_ptr<TopLevelItem>& item) = 0;
    virtual void openItemInfoInFinder(const std::shared_ptr<TopLevelItem>& item) = 0;
    // The diagram holds its size while the sidebar's width moves.
    virtual void disableDiagramResizing() = 0;
    virtual void enableDiagramResizing() = 0;
    // The collection lets go of every collected item below a location's previous tree.
    virtual void removeChildrenOfFolderItem(const ItemRef<FolderSystemItem>& root) = 0;
    // The context menu's items act on the selected location.
    virtual VolumesMenuItemLook validateVolumesMenuItem(VolumesMenuItem item) = 0;
    virtual void performVolumesMenuItem(VolumesMenuItem item) = 0;
};

// What shows the rows. Row numbers are those of the controller's rows.
class VolumesTableSurface {
public:
    virtual ~VolumesTableSurface() = default;
    // The rows changed: show them again (cells configured anew).
    virtual void reloadRows() = 0;
    // One location's row shows its location again (a new scanning state).
    virtual void reloadRow(int row) = 0;
    // Marks the selected row (-1: none) without animation and without reporting it back.
    virtual void showSelectedRow(int row) = 0;
    virtual void scrollRowToVisible(int row) = 0;
    // The table has the keyboard focus of its window.
    virtual bool isTableFirstResponder() const = 0;
    // The table takes the keyboard focus of its window.
    virtual void makeTableFirstResponder() {}
    virtual double verticalIntercellSpacing() const { return 0; }
    virtual void setChooseButtonTop(double top) = 0;
    // Moves the sidebar's width; `completion` runs when it has arrived (at once when not animated).
    virtual void setMenuWidth(double width, bool animated, std::function<void()> completion) = 0;
    // The tools panel's view goes into its container.
    virtual void embedExtraTools(QWidget* view) = 0;
};
