// The shared controls package's text styles, and a consent-like text set in them, written to
// build/screenshots (light and dark).

#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "design_tokens/common_controls/product_palettes.h"
#include "design_tokens/styles/figma_text_style_boilerplate_string.h"
#include "design_tokens/styles/text_style_appliers.h"
#include "foundation/appearance.h"
#include "foundation/text/fake_font_source_test_support.h"
#include "testsupport/screenshot.h"

// Reaches the private constructor that takes a raw value without a check, so the death test can
// build a style that fromRaw() would refuse. The second argument only selects that constructor.
struct VXCommonCocoaControlsFigmaTextStyleTestAccess {
    static VXCommonCocoaControlsFigmaTextStyle unchecked(std::int64_t raw) {
        return VXCommonCocoaControlsFigmaTextStyle(raw, 0);
    }
};

namespace {

using Style = VXCommonCocoaControlsFigmaTextStyle;
using W = FigmaFontWeight;
using vx_figma_styles::kernValue;

// Holds a second copy of the table, so a number changed in one place alone fails here. Floats are
// compared exactly, which works because both sides come from the same decimal literals.
TEST(VXCommonCocoaControlsFigmaTextStyle, TheTable) {
    struct Row {
        Style style;
        const char* name;
        W weight;
        double size;
        float kern;
        double width, lineHeight;
        float system, named;
    };
    const Row rows[] = {
        {Style::popups_privacy_policy_buttons_body3, "popups_privacy_policy_buttons_body3", W::semibold, 14, 0, 1070, 16, -0.005f, 0},
        {Style::popups_privacy_policy_title3, "popups_privacy_policy_title3", W::semibold, 24, 0, 1835, 32, -1.1236f, 0},
        {Style::popups_privacy_policy_subtitle2, "popups_privacy_policy_subtitle2", W::medium, 14, -0.23f, 1017, 20, -0.0082f, -0.0106f},
        {Style::popups_privacy_policy2_title3, "popups_privacy_policy2_title3", W::bold, 22, -0.26f, 1684, 27, -0.6466f, -0.0141f},
        {Style::popups_privacy_policy2_body3, "popups_privacy_policy2_body3", W::medium, 12, 0, 901, 19, 0, 0},
        {Style::popups_privacy_policy2_footnote2, "popups_privacy_policy2_footnote2", W::regular, 11, 0.06f, 815, 13, 0, -0.0052f},
        {Style::popups_privacy_policy2_subtitle2, "popups_privacy_policy2_subtitle2", W::medium, 13, -0.2f, 946, 20, -0.0008f, -0.0072f},
    };
    // Stops the test on a length mismatch, as the loop below indexes allCases() with the row
    // count.
    ASSERT_EQ(Style::allCases().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(Style::allCases()[i], row.style) << "raw-value order";
        EXPECT_EQ(row.style.rawValue(), static_cast<std::int64_t>(i) + 7);
        const TextStyleData& data = row.style.textStyleData();
        EXPECT_EQ(row.style.styleName(), row.name);
        EXPECT_EQ(data.name, "SF Pro Text");
        EXPECT_EQ(data.weight, row.weight) << row.name;
        EXPECT_EQ(data.size, row.size) << row.name;
        EXPECT_EQ(data.kern, row.kern) << row.name << ": present, also where 0";
        EXPECT_EQ(data.boilerplateWidth, row.width) << row.name;
        EXPECT_EQ(data.lineHeight, row.lineHeight) << row.name;
        EXPECT_EQ(data.textCase, TextStyleData::TextCase::original);
        EXPECT_EQ(row.style.systemFontKernCorrection(), row.system) << row.name;
        EXPECT_EQ(row.style.namedFontKernCorrection(), row.named) << row.name;
    }
    EXPECT_EQ(Style::fromRaw(13), Style::popups_privacy_policy2_subtitle2);
    // 6 and 14 sit just outside the two ends of the range.
    for (std::int64_t raw : {-1, 0, 6, 14}) EXPECT_EQ(Style::fromRaw(raw), std::nullopt) << raw;
    static_assert(FigmaTextStyleTokenTable<Style>);
}

// The correction to subtract depends on the font the manager really hands out, not on the one the
// style asks for. The two fake sources force each outcome without reading this machine's fonts.
TEST(VXCommonCocoaControlsFigmaTextStyle, TheKernRuleFollowsTheFontActuallyUsed) {
    // Offers only Regular and Medium, which is enough for the two styles measured here: footnote2
    // is regular and body3 is medium.
    VXFontsManager named(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{
        {"SF Pro Text", {{"Regular", 400, false}, {"Medium", 500, false}}}}));
    VXFontsManager none(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{}));
    auto kern = [](Style style, VXFontsManager& manager) {
        return kernValue(style, std::nullopt, std::nullopt, style.textStyleData().font(manager).isSystemFont());
    };
    const Style footnote = Style::popups_privacy_policy2_footnote2;
    // The system correction of this style is 0, so its own kern comes through.
    EXPECT_FLOAT_EQ(kern(footnote, none), 0.06f);
    // The named correction is -0.0052, and subtracting it widens the kern: 0.06 + 0.0052 = 0.0652.
    EXPECT_NEAR(kern(footnote, named), 0.0652f, 1e-6);
    EXPECT_EQ(kern(footnote, named), 0.06f - -0.0052f) << "in 32-bit floats";
    // Both corrections of this style are 0, so the font makes no difference.
    for (VXFontsManager* manager : {&named, &none}) EXPECT_EQ(kern(Style::popups_privacy_policy2_body3, *manager), 0.0f);
}

