/*
 * Turns presses and keys into one stored action, and rebuilds the look from the selected flag. A
 * left press runs onPressed_ straight from mousePressEvent(), while the keyboard reaches it
 * through actionSent. Hover changes go on to the listener, which may be absent.
 */
#include "diagram/results/segment_button.h"

#include <QMouseEvent>

#include "design_tokens/figma_color.h"
#include "widgets/text_style_applier_generator.h"

SegmentButton::SegmentButton(QWidget* parent) : HoverCustomButton(parent) {
    // Space or Return on the focused segment; a press of the pointer acts before any click.
    connect(this, &KitButton::actionSent, this, [this] {
        if (onPressed_) onPressed_(*this);
    });
}

void SegmentButton::setSegmentType(SegmentType type) {
    segmentType_ = type;
    rebuildStyle();
}

void SegmentButton::setIsSelected(bool selected) {
    isSelected_ = selected;
    rebuildStyle();
}

void SegmentButton::setIsHovered(bool hovered) {
    // The flag is read before and after the base call, so setting the value it already has does
    // not reach the listener.
    const bool was = isHovered();
    HoverCustomButton::setIsHovered(hovered);
    if (was != isHovered() && listener_) listener_->segmentButtonHoverStateChanged();
}

CustomButtonStyleModifierRef SegmentButton::styleModifier(bool selected) {
    using M = CustomButtonStyleDefaultModifier;
    const Color text = selected ? FigmaColor::varIconDropdownIconSwitcherTxtSelect.color()
                                : FigmaColor::varIconDropdownIconSwitcherTxtDefault.color();
    // Text and alternate text get the same colour and both images are empty, so selection shows
    // through the colour alone.
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        std::make_shared<M>(M::textColor(text)), std::make_shared<M>(M::alternateTextColor(text)),
        makeButtonStyleModifier(FigmaTextStyle::body2), std::make_shared<M>(M::baseLineOffset(2.5F)),
        std::make_shared<M>(M::customHeadIndent(4)), std::make_shared<M>(M::customImage(Image())),
        std::make_shared<M>(M::customAlternateImage(Image()))});
}

CustomButtonStyleModifierRef SegmentButton::defaultStyleModifier() const { return styleModifier(isSelected_); }

void SegmentButton::rebuildStyle() { applyStyleModifier(styleModifier(isSelected_)); }

void SegmentButton::mousePressEvent(QMouseEvent* event) {
    // A handled press is not passed to the base, so the base does not track it. Other buttons, or
    // a left press with no action set, take the base's path.
    if (event->button() == Qt::LeftButton && onPressed_) {
        event->accept();
        onPressed_(*this);
        return;
    }
    HoverCustomButton::mousePressEvent(event);
}
