/*
 * Describes style changes as objects with one operation, modify, which writes into a style passed
 * by reference. Factories build single-field values, and compoundModifier wraps a list of them
 * into one shared object that can be kept and run against a style later. The image modifier works
 * differently: it is filled through setters and remembers which of its two images were assigned,
 * so it has to be filled before it is applied.
 */
#pragma once

// The values that change a custom button's style (custom_button_style.h): one field set to a
// value, several in order, or the two images.
//
// - Modifiers are immutable values, shared as CustomButtonStyleModifierRef; applying one twice is
//   applying it once. Main thread only.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "VXCocoaPackage/buttons/custom_button_style.h"

class CustomButton;

// Base of the modifiers. A modifier writes just the fields it knows, so whatever earlier ones
// wrote elsewhere in the style stays; going back to a former look takes a modifier that writes
// those fields again.
class CustomButtonStyleModifier {
public:
    virtual ~CustomButtonStyleModifier() = default;
    virtual void modify(CustomButtonStyle& style) const = 0;
};
using CustomButtonStyleModifierRef = std::shared_ptr<const CustomButtonStyleModifier>;

// One field of the style set to a value (textMargin sets two). The cases with an optional
// payload can clear their field.
class CustomButtonStyleDefaultModifier final : public CustomButtonStyleModifier {
public:
    // Named apart from the global Font, which a nested type called Font would hide inside this
    // class.
    struct Font_ { ::Font value; };
    struct Kern { float value; };
    struct BaseLineOffset { float value; };
    struct InitialBaseLineOffset { float value; };
    struct LineBreakMode { ParagraphStyle::LineBreakMode value; };
    struct TextColor { Color value; };
    struct AlternateTextColor { Color value; };
    struct AlphaValueForDisabledState { double value; };
    // Both are distances inward from their own edge. The tail is given as a positive number here;
    // applying the style to the generators turns a tail of 10 into a paragraph tail indent of -10.
    struct TextMargin { double head; double tail; };
    struct CustomHeadIndent { double value; };
    struct CustomTailIndent { double value; };
    struct TighteningFactorForTruncation { float value; };
    // Has no optional: a null Image is what clears the style's image.
    struct CustomImage { Image value; };
    struct CustomAlternateImage { Image value; };
    // nullopt is written to the style like any other value and removes the paint. A list that
    // leaves this case out keeps the paint that was there.
    struct BgFill { std::optional<ButtonPaintStyle> value; };
    struct Border { std::optional<ButtonPaintStyle> value; };
    struct AltBgFill { std::optional<ButtonPaintStyle> value; };
    struct AltBorder { std::optional<ButtonPaintStyle> value; };
    struct BgCornerRadius { double value; };
    struct BorderWidth { double value; };
    struct Shadow { TextShadow value; };
    struct AlternateShadow { TextShadow value; };
    struct Underline { UnderlineStyle value; };
    using Case = std::variant<Font_, Kern, BaseLineOffset, InitialBaseLineOffset, LineBreakMode, TextColor,
                              AlternateTextColor, AlphaValueForDisabledState, TextMargin, CustomHeadIndent,
                              CustomTailIndent, TighteningFactorForTruncation, CustomImage, CustomAlternateImage,
                              BgFill, Border, AltBgFill, AltBorder, BgCornerRadius, BorderWidth, Shadow,
                              AlternateShadow, Underline>;

