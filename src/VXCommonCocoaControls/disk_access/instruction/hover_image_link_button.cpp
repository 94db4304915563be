/*
 * Sets the pointing hand in the constructor too, as a base constructor's virtual call cannot reach
 * this commonInit.
 */
#include "VXCommonCocoaControls/disk_access/instruction/hover_image_link_button.h"

HoverImageLinkButton::HoverImageLinkButton(QWidget* parent) : HoverCustomButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void HoverImageLinkButton::commonInit() {
    HoverCustomButton::commonInit();
    setCursor(Qt::PointingHandCursor);
}
