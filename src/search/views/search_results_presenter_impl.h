#pragma once

// The search results beside the diagram: the two-column list (files and their preview) fed with
// the items of the searched folder whose names hold the query, largest first.
//
// - Each search goes to the model, which answers only the newest request; the listener hears
//   of the start before the model is asked and of the finish before the answer is shown.
// - A search with the root and the query it searched last is skipped unless forced; a forced
//   one runs again and keeps the selected items that are still found.
// - An answer that arrives while the list is in no window empties the list rather than filling
//   it, so a hidden list holds no stale items.
// - Main thread only. The model's answer holds the presenter weakly.

#include <memory>
#include <string>

#include "lists/files/two_columns_controller.h"
#include "search/search_panel_presenter.h"
#include "search/search_results_model.h"

class SearchResultsPresenterListener {
public:
    virtual ~SearchResultsPresenterListener() = default;
    // A search is about to be asked of the model.
    virtual void searchResultsPresenterDidStartSearch() = 0;
    // The answer arrived and is about to be shown.
    virtual void searchResultsPresenterDidFinishSearch() = 0;
};

class SearchResultsPresenterImpl : public SearchResultsPresenter, public TwoColumnsControllerPresenter {
public:
    explicit SearchResultsPresenterImpl(const PreviewPaneFactory& previewFactory,
                                        MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    ~SearchResultsPresenterImpl() override;

    // Held weakly.
    SearchResultsPresenterListener* listener() const { return listener_; }
    void setListener(SearchResultsPresenterListener* listener) { listener_ = listener; }
    SearchResultsModel& model() { return model_; }
    const ItemRef<FolderSystemItem>& root() const { return root_; }
    void setRoot(ItemRef<FolderSystemItem> root) { root_ = std::move(root); }
    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string text) { searchString_ = std::move(text); }

    // The stored query again in the folder, forced; none does nothing.
    void updateRoot(FolderSystemItem* root);
    void search(FolderSystemItem* root, const std::string& searchString, SearchResultsPresenterListener* listener,
                bool force);
    void performSearch(bool sameQuery);
    // reloadOnly: the rows again, keeping the selected ones; else the search again.
    void reloadResults(bool reloadOnly);
    void listSelectionDidChange() override;

    // ---- what the content view asks ----
    QWidget* view() override { return TwoColumnsControllerPresenter::view(); }
    bool isViewInWindow() const override;
    void searchAgainInRoot(FolderSystemItem* root) override { updateRoot(root); }
    // Only a list in a window reloads, and always keeping its selection.
    void reloadWithSaveSelection(bool saveSelection) override;
    void makeListActive(bool withFocus) override { activateList(withFocus); }
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override {
        TwoColumnsControllerPresenter::setScanningState(std::move(observer));
    }
    void setShowPreferences(std::function<void()> show) override {
        TwoColumnsControllerPresenter::setShowPreferences(std::move(show));
    }
    bool hasItems() const override { return TwoColumnsControllerPresenter::hasItems(); }
    std::vector<ItemRef<FileSystemItem>> selectedItems() const override;
    std::vector<ItemRef<FileSystemItem>> selectedItemsForAction() const override {
        return TwoColumnsControllerPresenter::selectedItemsForAction();
    }
    std::optional<double> listWidth() const override { return TwoColumnsControllerPresenter::listWidth(); }
    void setListWidth(double width) override { listController().setListWidth(width); }
    void setCollection(DoCollectionController* collection) override {
        TwoColumnsControllerPresenter::setCollection(collection);
    }
    void setRadialController(ListsRadialController* controller) override {
        TwoColumnsControllerPresenter::setRadialController(controller);
    }
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) override {
        TwoColumnsControllerPresenter::setGoToFolderHandler(handler);
    }
    void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler) override {
        TwoColumnsControllerPresenter::setShowInEnclosingFolderHandler(handler);
    }
    void setListProxyController(ListProxyController* proxy) override {
        TwoColumnsControllerPresenter::setListProxyController(proxy);
    }
    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override {
        return mainMenuDelegate()->canPerformMainMenuAction(action, menuItem);
    }
    void performMainMenuAction(MainMenuActionType action) override { mainMenuDelegate()->performMainMenuAction(action); }

private:
    void show(std::vector<ItemRef<FileSystemItem>> hits, bool sameQuery);

    SearchResultsPresenterListener* listener_ = nullptr;
    SearchResultsModel model_;
    ItemRef<FolderSystemItem> root_;
    std::string searchString_;
    // The model's answers reach the presenter through this; it goes with the presenter.
    std::shared_ptr<SearchResultsPresenterImpl*> alive_;
};
