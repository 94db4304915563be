#pragma once

// The style record of a custom button and its title generators; the values that change it are
// in custom_button_style_modifier.h.
//
// - A button owns one CustomButtonStyle and changes it only through modifiers: a modifier changes
//   the style, the style writes its text attributes into the button's two title generators
//   (applyTo), and the button re-reads the style.
// - The two background drawers are cached. Every write of bgFill or bgBorder drops the normal
//   one, of altBgFill or altBgBorder the alternate one, of bgCornerRadius or borderWidth both:
//   the fields sit behind setters so that no write can miss its cache.
// - The paragraph style is one object for the style's life; applyTo resets and refills it, and
//   both generators end up holding that same object.
// - Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "VXCocoaPackage/controls/button_paint.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/font.h"

class CustomButton;

// The toolkit's cell background styles (raw values as the toolkit numbers them).
enum class CellBackgroundStyle { normal = 0, emphasized = 1, raised = 2, lowered = 3 };

// Underline styles are the toolkit's raw values (0 none, 1 single, 2 thick, 9 double).
using UnderlineStyle = int;

// A mutable paragraph style: the text layout's paragraph attributes plus the indents and the
// tightening factor that buttons lay their titles out with.
struct MutableParagraphStyle {
    ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
    double headIndent = 0;
    double firstLineHeadIndent = 0;
    // Negative: measured inwards from the trailing edge.
    double tailIndent = 0;
    float tighteningFactorForTruncation = 0.05F;

    // Back to the default paragraph style.
    void reset() { *this = MutableParagraphStyle{}; }
};
using ParagraphStyleRef = std::shared_ptr<MutableParagraphStyle>;

// The protocol of a button's two title generators.
class CustomButtonAttributedStringGenerator : public AttributedStringGenerator {
public:
    virtual std::optional<Font> font() const = 0;
    virtual void setFont(std::optional<Font> font) = 0;
    virtual std::optional<Color> foregroundColor() const = 0;
    virtual void setForegroundColor(std::optional<Color> color) = 0;
    virtual std::optional<float> baselineOffset() const = 0;
    virtual void setBaselineOffset(std::optional<float> offset) = 0;
    virtual std::optional<float> initialBaseLineOffset() const = 0;
    virtual void setInitialBaseLineOffset(std::optional<float> offset) = 0;
    virtual std::optional<UnderlineStyle> underlineStyle() const = 0;
    virtual void setUnderlineStyle(std::optional<UnderlineStyle> style) = 0;
    virtual ParagraphStyleRef paragraphStyle() const = 0;
    virtual void setParagraphStyle(ParagraphStyleRef style) = 0;
    virtual std::optional<float> kern() const = 0;
    virtual void setKern(std::optional<float> kern) = 0;
    virtual std::optional<TextShadow> shadow() const = 0;
    virtual void setShadow(std::optional<TextShadow> shadow) = 0;
};

class CustomButtonStyle {
public:
    CustomButtonStyle() = default;
    CustomButtonStyle(const CustomButtonStyle&) = delete;
    CustomButtonStyle& operator=(const CustomButtonStyle&) = delete;

    const std::optional<Font>& font() const { return font_; }
    void setFont(std::optional<Font> font) { font_ = std::move(font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    const std::optional<Color>& alternateTextColor() const { return alternateTextColor_; }
    void setAlternateTextColor(std::optional<Color> color) { alternateTextColor_ = color; }
    float fontBaselineOffset() const { return fontBaselineOffset_; }
    void setFontBaselineOffset(float offset) { fontBaselineOffset_ = offset; }
    float initialBaseLineOffset() const { return initialBaseLineOffset_; }
    void setInitialBaseLineOffset(float offset) { initialBaseLineOffset_ = offset; }
    // The fifth letter of the name is the Cyrillic capital Es, as the kit spells it.
    double horizontalСontentSizeIncrease() const { return horizontalContentSizeIncrease_; }
    void setHorizontalСontentSizeIncrease(double increase) { horizontalContentSizeIncrease_ = increase; }
    const std::optional<double>& minContentWidth() const { return minContentWidth_; }
    void setMinContentWidth(std::optional<double> width) { minContentWidth_ = width; }
    double headIndent() const { return headIndent_; }
    void setHeadIndent(double indent) { headIndent_ = indent; }
    double tailIndent() const { return tailIndent_; }
    void setTailIndent(double indent) { tailIndent_ = indent; }
    ParagraphStyle::Alignment alignment() const { return alignment_; }
    void setAlignment(ParagraphStyle::Alignment alignment) { alignment_ = alignment; }
    ParagraphStyle::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(ParagraphStyle::LineBreakMode mode) { lineBreakMode_ = mode; }
    bool allowsDefaultTighteningForTruncation() const { return allowsDefaultTightening_; }
    void setAllowsDefaultTighteningForTruncation(bool allows) { allowsDefaultTightening_ = allows; }
    float tighteningFactorForTruncation() const { return tighteningFactor_; }
    void setTighteningFactorForTruncation(float factor) { tighteningFactor_ = factor; }
    double alphaValueForDisabledState() const { return alphaValueForDisabledState_; }
    void setAlphaValueForDisabledState(double alpha) { alphaValueForDisabledState_ = alpha; }
    // A null image is none.
    const Image& image() const { return image_; }
    void setImage(Image image) { image_ = std::move(image); }
    const Image& alternateImage() const { return alternateImage_; }
    void setAlternateImage(Image image) { alternateImage_ = std::move(image); }
    CellBackgroundStyle backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(CellBackgroundStyle style) { backgroundStyle_ = style; }
    UnderlineStyle underlineStyle() const { return underlineStyle_; }
    void setUnderlineStyle(UnderlineStyle style) { underlineStyle_ = style; }
    const std::optional<float>& kern() const { return kern_; }
    void setKern(std::optional<float> kern) { kern_ = kern; }
    const std::optional<TextShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<TextShadow> shadow) { shadow_ = std::move(shadow); }
    const std::optional<TextShadow>& alternateShadow() const { return alternateShadow_; }
    void setAlternateShadow(std::optional<TextShadow> shadow) { alternateShadow_ = std::move(shadow); }

    const std::optional<ButtonPaintStyle>& bgFill() const { return bgFill_; }
    void setBgFill(std::optional<ButtonPaintStyle> paint);
    const std::optional<ButtonPaintStyle>& bgBorder() const { return bgBorder_; }
    void setBgBorder(std::optional<ButtonPaintStyle> paint);
    const std::optional<ButtonPaintStyle>& altBgFill() const { return altBgFill_; }
    void setAltBgFill(std::optional<ButtonPaintStyle> paint);
    const std::optional<ButtonPaintStyle>& altBgBorder() const { return altBgBorder_; }
    void setAltBgBorder(std::optional<ButtonPaintStyle> paint);
    double bgCornerRadius() const { return bgCornerRadius_; }
    void setBgCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);

