/*
 * Exercises the bridge from setters to converted text: default tag, tag matching, system font
 * kerning and escaping. Checks read either the attributes at a character index of the output,
 * where removed markup no longer counts, or the bridge's own style and correction maps. The
 * default tag and interpolation switch are process-wide, so the tests depend on their initial
 * values at the start.
 */
#include "design_tokens/styles/styled_text_bridge.h"

#include <gtest/gtest.h>

#include "design_tokens/styles/styles_test_support.h"
#include "foundation/text/font_source.h"

namespace {

using vx_figma_styles::StyledTextBridge;
using BridgeTest = DesignStylesTest;

Font systemFont(double size) { return FontSource::installed()->systemFont(size, font_weight::regular); }

TEST_F(BridgeTest, TheDefaultTagIsEmptyUntilSetAndThenStylesOnlyItsOwnTag) {
    // Needs the process-wide tag still unset when the test begins.
    EXPECT_EQ(StyledTextBridge::DefaultTag(), "");
    const Color grey(0.5, 0.5, 0.5);
    StyledTextBridge whole;
    whole.setForegroundColor(grey, StyledTextBridge::DefaultTag());
    EXPECT_EQ(whole.convertString("a <x>b</x>").attributesAt(0).foregroundColor, grey);

    StyledTextBridge::setDefaultTag("body");
    StyledTextBridge tagged;
    tagged.setForegroundColor(grey, StyledTextBridge::DefaultTag());
    const AttributedString out = tagged.convertString("a <body>b</body>");
    // The colour now belongs to the body tag, so the output "a b" has none at index 0 and grey at
    // index 2.
    EXPECT_EQ(out.attributesAt(0).foregroundColor, std::nullopt);
    EXPECT_EQ(out.attributesAt(2).foregroundColor, grey);
}

TEST_F(BridgeTest, TagsMatchWithoutRegardToCaseAndUnstyledTagsLoseTheirMarkup) {
    StyledTextBridge bridge;
    const Color blue(0, 0, 1), red(1, 0, 0);
    bridge.setForegroundColor(blue, "LINK");
    bridge.setForegroundColor(red, "Link");
    EXPECT_EQ(bridge.styles().size(), 2u) << "two tags in the bridge's maps";
    const AttributedString out = bridge.convertString("see <link>here</link>,<br><None>kept</none> <b>open");
    EXPECT_EQ(out.text(), QStringLiteral("see here,\nkept <b>open")) << "unbalanced markup stays";
    ASSERT_TRUE(out.attributesAt(4).foregroundColor);
    // Both spellings match <link>, and the test leaves open which of the two wins.
    EXPECT_TRUE(*out.attributesAt(4).foregroundColor == blue || *out.attributesAt(4).foregroundColor == red);
    // Index 10 is the k of "kept": "see here," fills 0 to 8 and the line break from <br> is 9.
    EXPECT_EQ(out.attributesAt(10).foregroundColor, std::nullopt);
    EXPECT_EQ(bridge.styles().size(), 2u) << "converting changes nothing";
    EXPECT_EQ(bridge.convertString("").length(), 0);
}

TEST_F(BridgeTest, TheSystemFontCorrectionGoesByExactPointSize) {
    struct Row {
        double size;
        std::optional<float> kern;
    };
    // Size 12 has a correction that happens to be zero, so an entry exists; 13.5 and 55 have no
    // entry at all, and 13.5 is not rounded to a neighbour.
    for (const Row& row : {Row{12, 0.0f}, Row{13, 0.08f}, Row{28, -0.38f}, Row{13.5, std::nullopt}, Row{55, std::nullopt}}) {
        StyledTextBridge bridge;
        bridge.setFont(systemFont(row.size), "t");
        EXPECT_EQ(bridge.interpolations().count("t"), row.kern ? 1u : 0u) << row.size;
        const std::optional<float> kern = bridge.styles().at("t").attributes.kern;
        ASSERT_EQ(kern.has_value(), row.kern.has_value()) << row.size;
        if (kern) {
            EXPECT_NEAR(*kern, *row.kern, 1e-6) << row.size;
        }
    }

    StyledTextBridge bridge;
    bridge.setFont(systemFont(13), "t");
    Font serif;
    serif.family = "DejaVu Serif";
    serif.size = 20;
    bridge.setFont(serif, "t");
    bridge.setKern(0.5f, "t");
    // The 0.08 recorded for 13 points is added to the given 0.5, although the font is now a serif
    // of size 20.
    EXPECT_NEAR(*bridge.styles().at("t").attributes.kern, 0.58f, 1e-6) << "the correction survives a family change";
    bridge.setKern(1.0f, "t");
    // The result is 1.0 + 0.08, not 1.58: the correction is kept apart from the given kern, so
    // kerns do not pile up.
    EXPECT_NEAR(bridge.effectiveKern("t"), 1.08f, 1e-6) << "a second kern replaces the first";

    StyledTextBridge::setUseSystemFontInterpolation(false);
    bridge.setFont(systemFont(28), "t");
    // With the switch on, 28 points would have recorded -0.38; the old 0.08 stays and still joins
    // the next kern.
    EXPECT_NEAR(bridge.interpolations().at("t"), 0.08f, 1e-6) << "switched off: the font only";
    bridge.setKern(0.0f, "t");
    EXPECT_NEAR(*bridge.styles().at("t").attributes.kern, 0.08f, 1e-6);
}

TEST_F(BridgeTest, PreparedPlainTextComesBackUnchangedInTheDefaultStyle) {
    StyledTextBridge bridge;
    bridge.setForegroundColor(Color(0, 0, 1), "");
    bridge.setForegroundColor(Color(1, 0, 0), "b");
    const std::string plain = "a<b>&amp; > \"c\"</b>";
    const std::string prepared = StyledTextBridge::prepareString(plain);
    // Only the ampersand and the opening angle bracket are escaped, which is enough to stop a tag
    // from forming. The literal &amp; becomes &amp;amp; so that one round of decoding gives it
    // back.
    EXPECT_EQ(prepared, "a&lt;b>&amp;amp; > \"c\"&lt;/b>");
    EXPECT_EQ(bridge.escapedText(plain), prepared);
    const AttributedString out = bridge.convertString(prepared);
    EXPECT_EQ(out.text(), QString::fromStdString(plain));
    // A single run shows that the red style set for b was not applied to the escaped markup.
    EXPECT_EQ(out.runs().size(), 1u);
}

}  // namespace
