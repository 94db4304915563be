#include "VXCocoaPackage/buttons/custom_button_style.h"

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::optional<ButtonBackgroundDrawer> drawerFor(std::optional<ButtonBackgroundDrawer>& cache, double radius,
                                                double width, const std::optional<ButtonPaintStyle>& fill,
                                                const std::optional<ButtonPaintStyle>& border) {
    if (!fill && !border) return std::nullopt;
    if (!cache) cache.emplace(radius, width, fill, border);
    return cache;
}

}  // namespace

void CustomButtonStyle::setBgFill(std::optional<ButtonPaintStyle> paint) {
    bgFill_ = std::move(paint);
    cachedDrawer_.reset();
}

void CustomButtonStyle::setBgBorder(std::optional<ButtonPaintStyle> paint) {
    bgBorder_ = std::move(paint);
    cachedDrawer_.reset();
}

void CustomButtonStyle::setAltBgFill(std::optional<ButtonPaintStyle> paint) {
    altBgFill_ = std::move(paint);
    altCachedDrawer_.reset();
}

void CustomButtonStyle::setAltBgBorder(std::optional<ButtonPaintStyle> paint) {
    altBgBorder_ = std::move(paint);
    altCachedDrawer_.reset();
}

void CustomButtonStyle::setBgCornerRadius(double radius) {
    bgCornerRadius_ = radius;
    cachedDrawer_.reset();
    altCachedDrawer_.reset();
}

void CustomButtonStyle::setBorderWidth(double width) {
    borderWidth_ = width;
    cachedDrawer_.reset();
    altCachedDrawer_.reset();
}

std::optional<ButtonBackgroundDrawer> CustomButtonStyle::backgroundDrawer() {
    return drawerFor(cachedDrawer_, bgCornerRadius_, borderWidth_, bgFill_, bgBorder_);
}

std::optional<ButtonBackgroundDrawer> CustomButtonStyle::alternateBackgroundDrawer() {
    return drawerFor(altCachedDrawer_, bgCornerRadius_, borderWidth_, altBgFill_, altBgBorder_);
}

void CustomButtonStyle::applyTo(CustomButtonAttributedStringGenerator& normal,
                                CustomButtonAttributedStringGenerator& alternate) {
    MutableParagraphStyle& paragraph = *paragraphStyle_;
    paragraph.reset();
    paragraph.paragraph.alignment = alignment_;
    paragraph.headIndent = headIndent_;
    paragraph.firstLineHeadIndent = headIndent_;
    paragraph.tailIndent = -tailIndent_;
    paragraph.paragraph.lineBreakMode = lineBreakMode_;
    paragraph.tighteningFactorForTruncation = tighteningFactor_;
    paragraph.paragraph.allowsDefaultTighteningForTruncation = allowsDefaultTightening_;

    for (CustomButtonAttributedStringGenerator* generator : {&normal, &alternate}) {
        if (font_) generator->setFont(font_);
        generator->setBaselineOffset(fontBaselineOffset_);
        generator->setInitialBaseLineOffset(initialBaseLineOffset_);
        generator->setUnderlineStyle(underlineStyle_);
        generator->setParagraphStyle(paragraphStyle_);
        if (kern_) generator->setKern(kern_);
    }
    normal.setForegroundColor(textColor_);
    alternate.setForegroundColor(alternateTextColor_ ? *alternateTextColor_ : textColor_);
    normal.setShadow(shadow_);
    alternate.setShadow(alternateShadow_ ? alternateShadow_ : shadow_);
}

void CustomButtonStyleDefaultModifier::modify(CustomButtonStyle& style) const {
    using M = CustomButtonStyleDefaultModifier;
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
        if (modifier) modifier->modify(style);
    }
}

CustomButtonStyleModifierRef compoundModifier(std::vector<CustomButtonStyleDefaultModifier> modifiers) {
    std::vector<CustomButtonStyleModifierRef> list;
    list.reserve(modifiers.size());
    for (CustomButtonStyleDefaultModifier& modifier : modifiers) {
        list.push_back(std::make_shared<const CustomButtonStyleDefaultModifier>(std::move(modifier)));
    }
    return std::make_shared<const CompoundCustomButtonStyleModifier>(std::move(list));
}

void CustomButtonImageModifier::setImage(Image image) {
    image_ = std::move(image);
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

AttributedString EmptyCustomButtonAttributedStringGenerator::attributedString(std::string_view text) const {
    TextAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = foregroundColor_;
    if (baselineOffset_ || initialBaseLineOffset_) {
        attributes.baselineOffset = baselineOffset_.value_or(0) + initialBaseLineOffset_.value_or(0);
    }
    attributes.underlineStyle = underlineStyle_;
    if (paragraphStyle_) attributes.paragraphStyle = paragraphStyle_->paragraph;
    attributes.kern = kern_;
    attributes.shadow = shadow_;
    return AttributedString::fromUtf8(text, attributes);
}