    // Left implicit because the factories below return a Case and rely on its conversion to the
    // modifier; making it explicit would break them.
    CustomButtonStyleDefaultModifier(Case value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    const Case& value() const { return value_; }

    static CustomButtonStyleDefaultModifier font(::Font font) { return Case(Font_{std::move(font)}); }
    static CustomButtonStyleDefaultModifier kern(float kern) { return Case(Kern{kern}); }
    static CustomButtonStyleDefaultModifier baseLineOffset(float offset) { return Case(BaseLineOffset{offset}); }
    static CustomButtonStyleDefaultModifier initialBaseLineOffset(float offset) { return Case(InitialBaseLineOffset{offset}); }
    static CustomButtonStyleDefaultModifier lineBreakMode(ParagraphStyle::LineBreakMode mode) { return Case(LineBreakMode{mode}); }
    static CustomButtonStyleDefaultModifier textColor(Color color) { return Case(TextColor{color}); }
    static CustomButtonStyleDefaultModifier alternateTextColor(Color color) { return Case(AlternateTextColor{color}); }
    static CustomButtonStyleDefaultModifier alphaValueForDisabledState(double alpha) {
        return Case(AlphaValueForDisabledState{alpha});
    }
    // Has the effect of customHeadIndent(head) followed by customTailIndent(tail): textMargin(6,
    // 8) gives a head indent of 6 and a tail indent of 8.
    static CustomButtonStyleDefaultModifier textMargin(double head, double tail) { return Case(TextMargin{head, tail}); }
    static CustomButtonStyleDefaultModifier customHeadIndent(double indent) { return Case(CustomHeadIndent{indent}); }
    static CustomButtonStyleDefaultModifier customTailIndent(double indent) { return Case(CustomTailIndent{indent}); }
    static CustomButtonStyleDefaultModifier tighteningFactorForTruncation(float factor) {
        return Case(TighteningFactorForTruncation{factor});
    }
    static CustomButtonStyleDefaultModifier customImage(Image image) { return Case(CustomImage{std::move(image)}); }
    static CustomButtonStyleDefaultModifier customAlternateImage(Image image) {
        return Case(CustomAlternateImage{std::move(image)});
    }
    // Pass std::nullopt to clear the fill, for example when a hover fill has to go once the
    // pointer leaves.
    static CustomButtonStyleDefaultModifier bgFill(std::optional<ButtonPaintStyle> paint) { return Case(BgFill{std::move(paint)}); }
    static CustomButtonStyleDefaultModifier border(std::optional<ButtonPaintStyle> paint) { return Case(Border{std::move(paint)}); }
    static CustomButtonStyleDefaultModifier altBgFill(std::optional<ButtonPaintStyle> paint) {
        return Case(AltBgFill{std::move(paint)});
    }
    static CustomButtonStyleDefaultModifier altBorder(std::optional<ButtonPaintStyle> paint) {
        return Case(AltBorder{std::move(paint)});
    }
    static CustomButtonStyleDefaultModifier bgCornerRadius(double radius) { return Case(BgCornerRadius{radius}); }
    static CustomButtonStyleDefaultModifier borderWidth(double width) { return Case(BorderWidth{width}); }
    static CustomButtonStyleDefaultModifier shadow(TextShadow shadow) { return Case(Shadow{std::move(shadow)}); }
    static CustomButtonStyleDefaultModifier alternateShadow(TextShadow shadow) { return Case(AlternateShadow{std::move(shadow)}); }
    static CustomButtonStyleDefaultModifier underlineStyle(UnderlineStyle style) { return Case(Underline{style}); }

    void modify(CustomButtonStyle& style) const override;

private:
    // Holds one case at a time and has no setter; changing several fields takes several modifiers
    // in a compound.
    Case value_;
};

// Its modifiers applied in order, each to the same style: a later write of a field wins.
class CompoundCustomButtonStyleModifier final : public CustomButtonStyleModifier {
public:
    // Without an argument the list is empty and modify leaves the style as it was.
    explicit CompoundCustomButtonStyleModifier(std::vector<CustomButtonStyleModifierRef> modifiers = {})
        : modifiers_(std::move(modifiers)) {}
    const std::vector<CustomButtonStyleModifierRef>& modifiers() const { return modifiers_; }
    void modify(CustomButtonStyle& style) const override;

private:
    // Ownership is shared, so one modifier may sit in several compounds and lives as long as
    // something still holds it.
    std::vector<CustomButtonStyleModifierRef> modifiers_;
};

// The form in which callers build their modifiers: the cases in the same order.
CustomButtonStyleModifierRef compoundModifier(std::vector<CustomButtonStyleDefaultModifier> modifiers);

// Sets the normal and the alternate image, each only when it was assigned (none included).
class CustomButtonImageModifier final : public CustomButtonStyleModifier {
public:
    // Tells an image that was never assigned from one assigned as null; image() returns a null
    // Image in both cases.
    bool imageWasChanged() const { return imageWasChanged_; }
    bool alternateImageWasChanged() const { return alternateImageWasChanged_; }
    const Image& image() const { return image_; }
    // Marks the image as changed for good: no call takes it back to unassigned.
    void setImage(Image image);
    const Image& alternateImage() const { return alternateImage_; }
    void setAlternateImage(Image image);

    void modify(CustomButtonStyle& style) const override;
    // Modifies the button's style, writes it into the button's generators and restyles the button.
    void applyTo(CustomButton& button) const;

private:
    // Both flags start false, so a fresh modifier changes nothing when run.
    bool imageWasChanged_ = false;
    bool alternateImageWasChanged_ = false;
    Image image_;
    Image alternateImage_;
};