// With this machine's fonts: nothing, or whole tables of well-formed lines.
TEST(VXCommonCocoaControlsFigmaTextStyle, RefittingPrintsNothingOrWholeTables) {
    std::vector<const FigmaTextStyleToken*> tokens;
    // The pointers refer to the static array behind allCases(), so they stay valid; a loop by
    // value would leave them dangling.
    for (const Style& style : Style::allCases()) tokens.push_back(&style);
    std::ostringstream out;
    VXFontsManager::shared().setForceSystem(false);
    vx_figma_styles::FigmaTextStyleBoilerplateString::printKernCorrections(tokens, out);
    EXPECT_FALSE(VXFontsManager::shared().forceSystem());
    std::istringstream lines(out.str());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const Style& style = Style::allCases()[count % tokens.size()];
        const std::string head = "case ." + std::string(style.styleName()) + ": return ";
        // An ASSERT, since the value is cut from the line after this head.
        ASSERT_EQ(line.substr(0, head.size()), head);
        const std::string value = line.substr(head.size());
        // The point and what follows it make five characters: in -0.0052 the length is 7 and the
        // point is at 2.
        EXPECT_EQ(value.size() - value.find('.'), 5u) << line;
    }
    // No output passes, as 0 leaves no remainder; a table broken off after 3 lines does not.
    EXPECT_EQ(count % tokens.size(), 0u);
}

TEST(VXCommonCocoaControlsFigmaTextStyleDeathTest, AValueOutsideTheTableStops) {
    // Building the bad value stops nothing by itself; the stop comes when a getter looks up its
    // row.
    const Style bad = VXCommonCocoaControlsFigmaTextStyleTestAccess::unchecked(42);
    // The expected message is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(bad.textStyleData(), "unexpected enum case 'VXCommonCocoaControlsFigmaTextStyle\\(rawValue: 42\\)'");
    EXPECT_DEATH((void)bad.styleName(), "VXCommonCocoaControlsFigmaTextStyle\\(rawValue: 42\\)");
}

TEST(VXCommonCocoaControlsFigmaTextStyle, WritesTheConsentText) {
    using namespace vx_figma_styles;
    using Color_ = VXCommonCocoaControls_ORXFigmaColor;
    using Token = VXCommonCocoaControls_FigmaColor;
    for (const auto& look : kScreenshotLooks) {
        // Declared before the widgets, so it is destroyed after them and the look holds for the
        // whole drawing.
        ScopedScreenshotLook current(look.appearance);
        QWidget root;
        root.resize(440, 150);

        auto title = new AttributedLabel(&root);
        title->setAttributedString(
            textStyleApplier(Style(Style::popups_privacy_policy2_title3), Color_(Token::varPopupsPrivacyPolicy2TxtTitle),
                             ParagraphStyle::Alignment::left, ParagraphStyle::LineBreakMode::byWordWrapping)
                ->convertString("Before you start"));
        // Asked for after the text is set, as the height comes from it.
        title->setGeometry(20, 16, 400, title->sizeHint().height());

        auto bridge = textStyleApplier(Style(Style::popups_privacy_policy2_subtitle2), Color_(Token::varPopupsPrivacyPolicy2TxtBody),
                                       ParagraphStyle::Alignment::left, ParagraphStyle::LineBreakMode::byWordWrapping);
        const Color_ link(Token::varPopupsPrivacyPolicy2TxtLink);
        for (const char* tag : {"privacyPolicyLinkTag", "termsOfServiceLinkTag"}) {
            bridge->apply(Style(Style::popups_privacy_policy2_subtitle2), &link, tag);
            // The comparison goes through std::string, because two const char pointers would
            // compare addresses and not text.
            bridge->setLink(QUrl(tag == std::string("privacyPolicyLinkTag") ? "https://example.org/privacy"
                                                                             : "https://example.org/terms"),
                            tag);
        }
        // The tags appear here in the other order than they were registered in, so a link has to
        // follow its tag's name and not its position.
        const AttributedString body = bridge->convertString(
            "By continuing you accept the <termsOfServiceLinkTag>Terms of Service</termsOfServiceLinkTag>.<br>"
            "Read how your data is handled in the <privacyPolicyLinkTag>Privacy Policy</privacyPolicyLinkTag>.");
        EXPECT_EQ(body.attributesAt(body.text().indexOf("Privacy")).link, QUrl("https://example.org/privacy"));
        EXPECT_EQ(body.attributesAt(body.text().indexOf("Terms")).foregroundColor, link.nsColor());
        auto text = new AttributedLabel(&root);
        text->setAttributedString(body);
        text->setGeometry(20, 60, 400, 70);

        const Color_ window(Token::varPopupsPrivacyPolicy2Bg);
        EXPECT_TRUE(saveScreenshot(renderAt(root, 1, window.nsColor().qColor()), "consent-text", look.suffix));
    }
}

}  // namespace
