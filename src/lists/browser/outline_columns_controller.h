#pragma once

// The column browser beside the diagram: one outline list per folder on the path from the
// tree's top to the folder being browsed, then the preview of the selection and an empty filler,
// in a horizontal scroll view. The geometry and the choices are column_path_planner's; this
// applies them to the widgets and follows the user, the diagram and the browse state.
//
// - The document inside the scroll view is placed by hand, left to right: the shown columns at
//   their own widths, the preview when it has items (beside a single column it fills the view),
//   then the empty area, which keeps the columns left of a change in place until the next scroll.
//   Sharing the view, a single column without a preview fills it.
// - The active column writes the location's browse state and drills the diagram to its folder;
//   the diagram's answer to a drill of our own is consumed once and reloads nothing; nor does
//   the end of one that a later drill cut short.
// - Scrolls take 0.2 s; until one ends every column ignores the mouse. New columns fade in and
//   removed ones fade out over 0.2 s where the planner says so.
// - Columns hold their folders weakly: a folder removed or a tree replaced cuts the columns
//   back on the next reload, and no node of an old tree is kept.
// - The columns' focus reaches their list through the outline view's own focus-in, which carries
//   the reason the list needs.
// - Main thread only.

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/owned_view.h"
#include "lists/browser/column_path_planner.h"
#include "lists/lists_radial_controller.h"
#include "lists/outline/outline_list_controller.h"
#include "lists/outline_root_browser.h"
#include "lists/preview_pane.h"
#include "widgets/views/compined_scroll_view.h"

class QScrollBar;
class QWidget;
class ScanningInfoObserver;

class OutlineColumnsController final : public OutlineRootBrowser,
                                       public ListProxyControllerListener,
                                       public DiagramListController {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;
    using ScrollActionType = columns::ScrollActionType;
    // Scrolls the bar to the value over 0.2 s, then runs `done`.
    using ScrollRunner = std::function<void(QScrollBar* bar, int to, std::function<void()> done)>;
    using ColumnFactory = std::function<std::shared_ptr<OutlineListConrtoller>()>;

    struct Options {
        // Empty: OutlineListConrtoller::create().
        ColumnFactory makeColumn;
        // Empty: a 0.2 s animation of the bar.
        ScrollRunner scroll;
        // The columns and the preview share the view in whole slots (columns::slotWidth) until the
        // user sizes a column; otherwise they keep their fixed widths.
        bool columnsShareTheView = false;
    };

    // The preview pane lies above the lists: its maker comes from whoever makes the browser.
    explicit OutlineColumnsController(const PreviewPaneFactory& makePreview);
    OutlineColumnsController(const PreviewPaneFactory& makePreview, Options options);
    ~OutlineColumnsController() override;
    OutlineColumnsController(const OutlineColumnsController&) = delete;
    OutlineColumnsController& operator=(const OutlineColumnsController&) = delete;

    // ---- what the content view and the diagram drive ----
    QWidget* view() override;
    void addTo(QWidget* container) override;
    void removeFromContainer() override;
    bool isVisible() const override;
    bool isFirstResponder() const override { return activeColumn() != nullptr; }
    void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> stateObject) override;
    void showWithItem(FileSystemItem* item) override;
    void restoreActiveColumnWithMakeActive(bool makeActive) override { restoreActiveColumn(makeActive, false); }
    void makeActive() override;
    void makeActiveAndDeselectAllFor(const std::string& path) override;
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override;
    void setCollection(DoCollectionController* collection) override;
    void setRadialController(ListsRadialController* controller) override;
    void setDiagramDrills(FolderDrill in, FolderDrill out) override;
    void setListProxyController(ListProxyController* proxy) override;
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) override;
    // Every column's, the later ones too.
    void setShowPreferences(std::function<void()> show) override;
    void setDelegate(OutlineListConrtollerDelegate* delegate);
    bool isViewInWindow() const override;
    void updateDuringTheScanWithItem(FolderSystemItem* item) override;
    std::optional<std::int64_t> scannedRowsTotal() const override;
    void setRowsRefreshedDuringScan(std::function<void()> rowsRefreshed) override { rowsRefreshed_ = std::move(rowsRefreshed); }
    std::int64_t countOfUnscannedFiles() const override { return rootVC_->countOfUnscannedFiles(); }
    std::int64_t countOfUnscannedFolders() const override { return rootVC_->countOfUnscannedFolders(); }
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;
    void reloadWithSaveSelection(bool saveSelection) override;
    void listProxySelectionDidChange(ListProxyController&, ActiveControllerType) override {}

    // ---- the columns ----
    const std::vector<std::shared_ptr<OutlineListConrtoller>>& columns() const { return columns_; }
    std::size_t numberOfColumns() const override { return columns_.size(); }
    OutlineListConrtoller* rootColumn() const override { return rootVC_.get(); }
    void enumerateColumnsWithReversed(bool reversed,
                                      const std::function<void(ProxiedColumn&, bool& stop)>& block) const override;
    OutlineListConrtoller& rootVC() const { return *rootVC_; }
    // The column whose list has the focus, or none.
    OutlineListConrtoller* activeColumn() const override;
    std::int64_t activeColumnIndex() const { return activeColumnIndex_; }
    bool isChangingRoot() const { return isChangingRoot_; }
    ItemRef<FolderSystemItem> rootItem() const { return rootItem_.lock(); }
    ItemRef<FolderSystemItem> rootDiagramItem() const { return rootDiagramItem_.lock(); }
    PreviewPane& previewVC() const { return *previewVC_; }
    // The items the preview was last given.
    const Items& previewItems() const { return previewItems_; }
    double emptyAreaWidth() const { return emptyAreaWidth_; }
    bool previewFills() const { return previewFills_; }
    VXCompinedScrollView* scrollView() const { return scrollView_; }
    QWidget* documentView() const { return document_; }
    QWidget* emptyAreaView() const { return emptyArea_; }
    // Cuts the columns at the first folder that went from its tree or emptied.
    void reloadAllColumns() override;
    void scrollToColumn(std::size_t column, ScrollActionType action, bool animated, std::function<void()> completion = {});
    // Places the columns, the preview and the empty area in the document.
    void layoutDocument();

    // The columns' announcements (through the relay the columns hold).
    void columnSelectionDidChange(OutlineListConrtoller& column, const OutlineListItems& rows, bool animated);

