/*
 * Sets up the control's look once and keeps the part of it that segments need, so that later lists
 * of items can be turned into views in the same style. Selection and layout are handed to the view
 * controller, which calls back through a plain listener pointer; that call is passed on to the
 * client's listener if it still exists.
 */
#include "VXCocoaPackage/search_segments/segmented_controller.h"

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/search_segments/segment_view.h"

namespace {

// No colour stays no paint, so a missing hover colour means no hover background at all instead of
// one in some default colour.
std::optional<ButtonPaintStyle> colorPaint(const std::optional<Color>& color) {
    if (!color) return std::nullopt;
    return ButtonPaintStyle::color(*color);
}

}  // namespace

// The view controller builds its views as it is made, so the background and selection can be
// painted here. A missing selection radius falls back to `cornerRadius`, and segments get the same
// radius as the selection.
VXSegmentedContoller::VXSegmentedContoller(ButtonPaintStyle backgroundBorderPaint, ButtonPaintStyle selectionPaint,
                                           std::optional<ButtonPaintStyle> hoverPaint,
                                           std::optional<ButtonPaintStyle> hoverBorderPaint,
                                           double backgroundBorderWidth, double cornerRadius,
                                           std::optional<double> selectionCornerRadius, double contentInsetX,
                                           double contentInsetY, double hoverBorderWidth, double interItemGap)
    : vc_(std::make_unique<VXSegmentedViewController>()),
      hoverPaint_(std::move(hoverPaint)),
      contentInsetX_(contentInsetX),
      contentInsetY_(contentInsetY),
      hoverBorderPaint_(std::move(hoverBorderPaint)),
      hoverBorderWidth_(hoverBorderWidth),
      itemCornerRadius_(selectionCornerRadius.value_or(cornerRadius)) {
    ColoredView& background = *vc_->backgroundView();
    background.setBorderWidth(backgroundBorderWidth);
    applyPaint(background, ColoredViewPart::border, backgroundBorderPaint);
    background.setBackgroundColor(Color());

    ColoredView& selection = *vc_->selectionView();
    applyPaint(selection, ColoredViewPart::fill, selectionPaint);
    // Reads the member because the parameter of nearly the same name has been moved from by now.
    applyPaint(selection, ColoredViewPart::border, hoverBorderPaint_);
    selection.setBorderWidth(hoverBorderWidth);

    // Both radii are only upper bounds at this point; the radius that is drawn is worked out from
    // the view sizes when the root view is shown.
    vc_->setBackgroundCornerRadius(cornerRadius);
    vc_->setSelectionCornerRadius(itemCornerRadius_);
    // Has to come before the insets: this setter only stores the gap, and it is the inset setters
    // that compute the row's spacing from it.
    vc_->setInterItemGap(interItemGap);
    vc_->setContentInsetX(contentInsetX);
    vc_->setContentInsetY(contentInsetY);
    vc_->setListener(this);
}

VXSegmentedContoller::VXSegmentedContoller(Color backgroundBorderColor, Color selectionColor,
                                           std::optional<Color> hoverColor, std::optional<Color> hoverBorderColor,
                                           double backgroundBorderWidth, double cornerRadius,
                                           std::optional<double> selectionCornerRadius, double contentInsetX,
                                           double contentInsetY, double hoverBorderWidth, double interItemGap)
    : VXSegmentedContoller(ButtonPaintStyle::color(backgroundBorderColor), ButtonPaintStyle::color(selectionColor),
                           colorPaint(hoverColor), colorPaint(hoverBorderColor), backgroundBorderWidth, cornerRadius,
                           selectionCornerRadius, contentInsetX, contentInsetY, hoverBorderWidth, interItemGap) {}

// The view controller is destroyed after this body has run. Clearing the pointer first keeps it
// from calling a listener that is already being torn down.
VXSegmentedContoller::~VXSegmentedContoller() { vc_->setListener(nullptr); }

// Builds new views on each call, even for items that have not changed, so segment view pointers
// obtained earlier must not be kept. The listener is not told of `selectedIndex`.
void VXSegmentedContoller::setSegments(std::vector<VXSegmentItem> items, bool equalWidths, int selectedIndex) {
    segments_ = std::move(items);
    std::vector<VXSegmentView*> views;
    for (const VXSegmentItem& item : segments_) {
        views.push_back(new VXSegmentView(item, itemCornerRadius_, hoverPaint_, contentInsetX_, contentInsetY_,
                                          hoverBorderPaint_, hoverBorderWidth_));
    }
    vc_->setSegmentViews(std::move(views), equalWidths, selectedIndex);
}

void VXSegmentedContoller::selectSegment(int index, bool animated, bool notifyListener) {
    vc_->selectSegment(index, animated, notifyListener);
}

void VXSegmentedContoller::segmentedViewController(VXSegmentedViewController&, int didSelectSegmentAt) {
    // The locked pointer keeps the listener alive during its own call; if the client has dropped
    // it, the choice goes unreported.
    if (auto listener = listener_.lock()) listener->segmentedController(*this, didSelectSegmentAt);
}
