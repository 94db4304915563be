#pragma once

// A flat list of tree items, one row each (the biggest files of a folder, the search results),
// beside the preview of its selection.
//
// - The presenter hands it `FilesListDisplayData`: the folder and a shared list of items that
//   another list may keep changing (the column browser shares its live one). The list never
//   changes the items itself; the model copies the handles at each reload.
// - A reload keeps the selection as files_list_reload.h plans it; the owner hears of it when
//   the selection was not kept or the list emptied or filled.
// - The diagram follows the selection once per pass of the event loop however many changes
//   came in it, and follows the hovered row.
// - The preview shows the selected items newest first; an empty folder previews itself unless
//   the shown location is being scanned.
// - Commands (files_list_commands.cpp): the main menu's Show in File Manager, Quick Look and Get Info
//   while the table has the focus, Space, the context menu's rows (the selection when it
//   holds the clicked row, else that row), the rows' boxes and folder links, the info popover,
//   and dragging rows out as the program's payload (full paths in ascending row order, rows
//   with their own hidden flag left out; nothing while the shown root is being scanned).
// - Rows beyond the items are never asked for an item.
// - Lives in a std::shared_ptr (make it with `create`): the table, the cells, the menu and the
//   scanning state hold it weakly. Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/main_menu_delegate.h"
#include "foundation/owned_view.h"
#include "lists/files/file_cell_view.h"
#include "lists/files/files_list_reload.h"
#include "lists/lists_radial_controller.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "lists/rows/table_view_selection_order_saver.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/folder_system_item.h"
#include "widgets/views/table_view_with_highlight.h"

class BiggestTableView;
class ColumnResizeSeparator;
class DoCollectionController;
class FilesListModel;
class GoToFolderHandler;
class ListProxyController;
class MessagePopoverController;
class QMimeData;
class QTimer;

struct FilesListDisplayData {
    ItemRef<FolderSystemItem> root;
    std::shared_ptr<const FilesListItems> items = std::make_shared<FilesListItems>();
};

// What the two-column area does with the list's preview.
class PreviewStateManager {
public:
    virtual ~PreviewStateManager() = default;
    virtual void showPreview(bool animated, const FilesListItems& items) = 0;
    virtual void setEmptyRoot(bool isEmpty, const ItemRef<FolderSystemItem>& root) = 0;
};

class FilesListViewControllerDelegate {
public:
    virtual ~FilesListViewControllerDelegate() = default;
    // The keyboard focus goes to the locations sidebar.
    virtual void moveFocusToMenu() = 0;
};

