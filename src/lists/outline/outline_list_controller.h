#pragma once

// One outline list of the column browser: the rows of one folder (its subfolders and files by
// size, small and hidden items under group rows) in a tree without decoration, with the empty
// folder's label, a background that shows the focus, and the column's resize separator.
//
// - OutlineListConrtoller holds the logic; OutlineListView (outline_list_view.h) is the thin
//   view it fills; outline_info_popover.h opens the rows' info popovers. The
//   controller lives in a std::shared_ptr (make it with `create`): the cells, the view and the
//   scanning state hold it as their listener weakly.
// - A show of another folder fades from a picture of the old rows over 0.2 s; the same folder,
//   or the first one a list shows, appears at once and keeps the selection order.
// - During a scan the browser refreshes a list at most every 0.7 s, measured on the controller's
//   monotonic clock (injectable for tests).
// - A folder that has left its tree (removed, or its tree replaced) shows as nothing.
// - The list reads the scanning state: "Scanning..." in the empty list and disabled check
//   boxes only while the shown location itself is being scanned.
// - Row numbers (the selection order, the hovered row, the clicked row) count the visible rows:
//   the top-level rows with each open group's children after it.
// - Qt announces selection changes at once: a change the list makes itself is marked to be
//   ignored (the mark swallows the next notification within 0.2 s on the controller's clock),
//   and the owner hears of the selection on a later pass of the event loop, several changes in
//   one pass giving one announcement.
// - A reload keeps the selection by row object; when the selected rows went (removed), the first
//   surviving row below them is selected, else the last row.
// - The list answers its file context menu about the rows it acts on, writes dragged rows as the
//   program's drag payload (full paths, bytes exact), and shows the info popover of a row that
//   cannot be collected.
// - Main thread only.
//
// The header stays longer than most: the controller answers eight interfaces (cells, groups,
// scanning state, highlight, outline source, context menu, list proxy), each override declared
// here; its listeners, views and popovers have headers of their own.

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "foundation/owned_view.h"
#include "lists/list_proxy_controller.h"
#include "lists/lists_radial_controller.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/outline/outline_cells.h"
#include "lists/outline/outline_info_popover.h"
#include "lists/outline/outline_list_listener.h"
#include "lists/outline/outline_list_view.h"
#include "lists/rows/outline_list_model.h"
#include "lists/rows/table_view_selection_order_saver.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/folder_system_item.h"
#include "widgets/views/resize_separators.h"

class DoCollectionController;
class MessagePopoverController;
class QTimer;

