/*
 * Turns the field's edits and key commands into calls to the delegate and the observer. An edit
 * updates the clear button and restarts the report timer at once, while the check for a query is
 * queued. No copy of the text is kept here: each step reads it from the view controller, so a late
 * report carries the current text.
 */
#include "search/views/search_bar_presenter_impl.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>

#include "search/views/search_bar_vc.h"

SearchBarPresenterImpl::SearchBarPresenterImpl() : viewController_(std::make_unique<SearchBarVC>()) {
    reportTimer_.setSingleShot(true);
    reportTimer_.setInterval(kReportDelayMs);
    connect(&reportTimer_, &QTimer::timeout, this, [this] { notifyAboutChange(); });
    // The controller stores this closure, so it holds a QPointer, which turns null when the
    // presenter is destroyed.
    QPointer<SearchBarPresenterImpl> weak(this);
    viewController_->setClearAction([weak] {
        if (weak) weak->clearSearch();
    });
    viewController_->setTextFieldDelegate(this);
}

SearchBarPresenterImpl::~SearchBarPresenterImpl() {
    // setTextFieldDelegate dereferences the field, which may already be gone with its view. A
    // field still alive must stop calling this object before its members are destroyed.
    if (viewController_->searchField()) viewController_->setTextFieldDelegate(nullptr);
}

QWidget* SearchBarPresenterImpl::view() { return viewController_->view(); }

std::string SearchBarPresenterImpl::originalSearchQuery() const { return viewController_->searchText(); }

std::string SearchBarPresenterImpl::searchQueryPrepareForFileSearch() const {
    std::string text = originalSearchQuery();
    std::replace(text.begin(), text.end(), '/', ':');
    return text;
}

void SearchBarPresenterImpl::clearSearch() {
    if (originalSearchQuery().empty()) return;
    // Setting text in code emits no textEdited, so the report has to be sent from here.
    viewController_->clearText();
    notifyAboutChange();
}

void SearchBarPresenterImpl::makeFirstResponder() { viewController_->makeFirstResponder(); }

void SearchBarPresenterImpl::setSearchBarDelegateWithDelegate(SearchBarVCDelegate* delegate) {
    viewController_->setDelegate(delegate);
}

void SearchBarPresenterImpl::hideSearchIcon() { viewController_->hideSearchIcon(); }

void SearchBarPresenterImpl::controlTextDidChange() {
    textDidChange();
    // Two edits in one turn queue two checks; both read the final text, so the second finds
    // nothing changed.
    QMetaObject::invokeMethod(this, [this] { updateHasSearchQuery(); }, Qt::QueuedConnection);
}

void SearchBarPresenterImpl::textDidChange() {
    viewController_->setClearButtonHidden(originalSearchQuery().empty());
    reportTimer_.start();
}

void SearchBarPresenterImpl::notifyAboutChange() {
    const std::string text = originalSearchQuery();
    viewController_->setClearButtonHidden(text.empty());
    if (delegate_) delegate_->searchBarViewControllerWithSearchStringChanged(text, *this);
}

void SearchBarPresenterImpl::updateHasSearchQuery() {
    const bool hasQuery = !originalSearchQuery().empty();
    if (hasQuery == hasSearchQuery_) return;
    hasSearchQuery_ = hasQuery;
    if (delegate_) delegate_->searchBarViewControllerDidChangeStateWithHasSearchQuery(hasQuery);
}

void SearchBarPresenterImpl::controlTextDidEndEditing() {
    if (observer_) observer_->searchBarDidEndEditingWith(originalSearchQuery());
}

bool SearchBarPresenterImpl::doCommandBySelector(const std::string& selector) {
    if (selector == "cancelOperation:") {
        // The field is emptied before the focus moves, so an observer told of the end of editing
        // reads the empty text.
        clearSearch();
        if (delegate_) delegate_->selectNextFirstResponder();
        if (delegate_) delegate_->searchBarViewControllerWithDo(SearchAction::cancel);
        return true;
    }
    if (selector == "insertTab:") {
        if (delegate_) delegate_->selectNextFirstResponder();
        if (delegate_) delegate_->searchBarViewControllerWithDo(SearchAction::tab);
        return true;
    }
    if (selector == "moveDown:") {
        if (delegate_) delegate_->searchBarViewControllerWithDo(SearchAction::moveDown);
        return true;
    }
    return false;
}
