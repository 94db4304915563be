#pragma once

// The design package's styled-text bridge: tagged text to attributed text over the shared bridge
// core (foundation/text/styled_text_bridge_core.h), with the package's own process-wide default
// tag and switch of the system font's correction. It answers the package's applier protocols,
// so that a token's style, a colour token or a link can be given to one of its tags. Main thread.
//
// - DefaultTag() is what callers pass for the whole text; the bridge never reads it, and only
//   the empty tag reaches the default style.
// - Both class-wide values are shared by the process: tests reset them.
// - A balanced tag without a style loses its markup and keeps its characters in the default
//   style; unbalanced markup stays as written.

#include <memory>
#include <string>
#include <string_view>

#include "design_tokens/styles/mutable_text_style_applier.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/styled_text_bridge_core.h"

namespace vx_figma_styles {

// What turns tagged text into attributed text.
class TextStyleApplier {
public:
    virtual ~TextStyleApplier() = default;
    virtual AttributedString convertString(std::string_view text) const = 0;

protected:
    TextStyleApplier() = default;
    TextStyleApplier(const TextStyleApplier&) = default;
    TextStyleApplier& operator=(const TextStyleApplier&) = default;
};

class StyledTextBridge : public StyledTextBridgeCore,
                         public TextStyleApplier,
                         public MutableTextStyleApplier,
                         public AttributedStringGenerator {
public:
    // Initially empty.
    static const std::string& DefaultTag();
    static void setDefaultTag(std::string tag);
    // Initially on; read at every setFont().
    static bool useSystemFontInterpolation();
    static void setUseSystemFontInterpolation(bool on);

    AttributedString convertString(std::string_view text) const override;
    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    std::string escapedText(std::string_view text) const override { return prepareString(text); }

    StyledTextBridge& withTextStyle(const std::string& tag, const FigmaTextStyleToken& figmaStyle,
                                    const FigmaColorToken& figmaColor, ParagraphStyle::Alignment alignment,
                                    ParagraphStyle::LineBreakMode lineBreakMode, std::optional<float> kern) override;
    StyledTextBridge& withLink(const QUrl& url, const std::string& tag) override;

    // The token's font and its kern (the kern rule, nothing given) on tag; the colour token's
    // colour when one is given, else the tag keeps its colour. No paragraph style.
    void apply(const FigmaTextStyleToken& figmaStyle, const FigmaColorToken* figmaColor, const std::string& tag);

protected:
    bool usesSystemFontInterpolation() const override { return useSystemFontInterpolation(); }
};

}  // namespace vx_figma_styles
