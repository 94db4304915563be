/*
 * Builds the search bar's controls and places them by hand. The constructor creates the widgets,
 * connects the click and layout callbacks, and has viewDidLoad style and empty the field. After
 * that the root view triggers layout, which applies the rectangles computed by searchBarFrames.
 * The query text lives in the field alone.
 */
#include "search/views/search_bar_vc.h"

#include <QPalette>

#include <algorithm>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/appearance_follower.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "localization/common_phrases_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "search/views/layout_view.h"
#include "search/views/search_bar_clear_button.h"
#include "search/views/search_bar_text_field.h"
#include "widgets/figma_text_style.h"

namespace {

constexpr double kClearButtonSide = 16;
constexpr double kGap = 4;

// Text style 36 of the design.
constexpr FigmaTextStyle kTextStyle = FigmaTextStyle::footnote2;

}  // namespace

SearchBarFrames searchBarFrames(QSizeF size) {
    const double h = size.height();
    const double side = std::min(kClearButtonSide, h);
    // Centres the button vertically and uses the same inset at the trailing edge. In a 240 by 34
    // bar the inset is 9, the button starts at x 215, and the field runs from 34 for 177.
    const double clearInset = (h - side) / 2;
    SearchBarFrames frames;
    frames.icon = QRectF(0, 0, h, h);
    frames.clearButton = QRectF(size.width() - clearInset - side, clearInset, side, side);
    // A narrow bar would give a negative width: at 60 by 34 the result is 35 - 4 - 34 = -3, which
    // becomes 0.
    frames.field = QRectF(h, 0, std::max(0.0, frames.clearButton.left() - kGap - h), h);
    return frames;
}

SearchBarVC::SearchBarVC() {
    view_ = new LayoutView;
    // The controls are children of the background, which fills the root view, so frames computed
    // from the root's size fit them unchanged.
    backroundView_ = new ColoredView(view_);
    imageView_ = new ImageView(backroundView_);
    searchField_ = new SearchBarTextField(backroundView_);
    clearButton_ = new SearchBarClearButton(backroundView_);
    imageView_->setImage(namedImage("search_icon"));
    clearButton_->setImage(namedImage("search_clear_button"));
    connect(clearButton_, &QAbstractButton::clicked, this, [this] { clearButtonPressed(); });
    // Set after the controls exist, because layout dereferences all of them.
    view_->setOnLayout([this] { layout(); });
    viewDidLoad();
}

SearchBarVC::~SearchBarVC() = default;

QWidget* SearchBarVC::view() const { return view_; }

void SearchBarVC::viewDidLoad() {
    backroundView_->setBackgroundColor(Color());

    const Font font = kTextStyle.textStyleData().font();
    searchField_->setFont(font.qFont());
    setAppearancePalette(*searchField_, {{QPalette::Base, Color()},
                                         {QPalette::Text, FigmaColor::varHeaderSearchTxtSelect.color()},
                                         {QPalette::PlaceholderText, FigmaColor::varHeaderSearchTxtDefault.color()}});
    searchField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    searchField_->setPlaceholderText(QString::fromStdString(std::string(CommonPhrasesLocalizable::searchString())));

    // Gives the bar its starting state, an empty field with the clear button hidden; no delegate
    // is set yet.
    clearText();

    setAccessibilityIdentifier(searchField_, std::string(UIAccessibilityID::searchBarSearchField));
    setAccessibilityIdentifier(clearButton_, std::string(UIAccessibilityID::searchBarClearButton));
    setAccessibilityIdentifier(imageView_, std::string(UIAccessibilityID::searchBarSearchIconImage));
}

void SearchBarVC::layout() {
    backroundView_->setGeometry(view_->rect());
    // An odd height gives fractions, such as an inset of 8.5 at height 33, which toRect rounds to
    // whole pixels.
    const SearchBarFrames frames = searchBarFrames(QSizeF(view_->size()));
    imageView_->setGeometry(frames.icon.toRect());
    searchField_->setGeometry(frames.field.toRect());
    clearButton_->setGeometry(frames.clearButton.toRect());
}

std::string SearchBarVC::searchText() const { return searchField_->text().toStdString(); }

void SearchBarVC::setTextFieldDelegate(SearchBarTextFieldDelegate* delegate) { searchField_->setTextDelegate(delegate); }

void SearchBarVC::setClearButtonHidden(bool hidden) { clearButton_->setHidden(hidden); }

void SearchBarVC::makeFirstResponder() {
    // Outside a window the request is dropped; Qt would otherwise remember it and focus the field
    // once shown.
    if (!viewWindow(view_)) return;
    searchField_->setFocus(Qt::OtherFocusReason);
}

void SearchBarVC::hideSearchIcon() { imageView_->hide(); }

void SearchBarVC::clearButtonPressed() {
    // With the presenter's clearSearch as the action, the query is already empty when the delegate
    // hears of the click.
    if (clearAction_) clearAction_();
    if (delegate_) delegate_->clearButtonPressed();
}

void SearchBarVC::clearText() {
    searchField_->setText(QString());
    // The field's delegate hears nothing of a text set in code, so the button must be hidden here.
    setClearButtonHidden(true);
}
