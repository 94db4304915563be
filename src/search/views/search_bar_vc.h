#pragma once

// SearchBarVC: the search bar's controls on a transparent background: the magnifier, the query
// field (text style 36, colour token 803; placeholder "Search" in token 802) and the clear
// button, hidden while the query is empty. Its view is built in code when the controller is made.
//
// - The magnifier takes a square as high as the bar at its leading edge (also while hidden, so
//   the text starts where the expandable field's own icon stands); the clear button sits at the
//   trailing edge; the field takes the rest.
// - clearButtonPressed runs clearAction first, then tells the delegate (not owned).

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <string>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "foundation/owned_view.h"
#include "search/views/layout_view.h"
#include "search/views/search_bar_clear_button.h"
#include "search/views/search_bar_presenter.h"
#include "search/views/search_bar_text_field.h"


// Where the controls lie in a bar of `size` (Qt coordinates).
struct SearchBarFrames {
    QRectF icon;
    QRectF field;
    QRectF clearButton;
};
SearchBarFrames searchBarFrames(QSizeF size);

class SearchBarVC : public QObject {
    Q_OBJECT

public:
    SearchBarVC();
    ~SearchBarVC() override;

    QWidget* view() const;
    SearchBarTextField* searchField() const { return searchField_; }
    SearchBarClearButton* clearButton() const { return clearButton_; }
    ColoredView* backroundView() const { return backroundView_; }
    ImageView* imageView() const { return imageView_; }

    const std::function<void()>& clearAction() const { return clearAction_; }
    void setClearAction(std::function<void()> action) { clearAction_ = std::move(action); }
    SearchBarVCDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchBarVCDelegate* delegate) { delegate_ = delegate; }

    std::string searchText() const;
    void setTextFieldDelegate(SearchBarTextFieldDelegate* delegate);
    void setClearButtonHidden(bool hidden);
    void makeFirstResponder();
    void hideSearchIcon();
    void clearButtonPressed();
    void clearText();

private:
    void viewDidLoad();
    void layout();

    QPointer<SearchBarTextField> searchField_;
    QPointer<SearchBarClearButton> clearButton_;
    QPointer<ColoredView> backroundView_;
    QPointer<ImageView> imageView_;
    std::function<void()> clearAction_;
    SearchBarVCDelegate* delegate_ = nullptr;
    OwnedView<LayoutView> view_;  // last, so it goes first, as a delete in the destructor did
};
