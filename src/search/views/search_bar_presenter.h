#pragma once

// The search bar as its owners see it: the one-line query field with its magnifier and clear
// button. It reports the query to its delegate 0.5 s after the last keystroke (at once when the
// query is cleared), and reports Escape, Tab, Down, the end of editing and the clear button.
//
// - Delegates and observers are not owned: whoever sets one keeps it alive while it is set (the
//   search panel and the expandable field own the bar).
// - The expandable field (vx_finder_text_field_presenter.h) makes one bar, embeds its view while
//   expanded and is its end-of-editing observer and clear-button listener; the panel is its
//   delegate. Main thread only.

#include <string>

class QWidget;

// The key command reported to the delegate.
// Down (moveDown) asks for the results, as a search field's list is reached on the desktops.
enum class SearchAction { cancel = 0, tab = 1, moveDown = 2 };

class SearchBarPresenter;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarViewControllerWithSearchStringChanged(const std::string& searchString,
                                                                SearchBarPresenter& presenter) = 0;
    virtual void searchBarViewControllerWithDo(SearchAction action) = 0;
    virtual void searchBarViewControllerDidChangeStateWithHasSearchQuery(bool hasSearchQuery) = 0;
    virtual void selectNextFirstResponder() = 0;
};

class SearchBarEndEditingObserver {
public:
    virtual ~SearchBarEndEditingObserver() = default;
    // The text as editing ended.
    virtual void searchBarDidEndEditingWith(const std::string& text) = 0;
};

class SearchBarVCDelegate {
public:
    virtual ~SearchBarVCDelegate() = default;
    virtual void clearButtonPressed() = 0;
};

class SearchBarPresenter {
public:
    virtual ~SearchBarPresenter() = default;
    virtual SearchBarDelegate* delegate() const = 0;
    virtual void setDelegate(SearchBarDelegate* delegate) = 0;
    virtual SearchBarEndEditingObserver* searchBarEndEditingObserver() const = 0;
    virtual void setSearchBarEndEditingObserver(SearchBarEndEditingObserver* observer) = 0;
    virtual QWidget* view() = 0;
    // The field's text as typed.
    virtual std::string originalSearchQuery() const = 0;
    // The text with every "/" as ":"; the searches read the original query.
    virtual std::string searchQueryPrepareForFileSearch() const = 0;
    // Empties a non-empty field and reports the empty query at once.
    virtual void clearSearch() = 0;
    // The keyboard focus into the field, when the bar's view is in a window.
    virtual void makeFirstResponder() = 0;
    // The clear button's listener.
    virtual void setSearchBarDelegateWithDelegate(SearchBarVCDelegate* delegate) = 0;
    virtual void hideSearchIcon() = 0;
};
