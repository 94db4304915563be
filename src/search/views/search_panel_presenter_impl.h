#pragma once

// The search panel of the content view of a location: the expandable search field with the
// spinner beside it, and the results list the content view shows while a search is on.
//
// - isSearching turns true when a query is typed into an empty field and false only when the
//   field has finished collapsing; emptying the query keeps it (the list then shows nothing).
// - Each new query searches rootItem, the folder set last; setting the folder alone searches
//   nothing. A query equal to the last one is dropped.
// - The spinner turns from the start of each search of the results until its answer; an empty
//   query is answered at once, so it stops at once.
// - The content view hears of isSearching and of the field's coming expansion state, each on a
//   change only.
// - Main thread only.

#include <memory>
#include <string>

#include "search/search_panel_presenter.h"
#include "search/views/search_bar_presenter.h"
#include "search/views/search_panel_view_controller.h"
#include "search/views/search_results_presenter_impl.h"
#include "search/views/vx_finder_text_field_presenter.h"
#include "search/views/vx_finder_text_field_state_observer.h"
#include "widgets/views/atom_presenter_container.h"

class SearchPanelPresenterImpl : public SearchPanelPresenter,
                                 public AtomPresenter,
                                 public SearchResultsPresenterListener,
                                 public SearchBarDelegate,
                                 public VXFinderTextFieldStateObserver {
public:
    static constexpr double kButtonSize = 34;
    static constexpr double kBorderWidth = 1;
    static constexpr double kCornerRadius = 17;

    explicit SearchPanelPresenterImpl(const PreviewPaneFactory& previewFactory,
                                      MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    ~SearchPanelPresenterImpl() override;

    SearchPanelViewController& layoutController() const { return *layoutController_; }
    VXFinderTextFieldPresenterImpl& searchBar() const { return *searchBar_; }
    SearchResultsPresenterImpl& results() const { return *resultsPresenter_; }
    SearchPanelPresenterListener* listener() const { return listener_; }
    bool isExpanded() const { return isExpanded_; }
    // What the search bar reports; a query equal to the current one changes nothing.
    void setSearchString(std::string text);

    // ---- the content view's handle ----
    QWidget* view() override { return layoutController_->view(); }
    QWidget* view() const override { return layoutController_->view(); }
    void setListener(SearchPanelPresenterListener* listener) override { listener_ = listener; }
    FolderSystemItem* rootItem() const override { return rootItem_.get(); }
    void setRootItem(FolderSystemItem* root) override { rootItem_ = ItemRef<FolderSystemItem>(root); }
    const std::string& searchString() const override { return searchString_; }
    bool isSearching() const override { return isSearching_; }
    void resetSearch() override;
    bool isSearchBarEnabled() const override { return searchBar_->enable(); }
    void setSearchBarEnabled(bool enabled) override { searchBar_->setEnable(enabled); }
    void makeSearchFieldFirstResponder() override { searchBar_->makeFirstResponder(); }
    SearchResultsPresenter& resultsPresenter() override { return *resultsPresenter_; }

    // ---- from the results ----
    void searchResultsPresenterDidStartSearch() override { layoutController_->setIsSearching(true); }
    void searchResultsPresenterDidFinishSearch() override { layoutController_->setIsSearching(false); }

    // ---- from the search bar ----
    void searchBarViewControllerWithSearchStringChanged(const std::string& searchString, SearchBarPresenter&) override {
        setSearchString(searchString);
    }
    // Tab and Down go on to the results when there are any.
    void searchBarViewControllerWithDo(SearchAction action) override;
    void searchBarViewControllerDidChangeStateWithHasSearchQuery(bool) override {}
    // Escape and Tab: the window keeps the keyboard focus itself, so the field stops editing (Tab
    // then gives it to the results, when there are any).
    void selectNextFirstResponder() override;

    // ---- from the field ----
    void textFieldWillChangeExpansionStateTo(bool expanded) override;
    void textFieldDidChangeExpansionStateTo(bool expanded) override;

private:
    void setIsSearching(bool searching);

    SearchPanelPresenterListener* listener_ = nullptr;
    std::unique_ptr<SearchPanelViewController> layoutController_;
    std::unique_ptr<VXFinderTextFieldPresenterImpl> searchBar_;
    std::unique_ptr<SearchResultsPresenterImpl> resultsPresenter_;
    ItemRef<FolderSystemItem> rootItem_;
    bool isSearching_ = false;
    bool isExpanded_ = false;
    std::string searchString_;
};
