#pragma once

// A files list with the preview of its selection to its right, in one horizontally scrolling
// area, and the presenter the biggest-files list and the search results build on.
//
// - TwoColumnsController lays the list and the preview out by twoColumnsWidths and is the list's
//   preview state manager: the selection goes to the preview; an empty folder hides the list and
//   previews itself alone at 280 points.
// - The area lays itself out again at once only when the preview's has-items flips.
// - TwoColumnsControllerPresenter owns the controller and forwards what the window wires into a
//   list (diagram, proxy, handlers, collection) to the list and, where both take it, the
//   preview. Subclasses must say what a selection change does (a pure virtual hook); the list's
//   callback holds the presenter weakly, so a freed presenter hears nothing.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "lists/files/files_list_view_controller.h"
#include "lists/list_proxy_controller.h"
#include "lists/preview_pane.h"

class QScrollArea;
class ShowInEnclosingFolderHandler;

class TwoColumnsController : public PreviewStateManager, public ListProxyControllerListener {
public:
    explicit TwoColumnsController(const PreviewPaneFactory& previewFactory,
                                  MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    ~TwoColumnsController() override;
    TwoColumnsController(const TwoColumnsController&) = delete;
    TwoColumnsController& operator=(const TwoColumnsController&) = delete;

    QWidget* view() const { return view_; }
    QScrollArea* scrollView() const { return scrollView_; }
    FilesListViewController& listController() { return *listController_; }
    const std::shared_ptr<FilesListViewController>& listControllerPtr() const { return listController_; }
    PreviewPane& previewVC() { return *previewVC_; }
    bool isListHidden() const { return listHidden_; }
    // How many times the area laid itself out again at once.
    int immediateLayouts() const { return immediateLayouts_; }

    void setCollection(DoCollectionController* collection);
    // Lays the list and the preview out for the area's current width.
    void layoutColumns();

    void showPreview(bool animated, const FilesListItems& items) override;
    void setEmptyRoot(bool isEmpty, const ItemRef<FolderSystemItem>& root) override;
    void activeListSelectionDidChange() override {}

private:
    QPointer<QWidget> view_;
    QScrollArea* scrollView_;
    QWidget* documentView_;
    std::shared_ptr<FilesListViewController> listController_;
    std::unique_ptr<PreviewPane> previewVC_;
    bool listHidden_ = false;
    int immediateLayouts_ = 0;
};

class TwoColumnsControllerPresenter {
public:
    explicit TwoColumnsControllerPresenter(const PreviewPaneFactory& previewFactory,
                                           MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    virtual ~TwoColumnsControllerPresenter();
    TwoColumnsControllerPresenter(const TwoColumnsControllerPresenter&) = delete;
    TwoColumnsControllerPresenter& operator=(const TwoColumnsControllerPresenter&) = delete;

    // After every selection change of the list.
    virtual void listSelectionDidChange() = 0;

    ListsRadialController* radialController() const { return listController().radialController(); }
    void setRadialController(ListsRadialController* controller);
    ListProxyController* listProxyController() const { return listController().listProxyController(); }
    void setListProxyController(ListProxyController* proxy) { listController().setListProxyController(proxy); }
    void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler) {
        listController().setShowInEnclosingFolderHandler(handler);
    }
    const std::shared_ptr<GoToFolderHandler>& goToFolderHandler() const { return listController().goToFolderHandler(); }
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler);
    // Stored here only.
    const std::shared_ptr<ScanningInfoObserver>& scanningState() const { return scanningState_; }
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) { scanningState_ = std::move(observer); }

    QWidget* view() const { return twoColumnsController_->view(); }
    TwoColumnsController& twoColumnsController() const { return *twoColumnsController_; }
    FilesListViewController& listController() const { return twoColumnsController_->listController(); }
    PreviewPane& previewVC() const { return twoColumnsController_->previewVC(); }
    bool hasItems() const { return listController().hasItems(); }
    bool hasSelection() const { return listController().hasSelection(); }
    FilesListItems selectedItems(bool skippingHidden) const { return listController().selectedItems(skippingHidden); }
    void activateList(bool makeFirstResponder) { listController().activate(makeFirstResponder); }
    void setCollection(DoCollectionController* collection) { twoColumnsController_->setCollection(collection); }
    bool isListFirstResponder() const { return listController().isTableFirstResponder(); }
    double listWidth() const { return listController().listWidth(); }
    MainMenuDelegate* mainMenuDelegate() const { return &listController(); }

private:
    std::unique_ptr<TwoColumnsController> twoColumnsController_;
    std::shared_ptr<ScanningInfoObserver> scanningState_;
    // The list's callback reaches the presenter through this; it goes with the presenter.
    std::shared_ptr<TwoColumnsControllerPresenter*> alive_;
};
