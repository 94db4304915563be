#pragma once

// The fixed look of the grant-access help pane: its colours, its pictures with their fallbacks,
// and its text styles.
//
// - The colours are the same in light and dark: the pane pictures the settings as they look.
//   Components count in 256ths (101 is 101/256), except the shadow colour's plain fractions.
// - gaImage always answers an image: the package bundle's picture, else the application's named
//   image, else the application's icon, else an empty 10 × 10 image.
// - Texts are in the system font, regular weight. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"

class GAStyles {
public:
    static const Color& textColor();
    static const Color& helpShadowColor();
    static const Color& ringGradientStartColor();
    static const Color& ringGradientEndColor();
    static const Color& tabsBackgroundColor();
    static const Color& selectedTabColor();
    static const Color& rightPanelBackgroundColor();
    static const Color& rightPanelBorderColor();
    static const Color& lightBackgroundColor();
    static const Color& darkBackgroundColor();
    static const Color& sectionsBackgroundColor();
    static const Color& selectedRowColor();
    static const Color& selectedSectionTextColor();
    static const Color& firstStepTitleColor();
    static const Color& secondStepTitleColor();
    static const Color& thirdStepTitleColor();
    static const Color& thirdStepBackgroundColor();
};

// Where gaImage looks, in order; each answers the null image when it has nothing.
struct GAImageSources {
    std::function<Image(const std::string&)> package;
    std::function<Image(const std::string&)> application;
    std::function<Image()> applicationIcon;

    // The package bundle, the application's named images, the application's icon.
    static const GAImageSources& standard();
};

Image gaImage(const std::string& name, const GAImageSources& sources = GAImageSources::standard());

// A text with the attributes it is shown in; an empty text keeps them (an attributed string of no
// characters has none), so that a view still takes its font.
struct GAStyledText {
    std::string text;
    TextAttributes attributes;
    AttributedString attributedString() const { return AttributedString::fromUtf8(text, attributes); }
};

// The title of tab `index` (0 General, 1 File Vault, 2 Firewall, 3 Privacy, else empty), styled
// as the tab row shows it even when empty.
GAStyledText gaTabTitle(int index);

// `text` laid out by `paragraph` over its whole length.
AttributedString withParagraph(AttributedString text, const ParagraphStyle& paragraph);
ParagraphStyle truncatingTail();
ParagraphStyle centred();

// `text` in the system font of `size` points, regular, in `color`, with `kern` when given.
TextAttributes gaTextAttributes(double size, const Color& color, std::optional<float> kern = std::nullopt);
AttributedString gaText(std::string_view text, double size, const Color& color, std::optional<float> kern = std::nullopt);
