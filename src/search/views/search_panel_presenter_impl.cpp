/*
 * Carries each query from the search bar to the results presenter, along with the folder set last,
 * and turns the field's expansion reports into calls to the listener. Text changes go through
 * setSearchString, which drops a repeat, so a report of "" that follows a reset starts no second
 * search. Searching goes on with the first non-empty query and goes off through the field's
 * collapse, not through an emptied query.
 */
#include "search/views/search_panel_presenter_impl.h"

#include <QTableView>

#include <utility>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "lists/files/biggest_table_view.h"

SearchPanelPresenterImpl::SearchPanelPresenterImpl(const PreviewPaneFactory& previewFactory,
                                                   MenuState::FolderTest isFolder)
    : layoutController_(std::make_unique<SearchPanelViewController>()),
      searchBar_(std::make_unique<VXFinderTextFieldPresenterImpl>()),
      resultsPresenter_(std::make_unique<SearchResultsPresenterImpl>(previewFactory, std::move(isFolder))) {
    searchBar_->setButtonSize(kButtonSize);
    searchBar_->setBorderWidth(kBorderWidth);
    searchBar_->setCornerRadius(kCornerRadius);
    searchBar_->searchBarPresenter().setDelegate(this);
    searchBar_->setStateObserverWithObserver(this);
    addToContainer(searchBar_->view(), layoutController_->searchBarContainer());
}

SearchPanelPresenterImpl::~SearchPanelPresenterImpl() = default;

void SearchPanelPresenterImpl::setSearchString(std::string text) {
    if (text == searchString_) return;
    // Read before the move replaces the old text: "" to "l" turns searching on, "l" to "lo" leaves
    // it as it is.
    const bool wasEmpty = searchString_.empty();
    searchString_ = std::move(text);
    if (wasEmpty && !searchString_.empty()) setIsSearching(true);
    resultsPresenter_->search(rootItem_.get(), searchString_, this, false);
}

void SearchPanelPresenterImpl::resetSearch() {
    if (searchString_.empty()) return;
    setSearchString({});
    // The query is already empty here, but isSearching turns off only when the closing field
    // reports its collapse.
    searchBar_->clearSearchBarWithNeedToClose(true);
}

void SearchPanelPresenterImpl::searchBarViewControllerWithDo(SearchAction action) {
    if (action == SearchAction::cancel) return;
    QTableView* table = resultsPresenter_->listController().tableView();
    if (!table || !table->isVisible() || !table->model() || table->model()->rowCount() == 0) return;
    // Row 0 is taken only when nothing is selected, so an earlier choice survives the move of the
    // focus.
    if (!table->selectionModel() || !table->selectionModel()->hasSelection()) table->selectRow(0);
    table->setFocus(Qt::TabFocusReason);
}

void SearchPanelPresenterImpl::selectNextFirstResponder() {
    QWidget* panel = layoutController_->view();
    if (!panel) return;
    if (QWidget* focused = panel->window()->focusWidget()) focused->clearFocus();
}

void SearchPanelPresenterImpl::textFieldWillChangeExpansionStateTo(bool expanded) {
    const bool changed = expanded != isExpanded_;
    isExpanded_ = expanded;
    if (changed && listener_) listener_->searchPanelExpandedDidChange(expanded);
}

void SearchPanelPresenterImpl::textFieldDidChangeExpansionStateTo(bool expanded) {
    if (!expanded) setIsSearching(false);
}

void SearchPanelPresenterImpl::setIsSearching(bool searching) {
    if (searching == isSearching_) return;
    // Stored before the call, since a listener may read isSearching() from inside it.
    isSearching_ = searching;
    if (listener_) listener_->searchStateDidChange();
}
