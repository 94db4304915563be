/*
 * Fills the view's rectangle with the stored gradient at the stored angle; the setters only store
 * and schedule a repaint, so setting both in a row costs one paint.
 */
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_background_view.h"

#include <QPainter>

#include "VXCocoaPackage/views/drawing_extension.h"

VXDiskAccessInstructionPopupBackgroundView::VXDiskAccessInstructionPopupBackgroundView(QWidget* parent)
    : QWidget(parent) {}

void VXDiskAccessInstructionPopupBackgroundView::setGradient(std::optional<Gradient> gradient) {
    gradient_ = std::move(gradient);
    update();
}

void VXDiskAccessInstructionPopupBackgroundView::setGradientAngle(double degrees) {
    gradientAngle_ = degrees;
    update();
}

void VXDiskAccessInstructionPopupBackgroundView::paintEvent(QPaintEvent*) {
    // Without a gradient the parent's painting stays visible.
    if (!gradient_) return;
    QPainter painter(this);
    drawGradientInRect(painter, gradient_->stops(), QRectF(rect()), gradientAngle_);
}