class OutlineListConrtoller : public OutlineCellViewListener,
                              public OutlineListGroupCellViewListener,
                              public ScanningStateObserverListener,
                              public HiglightedRowChangesListener,
                              public FolderOutlineViewSource,
                              public OutlineListGroupItemListener,
                              public FileContextMenuContollerListener,
                              public ProxiedColumn,
                              public std::enable_shared_from_this<OutlineListConrtoller> {
    struct Private {};

public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    static Clock steadyClock();
    static constexpr double kIgnoreSeconds = 0.2;

    static std::shared_ptr<OutlineListConrtoller> create(
        Clock clock = steadyClock(), const OutlineListRowSources& sources = OutlineListRowSources::standard(),
        MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    OutlineListConrtoller(Private, Clock clock, const OutlineListRowSources& sources, MenuState::FolderTest isFolder);
    ~OutlineListConrtoller() override;

    // The view, made with the controller; it goes with the controller unless a parent took it.
    OutlineListView* view() const { return view_; }
    FolderOutlineView* outlineView() const;
    OutlineListModel& model() { return *model_; }
    const OutlineListModel& model() const { return *model_; }
    FileContextMenuContoller& menuController() { return menuController_; }

    std::shared_ptr<OutlineListControllerListener> listener() const { return listener_.lock(); }
    // Also the listener of the resize separator.
    void setListener(const std::shared_ptr<OutlineListControllerListener>& listener);
    void setDelegate(OutlineListConrtollerDelegate* delegate) { delegate_ = delegate; }
    // Also the menu's.
    void setRadialController(ListsRadialController* controller);
    ListsRadialController* radialController() const { return radialController_; }
    void setCollection(DoCollectionController* collection);
    void setListProxyController(ListProxyController* proxy) { listProxyController_ = proxy; }
    const std::shared_ptr<ScanningStateSource>& scanningState() const { return scanningState_; }
    // Registers with the new observer and refreshes the label; an earlier one is not left.
    void setScanningState(std::shared_ptr<ScanningStateSource> observer);
    ScanningStateObserverState currentScanningState() const;
    // Opens the preferences window (the hidden items' popover offers it); none: no button action.
    void setShowPreferences(std::function<void()> show) { showPreferences_ = std::move(show); }

    bool isResizable() const;
    void setIsResizable(bool resizable);
    OutlineListConrtoller* prevColumn() const { return prevColumn_.lock().get(); }
    OutlineListConrtoller* nextColumn() const { return nextColumn_.lock().get(); }
    void linkNextColumn(const std::shared_ptr<OutlineListConrtoller>& next);
    std::int64_t column() const { return column_; }
    void setColumn(std::int64_t column) { column_ = column; }

    // The folder shown (none: nothing).
    ItemRef<FolderSystemItem> item() const { return item_.lock(); }
    void show(const ItemRef<FolderSystemItem>& folder, bool keepingSelection, bool notifyWhenEmptied, bool animated);
    void reload(bool keepingSelection);
    void updateDuringTheScanWithItem(const ItemRef<FolderSystemItem>& folder);
    std::int64_t countOfUnscannedFolders() const { return model_->structure().countOfUnscannedFolders(); }
    std::int64_t countOfUnscannedFiles() const { return model_->structure().countOfUnscannedFiles(); }
    bool hasRows() const override { return model_->structure().childrens().size() > 0; }
    void updateEmptyFolderLabel();

    void activate(bool selectingFirstRow);
    bool isActive() const;
    void updateBackground();
    void selectFirstRow();

    // ---- selection (outline_list_selection.cpp) ----
    TableViewSelectionOrderSaver& selectionOrderSaver() { return selectionOrderSaver_; }
    bool ignoreChangeSelectionNotification() const { return ignoreChangeSelectionNotification_; }
    std::optional<double> lastIgnoreDate() const { return lastIgnoreDate_; }
    // The outline view changed its selection.
    void outlineViewSelectionDidChange();
    // Runs seletedRowsChanged on a later pass of the event loop; a pending request is replaced.
    void requestSelectedRowsChanged();
    // Announces the selection to the owner (newest first) and refreshes an open preview.
    void seletedRowsChanged();
    void select(const std::vector<ItemRef<FileSystemItem>>& items);
    void deselectAll(bool notify);
    // The selected rows in row order.
    OutlineListItems selectedItems() const;
    bool hasSelection() const;
    std::vector<ItemRef<FileSystemItem>> selectedSystemItemsInSelectionOrder() const;
    std::vector<ItemRef<FileSystemItem>> selectedSystemItemsWithGroups() const;
    // None with nothing selected; with the filter, hidden items (unless they may be removed) and
    // items inside a collected folder are left out.
    std::optional<std::vector<ItemRef<FileSystemItem>>> selectedSystemItems(bool forAction) const override;
    bool hasSelectedRows() const override { return hasSelection(); }
    int highlightedRow() const { return highlightedRow_; }
    const ItemRef<FileSystemItem>& highlightedSystemItem() const { return highlightedSystemItem_; }
    void updateHighlightedItem();
    // Before a group collapses: a selection wholly inside it moves to the group's row.
    void outlineViewItemWillCollapse(const QModelIndex& group);
    void outlineBecomeFirstResponderOnMouseDownEvent(Qt::FocusReason reason);

    // ---- menus, drag, popover (outline_list_actions.cpp) ----
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem);
    void performMainMenuAction(MainMenuActionType action);
    // The payload of the dragged rows; none refuses the drag.
    std::unique_ptr<QMimeData> writeItems(const QModelIndexList& rows) override;
    void draggingSessionWillBegin() override;
    void draggingSessionEnded() override;
    void outlineViewWantsContextMenu(const QPoint& globalPosition) override;
    void outlineViewDidBecomeFirstResponder(Qt::FocusReason reason) override {
        outlineBecomeFirstResponderOnMouseDownEvent(reason);
    }
    // Shows the popover beside `relative` for the row, or closes it (see the source). The
    // popover goes with the list or the next one.
    void showPopoverForCell(const QModelIndex& row, std::unique_ptr<MessagePopoverController> popover,
                            QWidget* relative);
    MessagePopoverController* infoButtonPopoverController() const { return infoButtonPopoverController_.get(); }
    int popoverCellIndex() const { return popoverCellIndex_; }
    void outlineCellDidRequestOpen(const QModelIndex& row);
    void outlineCellDidRequestScan(const QModelIndex& row);

    bool fileContextMenuControllerCanOpenMenu() override;
    std::optional<FileMenuItems> fileContextMenuControllerGetSelectedItems() override;
    std::optional<FileMenuPaths> fileContextMenuControllerGetSelectedItemsPaths() override;
    ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() override;
    std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() override;
    void fileContextMenuControllerWillOpenMenu() override;
    void fileContextMenuControllerWantsToOpenFolder() override;

    // The picture the current show fades from, none when the show did not fade.
    QLabel* fadeSnapshot() const { return fadeSnapshot_; }

    // The cells.
    void outlineCellDidChangeCheck(const QModelIndex& row, bool checked) override;
    void outlineCellDidDoubleClick(const QModelIndex& row) override;
    void outlineCellDidPressInfo(const QModelIndex& row, const QRectF& button) override;
    void groupCellExpandButtonPressed(const QModelIndex& group) override;
    // The scanning state.
    void scanningStateChanged(ScanningStateSource& observer) override;
    // The outline view.
    bool processKeyDownWith(QKeyEvent* event) override;
    void outlineViewDidChange(int row) override;
    // A shown group's flag changed: its arrow is drawn again, without a reload.
    void expandedStateDidChange() override;

private:
    void setUp();
    void showReload(bool animated);
    // Marks the coming selection change to be ignored when a row is selected.
    void markSelectionChangeIgnored();
    // Runs the reload step and selects the same row objects again (see the source).
    void reloadPreservingSelection(const std::function<void()>& reloadStep);
    // The first surviving row below the selected ones, by object.
    OutlineListItemPtr removalAnchor(const std::set<std::int64_t>& selected) const;
    void selectVisibleRows(const std::set<std::int64_t>& rows);
    std::set<std::int64_t> selectedVisibleRows() const;
    // The row that AppKit calls the selected one: the current row when selected, else the last.
    int selectedRow() const;
    OutlineListItemPtr rowAt(int visibleRow) const;
    std::shared_ptr<OutlineListFileItem> fileRowAt(int visibleRow) const;
    // The rows a context menu acts on (the selection when opened on a selected row), file rows
    // in row order.
    std::vector<std::shared_ptr<OutlineListFileItem>> targetRows() const;
    // Whether the rows' nodes still hang in the tree under the shown folder: a removal the list
    // has not yet reloaded for leaves rows whose node is gone, and commands skip them. A row
    // without a node counts as there.
    std::vector<bool> areInTree(const std::vector<const OutlineListFileItem*>& rows) const;
    bool isInTree(const OutlineListFileItem& row) const { return areInTree({&row}).front(); }
    int lastSelectedRow() const;
    void collapseGroup(const QModelIndex& group);
    // Expands the open groups and listens to every group shown.
    void expandOpenGroups();
    void groupExpansionChanged(const QModelIndex& group);
    void startFade();
    void closePopover();

    Clock clock_;
    OutlineListModel* model_;
    QPointer<OutlineFileCellView> fileCell_;
    QPointer<OutlineListGroupCellView> groupCell_;
    QPointer<QTimer> selectionTimer_;
    QPointer<QWidget> popoverAnchor_;
    std::weak_ptr<OutlineListControllerListener> listener_;
    OutlineListConrtollerDelegate* delegate_ = nullptr;
    ListsRadialController* radialController_ = nullptr;
    DoCollectionController* collection_ = nullptr;
    ListProxyController* listProxyController_ = nullptr;
    std::shared_ptr<ScanningStateSource> scanningState_;
    std::weak_ptr<OutlineListConrtoller> prevColumn_;
    std::weak_ptr<OutlineListConrtoller> nextColumn_;
    std::int64_t column_ = 0;
    FileContextMenuContoller menuController_;
    std::optional<double> lastIgnoreDate_;
    bool ignoreChangeSelectionNotification_ = false;
    double lastUpdate_;
    ItemWeakRef<FolderSystemItem> item_;
    TableViewSelectionOrderSaver selectionOrderSaver_;
    int highlightedRow_ = -1;
    ItemRef<FileSystemItem> highlightedSystemItem_;
    std::unique_ptr<MessagePopoverController> infoButtonPopoverController_;
    int popoverCellIndex_ = -1;
    std::function<void()> showPreferences_;
    OwnedView<QLabel> fadeSnapshot_;
    // Last, so it goes first, as the lists views went before; a column that took it keeps it.
    OwnedView<OutlineListView, ViewRelease::unlessPlaced> view_;
};

// Whether the folder still hangs in its tree: each node up to the root is among its parent's
// children.
bool isAttachedToTree(const FolderSystemItem& folder);
