/*
 * Builds a row of two fixed-size image buttons, then gives them their images, hints and
 * identifiers; their actions come later through setActions.
 */
#include "promotion/views/extra_tools_panel_view_controller.h"

#include <QCursor>
#include <QHBoxLayout>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "localization/ui_accessibility_id.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"

ExtraToolsPanelViewController::ExtraToolsPanelViewController(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    showHelpDeskButton_ = new CustomButtonWithHint;
    contactUsButton_ = new CustomButtonWithHint;
    // The order sets the places: help desk on the left, contact us beside it.
    for (CustomButtonWithHint* button : {showHelpDeskButton_.data(), contactUsButton_.data()}) {
        button->setFixedSize(kButtonSide, kButtonSide);
        // No layout file is loaded, so the button's set-up call is made by hand.
        button->awakeFromNib();
        layout->addWidget(button);
    }
    // Takes up the spare width, so the buttons stay at the left; together they need 32 + 8 + 32 =
    // 72.
    layout->addStretch(1);
    viewDidLoad();
}

void ExtraToolsPanelViewController::viewDidLoad() {
    showHelpDeskButton_->setCursor(Qt::PointingHandCursor);
    showHelpDeskButton_->setImageName("help_desk_icon", false);
    contactUsButton_->setCursor(Qt::PointingHandCursor);
    contactUsButton_->setImageName("contact_us", false);
    contactUsButton_->setBuildHintTitle([] { return NoScannedVolumeViewControllerLocalizable::contactUsTooltip(); });
    showHelpDeskButton_->setBuildHintTitle([] { return NoScannedVolumeViewControllerLocalizable::helpDeskTooltip(); });
    setAccessibilityIdentifier(showHelpDeskButton_, std::string(UIAccessibilityID::extraToolsPanelHelpDeskButton));
    setAccessibilityIdentifier(contactUsButton_, std::string(UIAccessibilityID::extraToolsPanelContactUsButton));
}

// Contact us comes first here, the reverse of the order on screen. Both parameters have the same
// type, so swapped arguments would still compile.
void ExtraToolsPanelViewController::setActions(std::function<void()> contactUs, std::function<void()> helpDesk) {
    showHelpDeskButton_->setActionBlock(std::move(helpDesk));
    contactUsButton_->setActionBlock(std::move(contactUs));
}
