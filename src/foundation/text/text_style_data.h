#pragma once

// A designed text style of the kit and the font it resolves to.
//
// - The text case is data only: nothing applies it to shown text; it serves the sample text.
// - font() maps "Azeret Mono" to "SF Mono" and "Roboto" to "SF Pro Text" and asks the fonts
//   manager; the result's `system` says whether the style fell back to a system font.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/font.h"
#include "foundation/text/fonts_manager.h"

struct TextStyleData {
    enum class TextCase { upper, lower, title, original };

    std::string name;
    FigmaFontWeight weight = FigmaFontWeight::regular;
    double size = 0;
    std::optional<float> kern;
    double boilerplateWidth = 0;
    std::optional<TextCase> textCase;
    std::optional<double> lineHeight;

    // The 151-character sample whose width `boilerplateWidth` is.
    static const std::string boilerplate;
    // The sample in a case: upper and lower change it, title and original leave it as stored.
    static std::string boilerplateIn(TextCase textCase);

    Font font(VXFontsManager& manager = VXFontsManager::shared()) const;
    // The monospaced system font at the style's size and weight (italic for mediumItalic); the
    // family is ignored.
    Font monospacedFont(VXFontsManager& manager = VXFontsManager::shared()) const;

    bool operator==(const TextStyleData&) const = default;
};
