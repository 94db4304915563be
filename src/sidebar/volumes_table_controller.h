#pragma once

// The sidebar's table of locations as a plain model: the rows in display order (the home folder,
// the volumes by kind under their headers, the favourites, the recent folders), the selection,
// each location's last scan, and the collapsed width. The main window controller fills it and
// tells it of scans; the panel (sidebar/panel/) shows it and hands it the user's clicks and keys.
//
// - Rows point at the shared locations of the model and of the two folder lists: a root or a
//   scanning state set here is the one the lists hold. Headers are rows of their own, compared
//   by identity.
// - Every call up (the window controller's answers, the diagram, the collection, the right panel,
//   the menu items) goes through VolumesTableControllerDelegate; what shows the rows is a
//   VolumesTableSurface (both in volumes_table_parts.h). Without a surface the model works alone (tests, the width applies at
//   once).
// - A selection made here, as one made by a click, is reported: the remembered path
//   ("cachedSelectedVolumeName") follows it and the delegate hears didSelectionChange (a row
//   deselected: didClearSelection). Selecting the selected row again reports nothing.
// - A start hands the delegate the location to scan; the sidebar is never asked for a path to
//   scan, only told which row to show.
// - The collapsed state is an observable boolean shared with the cells, the choose-folder button
//   and the drop area; its stored value ("Key_isVolumesMenuCollapsed") is written before the
//   width moves, and the labels hide only once the width has reached 96.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/observable_boolean.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "sidebar/extra_tools_view_controller.h"
#include "sidebar/volumes_table_parts.h"

namespace platform {
class UserDefaults;
}

class VolumesTableController : public ExtraToolsViewControllerDelegate {
public:
    using Locations = std::vector<std::shared_ptr<TopLevelItem>>;

    static constexpr const char* kCachedSelectedVolumeNameKey = "cachedSelectedVolumeName";
    static constexpr const char* kMenuCollapsedKey = "Key_isVolumesMenuCollapsed";
    static constexpr double kHeaderRowHeight = 20;
    static constexpr double kLocationRowHeight = 36;
    static constexpr double kListHeightExtra = 12;
    static constexpr double kExpandedWidth = 204;
    static constexpr double kCollapsedWidth = 96;
    static constexpr double kMenuWidthAnimationDuration = 0.15;
    // The table's keys (Qt key codes): Space opens Quick Look, Return (or Enter) scans the selected
    // location; Tab stays the window's, which moves the focus on.
    static constexpr int kQuickLookKey = 0x20;
    static constexpr int kReturnKey = 0x01000004;
    static constexpr int kEnterKey = 0x01000005;
    // Main-menu actions: 0 show in the file manager, 1 Quick Look, 2 information.
    enum MainMenuAction : int { showInFinder = 0, quickLook = 1, getInformation = 2 };

    // `homeFolder`: the home folder's path; the standard defaults when none are given.
    explicit VolumesTableController(std::string homeFolder, std::shared_ptr<platform::UserDefaults> defaults = {});
    ~VolumesTableController() override;
    VolumesTableController(const VolumesTableController&) = delete;
    VolumesTableController& operator=(const VolumesTableController&) = delete;

    // Both held weakly: their owners outlive their use here.
    void setDelegate(VolumesTableControllerDelegate* delegate) { delegate_ = delegate; }
    VolumesTableControllerDelegate* delegate() const { return delegate_; }
    void setSurface(VolumesTableSurface* surface);
    // The tools panel is made once, at the first call with a factory that makes one.
    void loadExtraTools(const ExtraToolsViewControllerFactory& factory);
    ExtraToolsViewController* extraToolsViewController() const { return extraToolsViewController_.get(); }

    // ---- the rows ----
    const std::vector<VolumesTableRow>& volumesArray() const { return volumesArray_; }
    virtual void resetVolumesArray();
    void cleanVolumesArray() { volumesArray_.clear(); }
    // Each volume into its group (see the .cpp); other locations are skipped.
    void setVolumesArray(const Locations& volumes, bool addOrReplace);
    void addFFolders(const Locations& favourites, const Locations& recents);
    // A volume went (`added` false: the first volume of that path and the headers left empty) or
    // came (`added` true with its location).
    void volumesCountChanged(bool added, const std::string& path, const std::shared_ptr<TopLevelItem>& item);
    // Shows the rows; with `restore` the location selected before is selected again.
    void reloadData(bool restore);
    // The header title of a volume's kind.
    static std::string getGroupNameForItem(const VolumeItem* volume);
    // Whether two volumes stand under one header.
    static bool isSameKind(const VolumeItem& volume, const VolumeItem& other);

    int numberOfRowsInTableView() const { return static_cast<int>(volumesArray_.size()); }
    bool isRowValid(int row) const { return row >= 0 && row < numberOfRowsInTableView(); }
    bool isGroupRow(int row) const;
    std::shared_ptr<TopLevelItem> getItemByRow(int row) const;
    std::shared_ptr<VolumeItemGrop> getGroupByRow(int row) const;
    double heightOfRow(int row) const { return isGroupRow(row) ? kHeaderRowHeight : kLocationRowHeight; }
    bool shouldSelectRow(int row) const { return static_cast<bool>(getItemByRow(row)); }
    std::optional<int> rowOfItem(const std::shared_ptr<TopLevelItem>& item) const;

