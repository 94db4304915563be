#pragma once

// The collection panel at the bottom of the right panel and the controller behind it: it owns the
// collection, shows its summary (or, during a drag of our items, the drop area), carries the main
// button (the chosen action, or the scan command) with the action menu beside it, and starts every
// remove, move or copy through an operations manager, one at a time.
//
// - While an action exists, another one is not started. A one-off request (the diagram's
//   actions, the preview's remove) then gets the "File processing is not completed" alert and
//   changes nothing: the storage the running action reads is never replaced under it.
// - Destinations: the user's Trash for removal; for move and copy the chooser, again after the
//   alert when the chosen folder is itself collected.
// - The end of an action is handled on the main thread, before the manager's own last steps:
//   storages, trees, lists and the diagram change there only.
// - Drops take only our own payload that the codec accepts; a file-manager drag lights the area
//   and adds nothing.
// - Main thread only, except updateOnOperationComplete (it posts its work) and
//   processRemovedPaths (any thread).

#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "collection/do_collection_controller.h"
#include "collection/operations_manager.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "collection/selected_items_storage.h"
#include "foundation/owned_view.h"
#include "platform/item_reach.h"
#include "platform/notification_center.h"

class CollectionDropView;
class CollectionWindow;
class FlashingLabel;
class MainActionButton;
class QMimeData;
class QWidget;
class SeparatorView;
class VXAlertProtocol;
class VXSelectionInfoPresenterImpl;

// The panel's drop target, as its drop area calls it.
class CollectionProtocol {
public:
    virtual ~CollectionProtocol() = default;
    virtual std::vector<std::string> readablePasteboardTypes() const = 0;
    // Whether the drag may drop here.
    virtual bool draggingEntered(const QMimeData& mime) = 0;
    virtual void draggingExited() = 0;
    virtual bool performDragOperation(const QMimeData& mime) = 0;
    virtual bool shouldDrawHighLite() const = 0;
};

class CollectionPanelController : public DoCollectionController,
                                  public CollectionAccessProtocol,
                                  public RemoveListPresenterDelegate,
                                  public SelectedItemsStorageListener,
                                  public ActionTypeContextMenuControllerListener,
                                  public CollectionProtocol {
public:
    // The folder picked for a move or copy, none when cancelled.
    using FolderChooser = std::function<std::optional<std::string>(QWidget* window, const std::string& message,
                                                                   const std::string& confirmTitle)>;
    struct Options {
        // A window-modal folder dialog when none.
        FolderChooser chooser;
        // The application's alerts when none.
        std::shared_ptr<CollectionAlertSink> storageAlerts;
        std::shared_ptr<ActionTypeContextMenuController> actionMenu;
    };

    static constexpr int kPanelHeight = 72;

    explicit CollectionPanelController(Options options = {});
    ~CollectionPanelController() override;
    CollectionPanelController(const CollectionPanelController&) = delete;
    CollectionPanelController& operator=(const CollectionPanelController&) = delete;

    // ---- wiring ----
    QWidget* view() override { return view_; }
    void setListProxyController(CollectionLists* proxy) override { listProxyController_ = proxy; }
    void setRadialController(CollectionDiagram* controller) override;
    void setFolderChooser(FolderChooser chooser) { options_.chooser = std::move(chooser); }
    // "Go to Settings" of the review list's popovers; each review's list gets it.
    void setShowPreferences(std::function<void()> show) { showPreferences_ = std::move(show); }
    // Held weakly.
    void setTreeController(CollectionWindow* controller) { treeController_ = controller; }

    // ---- parts ----
    const std::shared_ptr<SelectedItemsStorage>& mainStorage() const { return mainStorage_; }
    const std::shared_ptr<SelectedItemsStorage>& tempStorage() const { return tempStorage_; }
    const std::shared_ptr<SelectedItemsStorage>& currentStorage() const { return tempStorage_ ? tempStorage_ : mainStorage_; }
    const std::shared_ptr<OperationsManager>& operationsManager() const { return operationsManager_; }
    void setOperationsManager(std::shared_ptr<OperationsManager> manager);
    const std::shared_ptr<RemoveListPresenter>& removeListPresenter() const { return removeListPresenter_; }
    ActionTypeContextMenuController& actionTypeMenuController() const { return *actionTypeMenuController_; }
    MainActionButton* mainActionButton() const { return mainActionButton_; }
    QWidget* optionsButton() const;
    CollectionDropView* dropView() const { return dropView_; }
    FlashingLabel* flashingLabel() const { return flashingLabel_; }
    QWidget* selectedInfoContainer() const { return selectedInfoContainer_; }
    bool isDragging() const { return isDragging_; }

    // ---- membership ----
    void addItemsToCollection(const Items& items) override;
    void removeFromCollectionItems(const Items& items) override;
    bool isParentOfItemInCollection(const FileSystemItem& item, ItemRef<FileSystemItem>* resParent) const;
    // A location's previous tree gives way to a new scan: its held items leave the collection
    // and wait for the new tree, which followRescannedTree hands them.
    void removeChildrenOfFolderItem(const FileSystemItem& folder);
    // The walk of `root` ended: each item that waited for a tree at its path comes back as the
    // item now at its own path when that is the same file (device and inode); the others have
    // left for good.
    void followRescannedTree(FolderSystemItem& root);
    bool isFilePathInCollection(const std::string& path) const;
    void doEraseCurrentStorage();
    bool getPathsArray(std::vector<std::string>& paths) const;
    bool isFileWasRemovedAfterLastOperationAtPath(const std::string& path) const override;

    // ---- starting actions ----
    void onMainActionButtonPressed();
    void onChooseActionTypeButtonPressed();
    void actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) override;
    void performAction(CollectionAction action, const std::shared_ptr<SelectedItemsStorage>& storage, bool withUI);
    void performAction(CollectionAction action, const Items& items, bool withUI);
    using DoCollectionController::doDeleteItemsToTrash;
    void doDeleteItemsToTrash(const Items& items) override { doDeleteItemsToTrash(items, false); }
    void doDeleteItemsToTrash(const Items& items, bool showReviewWindow) override;
    void doMoveFilesFromArray(const Items& items) override;
    void doCopyFilesToFolderForItems(const Items& items) override;
    void perfromRemoveWithItems(const Items& items) override { doDeleteItemsToTrash(items); }
    void performMoveToFolderWithItems(const Items& items) override { doMoveFilesFromArray(items); }
    void performCopyToFolderWithItems(const Items& items) override { doCopyFilesToFolderForItems(items); }
    // The main menu's remove, move and copy of the collection.
    void doMainMenuCommand(CollectionAction action);
    void appMenuExecuteForMainStorageOperation(CollectionAction action);
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;

    // ---- the operations manager's partner ----
    std::optional<std::string> askDestinationFolderForAction(CollectionAction action) override;
    void operationModelShowUI(OperationsManager& manager, bool afterGotErrorInFastMode) override;
    void operationModelDidStartAction(CollectionAction action) override;
    void operationModelDidFinishWithUI(bool withUI) override;
    void updateOnOperationComplete(const CopiedFiles& copiedFiles, const std::vector<std::string>& removedPaths,
                                   const std::vector<std::string>& processedPaths) override;
    bool processRemovedPaths(const std::vector<std::string>& paths) override;
    bool isReviewWindowVisible() const;
    bool isProcessingFiles() const { return operationsManager_ && operationsManager_->isBusy(); }
    void removeListPresenterWantsShowQuickLookFor(const std::string& path) override;

    // ---- the panel ----
    void updateState();
    void updatePreviewsInCollection();
    void updateSelectionInfoAndDnDArea();
    void configureFreeingUpPurgeableSpaceLabelWith(localization::DoCollectionCurrentOperationState state);
    void purgeableSpaceCleanerStateChanged(int state) override;
    void setPsCleaner(std::shared_ptr<PurgeableSpaceCleaner> cleaner) override { psCleaner_ = std::move(cleaner); }
    void onAllowRemovingHiddenFilesStateChanged();
    bool deselectHiddenItemsInStorage(const std::shared_ptr<SelectedItemsStorage>& storage);
    void setIsDragging(bool dragging) override;

    void selectedItemsStorageDidAddItems(SelectedItemsStorage& storage, const std::vector<std::string>& paths) override;
    void selectedItemsStorageDidRemoveItems(SelectedItemsStorage& storage, const std::vector<std::string>& paths) override;
    void selectedItemsStorageUpdated(SelectedItemsStorage& storage) override;

    // ---- drops ----
    std::vector<std::string> readablePasteboardTypes() const override;
    bool draggingEntered(const QMimeData& mime) override;
    void draggingExited() override { mbHighLite_ = false; }
    bool performDragOperation(const QMimeData& mime) override;
    bool shouldDrawHighLite() const override { return mbHighLite_; }
    bool addItemsByFilePaths(const std::vector<std::string>& paths);

