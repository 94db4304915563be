/*
 * Swaps the left view and the logo view into their containers through one shared routine, counts
 * the swaps and stretches each view over its container. The owner must set the three public
 * pointers first, as they are used here without a null check.
 */
#include "VXCommonCocoaControls/disk_access/pane/access_content_parts.h"

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "foundation/workspace_helpers.h"

void AccessContentParts::install(QPointer<QWidget>& installed, QWidget* view, QWidget* container) {
    if (replaceSlotView(installed, view, container, placeAtContainerBounds)) ++installations_;
}

void AccessContentParts::setLeftView(QWidget* view, QWidget* container) { install(leftView_, view, container); }

void AccessContentParts::setLogoView(QWidget* view) { install(logoView_, view, logoViewContainer); }

void AccessContentParts::applyLogo(const AccessLogoConfigurator& logo) {
    logoBackgroundView->setBackgroundColor(logo.logoContainerColor);
    logoBackgroundView->setCornerRadius(logo.logoContainerCornerRadius);
    setLogoView(logo.logoView);
}

void AccessContentParts::placeLogo(const QRect& frame) {
    logoBackgroundView->setGeometry(frame);
    // rect() starts at 0,0 and carries only the size, so the frame is placed first and its new
    // size then passes down to the container and the logo.
    logoViewContainer->setGeometry(logoBackgroundView->rect());
    if (logoView_) logoView_->setGeometry(logoViewContainer->rect());
}

void AccessContentParts::fitLeftView(const QWidget* container) {
    // A view that has since moved to another parent keeps its geometry.
    if (leftView_ && leftView_->parentWidget() == container) leftView_->setGeometry(container->rect());
}

void AccessContentParts::runLogoAnimation(const std::optional<AccessLogoConfigurator>& logo) {
    if (logo && logo->logoAnimationAction) logo->logoAnimationAction(logoView_);
}

void AccessContentParts::openInstructionLink() {
    if (const std::optional<QUrl>& url = instructionBtn->url()) VXWorkspace::openURL(*url);
}
