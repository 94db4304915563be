/*
 * Runs a query over a folder and shows the answer in the two-column list. search stores the
 * request and passes it to performSearch, which tells the listener, asks the model and has show
 * fill the list when the answer comes. The sameQuery flag travels with the request and decides
 * whether the selection is kept.
 */
#include "search/views/search_results_presenter_impl.h"

#include <utility>

SearchResultsPresenterImpl::SearchResultsPresenterImpl(const PreviewPaneFactory& previewFactory,
                                                       MenuState::FolderTest isFolder)
    : TwoColumnsControllerPresenter(previewFactory, std::move(isFolder)),
      alive_(std::make_shared<SearchResultsPresenterImpl*>(this)) {
    listController().setCanShowPreviewForEmptyRoot(false);
}

SearchResultsPresenterImpl::~SearchResultsPresenterImpl() = default;

void SearchResultsPresenterImpl::updateRoot(FolderSystemItem* root) {
    if (root) search(root, searchString_, listener_, true);
}

void SearchResultsPresenterImpl::search(FolderSystemItem* root, const std::string& searchString,
                                        SearchResultsPresenterListener* listener, bool force) {
    // Taken even when the search is then skipped, so later calls go to the newest listener.
    listener_ = listener;
    const bool sameRoot = root_.get() == root;
    // Worked out before root_ and searchString_ are overwritten, since afterwards both comparisons
    // would always be true.
    const bool sameQuery = sameRoot && searchString == searchString_;
    if (sameQuery && !force) return;
    searchString_ = searchString;
    root_ = ItemRef<FolderSystemItem>(root);
    performSearch(sameQuery);
}

void SearchResultsPresenterImpl::performSearch(bool sameQuery) {
    if (listener_) listener_->searchResultsPresenterDidStartSearch();
    model_.searchItems(root_, searchString_,
                       [weak = std::weak_ptr<SearchResultsPresenterImpl*>(alive_),
                        sameQuery](std::vector<ItemRef<FileSystemItem>> hits) {
                           // The lock fails once the presenter is destroyed, so a late answer is
                           // dropped instead of reaching a dead object.
                           if (auto self = weak.lock()) (*self)->show(std::move(hits), sameQuery);
                       });
}

void SearchResultsPresenterImpl::show(std::vector<ItemRef<FileSystemItem>> hits, bool sameQuery) {
    // Told before the window check, so the spinner stops even when the hits are thrown away.
    if (listener_) listener_->searchResultsPresenterDidFinishSearch();
    if (!isViewInWindow()) hits.clear();
    listController().setDisplayData(root_, std::make_shared<FilesListItems>(std::move(hits)), sameQuery);
}

void SearchResultsPresenterImpl::reloadResults(bool reloadOnly) {
    if (reloadOnly) {
        listController().reloadKeepingSelection();
        return;
    }
    // Calls performSearch directly, because search() without force would skip an unchanged query.
    performSearch(true);
}

// Taken out of the content view's list area, the area's view is a window of its own.
bool SearchResultsPresenterImpl::isViewInWindow() const {
    const QWidget* area = TwoColumnsControllerPresenter::view();
    // For a widget without a parent, window() returns the widget itself.
    return area && area->window() != area;
}

void SearchResultsPresenterImpl::reloadWithSaveSelection(bool) {
    if (isViewInWindow()) reloadResults(true);
}

std::vector<ItemRef<FileSystemItem>> SearchResultsPresenterImpl::selectedItems() const {
    return listController().selectedVisibleItems();
}

void SearchResultsPresenterImpl::listSelectionDidChange() {
    if (ListProxyController* proxy = listProxyController()) proxy->tableViewSelectionDidChange(ActiveControllerType::searchResults);
}
