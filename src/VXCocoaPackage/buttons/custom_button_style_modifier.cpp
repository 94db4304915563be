/*
 * Applies changes to a CustomButtonStyle through its setters. A single-field modifier holds a
 * variant and picks the setter by the case inside; a compound walks its list and lets each entry
 * change the same style in turn; the image modifier writes just the images that were assigned to
 * it. compoundModifier turns plain values into the shared pointers a compound holds.
 */
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"

namespace {

// Joins several lambdas into one callable: it inherits from each, and the using line puts their
// call operators into one overload set, so std::visit can choose by argument type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void CustomButtonStyleDefaultModifier::modify(CustomButtonStyle& style) const {
    using M = CustomButtonStyleDefaultModifier;
    // std::visit needs a handler for each alternative, so a case added to the variant without a
    // lambda here fails to compile instead of being ignored.
    std::visit(Overloaded{
                   [&](const M::Font_& c) { style.setFont(c.value); },
                   [&](const M::Kern& c) { style.setKern(c.value); },
                   [&](const M::BaseLineOffset& c) { style.setFontBaselineOffset(c.value); },
                   [&](const M::InitialBaseLineOffset& c) { style.setInitialBaseLineOffset(c.value); },
                   [&](const M::LineBreakMode& c) { style.setLineBreakMode(c.value); },
                   [&](const M::TextColor& c) { style.setTextColor(c.value); },
                   [&](const M::AlternateTextColor& c) { style.setAlternateTextColor(c.value); },
                   [&](const M::AlphaValueForDisabledState& c) { style.setAlphaValueForDisabledState(c.value); },
                   [&](const M::TextMargin& c) {
                       // Writes the same two fields as CustomHeadIndent and CustomTailIndent, so
                       // within a list the later entry decides.
                       style.setHeadIndent(c.head);
                       style.setTailIndent(c.tail);
                   },
                   [&](const M::CustomHeadIndent& c) { style.setHeadIndent(c.value); },
                   [&](const M::CustomTailIndent& c) { style.setTailIndent(c.value); },
                   [&](const M::TighteningFactorForTruncation& c) { style.setTighteningFactorForTruncation(c.value); },
                   [&](const M::CustomImage& c) { style.setImage(c.value); },
                   [&](const M::CustomAlternateImage& c) { style.setAlternateImage(c.value); },
                   [&](const M::BgFill& c) { style.setBgFill(c.value); },
                   [&](const M::Border& c) { style.setBgBorder(c.value); },
                   [&](const M::AltBgFill& c) { style.setAltBgFill(c.value); },
                   [&](const M::AltBorder& c) { style.setAltBgBorder(c.value); },
                   [&](const M::BgCornerRadius& c) { style.setBgCornerRadius(c.value); },
                   [&](const M::BorderWidth& c) { style.setBorderWidth(c.value); },
                   [&](const M::Shadow& c) { style.setShadow(c.value); },
                   [&](const M::AlternateShadow& c) { style.setAlternateShadow(c.value); },
                   [&](const M::Underline& c) { style.setUnderlineStyle(c.value); },
               },
               value_);
}

void CompoundCustomButtonStyleModifier::modify(CustomButtonStyle& style) const {
    for (const CustomButtonStyleModifierRef& modifier : modifiers_) {
        // Null entries are skipped, so a list may hold gaps.
        if (modifier) modifier->modify(style);
    }
}

CustomButtonStyleModifierRef compoundModifier(std::vector<CustomButtonStyleDefaultModifier> modifiers) {
    std::vector<CustomButtonStyleModifierRef> list;
    list.reserve(modifiers.size());
    for (CustomButtonStyleDefaultModifier& modifier : modifiers) {
        // The vector was taken by value, so its elements can be moved out, each into its own
        // shared object.
        list.push_back(std::make_shared<const CustomButtonStyleDefaultModifier>(std::move(modifier)));
    }
    return std::make_shared<const CompoundCustomButtonStyleModifier>(std::move(list));
}

void CustomButtonImageModifier::setImage(Image image) {
    image_ = std::move(image);
    // Set even when the new image is null, which lets modify clear the style's image instead of
    // leaving it alone.
    imageWasChanged_ = true;
}

void CustomButtonImageModifier::setAlternateImage(Image image) {
    alternateImage_ = std::move(image);
    alternateImageWasChanged_ = true;
}

void CustomButtonImageModifier::modify(CustomButtonStyle& style) const {
    if (imageWasChanged_) style.setImage(image_);
    if (alternateImageWasChanged_) style.setAlternateImage(alternateImage_);
}
