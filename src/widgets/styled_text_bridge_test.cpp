/*
 * Pins down how a bridge turns tagged text into attributes: kern correction, layering of styles,
 * escaping, copying and the shared presets. The checks convert a short string and read the
 * attributes at an index, which counts characters of the converted text and not of the tagged
 * source. Two tests change process-wide state, the correction switch and one preset, and put it
 * back before they end, because other tests in the same process read it.
 */
#include "widgets/styled_text_bridge.h"

#include <gtest/gtest.h>

#include "foundation/text/font_source.h"
#include "widgets/styled_text_bridge_predefined.h"

namespace {

Font systemFont(double size) { return FontSource::installed()->systemFont(size, font_weight::regular); }

// The kern of the first character of `text` inside `<b>`.
std::optional<float> kernOfB(const StyledTextBridge& bridge) {
    // The converted text is xy, so index 1 is the y. An empty result means that the tag carries no
    // kern.
    return bridge.convertString("x<b>y</b>").attributesAt(1).kern;
}

TEST(StyledTextBridgeTest, TheSystemFontCorrectionAddsToTheAskedKernInEitherOrder) {
    StyledTextBridge fontFirst;
    fontFirst.setFont(systemFont(17), "b");
    fontFirst.setKern(1.0f, "b");
    StyledTextBridge kernFirst;
    kernFirst.setKern(1.0f, "b");
    kernFirst.setFont(systemFont(17), "b");
    // The correction for size 17 is 0.43, so an asked kern of 1.0 becomes 1.43 whichever setter
    // ran first.
    for (const StyledTextBridge* bridge : {&fontFirst, &kernFirst}) {
        EXPECT_FLOAT_EQ(bridge->effectiveKern("b"), 1.43f);
        ASSERT_TRUE(kernOfB(*bridge));
        EXPECT_FLOAT_EQ(*kernOfB(*bridge), 1.43f);
    }

    // Sizes the table lacks leave the earlier correction; a new tag gets none.
    fontFirst.setFont(systemFont(13.5), "b");
    // 13.5 is a fractional size and 55 a whole one without an entry. Both keep the 0.43 recorded
    // for size 17, so the sum stays 1.43.
    fontFirst.setFont(systemFont(55), "b");
    EXPECT_FLOAT_EQ(fontFirst.effectiveKern("b"), 1.43f);
    StyledTextBridge fresh;
    fresh.setFont(systemFont(13.5), "b");
    fresh.setKern(2.0f, "b");
    EXPECT_EQ(kernOfB(fresh), 2.0f);
    // No record is made at all, not even one of zero.
    EXPECT_TRUE(fresh.interpolations().empty());

    // A named family never gets a correction.
    StyledTextBridge named;
    Font serif;
    serif.family = "DejaVu Serif";
    serif.size = 17;
    named.setFont(serif, "b");
    named.setKern(1.0f, "b");
    EXPECT_EQ(kernOfB(named), 1.0f);

    // What counts is the switch at the time of setFont(): the conversion below runs with the
    // switch on again and still finds no kern. No ASSERT stands between the two calls, as an early
    // return would leave the switch off for later tests.
    StyledTextBridge::setUseSystemFontInterpolation(false);
    StyledTextBridge off;
    off.setFont(systemFont(17), "b");
    StyledTextBridge::setUseSystemFontInterpolation(true);
    EXPECT_EQ(kernOfB(off), std::nullopt);

    EXPECT_EQ(StyledTextBridgeCore::systemFontTracking(13), -0.08f);
    EXPECT_EQ(StyledTextBridgeCore::systemFontTracking(24), 0.07f);
    EXPECT_EQ(StyledTextBridgeCore::systemFontTracking(76), 0.07f);
    for (double size : {5.0, 55.0, 73.0, 77.0, 12.5}) EXPECT_EQ(StyledTextBridgeCore::systemFontTracking(size), std::nullopt);
    // Counts the whole sizes from 0 to 100 that have an entry, so a row lost from the table or
    // added to it in that range shows up here.
    int listed = 0;
    for (int size = 0; size <= 100; ++size) listed += StyledTextBridgeCore::systemFontTracking(size).has_value();
    EXPECT_EQ(listed, 59);
}

TEST(StyledTextBridgeTest, TheDefaultStyleLiesUnderTheTextAndTagsWinOverIt) {
    StyledTextBridge bridge;
    const Color grey(0.5, 0.5, 0.5), blue(0, 0, 1);
    bridge.setForegroundColor(grey, StyledTextBridge::DefaultTag());
    bridge.setFont(systemFont(13), StyledTextBridge::DefaultTag());
    bridge.setForegroundColor(blue, "b");
    bridge.setCursor(Qt::PointingHandCursor, "b");
    bridge.setUnderlineStyle(1, "b");

    // The br tag becomes a newline, while the u tag, which has no style here, stays in the text as
    // written. "Removing " fills indices 0 to 8, so 9 is the digit 3, 15 the end of "items" and 16
    // the space after it.
    const AttributedString out = bridge.convertString("Removing <b>3 items</b> from<br>Disk <u>x</u>");
    EXPECT_EQ(out.text(), QStringLiteral("Removing 3 items from\nDisk <u>x</u>"));
    const TextAttributes plain = out.attributesAt(0), bold = out.attributesAt(9);
    EXPECT_EQ(plain.foregroundColor, grey);
    EXPECT_EQ(plain.font, systemFont(13));
    EXPECT_EQ(bold.foregroundColor, blue);
    EXPECT_EQ(bold.font, systemFont(13)) << "what the tag leaves unset shows through";
    EXPECT_EQ(bold.cursor, Qt::PointingHandCursor) << "the cursor joins the tag's other attributes";
    EXPECT_EQ(bold.underlineStyle, 1);
    EXPECT_EQ(out.attributesAt(16).foregroundColor, grey);
    // The last character is the closing bracket of the u tag, which was kept as text.
    EXPECT_EQ(out.attributesAt(out.length() - 1).foregroundColor, grey) << "an unstyled tag gets the default only";

    bridge.setForegroundColor(grey, "b");
    EXPECT_EQ(bridge.convertString("<b>x</b>").attributesAt(0).foregroundColor, grey) << "setting again replaces";
    // The stored style carries the tag it is filed under as its name.
    EXPECT_EQ(bridge.styles().at("b").name, "b");
}

TEST(StyledTextBridgeTest, PreparedNamesComeBackLiterallyAndUnstyled) {
    StyledTextBridge bridge;
    bridge.setUnderlineStyle(1, "b");
    const std::string name = "a<b>x</b> & &lt; > «key»\nend";
    const std::string prepared = StyledTextBridge::prepareString(name);
    // In this name only ampersands and opening angle brackets are replaced. The ampersand of the
    // lt entity already in the name is escaped too; without that, conversion would turn those four
    // characters into a bracket.
    EXPECT_EQ(prepared, "a&lt;b>x&lt;/b> &amp; &amp;lt; > «key»\nend");

    const AttributedString alone = bridge.convertString(prepared);
    EXPECT_EQ(alone.string(), name);
    // An underline anywhere would mean that part of the name was read as a b tag.
    for (qsizetype i = 0; i < alone.length(); ++i) ASSERT_EQ(alone.attributesAt(i).underlineStyle, std::nullopt) << i;

    const AttributedString inside = bridge.convertString("Removing <b>" + bridge.preparedString(name) + "</b>");
    EXPECT_EQ(inside.string(), "Removing " + name);
    // The name contains a closing b of its own, which must not end the outer tag early: the final
    // d of "end" is still underlined.
    EXPECT_EQ(inside.attributesAt(inside.length() - 1).underlineStyle, 1);
}

TEST(StyledTextBridgeTest, ACopyConvertsAlikeAndStartsWithoutKernRecords) {
    StyledTextBridge bridge;
    bridge.setFont(systemFont(17), "b");
    bridge.setKern(1.0f, "b");
    bridge.setStrikethrough(StyledTextBridge::DefaultTag());
    const auto copy = bridge.makeCopy();
    const std::string text = "a <b>b</b> c";
    EXPECT_EQ(copy->convertString(text), bridge.convertString(text));
    // Both bridges convert alike although these records are empty, because the copied tag style
    // already holds the corrected kern of 1.43. The records matter once a kern is set again, as
    // below.
    EXPECT_TRUE(copy->kernValues().empty());
    EXPECT_TRUE(copy->interpolations().empty());

    copy->setKern(2.0f, "b");
    EXPECT_EQ(kernOfB(*copy), 2.0f) << "no correction for the font set before the copy";
    EXPECT_FLOAT_EQ(*kernOfB(bridge), 1.43f) << "the original is untouched";
}

TEST(StyledTextBridgePredefinedTest, SystemFontsOfThePredefinedBridgesAreCorrected) {
    const AttributedString later = StyledTextBridgePredefined::rateDialogRemindMeLaterBridge()->convertString("Later");
    ASSERT_TRUE(later.attributesAt(0).kern);
    // The preset sets no kern, so 0.31 is the correction for size 16 alone.
    EXPECT_FLOAT_EQ(*later.attributesAt(0).kern, 0.31f);
    EXPECT_EQ(later.paragraphStyle().alignment, ParagraphStyle::Alignment::center);
    EXPECT_EQ(later.paragraphStyle().lineBreakMode, ParagraphStyle::LineBreakMode::byTruncatingTail);
    EXPECT_EQ(later.attributesAt(0).foregroundColor, Color::fromBytes(0x4d, 0x5a, 0xb8));

    const AttributedString types =
        StyledTextBridgePredefined::supportedDocumentTypesNameStyle()->convertString("Documents <b>PDF</b>");
    // Index 0 has the default style and index 10 is the P inside the b tag. Both fonts are asked
    // for at size 13, where the table holds -0.08: the correction has the opposite sign of the
    // tabled value.
    for (qsizetype at : {0, 10}) {
        ASSERT_TRUE(types.attributesAt(at).kern) << at;
        EXPECT_FLOAT_EQ(*types.attributesAt(at).kern, 0.08f) << at;
    }
    EXPECT_EQ(types.attributesAt(0).font->weight, font_weight::medium);
    EXPECT_EQ(types.attributesAt(10).font->weight, font_weight::bold);

    // Shared: what one caller adds, every label sees; a setter replaces the bridge.
    const auto confirm = StyledTextBridgePredefined::welcomeScreenClickConfirmStyle();
    // Compares pointers, so this checks for the same object and not for equal styles.
    EXPECT_EQ(confirm, StyledTextBridgePredefined::welcomeScreenClickConfirmStyle());
    EXPECT_EQ(confirm->convertString("x").paragraphStyle().lineBreakMode, ParagraphStyle::LineBreakMode::byWordWrapping);
    const auto replacement = std::make_shared<StyledTextBridge>();
    StyledTextBridgePredefined::setWelcomeScreenClickConfirmStyle(replacement);
    EXPECT_EQ(StyledTextBridgePredefined::welcomeScreenClickConfirmStyle(), replacement);
    // The preset outlives this test, so the bridge kept in confirm goes back into its slot.
    StyledTextBridgePredefined::setWelcomeScreenClickConfirmStyle(confirm);
}

}  // namespace
