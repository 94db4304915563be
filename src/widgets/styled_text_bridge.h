#pragma once

// The application's styled-text bridge: tagged text to attributed text, configured per tag
// (foundation/text/styled_text_bridge_core.h), with the process-wide default tag and switch
// of the system font's tracking correction. Every file, folder or volume name put into the
// tagged text goes through prepareString() first. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/styled_text_bridge_core.h"

class StyledTextBridge : public StyledTextBridgeCore, public AttributedStringGenerator {
public:
    // The tag that stands for the default style (initially empty).
    static const std::string& DefaultTag();
    static void setDefaultTag(std::string tag);
    // Initially on.
    static bool useSystemFontInterpolation();
    static void setUseSystemFontInterpolation(bool on);

    // A bridge with the same default style and tag styles; its kern and correction records
    // start empty.
    std::shared_ptr<StyledTextBridge> makeCopy() const;

    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    std::string escapedText(std::string_view text) const override { return prepareString(text); }

protected:
    bool usesSystemFontInterpolation() const override { return useSystemFontInterpolation(); }
};
