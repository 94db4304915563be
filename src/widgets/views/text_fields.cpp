/*
 * A double click is routed through the single-press handler, so both end in the overridable
 * inheritedMousePress.
 */
#include "widgets/views/text_fields.h"

MultilineWordWrapTextField::MultilineWordWrapTextField(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

ClickableTextField::ClickableTextField(QWidget* parent) : QLabel(parent) {}

void ClickableTextField::mousePressEvent(QMouseEvent* event) {
    if (clickDelegate_) clickDelegate_->clickableTextFieldClicked(this);
    // Still uses this field, so the delegate must not delete it during the call.
    inheritedMousePress(event);
}

void ClickableTextField::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ClickableTextField::inheritedMousePress(QMouseEvent* event) { QLabel::mousePressEvent(event); }
