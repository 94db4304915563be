/*
 * Checks the kern rule by itself first, then the same rule as it arrives through bridges, button
 * styles and attribute sets, and last the tool that fits and prints the corrections. Most expected
 * values are worked out from the token's own numbers, so they hold whether or not the named font
 * is installed. Where the font kind matters, a test forces the system font or builds a fonts
 * manager on a fake source. The fitting tests replace text measuring with linearWidth(), whose
 * exact answer is easy to compute.
 */
#include "design_tokens/styles/text_style_appliers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "design_tokens/styles/dummy_color.h"
#include "design_tokens/styles/figma_text_style_boilerplate_string.h"
#include "design_tokens/styles/styles_test_support.h"
#include "foundation/text/fake_font_source_test_support.h"

namespace {

using namespace vx_figma_styles;
using Align = ParagraphStyle::Alignment;
using Break = ParagraphStyle::LineBreakMode;
using AppliersTest = DesignStylesTest;

// 12.5 pt lies outside the bridge's table, so no system-font correction blurs the kern rule.
const TestTextStyle kerned("kerned", styleData(12.5, 0.06f, 13), 0.01f, -0.0052f);
// The two corrections differ, so a mix-up of system and named font shows in the result; with no
// kern, the base counts as 0.
const TestTextStyle unkerned("unkerned", styleData(12.5, std::nullopt, std::nullopt), 0.25f, 0.5f);

// The font kind is passed in as a flag, so no font is looked up and both branches run on every
// machine.
TEST_F(AppliersTest, TheKernRule) {
    struct Row {
        const TestTextStyle* token;
        std::optional<float> kern, correction;
        bool system;
        float expected;
    };
    const Row rows[] = {
        {&kerned, 0.5f, 0.3f, true, 0.5f},      // a given kern wins over everything
        {&kerned, std::nullopt, 0.3f, false, 0.06f - 0.3f},  // a given correction replaces both
        {&kerned, std::nullopt, std::nullopt, true, 0.06f - 0.01f},
        {&kerned, std::nullopt, std::nullopt, false, 0.06f + 0.0052f},
        {&unkerned, std::nullopt, std::nullopt, true, -0.25f},
        {&unkerned, std::nullopt, std::nullopt, false, -0.5f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(kernValue(*row.token, row.kern, row.correction, row.system), row.expected, 1e-6)
            << row.token->styleName();
    }
}

// Reads the preset back through convertString(): text without tags takes the default tag's
// attributes.
TEST_F(AppliersTest, TheApplierPresetsTheDefaultTag) {
    const Color grey(0.2, 0.2, 0.2);
    auto styleHeight = textStyleApplier(kerned, grey, Align::center, Break::byTruncatingTail);
    const TextAttributes a = styleHeight->convertString("x").attributesAt(0);
    EXPECT_EQ(a.foregroundColor, grey);
    EXPECT_EQ(a.font, kerned.textStyleData().font());
    EXPECT_EQ(a.paragraphStyle->alignment, Align::center);
    EXPECT_EQ(a.paragraphStyle->lineBreakMode, Break::byTruncatingTail);
    EXPECT_EQ(a.paragraphStyle->fixedLineHeight(), 13.0);
    // The expected kern asks the resolved font for its kind, since "SF Pro Text" may or may not be
    // present where the test runs.
    EXPECT_NEAR(*a.kern, kernValue(kerned, std::nullopt, std::nullopt, a.font->isSystemFont()), 1e-6);

    // The given 20 must win over the style's 13.
    auto given = textStyleApplier(kerned, grey, Align::left, Break::byWordWrapping, std::nullopt, 20.0);
    EXPECT_EQ(given->convertString("x").attributesAt(0).paragraphStyle->fixedLineHeight(), 20.0);
    // Goes through the colour-token overload. Neither the call nor the style has a line height, so
    // both limits must remain the default style's.
    auto none = textStyleApplier(unkerned, SolidColor(grey), Align::left, Break::byWordWrapping);
    const ParagraphStyle plain = *none->convertString("x").attributesAt(0).paragraphStyle;
    EXPECT_EQ(plain.minimumLineHeight, ParagraphStyle::defaultParagraphStyle().minimumLineHeight);
    EXPECT_EQ(plain.maximumLineHeight, ParagraphStyle::defaultParagraphStyle().maximumLineHeight);

    // A given kern still gets the bridge's correction for a system font of a listed size.
    const TestTextStyle listed("listed", styleData(13, 0.0f, 16), 0, 0);
    // Forcing the system font makes the bridge's table apply at 13 pt: the given 1.0 skips the
    // token's corrections but still gains 0.08, which makes 1.08.
    VXFontsManager::shared().setForceSystem(true);
    auto corrected = textStyleApplier(listed, grey, Align::left, Break::byWordWrapping, 1.0f);
    EXPECT_NEAR(*corrected->convertString("x").attributesAt(0).kern, 1.08f, 1e-6);
}

// Covers the two ways to fill a tag: apply() sets font, kern and perhaps the colour, while
// withTextStyle() sets the paragraph style as well.
TEST_F(AppliersTest, OneTagOfABridgeTakesAStyleAColourOrALink) {
    StyledTextBridge bridge;
    const Color red(1, 0, 0), blue(0, 0, 1);
    // Set before apply(), so that the null colour token has an earlier colour to leave in place.
    bridge.setForegroundColor(red, "t");
    bridge.apply(unkerned, nullptr, "t");
    const TextAttributes kept = bridge.styles().at("t").attributes;
    EXPECT_EQ(kept.foregroundColor, red) << "no colour token keeps the tag's colour";
    EXPECT_TRUE(kept.kern) << "a kern is set also for a style without one";
    EXPECT_EQ(kept.paragraphStyle, std::nullopt);
    // The temporary token lives until the end of this full expression, which is long enough for
    // apply() to read its colour.
    bridge.apply(unkerned, std::make_unique<SolidColor>(blue).get(), "t");
    EXPECT_EQ(bridge.styles().at("t").attributes.foregroundColor, blue);

    // Called through the interface, to show that the chain works without knowing the bridge. The
    // link goes to the same tag and must leave the style set just before it intact.
    MutableTextStyleApplier& applier = bridge;
    applier.withTextStyle("u", kerned, SolidColor(blue), Align::right, Break::byClipping, 0.5f)
        .withLink(QUrl("https://example.org/terms"), "u");
    const TextAttributes u = bridge.convertString("<u>x</u>").attributesAt(0);
    EXPECT_EQ(u.paragraphStyle->fixedLineHeight(), 13.0) << "the style's own line height";
    EXPECT_EQ(u.foregroundColor, blue);
    EXPECT_NEAR(*u.kern, 0.5f, 1e-6);
    EXPECT_EQ(u.link, QUrl("https://example.org/terms"));
}

// The two consumers differ on purpose for a style without a kern: the attribute set leaves the
// kern out, the button style carries the effective one.
TEST_F(AppliersTest, ButtonStylesAndAttributesCarryTheEffectiveKern) {
    TextAttributes fontOnly;
    fontOnly.font = unkerned.textStyleData().font();
    EXPECT_EQ(textAttributes(unkerned), fontOnly) << "without a kern of its own: the font only";
    const TextAttributes withKern = textAttributes(kerned);
    ASSERT_TRUE(withKern.kern);
    EXPECT_FLOAT_EQ(*withKern.kern, effectiveKern(kerned));

    CustomButtonStyle style;
    customButtonStyle(unkerned)->modify(style);
    ASSERT_TRUE(style.kern()) << "the button style always sets a kern";
    EXPECT_FLOAT_EQ(*style.kern(), effectiveKern(unkerned));
    EXPECT_EQ(style.font(), unkerned.textStyleData().font());
    // Applied to the style already modified; this modifier is checked for the text colour alone.
    customButtonStyle(SolidColor(Color(0, 1, 0)))->modify(style);
    EXPECT_EQ(style.textColor(), Color(0, 1, 0));

    // The bridge's system-font correction joins the effective kern (13 pt: +0.08).
    VXFontsManager::shared().setForceSystem(true);
    const TestTextStyle listed("listed", styleData(13, 0.1f, 16), 0.02f, 0);
    // By numbers: 0.1 less the system correction 0.02 is 0.08, and the bridge's 0.08 on top makes
    // 0.16.
    EXPECT_NEAR(effectiveKern(listed), 0.1f - 0.02f + 0.08f, 1e-6);
}

// A width that falls as the correction grows, as the real text does.
double linearWidth(const FigmaTextStyleToken&, float correction) { return 1000.0 - 100.0 * correction; }

// Solving 1000 - 100c = 1123.4 gives c = -1.234, inside the searched range of -5 to 5.
TEST_F(AppliersTest, TheBisectionFindsTheCorrectionOrEndsAtAnEnd) {
    const TestTextStyle fits("fits", styleData(12, 0.0f, 14, 1123.4), 0, 0);
    EXPECT_NEAR(FigmaTextStyleBoilerplateString::fittedKernCorrection(fits, linearWidth), -1.234f, 1e-4);
    // A width of 10 would need c = 9.9, beyond the range, so the search closes in on the upper
    // end; hence a tolerance here.
    const TestTextStyle tooWide("wide", styleData(12, 0.0f, 14, 10), 0, 0);
    EXPECT_NEAR(FigmaTextStyleBoilerplateString::fittedKernCorrection(tooWide, linearWidth), 5.0f, 1e-5);
    // A width of 5000 would need c = -40. The lower end is then returned exactly, so the
    // comparison is exact.
    const TestTextStyle tooNarrow("narrow", styleData(12, 0.0f, 14, 5000), 0, 0);
    EXPECT_EQ(FigmaTextStyleBoilerplateString::fittedKernCorrection(tooNarrow, linearWidth), -5.0f);
}

// Each token is checked once against its system correction and once against its named one, and one
// value that is off brings out the lines of all tokens for that pass.
TEST_F(AppliersTest, PrintingWritesWholeTablesOnlyWhenACorrectionIsOff) {
    // "SF Pro Text" installed: the named pass measures the named font.
    VXFontsManager named(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{
        {"SF Pro Text", {{"Regular", 400, false}}}}));
    // An empty source has no family at all, so "SF Pro Text" cannot be found through this manager.
    VXFontsManager missing(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{}));
    const TestTextStyle exact("exact", styleData(12, 0.0f, 14, 1123.4), -1.234f, -1.234f);
    // Width 1050 fits at c = -0.5: the system correction is right, while the named 0.2 is off by
    // 0.7, so only the named pass has something to print.
    const TestTextStyle offNamed("off_named", styleData(12, 0.0f, 14, 1050), -0.5f, 0.2f);
    // Both corrections lie 0.0004 from the fitted -0.5, one on each side, and so under the 0.001
    // limit.
    const TestTextStyle tiny("tiny", styleData(12, 0.0f, 14, 1050), -0.5004f, -0.4996f);

    // Starts with forceSystem on, so that a call which merely left it off at the end would be
    // noticed.
    auto print = [](std::vector<const FigmaTextStyleToken*> tokens, VXFontsManager& manager) {
        std::ostringstream out;
        manager.setForceSystem(true);
        FigmaTextStyleBoilerplateString::printKernCorrections(tokens, out, linearWidth, manager);
        EXPECT_TRUE(manager.forceSystem()) << "forceSystem is given back";
        manager.setForceSystem(false);
        return out.str();
    };
    EXPECT_EQ(print({}, named), "");
    EXPECT_EQ(print({&exact, &tiny}, named), "") << "within 0.001";
    EXPECT_EQ(print({&exact, &offNamed}, missing), "") << "no named font: the named pass learns nothing";
    // The line for .exact appears although its correction is right, because the table is written
    // whole. The values are the fitted ones, with four decimals.
    EXPECT_EQ(print({&exact, &offNamed}, named),
              "case .exact: return -1.2340\n"
              "case .off_named: return -0.5000\n");
}

}  // namespace
