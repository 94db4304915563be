#pragma once

// One segment of the outline / biggest-files switch: a hover button that tells its listener
// when the pointer enters or leaves it, switches on the press (no press tracking, so releasing
// elsewhere does not undo it), and draws its title in the switcher's colours (selected or not)
// with text style body2. Main thread only.

#include <functional>

#include "VXCocoaPackage/buttons/hover_custom_button.h"

class SegmentButtonHoverStateChangesListener {
public:
    virtual ~SegmentButtonHoverStateChangesListener() = default;
    virtual void segmentButtonHoverStateChanged() = 0;
};

class SegmentButton : public HoverCustomButton {
    Q_OBJECT

public:
    enum class SegmentType { outline = 0, biggest = 1 };

    explicit SegmentButton(QWidget* parent = nullptr);

    // Held weakly: the switch owns its buttons and outlives them.
    SegmentButtonHoverStateChangesListener* listener() const { return listener_; }
    void setListener(SegmentButtonHoverStateChangesListener* listener) { listener_ = listener; }
    SegmentType segmentType() const { return segmentType_; }
    void setSegmentType(SegmentType type);
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    // The button's action, sent on a left-button press, or Space or Return while it has the focus.
    void setOnPressed(std::function<void(SegmentButton&)> action) { onPressed_ = std::move(action); }

    void setIsHovered(bool hovered) override;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    // The compound the button's look is made of, for the selected or the plain look.
    static CustomButtonStyleModifierRef styleModifier(bool selected);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildStyle();

    SegmentButtonHoverStateChangesListener* listener_ = nullptr;
    SegmentType segmentType_ = SegmentType::outline;
    bool isSelected_ = false;
    std::function<void(SegmentButton&)> onPressed_;
};
