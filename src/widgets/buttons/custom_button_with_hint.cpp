/*
 * Ties a hint balloon to a hover button and keeps its text current. Pointer handlers run the base
 * class first and then show, hide or re-title the hint. Each title update asks the closure again
 * and writes the answer to both the label and the accessible name. The label and the hint are null
 * until awakeFromNib(), and the methods that use them check for this, so a title closure may be
 * set before or after it.
 */
#include "widgets/buttons/custom_button_with_hint.h"

#include <QVBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "design_tokens/figma_color.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/older_core_views.h"

namespace {

// Key down only: a click on the button itself must not close the hint it is about to re-title.
constexpr EventTypeMask kHidingEvents = 1024;

}  // namespace

CustomButtonWithHint::CustomButtonWithHint(QWidget* parent, MainQueue& queue, ImageLookup images)
    : ORXHoverLayerBasedButton(parent, queue, std::move(images)) {}

// Defined here because the header only declares VXHint, and unique_ptr needs the complete type to
// delete it.
CustomButtonWithHint::~CustomButtonWithHint() = default;

void CustomButtonWithHint::awakeFromNib() {
    auto* content = new QWidget;
    // label_ is a plain pointer into content's widget tree and is valid only as long as content
    // lives.
    label_ = new AttributedLabel(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(11, 6, 11, 8);
    layout->addWidget(label_);
    updateHintTitle();
    // The label takes its text's size, never less than 10 points wide.
    label_->setMinimumWidth(10);
    label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    hint_ = std::make_unique<VXHint>(kHidingEvents, content, false, 7, 10);
    hint_->setBorderWidth(1);
    hint_->setStrokeColor(FigmaColor::varContactmenuStroke.color());
    hint_->setFillColor(FigmaColor::varContactmenuBg.color());
    hint_->setArrowCornerRadius(1);
    hint_->setCornerRadius(8);
    // At 1.0 the disabled picture is drawn unfaded.
    setDisabledStateOpacity(1.0F);
}

void CustomButtonWithHint::setBuildHintTitle(std::function<std::string()> build) {
    buildHintTitle_ = std::move(build);
    updateHintTitle();
}

void CustomButtonWithHint::showHint() {
    // Tested when the delay starts, not when it ends.
    if (!isEnabled() || !isVisibleForActions()) return;
    // Comes before the null check, so the accessible name is refreshed even when there is no hint
    // yet.
    updateHintTitle();
    if (!hint_) return;
    // The anchor's x is half the width: 12 for a button 24 wide, and 12.5 for 25, as the division
    // is not an integer one.
    hint_->show(window(), this, VXHintArrowDirection::top, std::nullopt, QPointF(width() / 2.0, 0), 0, QPointF(0, 0),
                kHintDelaySeconds);
}

void CustomButtonWithHint::hideHint() {
    if (hint_) hint_->close();
}

void CustomButtonWithHint::updateHintTitle() {
    // Without a closure the title is empty, which clears the label and the name instead of leaving
    // old text.
    const std::string title = buildHintTitle_ ? buildHintTitle_() : std::string();
    if (label_) {
        const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(
            FigmaTextStyle::callout, FigmaColor::varContactmenuTxtActive, ParagraphStyle::Alignment::center,
            ParagraphStyle::LineBreakMode::byTruncatingTail);
        label_->setAttributedString(bridge->convertString(title));
        // Tells the layout that the label's size hint changed with its text.
        label_->updateGeometry();
    }
    setAccessibleName(QString::fromStdString(title));
}

void CustomButtonWithHint::mouseEntered() {
    ORXHoverLayerBasedButton::mouseEntered();
    showHint();
}

void CustomButtonWithHint::mouseExited() {
    ORXHoverLayerBasedButton::mouseExited();
    hideHint();
}

void CustomButtonWithHint::mousePressEvent(QMouseEvent* event) {
    ORXHoverLayerBasedButton::mousePressEvent(event);
    updateHintTitle();
}

void CustomButtonWithHint::mouseReleaseEvent(QMouseEvent* event) {
    ORXHoverLayerBasedButton::mouseReleaseEvent(event);
    // The action is queued, not run inside the release, so the closure still sees the state from
    // before this click. The new title appears at the next update.
    updateHintTitle();
}

void CustomButtonWithHint::updateTrackingAreas() {
    ORXHoverLayerBasedButton::updateTrackingAreas();
    if (!isMouseInView(this)) hideHint();
}
