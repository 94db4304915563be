/*
 * Builds the panel's view and places its two children whenever the view lays itself out, with the
 * spinner stopped until setIsSearching starts it.
 */
#include "search/views/search_panel_view_controller.h"

#include <algorithm>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "localization/ui_accessibility_id.h"
#include "search/views/layout_view.h"

SearchPanelViewController::SearchPanelViewController()
    : view_(new LayoutView),
      searchBarContainer_(new QWidget(view_)),
      progressIndicator_(new ORXProgressIndicator(view_)) {
    view_->setObjectName(QStringLiteral("SearchPanelViewController"));
    searchBarContainer_->setObjectName(QStringLiteral("searchBarContainer"));
    setAccessibilityIdentifier(progressIndicator_, std::string(UIAccessibilityID::searchPanelProgressIndicator));
    // The field's container at the left, the spinner at the right.
    static_cast<LayoutView*>(view_.data())->setOnLayout([this] {
        const int width = view_->width();
        const int height = view_->height();
        // At 300 by 34 the spinner starts at x 284, y 9, and the container gets 276. At width 20
        // they'd be 4 and -4, so the container is held at 0.
        const int spinnerLeft = std::max(0, width - kSpinnerSide);
        progressIndicator_->setGeometry(spinnerLeft, (height - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide);
        searchBarContainer_->setGeometry(0, 0, std::max(0, spinnerLeft - kSpinnerSpacing), height);
    });
    progressIndicator_->stopAnimation();
}

SearchPanelViewController::~SearchPanelViewController() = default;

void SearchPanelViewController::setIsSearching(bool searching) {
    // A plain state, not a count: two starts followed by one finish leave the spinner stopped. The
    // pointer turns null once the spinner is deleted.
    isSearching_ = searching;
    if (!progressIndicator_) return;
    if (searching) {
        progressIndicator_->startAnimation();
    } else {
        progressIndicator_->stopAnimation();
    }
}
