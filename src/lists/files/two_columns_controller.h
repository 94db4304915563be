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
//   callback holds the presenter weakly, so a freed presenter hears nothing. It is the list the
//   list proxy reaches (the proxied list is a virtual base, so that a subclass may also be the
//   list another interface names).
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "foundation/owned_view.h"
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
    void listProxySelectionDidChange(ListProxyController&, ActiveControllerType) override {}

private:
    QScrollArea* scrollView_ = nullptr;
    QWidget* documentView_;
    std::shared_ptr<FilesListViewController> listController_;
    std::unique_ptr<PreviewPane> previewVC_;
    bool listHidden_ = false;
    int immediateLayouts_ = 0;
    // Last, so it goes before the list and the pane it lent a place to.
    OwnedView<QWidget> view_;
};

class TwoColumnsControllerPresenter : public virtual ProxiedList {
public:
    explicit TwoColumnsControllerPresenter(const PreviewPaneFactory& previewFactory,
                                           MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    ~TwoColumnsControllerPresenter() override;
    TwoColumnsControllerPresenter(const TwoColumnsControllerPresenter&) = delete;
    TwoColumnsControllerPresenter& operator=(const TwoColumnsControllerPresenter&) = delete;

    // After every selection change of the list.
    virtual void listSelectionDidChange() = 0;

    ListsRadialController* radialController() const { return listController().radialController(); }
    void setRadialController(ListsRadialController* controller);
    ListProxyController* listProxyController() const { return listController().listProxyController(); }
    void setListProxyController(ListProxyController* proxy) override { listController().setListProxyController(proxy); }
    void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler) {
        listController().setShowInEnclosingFolderHandler(handler);
    }
    const std::shared_ptr<GoToFolderHandler>& goToFolderHandler() const { return listController().goToFolderHandler(); }
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler);
    const std::shared_ptr<ScanningInfoObserver>& scanningState() const { return scanningState_; }
    // The list, its menus and the preview pane follow it.
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer);
    // What the hidden-item popover's settings button opens.
    void setShowPreferences(std::function<void()> show) { listController().setShowPreferences(std::move(show)); }

    QWidget* view() const { return twoColumnsController_->view(); }
    TwoColumnsController& twoColumnsController() const { return *twoColumnsController_; }
    FilesListViewController& listController() const { return twoColumnsController_->listController(); }
    PreviewPane& previewVC() const { return twoColumnsController_->previewVC(); }
    // Reloads the rows from the data the list holds, restoring the selection or not.
    virtual void reloadList(bool keepSelection) { listController().reload(keepSelection); }
    void reloadWithSaveSelection(bool saveSelection) override { reloadList(saveSelection); }
    bool isViewInWindow() const override { return listController().isViewInWindow(); }
    bool hasItems() const override { return listController().hasItems(); }
    bool hasSelection() const override { return listController().hasSelection(); }
    FilesListItems selectedItems(bool skippingHidden) const { return listController().selectedItems(skippingHidden); }
    ProxiedItems selectedItems() const override { return listController().selectedVisibleItems(); }
    ProxiedItems selectedItemsForAction() const override { return selectedItems(true); }
    void activateList(bool makeFirstResponder) { listController().activate(makeFirstResponder); }
    void setCollection(DoCollectionController* collection) { twoColumnsController_->setCollection(collection); }
    bool isListFirstResponder() const { return listController().isTableFirstResponder(); }
    std::optional<double> listWidth() const override { return listController().listWidth(); }
    void setListWidth(double width) override { listController().setListWidth(width); }
    MainMenuDelegate* mainMenuDelegate() const { return &listController(); }
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override {
        return listController().canPerformMainMenuAction(action, menuItem);
    }
    void performMainMenuAction(MainMenuActionType action) override { listController().performMainMenuAction(action); }

private:
    std::unique_ptr<TwoColumnsController> twoColumnsController_;
    std::shared_ptr<ScanningInfoObserver> scanningState_;
    // The list's callback reaches the presenter through this; it goes with the presenter.
    std::shared_ptr<TwoColumnsControllerPresenter*> alive_;
};