private:
    class Relay;
    friend class Relay;

    void installDocumentView();
    void addColumn(const std::shared_ptr<OutlineListConrtoller>& column);
    void removeAllColumns();
    void showPath(const Items& items, const OutlineListItems& rows, const std::optional<Items>& previewItems,
                  bool restoreSelection, bool activateLastColumn, std::size_t sourceColumn, bool keepSourceSelection,
                  bool restoreActiveColumn, bool animated);
    void showPreview(const Items& items, std::size_t columnCount, bool useCurrentColumnCount, bool animated);
    // The preview's width beside `columnCount` columns, and the columns fitted to the view's slots.
    double previewWidthFor(std::size_t columnCount) const;
    // The width each column gets while the columns share the view.
    double columnSlotWidth() const;
    void fitColumnsToView();
    void updateVisibility(OutlineListConrtoller& column);
    void restoreActiveColumn(bool makeActive, bool drillDiagram);
    void activeColumnDidChange();
    void setDiagramRoot(FolderSystemItem* item, bool animated);
    void setColumnsIgnoreMouseEvents(bool ignore);
    void removeColumnView(const std::shared_ptr<OutlineListConrtoller>& column, bool fade);
    void setColumnWidth(OutlineListConrtoller& column, double width);
    OutlineListConrtoller* columnShowing(const FolderSystemItem* folder) const;
    QRectF visibleRect() const;
    bool isScanning() const;

    Options options_;
    std::shared_ptr<Relay> relay_;
    QPointer<QWidget> document_;
    QPointer<QWidget> emptyArea_;
    std::shared_ptr<OutlineListConrtoller> rootVC_;
    std::unique_ptr<PreviewPane> previewVC_;
    std::vector<std::shared_ptr<OutlineListConrtoller>> columns_;
    // Removed columns whose views still fade out.
    std::vector<std::shared_ptr<OutlineListConrtoller>> fading_;
    std::shared_ptr<GoToFolderHandler> goToFolderHandler_;
    OutlineListConrtollerDelegate* delegate_ = nullptr;
    ListsRadialController* radialController_ = nullptr;
    FolderDrill drillIn_;
    FolderDrill drillOut_;
    DoCollectionController* collection_ = nullptr;
    ListProxyController* listProxyController_ = nullptr;
    std::shared_ptr<ScanningInfoObserver> scanningState_;
    std::shared_ptr<ScanningStateSource> scanningSource_;
    std::function<void()> showPreferences_;
    std::function<void()> rowsRefreshed_;
    ItemWeakRef<FolderSystemItem> rootItem_;
    std::shared_ptr<VolumeStateObject> stateObject_;
    std::int64_t activeColumnIndex_ = 0;
    bool isChangingRoot_ = false;
    ItemWeakRef<FolderSystemItem> rootDiagramItem_;
    // While the diagram is told to drill.
    bool drilling_ = false;
    Items previewItems_;
    bool previewFills_ = false;
    // Set once the user drags a column's edge: from then on the columns keep their widths.
    bool columnsSizedByUser_ = false;
    double emptyAreaWidth_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last, so it goes first, once the columns' views have left its document.
    OwnedView<VXCompinedScrollView> scrollView_;
};
