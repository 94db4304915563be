/*
 * Gives the pane its colours, pictures and text attributes through static accessors and free
 * functions. A colour is built on its first request and then handed out by reference. A picture
 * name passes through a chain of lookups that ends in a blank image, so callers can use the result
 * without a null test. The text helpers build on one another: gaTextAttributes sets font, colour
 * and kerning, gaText and gaTabTitle use them, and withParagraph adds the line layout afterwards.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"

#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_localizable.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "foundation/text/font_source.h"

namespace {

// Divides by 256, not 255: 101 gives 0.39453125, and full intensity is 256, which gives exactly 1,
// while 255 stays just below it. Alpha is already a fraction and passes unchanged.
constexpr Color in256ths(int red, int green, int blue, double alpha = 1) {
    return Color(red / 256.0, green / 256.0, blue / 256.0, alpha);
}

}  // namespace

// Expands to one accessor with its own function-local static, built on the first call; the
// reference it returns therefore stays valid and has the same address on later calls.
#define GA_COLOR(name, ...)                                 \
    const Color& GAStyles::name() {                         \
        static const Color color = __VA_ARGS__;             \
        return color;                                       \
    }

GA_COLOR(textColor, in256ths(101, 105, 113))
GA_COLOR(helpShadowColor, Color(0.048, 0.24, 0.432, 0.32))
GA_COLOR(ringGradientStartColor, in256ths(166, 206, 245))
GA_COLOR(ringGradientEndColor, in256ths(206, 225, 245))
GA_COLOR(tabsBackgroundColor, in256ths(212, 215, 220))
GA_COLOR(selectedTabColor, in256ths(241, 248, 253))
GA_COLOR(rightPanelBackgroundColor, in256ths(224, 227, 234))
GA_COLOR(rightPanelBorderColor, in256ths(220, 223, 231))
GA_COLOR(lightBackgroundColor, in256ths(234, 237, 244))
GA_COLOR(darkBackgroundColor, in256ths(229, 232, 239))
GA_COLOR(sectionsBackgroundColor, in256ths(241, 248, 256))
GA_COLOR(selectedRowColor, in256ths(111, 148, 225))
GA_COLOR(selectedSectionTextColor, in256ths(241, 248, 254))
GA_COLOR(firstStepTitleColor, in256ths(59, 59, 59, 0.78))
GA_COLOR(secondStepTitleColor, in256ths(122, 120, 119))
GA_COLOR(thirdStepTitleColor, in256ths(64, 93, 122))
GA_COLOR(thirdStepBackgroundColor, in256ths(245, 250, 255))

#undef GA_COLOR

const GAImageSources& GAImageSources::standard() {
    static const GAImageSources sources{
        [](const std::string& name) { return bundleImage(VXCommonCocoaControls::packageBundle(), name); },
        [](const std::string& name) { return namedImage(name); },
        [] { return applicationIconImage(); },
    };
    return sources;
}

Image gaImage(const std::string& name, const GAImageSources& sources) {
    for (const auto& lookUp : {sources.package, sources.application}) {
        // Calling an empty std::function throws, so a source that was not set is skipped like one
        // without the picture.
        if (!lookUp) continue;
        if (Image image = lookUp(name); !image.isNull()) return image;
    }
    if (sources.applicationIcon) {
        if (Image icon = sources.applicationIcon(); !icon.isNull()) return icon;
    }
    // A new QImage starts with undefined pixels, so without the fill the last fallback could show
    // noise instead of nothing.
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return Image::withRepresentations({empty});
}

TextAttributes gaTextAttributes(double size, const Color& color, std::optional<float> kern) {
    TextAttributes attributes;
    attributes.font = FontSource::installed()->systemFont(size, font_weight::regular);
    attributes.foregroundColor = color;
    attributes.kern = kern;
    return attributes;
}

AttributedString withParagraph(AttributedString text, const ParagraphStyle& paragraph) {
    TextAttributes attributes;
    attributes.paragraphStyle = paragraph;
    text.addAttributes(attributes);
    return text;
}

ParagraphStyle truncatingTail() {
    ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
    paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byTruncatingTail;
    return paragraph;
}

ParagraphStyle centred() {
    ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
    paragraph.alignment = ParagraphStyle::Alignment::center;
    return paragraph;
}

AttributedString gaText(std::string_view text, double size, const Color& color, std::optional<float> kern) {
    return AttributedString::fromUtf8(text, gaTextAttributes(size, color, kern));
}

// An index outside 0 to 3, such as 4 or -1, falls to the default and leaves the text empty; the
// 7-point attributes are returned all the same.
GAStyledText gaTabTitle(int index) {
    std::string title;
    switch (index) {
    case 0: title = GrantAccessHelpViewLocalizable::tabGeneral(); break;
    case 1: title = GrantAccessHelpViewLocalizable::tabFileVault(); break;
    case 2: title = GrantAccessHelpViewLocalizable::tabFirevall(); break;
    case 3: title = GrantAccessHelpViewLocalizable::tabPrivacy(); break;
    default: break;
    }
    return {title, gaTextAttributes(7, GAStyles::textColor(), -0.3f)};
}