// The list's view: the table and the resize separator at its right edge; its width follows the
// separator.
class FilesListView : public QWidget {
    Q_OBJECT

public:
    explicit FilesListView(QWidget* parent = nullptr);
    BiggestTableView* tableView() const { return tableView_; }
    ColumnResizeSeparator* columnResizeSeparator() const { return separator_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BiggestTableView* tableView_;
    ColumnResizeSeparator* separator_;
};

class FilesListViewController : public FileCellViewListener,
                                public HiglightedRowChangesListener,
                                public FileContextMenuContollerListener,
                                public ScanningStateObserverListener,
                                public MainMenuDelegate,
                                public DiagramListController,
                                public std::enable_shared_from_this<FilesListViewController> {
    struct Private {};

public:
    static std::shared_ptr<FilesListViewController> create(
        MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    FilesListViewController(Private, MenuState::FolderTest isFolder);
    ~FilesListViewController() override;

    FilesListView* view() const { return view_; }
    BiggestTableView* tableView() const;
    FilesListModel& model() { return *model_; }
    FileCellView* cellView() const { return cell_; }
    FileContextMenuContoller& menuController() { return menuController_; }
    double listWidth() const;
    void setListWidth(double width);

    // ---- links, none owned ----
    void setDelegate(FilesListViewControllerDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<GoToFolderHandler>& goToFolderHandler() const { return goToFolderHandler_; }
    void setGoToFolderHandler(std::shared_ptr<GoToFolderHandler> handler) { goToFolderHandler_ = std::move(handler); }
    PreviewStateManager* previewStateManager() const { return previewStateManager_; }
    void setPreviewStateManager(PreviewStateManager* manager) { previewStateManager_ = manager; }
    ListProxyController* listProxyController() const { return listProxyController_; }
    void setListProxyController(ListProxyController* proxy) { listProxyController_ = proxy; }
    const std::shared_ptr<ScanningStateSource>& scanningState() const { return scanningState_; }
    // Registers with the observer (and leaves the earlier one); the menu reads it too.
    void setScanningState(std::shared_ptr<ScanningStateSource> observer);
    DoCollectionController* collection() const { return collection_; }
    void setCollection(DoCollectionController* collection);
    ListsRadialController* radialController() const { return radialController_; }
    void setRadialController(ListsRadialController* controller);
    void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler);
    void setShowPreferences(std::function<void()> show) { showPreferences_ = std::move(show); }
    void setOnTableViewSelectionchange(std::function<void()> callback) { onTableViewSelectionchange_ = std::move(callback); }
    bool canShowPreviewForEmptyRoot() const { return canShowPreviewForEmptyRoot_; }
    void setCanShowPreviewForEmptyRoot(bool can) { canShowPreviewForEmptyRoot_ = can; }

    // ---- what is listed ----
    const FilesListDisplayData& displayData() const { return displayData_; }
    const FilesListItems& items() const { return *displayData_.items; }
    void setDisplayData(const ItemRef<FolderSystemItem>& root, std::shared_ptr<const FilesListItems> items,
                        bool keepSelection);
    void reload(bool keepSelection);
    // Same rows selected again, by index.
    void reloadKeepingSelection();
    bool hasItems() const { return !items().empty(); }
    bool hasSelection() const;
    const ItemRef<FileSystemItem>& hilitedItem() const { return hilitedItem_; }
    void updateHilitedItem();

    // ---- selection ----
    // The selected items in row order; rows beyond the items and the hidden-files pseudo-item
    // left out.
    FilesListItems selectedVisibleItems() const;
    // For an action: also items inside a collected folder, and with the flag hidden items unless
    // the user allows removing them.
    FilesListItems selectedItems(bool skippingHidden) const;
    void activate(bool makeFirstResponder);
    bool isTableFirstResponder() const;
    // The diagram and the preview follow the selection (at once; the table's changes defer it).
    void setSelectionOnRadial();
    bool isSelectionOnRadialPending() const;
    void updatePreview();
    TableViewSelectionOrderSaver& selectionStateSaver() { return selectionStateSaver_; }

    // ---- commands (files_list_commands.cpp) ----
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;
    bool processKeyDownWith(QKeyEvent* event) override;
    void outlineViewDidChange(int row) override;
    bool fileContextMenuControllerCanOpenMenu() override;
    std::optional<FileMenuItems> fileContextMenuControllerGetSelectedItems() override;
    std::optional<FileMenuPaths> fileContextMenuControllerGetSelectedItemsPaths() override;
    ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() override;
    std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() override;
    void fileContextMenuControllerWillOpenMenu() override;
    void fileContextMenuControllerWantsToOpenFolder() override;
    void fileCellViewDidChangeSelection(int row, bool checked) override;
    void fileCellViewOnGoToFolder(int row, const std::string& path) override;
    void fileCellViewDidPressInfo(int row, const QRectF& button) override;
    // Shows the popover beside `relative` for the row; the same row's open popover closes.
    void showPopoverForCell(int row, std::unique_ptr<MessagePopoverController> popover, QWidget* relative);
    MessagePopoverController* infoButtonPopoverController() const { return infoButtonPopoverController_.get(); }
    int popoverCellIndex() const { return popoverCellIndex_; }
    // The dragged rows' payload; none refuses the drag.
    std::unique_ptr<QMimeData> writeRows(const std::vector<int>& rows);
    void draggingSessionWillBegin();
    void draggingSessionEnded();

    void scanningStateChanged(ScanningStateSource& observer) override;
    bool isViewInWindow() const override;

private:
    void wire();
    void reload(bool keepSelection, const std::function<void()>& update);
    void tableViewSelectionDidChange();
    void selectRows(const std::set<int>& rows);
    ItemRef<FileSystemItem> itemAt(int row) const;
    // The rows the context menu acts on, ascending.
    std::vector<int> menuRows() const;
    int lastSelectedRow() const;
    void closePopover();
    void startDrag();
    ScanningStateObserverState currentScanningState() const;

    FilesListModel* model_ = nullptr;
    FileCellView* cell_ = nullptr;
    FilesListViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<GoToFolderHandler> goToFolderHandler_;
    PreviewStateManager* previewStateManager_ = nullptr;
    ListProxyController* listProxyController_ = nullptr;
    std::shared_ptr<ScanningStateSource> scanningState_;
    FileContextMenuContoller menuController_;
    TableViewSelectionOrderSaver selectionStateSaver_;
    std::function<void()> onTableViewSelectionchange_;
    FilesListDisplayData displayData_;
    ItemRef<FileSystemItem> hilitedItem_;
    DoCollectionController* collection_ = nullptr;
    ListsRadialController* radialController_ = nullptr;
    std::function<void()> showPreferences_;
    bool canShowPreviewForEmptyRoot_ = true;
    bool applyingSelection_ = false;
    QTimer* selectionOnRadialTimer_ = nullptr;
    std::unique_ptr<MessagePopoverController> infoButtonPopoverController_;
    int popoverCellIndex_ = -1;
    QPointer<QWidget> popoverAnchor_;
    // Last, so it goes before the members its parts read; a container that took it keeps it.
    OwnedView<FilesListView, ViewRelease::unlessPlaced> view_;
};
