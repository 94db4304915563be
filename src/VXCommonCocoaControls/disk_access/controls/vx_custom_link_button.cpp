/*
 * Hands the plain title to the base class first, then lays the style's attributed version over it,
 * if a style is set.
 */
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"

VXCustomLinkButton::VXCustomLinkButton(QWidget* parent) : ButtonWithPointingHandCursor(parent) {}

void VXCustomLinkButton::setTitle(const std::string& title) {
    ButtonWithPointingHandCursor::setTitle(title);
    if (style_) setAttributedTitle(style_->attributedString(title));
}