private:
    class Root;

    void loadView();
    void layoutViews();
    void updateMainActionButtonWithTitle(const std::string& title, int scanState);
    void updateActionTypeBoxHiddenStateTo(bool hidden);
    void completeOperation(const CopiedFiles& copiedFiles, const std::vector<std::string>& removedPaths,
                           const std::vector<std::string>& processedPaths);
    void cleanRemovedFilesFromCollection(const std::vector<std::string>& paths);
    bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths);
    bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& folder);
    std::optional<std::string> askFolderToOperation(bool copy, const std::string& message);
    // The alert, shown over the window and waited for; its answer (0: not shown).
    long runAlert(const std::shared_ptr<VXAlertProtocol>& alert) const;
    void alertIsProcessing(CollectionAction action);
    void alertIsBusy(CollectionAction action);
    void dropActionOnceEnded();
    bool isDiagramScanning() const;

    // First: the protocols' weak handles come from it and expire with the controller.
    std::shared_ptr<CollectionPanelController> self_;
    Options options_;
    std::function<void()> showPreferences_;
    bool mbHighLite_ = false;
    bool isDragging_ = false;
    CollectionDiagram* radialController_ = nullptr;
    std::weak_ptr<PurgeableSpaceCleaner> psCleaner_;
    CollectionLists* listProxyController_ = nullptr;
    CollectionWindow* treeController_ = nullptr;
    std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController_;
    std::unique_ptr<VXSelectionInfoPresenterImpl> sizeController_;
    std::shared_ptr<RemoveListPresenter> removeListPresenter_;
    std::shared_ptr<OperationsManager> operationsManager_;
    mutable std::mutex removedPathsLock_;
    std::set<std::string> removedPathsSet_;
    std::shared_ptr<SelectedItemsStorage> mainStorage_;
    std::shared_ptr<SelectedItemsStorage> tempStorage_;
    // The collected items of trees that a rescan is replacing, by the root path they wait for.
    struct AwaitingItem {
        std::string rootPath;
        std::string path;
        platform::ItemIdentity identity;
    };
    std::vector<AwaitingItem> awaitingRescan_;
    platform::ObserverToken hiddenFilesObserver_;

    OwnedView<QWidget> view_;
    SeparatorView* topSeparatorView_ = nullptr;
    QWidget* selectedInfoContainer_ = nullptr;
    CollectionDropView* dropView_ = nullptr;
    FlashingLabel* flashingLabel_ = nullptr;
    MainActionButton* mainActionButton_ = nullptr;
};
