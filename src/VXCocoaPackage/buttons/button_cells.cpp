/*
 * Shifts the picture and title of the base cells, either by moving the frame just before the base
 * draws or by changing the rectangles the cell reports. Both drawTitle() overrides draw through
 * the current graphics context, which turns font smoothing off around the base's drawing.
 */
#include "VXCocoaPackage/buttons/button_cells.h"

#include "VXCocoaPackage/painted/graphics_context.h"

// The frame is moved, not shrunk: paddings of 3 and 2 take (10, 10, 16, 16) to (13, 12, 16, 16).
// With y up, a positive top padding raises the picture.
void VXButtonCellWithPaddingLocal::drawImage(const Image& image, const QRectF& frame, KitButton* controlView) {
    KitButtonCell::drawImage(image, frame.translated(imagePaddingLeft_, imagePaddingTop_), controlView);
}

QRectF VXButtonCellWithPaddingLocal::drawTitle(const AttributedString& title, const QRectF& frame,
                                               KitButton* controlView) {
    const QRectF moved = frame.translated(textPaddingLeft_, textPaddingTop_);
    if (GraphicsContext* context = GraphicsContext::current()) {
        context->drawWithDisabledFontSmoothing([&] { KitButtonCell::drawTitle(title, moved, controlView); });
    }
    return moved;
}

QRectF VXLayoutButtonCell::imageRectForBounds(const QRectF& bounds) const {
    return offsetImageRect(KitUnsmoothableButtonCell::imageRectForBounds(bounds), imageOffset_);
}

// Insets of top 1, left 2, bottom 3 and right 4 turn (0, 0, 100, 20) into (2, 3, 94, 16).
QRectF VXLayoutButtonCell::titleRectForBounds(const QRectF& bounds) const {
    return insetTitleRect(KitUnsmoothableButtonCell::titleRectForBounds(bounds), titleInsets_);
}

QRectF VXUndimmedButtonCell::drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return {};
    // The toolkit hands a disabled cell a dimmed copy; the cell's own title keeps its colours.
    const AttributedString shown = isEnabled() ? title : attributedTitle();
    QRectF covered;
    context->drawWithDisabledFontSmoothing([&] { covered = KitButtonCell::drawTitle(shown, frame, controlView); });
    return covered;
}
