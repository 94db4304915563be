#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"

VXCustomLinkButton::VXCustomLinkButton(QWidget* parent) : KitButton(parent) { setCursor(Qt::PointingHandCursor); }

void VXCustomLinkButton::setTitle(const std::string& title) {
    KitButton::setTitle(title);
    if (style_) setAttributedTitle(style_->attributedString(title));
}

VXFullDiskAccessWCLinkButton::VXFullDiskAccessWCLinkButton(QWidget* parent) : KitButton(parent) {
    setCursor(Qt::PointingHandCursor);
}