    // The caches as they stand (none until a drawer is first read after a relevant write).
    const std::optional<ButtonBackgroundDrawer>& cachedDrawer() const { return cachedDrawer_; }
    const std::optional<ButtonBackgroundDrawer>& altCachedDrawer() const { return altCachedDrawer_; }
    // None when the style has neither fill nor border for the look.
    std::optional<ButtonBackgroundDrawer> backgroundDrawer();
    std::optional<ButtonBackgroundDrawer> alternateBackgroundDrawer();

    const ParagraphStyleRef& paragraphStyle() const { return paragraphStyle_; }

    void applyTo(CustomButtonAttributedStringGenerator& normal, CustomButtonAttributedStringGenerator& alternate);

private:
    std::optional<Font> font_;
    Color textColor_{0, 0, 0};
    std::optional<Color> alternateTextColor_;
    float fontBaselineOffset_ = 0;
    float initialBaseLineOffset_ = 0;
    double horizontalContentSizeIncrease_ = 0;
    std::optional<double> minContentWidth_;
    double headIndent_ = 0;
    double tailIndent_ = 0;
    ParagraphStyle::Alignment alignment_ = ParagraphStyle::Alignment::natural;
    ParagraphStyle::LineBreakMode lineBreakMode_ = ParagraphStyle::LineBreakMode::byClipping;
    bool allowsDefaultTightening_ = false;
    float tighteningFactor_ = 1.0F;
    double alphaValueForDisabledState_ = 0.5;
    Image image_;
    Image alternateImage_;
    CellBackgroundStyle backgroundStyle_ = CellBackgroundStyle::normal;
    UnderlineStyle underlineStyle_ = 0;
    std::optional<float> kern_;
    std::optional<TextShadow> shadow_;
    std::optional<TextShadow> alternateShadow_;
    std::optional<ButtonPaintStyle> bgFill_;
    std::optional<ButtonPaintStyle> bgBorder_;
    std::optional<ButtonPaintStyle> altBgFill_;
    std::optional<ButtonPaintStyle> altBgBorder_;
    double bgCornerRadius_ = 0;
    double borderWidth_ = 1.0;
    std::optional<ButtonBackgroundDrawer> cachedDrawer_;
    std::optional<ButtonBackgroundDrawer> altCachedDrawer_;
    ParagraphStyleRef paragraphStyle_ = std::make_shared<MutableParagraphStyle>();
};

// The generator every custom button starts with: the text unchanged, with up to eight attributes
// over all of it.
class EmptyCustomButtonAttributedStringGenerator final : public CustomButtonAttributedStringGenerator {
public:
    AttributedString attributedString(std::string_view text) const override;
    std::string escapedText(std::string_view text) const override { return std::string(text); }

    std::optional<Font> font() const override { return font_; }
    void setFont(std::optional<Font> font) override { font_ = std::move(font); }
    std::optional<Color> foregroundColor() const override { return foregroundColor_; }
    void setForegroundColor(std::optional<Color> color) override { foregroundColor_ = color; }
    std::optional<float> baselineOffset() const override { return baselineOffset_; }
    void setBaselineOffset(std::optional<float> offset) override { baselineOffset_ = offset; }
    std::optional<float> initialBaseLineOffset() const override { return initialBaseLineOffset_; }
    void setInitialBaseLineOffset(std::optional<float> offset) override { initialBaseLineOffset_ = offset; }
    std::optional<UnderlineStyle> underlineStyle() const override { return underlineStyle_; }
    void setUnderlineStyle(std::optional<UnderlineStyle> style) override { underlineStyle_ = style; }
    ParagraphStyleRef paragraphStyle() const override { return paragraphStyle_; }
    void setParagraphStyle(ParagraphStyleRef style) override { paragraphStyle_ = std::move(style); }
    std::optional<float> kern() const override { return kern_; }
    void setKern(std::optional<float> kern) override { kern_ = kern; }
    std::optional<TextShadow> shadow() const override { return shadow_; }
    void setShadow(std::optional<TextShadow> shadow) override { shadow_ = std::move(shadow); }

private:
    std::optional<Font> font_;
    std::optional<Color> foregroundColor_;
    std::optional<float> baselineOffset_;
    std::optional<float> initialBaseLineOffset_;
    std::optional<UnderlineStyle> underlineStyle_;
    ParagraphStyleRef paragraphStyle_;
    std::optional<float> kern_;
    std::optional<TextShadow> shadow_;
};
