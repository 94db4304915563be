/*
 * Keeps the style's derived objects in step with its fields and turns the style into attributed
 * titles. Setters for the background fields discard the drawers built from them, and the next read
 * builds a new one. Text fields take effect later: applyTo() has to copy them into the two
 * generators before attributedString() can use them.
 */
#include "VXCocoaPackage/buttons/custom_button_style.h"

namespace {

std::optional<ButtonBackgroundDrawer> drawerFor(std::optional<ButtonBackgroundDrawer>& cache, double radius,
                                                double width, const std::optional<ButtonPaintStyle>& fill,
                                                const std::optional<ButtonPaintStyle>& border) {
    // Tested before the cache, so a style without paints builds no drawer. One paint of the two is
    // enough.
    if (!fill && !border) return std::nullopt;
    // The arguments matter only when the cache is empty; they are not compared with a drawer
    // already there. After a radius change from 4 to 6, it is the setter's reset that makes the
    // new value count.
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
    // Resets the object in place, so generators that already hold the pointer see the refilled
    // values, and no value from an earlier call survives.
    paragraph.reset();
    paragraph.paragraph.alignment = alignment_;
    paragraph.headIndent = headIndent_;
    paragraph.firstLineHeadIndent = headIndent_;
    // The style keeps the indent as a positive distance, the paragraph as a negative one: 8
    // becomes -8.
    paragraph.tailIndent = -tailIndent_;
    paragraph.paragraph.lineBreakMode = lineBreakMode_;
    paragraph.tighteningFactorForTruncation = tighteningFactor_;
    paragraph.paragraph.allowsDefaultTighteningForTruncation = allowsDefaultTightening_;

    for (CustomButtonAttributedStringGenerator* generator : {&normal, &alternate}) {
        // An unset font, like an unset kern below, leaves the generator with the value it had.
        // Offsets and underline are passed even when they are 0.
        if (font_) generator->setFont(font_);
        generator->setBaselineOffset(fontBaselineOffset_);
        generator->setInitialBaseLineOffset(initialBaseLineOffset_);
        generator->setUnderlineStyle(underlineStyle_);
        generator->setParagraphStyle(paragraphStyle_);
        if (kern_) generator->setKern(kern_);
    }
    normal.setForegroundColor(textColor_);
    // Without a colour of its own the alternate title takes the normal one. Shadows fall back
    // likewise, and if neither shadow is set, the generator's earlier one is cleared.
    alternate.setForegroundColor(alternateTextColor_ ? *alternateTextColor_ : textColor_);
    normal.setShadow(shadow_);
    alternate.setShadow(alternateShadow_ ? alternateShadow_ : shadow_);
}

AttributedString EmptyCustomButtonAttributedStringGenerator::attributedString(std::string_view text) const {
    TextAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = foregroundColor_;
    // The two offsets add up, with a missing one counted as 0: 1.5 and -0.5 give 1. If both are
    // missing the attribute stays unset.
    if (baselineOffset_ || initialBaseLineOffset_) {
        attributes.baselineOffset = baselineOffset_.value_or(0) + initialBaseLineOffset_.value_or(0);
    }
    attributes.underlineStyle = underlineStyle_;
    // Hands on the inner paragraph attributes alone. Indents and the tightening factor sit outside
    // them, so the button has to account for indents itself when it measures and places the title.
    if (paragraphStyle_) attributes.paragraphStyle = paragraphStyle_->paragraph;
    attributes.kern = kern_;
    attributes.shadow = shadow_;
    return AttributedString::fromUtf8(text, attributes);
}