    // ---- selection ----
    int selectedRow() const { return selectedRow_; }
    std::string getSelectedVolume() const;
    std::shared_ptr<TopLevelItem> getObjectForSelectedRow() const { return getItemByRow(selectedRow_); }
    bool selectVolumeByName(const std::string& path);
    std::shared_ptr<TopLevelItem> selectHomeFolder();
    bool selectVolumeByNameOrAny(const std::string& path);
    bool selectOneifnotSelected();
    void makeSelectedVolumeVisible();
    void resetRadialRootToCurrVolume(int row);
    // The path remembered across runs; none removes it.
    std::optional<std::string> cachedSelectedVolumeName() const;
    void setCachedSelectedVolumeName(const std::optional<std::string>& path);
    // The table's new selection (a click, or a selection made here).
    void onTableViewSelectionChanged(int row);
    // The context menu opens over a location's row: that row is the selection at once, also
    // while the mark still slides to another row, so that the menu is built for it and its items
    // act on it. False over a header or outside the rows (nothing changes).
    bool selectRowForMenu(int row);

    // ---- scans ----
    void setScannedRootInfo(const ItemRef<FolderSystemItem>& root, ScanningState state);
    void setScannedRoot(const ItemRef<FolderSystemItem>& root, TopLevelItem& location);
    // The selected location goes up to be scanned, after the volumes' sizes are refreshed.
    void startAction();
    void stopAction();
    void setCanStart(bool) {}
    // The row cells' listener.
    void startScanItem(const std::shared_ptr<TopLevelItem>& item);
    void stopScanItem(const std::shared_ptr<TopLevelItem>& item);
    bool hasProccessingVolume() const;

    // ---- the user's clicks and keys ----
    // A double click on a row (-1: none).
    void doubleTabAction(int clickedRow);
    // A press on a row before the table tracks it: the selected row points the diagram back at
    // its root. False while the selection is changing.
    bool shouldTrackCell(int row);
    void setSelectionChanging(bool changing) { bSelectionChanging_ = changing; }
    // A key while the table has the focus; whether it was taken.
    bool processKeyDownWith(int key);
    // The lists' Tab: the table takes the focus.
    void makeTableFirstResponder() {
        if (surface_) surface_->makeTableFirstResponder();
    }
    void onChooseOtherFolderPressed();
    bool canPerformMainMenuAction(int action) const;
    void performMainMenuAction(int action);

    // ---- the older cells ----
    // The used share of a volume in hundredths of a per cent, 0..10000; -1 without a size.
    static std::int32_t ocuppPercentageForCell(const TopLevelItem* data);
    std::int32_t progressForCell() const { return mnprogress_; }
    void updateProgress(std::int32_t progress) { mnprogress_ = progress; }
    bool isOperatingItem(const TopLevelItem* data) const;
    bool isOperatingProcess() const { return hasProccessingVolume(); }

    // ---- the tools panel ----
    bool isAmbryPresented() const { return isAmbryPresented_; }
    void setIsAmbryPresented(bool presented);
    void extraToolsViewControllerOnSelected(ExtraToolsViewController& controller) override;

    // ---- width ----
    const std::shared_ptr<SimpleObservableBoolean>& isMenuCollapsed() const { return isMenuCollapsed_; }
    bool isMenuInCollapedMode() const { return isMenuCollapsed_->value(); }
    bool isMenuWidthAnimating() const { return isMenuWidthAnimating_; }
    double menuWidth() const { return menuWidth_; }
    void switchMenuSizeMode();
    void applyMenuWidthToCollapseState(bool collapsed, bool animated, std::function<void()> completion = {});
    void applyCurrentMenuCollapseDisplayState();
    void updateDisplayingLeftPanelSecondaryControlsWithMenuCollapseState();

    // ---- the choose-folder button under the last row ----
    double documentTotalHeight() const { return documentTotalHeight_; }
    double documentVisibleRectOffset() const { return documentVisibleRectOffset_; }
    // The clip view's visible rectangle moved (its top, y down: negative when pulled down).
    void scrollViewContentBoundsDidChange(double visibleTop);
    void setDocumentVisibleRectOffset(double offset);
    void setDocumentTotalHeight(double height);
    void updateChooseOtherBtnPosition();

private:
    void insertVolume(const std::shared_ptr<VolumeItem>& volume);
    void removeEmptyGroupsFromArray();
    std::optional<int> rowOfPath(const std::string& path) const;
    // Selects a row without animation, as the table's selection would.
    void selectRow(int row);
    std::shared_ptr<TopLevelItem> findFolder(const std::string& path) const;

    std::string homeFolder_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    VolumesTableControllerDelegate* delegate_ = nullptr;
    VolumesTableSurface* surface_ = nullptr;
    std::vector<VolumesTableRow> volumesArray_;
    Locations favourites_;
    Locations recents_;
    int selectedRow_ = -1;
    std::int32_t mnprogress_ = 0;
    bool bSelectionChanging_ = false;
    bool isMenuWidthAnimating_ = false;
    bool isAmbryPresented_ = false;
    double menuWidth_ = kExpandedWidth;
    double documentVisibleRectOffset_ = 0;
    double documentTotalHeight_ = 0;
    std::shared_ptr<SimpleObservableBoolean> isMenuCollapsed_;
    std::unique_ptr<ExtraToolsViewController> extraToolsViewController_;
    // What a later completion checks: the controller still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
