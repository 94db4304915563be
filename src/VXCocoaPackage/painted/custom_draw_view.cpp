/*
 * Hands each paint to the closure when one is set, otherwise to ColoredView.
 */
#include "VXCocoaPackage/painted/custom_draw_view.h"

#include "VXCocoaPackage/painted/graphics_context.h"

VXCustomDrawView::VXCustomDrawView(QWidget* parent) : ColoredView(parent) {}

void VXCustomDrawView::paintEvent(QPaintEvent* event) {
    // Decided before a ViewPaint opens: the base class opens its own, and Qt allows one active
    // painter per widget.
    if (!customDrawBody_) {
        ColoredView::paintEvent(event);
        return;
    }
    ViewPaint paint(this);
    customDrawBody_(QRectF(QPointF(0, 0), QSizeF(size())));
}
