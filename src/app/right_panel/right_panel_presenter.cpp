/*
 * Joins the frame, the content view and the collection into one panel and gives the diagram a way
 * to call back into it. A request from the diagram enters Shell, which answers from the
 * presenter's own pieces or passes it to the main window's shell. The constructor builds and
 * connects the pieces before it hands the diagram a raw pointer to the shell, and the destructor
 * takes that pointer back before the members go.
 */
#include "app/right_panel/right_panel_presenter.h"

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "app/right_panel/right_panel_view_controller.h"
#include "diagram/content/diagram_background_view.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/radial_controller.h"

// What the diagram asks of the shell: the right panel's part here, the rest passed on.
class RightPanelPresenter::Shell : public DiagramShell, private DiagramOutlineList {
public:
    explicit Shell(RightPanelPresenter& presenter) : presenter_(presenter) {}

    // Not owned, and null until setMainWindowShell is called. Each method that forwards through it
    // checks it first, so a request without a main window does nothing, or answers false or none.
    DiagramShell* mainWindow = nullptr;

    std::optional<std::string> getProcessingVol() const override {
        return mainWindow ? mainWindow->getProcessingVol() : std::nullopt;
    }
    void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> stateObject) override {
        // A null root is passed on as a null folder instead of being wrapped, so the diagram can
        // also clear the lists' root.
        presenter_.setRoot(root ? VolumeFolderProtocol::forFolder(ItemRef<FolderSystemItem>(root)) : nullptr,
                           std::move(stateObject));
        // Runs after setRoot has returned, so a callback that reads the content view finds the new
        // root there and not the previous one.
        if (presenter_.onRootForLists) presenter_.onRootForLists();
    }
    bool isDiagramCollapsed() const override { return presenter_.isDiagramCollapsed()->value(); }
    DiagramOutlineList* outlineListController() const override {
        // The interface wants a mutable pointer from a const method, hence the cast. The base is
        // private, so the conversion works only in here; callers get this same object, and the
        // pointer is good only as long as the presenter lives.
        return const_cast<DiagramOutlineList*>(static_cast<const DiagramOutlineList*>(this));
    }
    bool isReviewWindowVisible() const override { return mainWindow && mainWindow->isReviewWindowVisible(); }
    void updateCollectionState() override {
        if (mainWindow) mainWindow->updateCollectionState();
    }
    bool isPreferencesWindowVisible() const override { return mainWindow && mainWindow->isPreferencesWindowVisible(); }
    void selectVolumeByName(const std::string& path) override {
        if (mainWindow) mainWindow->selectVolumeByName(path);
    }
    void stopAction() override {
        if (mainWindow) mainWindow->stopAction();
    }
    void startAction() override {
        if (mainWindow) mainWindow->startAction();
    }
    void doScanFolder(const std::string& path) override {
        if (mainWindow) mainWindow->doScanFolder(path);
    }
    void showFolderDoesNotAnswer(const std::string& path) override {
        if (mainWindow) mainWindow->showFolderDoesNotAnswer(path);
    }
    void addToFavoriteFolderWithPath(const std::string& path) override {
        if (mainWindow) mainWindow->addToFavoriteFolderWithPath(path);
    }
    bool isFolderAtPathInFavorite(const std::string& path) const override {
        return mainWindow && mainWindow->isFolderAtPathInFavorite(path);
    }
    void removeFolderFromFavoriteWithPath(const std::string& path) override {
        if (mainWindow) mainWindow->removeFolderFromFavoriteWithPath(path);
    }
    void setFileItems(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths) override {
        if (mainWindow) mainWindow->setFileItems(items, paths);
    }
    bool isPreviewPanelVisible() const override { return mainWindow && mainWindow->isPreviewPanelVisible(); }
    void showPreviewPanel() override {
        if (mainWindow) mainWindow->showPreviewPanel();
    }
    void closePreviewPanel() override {
        if (mainWindow) mainWindow->closePreviewPanel();
    }
    void setIsDragging(bool dragging) override {
        // The collection shows its drop area while the diagram's items are dragged.
        presenter_.collection().setIsDragging(dragging);
        // The collection has been told by now, so its drop area follows the drag even when no main
        // window is set.
        if (mainWindow) mainWindow->setIsDragging(dragging);
    }
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) override {
        if (mainWindow) mainWindow->updateAddedItemsToCollection(paths);
    }
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) override {
        if (mainWindow) mainWindow->updateRemovedItemsInCollection(paths);
    }

private:
    // The outline as the diagram sees it.
    bool isViewInWindow() const override { return presenter_.outlineVC().isViewInWindow(); }
    void updateDuringTheScanWithItem(FolderSystemItem* item) override {
        presenter_.outlineVC().updateDuringTheScanWithItem(item);
    }
    std::int64_t countOfUnscannedFiles() const override { return presenter_.outlineVC().countOfUnscannedFiles(); }
    std::int64_t countOfUnscannedFolders() const override { return presenter_.outlineVC().countOfUnscannedFolders(); }

    // Bound while the presenter is still being constructed, so Shell's constructor may store it
    // but must not call through it.
    RightPanelPresenter& presenter_;
};

// The members are built in the order the class declares them, with the shell last, and destroyed
// in reverse. A missing collection is replaced by the placeholder, so collection() can dereference
// its pointer without a check.
RightPanelPresenter::RightPanelPresenter(Parts parts)
    : layout_(std::make_unique<RightPanelViewController>()),
      contentController_(std::make_unique<NoScannedVolumeViewController>(std::move(parts.content))),
      collection_(parts.collection ? std::move(parts.collection) : std::make_unique<PlaceholderCollectionController>()),
      shell_(std::make_unique<Shell>(*this)) {
    addToContainer(contentController_->view(), layout_->mainContainer());
    // A collection may have no view; the bottom bar's container then stays empty and needs no new
    // layout.
    if (QWidget* bar = collection_->view()) {
        addToContainer(bar, layout_->bottomBarContainer());
        layout_->layoutViews();
    }
    contentController_->assignWithCollection(*collection_);
    contentController_->appendStateView(layout_->overViewBackgroundView(), false);
    // Comes last because the diagram can call into the presenter from here on, and by now the
    // collection and the background are connected.
    contentController_->radialController().setTreeController(shell_.get());
}

RightPanelPresenter::~RightPanelPresenter() {
    // The shell and the collection are destroyed before the content view that owns the diagram.
    // Both raw pointers are cleared here, else the diagram would hold dangling ones while it is
    // torn down.
    contentController_->radialController().setTreeController(nullptr);
    contentController_->radialController().setCollection(nullptr);
}

QWidget* RightPanelPresenter::view() const { return layout_->view(); }

VolumeGeneralInfoView* RightPanelPresenter::topBarVolumeInfoView() const {
    return contentController_->topLevelInfoContainer();
}

void RightPanelPresenter::setScanningStateObserver(const std::shared_ptr<ScanningInfoObserver>& observer) {
    outlineVC().setScanningState(observer);
    biggestVC().setScanningState(observer);
    searchResults().setScanningState(observer);
}

void RightPanelPresenter::setShowPreferences(const std::function<void()>& show) {
    outlineVC().setShowPreferences(show);
    biggestVC().setShowPreferences(show);
    searchResults().setShowPreferences(show);
}

DiagramShell& RightPanelPresenter::diagramShell() const { return *shell_; }

// Null detaches the main window. The pointer is not owned, so a shell that goes away before the
// presenter must be replaced or cleared here first.
void RightPanelPresenter::setMainWindowShell(DiagramShell* shell) { shell_->mainWindow = shell; }
