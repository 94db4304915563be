#pragma once

// What the content view of a location asks of the search panel above the lists and of its
// results list (views/search_panel_presenter_impl.h is the panel), and NeverRunningSearchPanel,
// the content view's tests' panel: it keeps a search text and the bar's enabled state but never
// searches and has no view.
//
// Views are passed as QWidget handles that this folder never opens. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/main_menu_delegate.h"
#include "scan/tree/file_system_item.h"

class DoCollectionController;
class FolderSystemItem;
class GoToFolderHandler;
class ListProxyController;
class ListsRadialController;
class ScanningInfoObserver;
class QWidget;
class ShowInEnclosingFolderHandler;

class SearchPanelPresenterListener {
public:
    virtual ~SearchPanelPresenterListener() = default;
    // The panel's isSearching changed.
    virtual void searchStateDidChange() = 0;
    // The search field expanded or collapsed.
    virtual void searchPanelExpandedDidChange(bool expanded) = 0;
};

class SearchResultsPresenter : public MainMenuDelegate {
public:
    // None while there is no list to show.
    virtual QWidget* view() = 0;
    virtual bool isViewInWindow() const = 0;
    // Runs the current search again inside the folder (none: no results).
    virtual void searchAgainInRoot(FolderSystemItem* root) = 0;
    virtual void reloadWithSaveSelection(bool saveSelection) = 0;
    virtual void makeListActive(bool withFocus) = 0;
    // What the content view asks to share the width with the diagram; these answers are an
    // empty list's that takes the width it is given.
    virtual bool hasItems() const { return false; }
    virtual std::vector<ItemRef<FileSystemItem>> selectedItems() const { return {}; }
    // Without hidden items unless they may be removed, and without items inside a collected folder.
    virtual std::vector<ItemRef<FileSystemItem>> selectedItemsForAction() const { return selectedItems(); }
    virtual std::optional<double> listWidth() const { return std::nullopt; }
    virtual void setListWidth(double) {}
    // Held weakly; the content view of the location owns the diagram and the right panel the
    // collection.
    virtual void setCollection(DoCollectionController* collection) = 0;
    virtual void setRadialController(ListsRadialController* controller) = 0;
    // The content view's: going to a folder from a row, and showing a row in the outline.
    virtual void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>&) {}
    virtual void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler*) {}
    // Told of the list's selection changes; held weakly.
    virtual void setListProxyController(ListProxyController*) {}
    // The scan the list's menus and preview follow, and what the hidden-item popover's settings
    // button opens.
    virtual void setScanningState(std::shared_ptr<ScanningInfoObserver>) {}
    virtual void setShowPreferences(std::function<void()>) {}
};

class SearchPanelPresenter {
public:
    virtual ~SearchPanelPresenter() = default;
    // The search bar's view, none while there is none to show.
    virtual QWidget* view() = 0;
    // Held weakly.
    virtual void setListener(SearchPanelPresenterListener* listener) = 0;
    virtual FolderSystemItem* rootItem() const = 0;
    virtual void setRootItem(FolderSystemItem* root) = 0;
    virtual const std::string& searchString() const = 0;
    virtual bool isSearching() const = 0;
    // Clears a non-empty search text and empties the field.
    virtual void resetSearch() = 0;
    virtual bool isSearchBarEnabled() const = 0;
    virtual void setSearchBarEnabled(bool enabled) = 0;
    // Puts the keyboard focus into the search field, expanding it, while the bar is enabled.
    virtual void makeSearchFieldFirstResponder() = 0;
    virtual SearchResultsPresenter& resultsPresenter() = 0;
};

class NeverRunningSearchPanel : public SearchPanelPresenter {
public:
    class Results : public SearchResultsPresenter {
    public:
        QWidget* view() override { return nullptr; }
        bool isViewInWindow() const override { return false; }
        void searchAgainInRoot(FolderSystemItem*) override {}
        void reloadWithSaveSelection(bool) override {}
        void makeListActive(bool) override {}
        void setCollection(DoCollectionController* collection) override { collection_ = collection; }
        void setRadialController(ListsRadialController* controller) override { radialController_ = controller; }
        bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
        void performMainMenuAction(MainMenuActionType) override {}

        DoCollectionController* collection() const { return collection_; }
        ListsRadialController* radialController() const { return radialController_; }

    private:
        DoCollectionController* collection_ = nullptr;
        ListsRadialController* radialController_ = nullptr;
    };

    QWidget* view() override { return nullptr; }
    void setListener(SearchPanelPresenterListener* listener) override { listener_ = listener; }
    SearchPanelPresenterListener* listener() const { return listener_; }
    FolderSystemItem* rootItem() const override { return root_; }
    void setRootItem(FolderSystemItem* root) override { root_ = root; }
    const std::string& searchString() const override { return searchString_; }
    // What the user typed; the placeholder never searches for it.
    void setSearchString(std::string text) { searchString_ = std::move(text); }
    bool isSearching() const override { return false; }
    void resetSearch() override {
        if (!searchString_.empty()) ++resets_;
        searchString_.clear();
    }
    int resets() const { return resets_; }
    bool isSearchBarEnabled() const override { return enabled_; }
    void setSearchBarEnabled(bool enabled) override { enabled_ = enabled; }
    void makeSearchFieldFirstResponder() override {
        if (enabled_) ++focusRequests_;
    }
    int focusRequests() const { return focusRequests_; }
    SearchResultsPresenter& resultsPresenter() override { return results_; }

private:
    SearchPanelPresenterListener* listener_ = nullptr;
    FolderSystemItem* root_ = nullptr;
    std::string searchString_;
    int resets_ = 0;
    bool enabled_ = true;
    int focusRequests_ = 0;
    Results results_;
};
