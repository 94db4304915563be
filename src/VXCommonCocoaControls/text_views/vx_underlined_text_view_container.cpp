/*
 * Keeps its own copy of each stroke setting and passes it on to the text view it created, followed
 * by a repaint request.
 */
#include "VXCommonCocoaControls/text_views/vx_underlined_text_view_container.h"

VXUnderlinedTextViewContainer::VXUnderlinedTextViewContainer(QWidget* parent)
    : VXUnderlinedTextViewContainer(parent, new VXUnderlinedTextView) {}

VXUnderlinedTextViewContainer::VXUnderlinedTextViewContainer(QWidget* parent, VXUnderlinedTextView* textView)
    : VXTextViewContainer(parent, textView), underlined_(textView) {}

void VXUnderlinedTextViewContainer::setStrokeColor(const Color& color) {
    strokeColor_ = color;
    underlined_->setStrokeColor(color);
    // The view's setter only stores the colour, so without update() the old stroke would stay
    // until something else repaints.
    underlined_->update();
}

void VXUnderlinedTextViewContainer::setLineYOffset(double offset) {
    lineYOffset_ = offset;
    underlined_->setLineYOffset(offset);
    underlined_->update();
}

void VXUnderlinedTextViewContainer::setStrokeWidth(double width) {
    strokeWidth_ = width;
    underlined_->setStrokeWidth(width);
    underlined_->update();
}
