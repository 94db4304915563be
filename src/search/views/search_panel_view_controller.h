#pragma once

// The search panel's view: the container the expandable search field fills, and the spinner
// beside it that turns while a search runs (hidden while it does not).
//
// - The field's container takes the width the spinner leaves; both are centred in height.
// - Owned by the controller until a container takes it. Main thread only.

#include <QPointer>
#include <QWidget>

#include "foundation/owned_view.h"
#include "widgets/progress/spinner_view.h"

class SearchPanelViewController {
public:
    static constexpr int kSpinnerSide = 16;
    static constexpr int kSpinnerSpacing = 8;

    SearchPanelViewController();
    ~SearchPanelViewController();
    SearchPanelViewController(const SearchPanelViewController&) = delete;
    SearchPanelViewController& operator=(const SearchPanelViewController&) = delete;

    QWidget* view() const { return view_; }
    QWidget* searchBarContainer() const { return searchBarContainer_; }
    ORXProgressIndicator* progressIndicator() const { return progressIndicator_; }

    bool isSearching() const { return isSearching_; }
    // Starts or stops the spinner, every time it is set.
    void setIsSearching(bool searching);

private:
    OwnedView<QWidget, ViewRelease::unlessPlaced> view_;
    QPointer<QWidget> searchBarContainer_;
    QPointer<ORXProgressIndicator> progressIndicator_;
    bool isSearching_ = false;
};
