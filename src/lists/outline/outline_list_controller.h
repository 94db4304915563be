#pragma once

// One outline list of the column browser: the rows of one folder (its subfolders and files by
// size, small and hidden items under group rows) in a tree without decoration, with the empty
// folder's label, a background that shows the focus, and the column's resize separator.
//
// - OutlineListConrtoller holds the logic; OutlineListView is the thin view it fills. The
//   controller lives in a std::shared_ptr (make it with `create`): the cells, the view and the
//   scanning state hold it as their listener weakly.
// - A show of another folder fades from a picture of the old rows over 0.2 s; the same folder,
//   or the first one a list shows, appears at once and keeps the selection order.
// - During a scan the browser refreshes a list at most every 0.7 s, measured on the controller's
//   monotonic clock (injectable for tests).
// - A folder that has left its tree (removed, or its tree replaced) shows as nothing.
// - The list reads the scanning state: "Scanning..." in the empty list and disabled check
//   boxes only while the shown location itself is being scanned.
// - Selection, menus, the info popover and dragging belong to the list's interaction (later).
// - Main thread only.

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "lists/list_proxy_controller.h"
#include "lists/lists_radial_controller.h"
#include "lists/outline/folder_outline_view.h"
#include "lists/outline/outline_cells.h"
#include "lists/rows/outline_list_model.h"
#include "lists/rows/table_view_selection_order_saver.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/folder_system_item.h"
#include "widgets/views/resize_separators.h"

class AttributedLabel;
class ColoredView;
class DoCollectionController;
class VXCompinedScrollView;
class OutlineListConrtoller;

class OutlineListControllerListener : public ColumnResizeSeparatorListener {
public:
    // The selected rows, newest first; empty when the list lost its rows.
    virtual void outlineListControllerDidSelectItems(OutlineListConrtoller& list, const OutlineListItems& rows) = 0;
    virtual void outlineListControllerWantsToOpenFolder(OutlineListConrtoller& list,
                                                       const std::shared_ptr<OutlineListFileItem>& row) = 0;
};

class OutlineListConrtollerDelegate {
public:
    virtual ~OutlineListConrtollerDelegate() = default;
    // The keyboard focus goes to the locations sidebar.
    virtual void moveFocusToMenu() = 0;
};

// A plain view without fields or behaviour of its own, for the browser's columns.
class ColumnView : public QWidget {
    Q_OBJECT

public:
    explicit ColumnView(QWidget* parent = nullptr) : QWidget(parent) {}
};

// The list's view: the background, the one-axis scroll view around the outline, the empty
// folder's label and the separator at the right edge. Its width follows the separator.
class OutlineListView : public QWidget {
    Q_OBJECT

public:
    explicit OutlineListView(QWidget* parent = nullptr);

    ColoredView* background() const { return background_; }
    VXCompinedScrollView* scrollView() const { return scrollView_; }
    FolderOutlineView* outlineView() const { return outlineView_; }
    AttributedLabel* emptyFolderLabel() const { return emptyFolderLabel_; }
    ColumnResizeSeparator* resizeSeparator() const { return resizeSeparator_; }
    // After the label's text changed.
    void placeEmptyFolderLabel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ColoredView* background_;
    VXCompinedScrollView* scrollView_;
    FolderOutlineView* outlineView_;
    AttributedLabel* emptyFolderLabel_;
    ColumnResizeSeparator* resizeSeparator_;
};

class OutlineListConrtoller : public OutlineCellViewListener,
                              public OutlineListGroupCellViewListener,
                              public ScanningStateObserverListener,
                              public HiglightedRowChangesListener,
                              public OutlineListGroupItemListener,
                              public std::enable_shared_from_this<OutlineListConrtoller> {
    struct Private {};

public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    static Clock steadyClock();

    static std::shared_ptr<OutlineListConrtoller> create(
        Clock clock = steadyClock(), const OutlineListRowSources& sources = OutlineListRowSources::standard());
    OutlineListConrtoller(Private, Clock clock, const OutlineListRowSources& sources);
    ~OutlineListConrtoller() override;

    // The view, made with the controller; it goes with the controller unless a parent took it.
    OutlineListView* view() const { return view_; }
    FolderOutlineView* outlineView() const;
    OutlineListModel& model() { return *model_; }
    const OutlineListModel& model() const { return *model_; }

    std::shared_ptr<OutlineListControllerListener> listener() const { return listener_.lock(); }
    // Also the listener of the resize separator.
    void setListener(const std::shared_ptr<OutlineListControllerListener>& listener);
    void setDelegate(OutlineListConrtollerDelegate* delegate) { delegate_ = delegate; }
    void setRadialController(ListsRadialController* controller) { radialController_ = controller; }
    ListsRadialController* radialController() const { return radialController_; }
    void setCollection(DoCollectionController* collection) { collection_ = collection; }
    void setListProxyController(ListProxyController* proxy) { listProxyController_ = proxy; }
    const std::shared_ptr<ScanningStateSource>& scanningState() const { return scanningState_; }
    // Registers with the new observer and refreshes the label; an earlier one is not left.
    void setScanningState(std::shared_ptr<ScanningStateSource> observer);
    ScanningStateObserverState currentScanningState() const;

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
    bool hasRows() const { return model_->structure().childrens().size() > 0; }
    void updateEmptyFolderLabel();

    void activate(bool selectingFirstRow);
    bool isActive() const;
    void updateBackground();
    void selectFirstRow();

    TableViewSelectionOrderSaver& selectionOrderSaver() { return selectionOrderSaver_; }
    bool ignoreChangeSelectionNotification() const { return ignoreChangeSelectionNotification_; }
    std::optional<double> lastIgnoreDate() const { return lastIgnoreDate_; }
    int highlightedRow() const { return highlightedRow_; }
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
    // The selected rows, and the coming selection change marked to be ignored when there are
    // any; reselect() finds them again by identity after the reload.
    OutlineListItems markSelectionChangeIgnored();
    void reselect(const OutlineListItems& rows);
    // Expands the open groups and listens to every group shown.
    void expandOpenGroups();
    void groupExpansionChanged(const QModelIndex& group);
    void startFade();

    Clock clock_;
    OutlineListModel* model_;
    QPointer<OutlineListView> view_;
    QPointer<OutlineFileCellView> fileCell_;
    QPointer<OutlineListGroupCellView> groupCell_;
    std::weak_ptr<OutlineListControllerListener> listener_;
    OutlineListConrtollerDelegate* delegate_ = nullptr;
    ListsRadialController* radialController_ = nullptr;
    DoCollectionController* collection_ = nullptr;
    ListProxyController* listProxyController_ = nullptr;
    std::shared_ptr<ScanningStateSource> scanningState_;
    std::weak_ptr<OutlineListConrtoller> prevColumn_;
    std::weak_ptr<OutlineListConrtoller> nextColumn_;
    std::int64_t column_ = 0;
    std::optional<double> lastIgnoreDate_;
    bool ignoreChangeSelectionNotification_ = false;
    double lastUpdate_;
    ItemWeakRef<FolderSystemItem> item_;
    TableViewSelectionOrderSaver selectionOrderSaver_;
    int highlightedRow_ = -1;
    QPointer<QLabel> fadeSnapshot_;
};

// Whether the folder still hangs in its tree: each node up to the root is among its parent's
// children.
bool isAttachedToTree(const FolderSystemItem& folder);
