#pragma once

// SearchBarPresenterImpl: the search bar behind its handle (search_bar_presenter.h).
//
// - Each edit restarts one single-shot timer (0.5 s unless set otherwise); when it fires, the
//   delegate gets the text of that moment, so a burst of typing is one report.
// - Whether there is a query is re-read one main-loop turn after each edit and told to the
//   delegate only when it changed; clearing in code does not tell it.
// - clearSearch reports the empty query at once and leaves a pending report running: it reports
//   the empty text again later, which the panel's duplicate check drops.
// - Escape clears, takes the focus away and reports cancel; Tab takes the focus away and reports
//   tab. Both are handled before the editor sees them.

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

#include "search/views/search_bar_presenter.h"
#include "search/views/search_bar_text_field.h"

class SearchBarVC;

class SearchBarPresenterImpl : public QObject, public SearchBarPresenter, public SearchBarTextFieldDelegate {
    Q_OBJECT

public:
    static constexpr int kReportDelayMs = 500;

    SearchBarPresenterImpl();
    ~SearchBarPresenterImpl() override;

    SearchBarDelegate* delegate() const override { return delegate_; }
    void setDelegate(SearchBarDelegate* delegate) override { delegate_ = delegate; }
    SearchBarEndEditingObserver* searchBarEndEditingObserver() const override { return observer_; }
    void setSearchBarEndEditingObserver(SearchBarEndEditingObserver* observer) override { observer_ = observer; }
    QWidget* view() override;
    std::string originalSearchQuery() const override;
    std::string searchQueryPrepareForFileSearch() const override;
    void clearSearch() override;
    void makeFirstResponder() override;
    void setSearchBarDelegateWithDelegate(SearchBarVCDelegate* delegate) override;
    void hideSearchIcon() override;

    SearchBarVC& viewController() const { return *viewController_; }
    bool hasSearchQuery() const { return hasSearchQuery_; }
    // The pending query report; its interval is the delay after the last edit.
    QTimer& reportTimer() { return reportTimer_; }

    // From the text field.
    void controlTextDidChange() override;
    void controlTextDidEndEditing() override;
    bool doCommandBySelector(const std::string& selector) override;

private:
    void textDidChange();
    void notifyAboutChange();
    void updateHasSearchQuery();

    std::unique_ptr<SearchBarVC> viewController_;
    SearchBarDelegate* delegate_ = nullptr;
    SearchBarEndEditingObserver* observer_ = nullptr;
    bool hasSearchQuery_ = false;
    QTimer reportTimer_;
};
