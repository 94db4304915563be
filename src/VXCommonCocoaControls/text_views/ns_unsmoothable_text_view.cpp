/*
 * Paints the text view's text with font smoothing switched off in its graphics context.
 */
#include "VXCommonCocoaControls/text_views/ns_unsmoothable_text_view.h"

#include "VXCocoaPackage/painted/graphics_context.h"

void NSUnsmoothableTextView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    paint.context().drawWithDisabledFontSmoothing([&] { drawText(paint.painter()); });
}
