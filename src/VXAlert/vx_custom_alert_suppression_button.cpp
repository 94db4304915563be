/*
 * Works out the check box's width and passes plain titles on for restyling.
 */
#include "VXAlert/vx_custom_alert_suppression_button.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/attributed_text_layout.h"

double VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth::titlePadding() const {
    const auto* selectAll = dynamic_cast<const VXCustomAlertVXSelectedListSelectAllButtonCell*>(cell());
    return selectAll ? selectAll->textPaddingLeft() : 0;
}

QSize VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth::sizeHint() const {
    const QSize inherited = VXCheckBoxButtonVerticallyCentered::sizeHint();
    const auto pictureWidth = [](const Image& image) { return image.isNull() ? 0.0 : image.size().width(); };
    // Takes the wider picture, not the current one, so ticking does not change the width. A title
    // of 80.3, pictures of 14 and 12 and no padding give 99.3, rounded up to 100.
    const double width = attributedTextWidth(attributedTitle(), font()) + std::max(pictureWidth(image()), pictureWidth(alternateImage())) +
                         titlePadding() + 5;
    return {std::max(inherited.width(), static_cast<int>(std::ceil(width))), inherited.height()};
}

void VXCustomAlertSuppressionButton::setTitle(const std::string& title) {
    VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth::setTitle(title);
    // Reads the title back, so the block gets what the base setter stored.
    const std::string stored = this->title();
    if (!stored.empty() && applyStylesOnTitleBlock_) applyStylesOnTitleBlock_(stored);
}
