#pragma once

// The program's button looks, one class each, placed by the panels that use them: a default style
// applied once when the button loads, per-state styles for the cancel button, and named image
// sets. The panels give titles, actions and geometry.
//
// - "Titled with margins" is the text style's font and kern, head and tail margins 20, the
//   token's text colour and a baseline offset, in that order.
// - Images by name come from the named-image lookup; a missing one is absent.

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/buttons/kit_button.h"

class ViewMoreBtn : public CustomButton {
    Q_OBJECT

public:
    using CustomButton::CustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
};

// Buttons whose look comes entirely from the panel: the inherited default style.
class ActionButton : public CustomButton {
public:
    using CustomButton::CustomButton;
};
class StandardButtonWithInvertedBackgrounds : public CustomButton {
public:
    using CustomButton::CustomButton;
};
class AccentButton : public CustomButton {
public:
    using CustomButton::CustomButton;
};
class SupportDialogCheckbox : public CustomButton {
public:
    using CustomButton::CustomButton;
};
class StandardButton : public CustomButton {
public:
    using CustomButton::CustomButton;
};

class ShowInFinderButton : public CustomButton {
    Q_OBJECT

public:
    using CustomButton::CustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    // The pointing hand from here on.
    void awakeFromNib();
};

class PreviewActionButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
};

class ViewMoreButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    // Loads the "viewMore_btn" images and takes the view-more row's accessibility identifier.
    void awakeFromNib(const ImageLookup& lookup = namedImage);
};

// A secondary plate (button_plates.h) whose paints and text colour follow the state; disabled it
// is drawn at full opacity, its own disabled paints and text carrying the dimming.
class CancelButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    CustomButtonStyleModifierRef styleModifier(State state) const override;
};

class LogoButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    // Loads the "logo" images and shows the pointing hand.
    void awakeFromNib(const ImageLookup& lookup = namedImage);
    // The wide menu reloads the images (they may follow the appearance); the narrow one keeps them.
    void applyLongStyles(const ImageLookup& lookup = namedImage) { setImages("logo", lookup); }
    void applyShortStyles() {}
};

// A push button with the pointing hand over all of its bounds (Qt's cursor follows the bounds).
class LinkButtton : public ButtonWithPointingHandCursor {
    Q_OBJECT

public:
    using ButtonWithPointingHandCursor::ButtonWithPointingHandCursor;
};

// The cell the interface files name for sliced button images; it draws as the toolkit's cell.
class MojaveCompatibleSlicingNSButtonCell : public KitButtonCell {};
