// The application text styles, the bridges and attributes made from them, and the calibration of
// their kern corrections.

#include "widgets/figma_text_style.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <unordered_set>

#include "foundation/text/fake_font_source_test_support.h"
#include "widgets/figma_text_style_calibration.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Style = FigmaTextStyle;
using W = AppFigmaFontWeight;
using Align = ParagraphStyle::Alignment;
using Break = ParagraphStyle::LineBreakMode;
using Generator = TextStyleApplierGenerator;

// The bridge's system-font correction for a size: the tracking with its sign reversed.
float trackingCorrection(double size) { return -StyledTextBridgeCore::systemFontTracking(size).value_or(0.0f); }

// Puts back the two class-wide StyledTextBridge settings after each test. One test turns the
// system-font interpolation off and two set the default tag to "d"; left in place, either would
// change the tags and kerns that later tests in the same process read.
class FigmaTextStyleTest : public ::testing::Test {
protected:
    void TearDown() override {
        StyledTextBridge::setDefaultTag("");
        StyledTextBridge::setUseSystemFontInterpolation(true);
    }
};

// Raw values are dense, 0 to 46, in the order of allCases(), so an index and a raw value are
// interchangeable. The calibration tests below rely on this when they look up printed rows by
// position. A new style changes the count here, the first invalid raw value and the row counts in
// those tests.
TEST_F(FigmaTextStyleTest, TheTable) {
    ASSERT_EQ(Style::allCases().size(), 47u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < Style::allCases().size(); ++i) {
        const Style style = Style::allCases()[i];
        EXPECT_EQ(style.rawValue(), static_cast<Style::RawValue>(i)) << "raw-value order";
        EXPECT_EQ(Style::fromRaw(style.rawValue()), style);
        const AppTextStyleData& data = style.textStyleData();
        // Both fields are optional in the data, and the button test further down dereferences the
        // kern of each style without a check of its own.
        EXPECT_TRUE(data.kern && data.lineHeight) << style.styleName() << ": every style has both";
        EXPECT_TRUE(data.name == "SF Pro Text" || data.name == "SF Pro Display") << style.styleName();
        // Equal names collapse in the set, so 47 entries at the end prove that no two styles share
        // a name.
        names.insert(style.styleName());
    }
    EXPECT_EQ(names.size(), 47u);
    // Fails when equality confuses two styles: the set would then merge them if their hashes
    // agree.
    EXPECT_EQ((std::unordered_set<Style>(Style::allCases().begin(), Style::allCases().end()).size()), 47u);

    struct Row {
        Style style;
        const char* name;
        AppTextStyleData data;
        float correction;
    };
    const Row rows[] = {
        {Style::button_getpro, "button_getpro", {"SF Pro Text", W::bold, 12, 0.0f, 940, 20}, 0.0f},
        {Style::popups_subtitle1, "popups_subtitle1", {"SF Pro Display", W::medium, 14, -0.26f, 890, 27}, 0.8028f},
        {Style::text_footnotes, "text_footnotes", {"SF Pro Text", W::regular, 11, 0.06f, 815, 10}, 0.0f},
        {Style::small, "small", {"SF Pro Text", W::bold, 10, -0.1109f, 767, 14}, -0.0129f},
        {Style::title1, "title1", {"SF Pro Text", W::heavy, 24, 0.07f, 1953, 30}, -1.0187f},
        {Style::title5, "title5", {"SF Pro Text", W::medium, 18, -0.08f, 1339, 18}, -0.0495f},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.style.styleName(), row.name);
        EXPECT_EQ(row.style.textStyleData(), row.data) << row.name;
        EXPECT_EQ(row.style.kernCorrection(), row.correction) << row.name;
    }
    EXPECT_EQ(Style::fromRaw(46), Style::title5);
    // -1 and 47 are the nearest values on either side of the valid range. This lookup answers
    // nullopt for them, while the raw-value functions stop the process (see the death test).
    for (Style::RawValue raw : {-1, 47, 1000}) EXPECT_EQ(Style::fromRaw(raw), std::nullopt) << raw;
}

// The fake source really offers a family called "SF Pro Text" with a heavy face, so a lookup by
// name would succeed. Getting "Fake Sans" shows that the design's family name only selects the
// kind of system font.
TEST_F(FigmaTextStyleTest, FontsAreAlwaysSystemFonts) {
    const FakeFontSource source({{"SF Pro Text", {{"Heavy", 800, false}}}});
    struct Row {
        const char* family;
        SystemFontKind kind;
        const char* systemFamily;
    };
    const Row rows[] = {
        {"Azeret Mono", SystemFontKind::monospaced, "Fake Mono"},
        {"SF Pro Text", SystemFontKind::proportional, "Fake Sans"},  // installed, still not used
        {"SF Pro Display", SystemFontKind::proportional, "Fake Sans"},
        {"Public Sans", SystemFontKind::proportional, "Fake Sans"},
        {"Roboto", SystemFontKind::proportional, "Fake Sans"},
        {"Fira Mono", SystemFontKind::proportional, "Fake Sans"},  // only the one family is monospaced
    };
    for (const Row& row : rows) {
        const Font font = AppTextStyleData{row.family, W::heavy, 24, 0.0f, 0, 30}.font(source);
        EXPECT_EQ(font.system, row.kind) << row.family;
        EXPECT_EQ(font.family, row.systemFamily) << row.family;
        EXPECT_EQ(font.size, 24);
        EXPECT_EQ(font.weight, font_weight::heavy);
        EXPECT_FALSE(font.italic);
    }
    const std::pair<W, double> weights[] = {{W::medium, font_weight::medium},     {W::bold, font_weight::bold},
                                            {W::regular, font_weight::regular},   {W::light, font_weight::light},
                                            {W::semibold, font_weight::semibold}, {W::heavy, font_weight::heavy}};
    for (const auto& [weight, platform] : weights) EXPECT_EQ(platformWeight(weight), platform);
    // No source is passed to font() here, so only the kind, size and weight are compared; the
    // family name may differ between machines.
    for (const Style style : Style::allCases()) {
        const Font font = style.textStyleData().font();
        EXPECT_EQ(font.system, SystemFontKind::proportional) << style.styleName();
        EXPECT_EQ(font.size, style.textStyleData().size);
        EXPECT_EQ(font.weight, platformWeight(style.textStyleData().weight));
    }
}

// Three values meet here: the design's kern, the style's stored correction and the bridge's own
// system-font tracking. The makers that take a style subtract the second from the first, apply()
// hands over the first alone, and the bridge adds the third later. So kernValues() shows what was
// asked for and effectiveKern() what the text gets.
TEST_F(FigmaTextStyleTest, TheKernHandedToTheBridge) {
    const Color white(1, 1, 1);
    const std::string& tag = StyledTextBridge::DefaultTag();
    // at() needs an entry for the tag, so a maker that put its kern under another tag fails here
    // instead of reading as 0.
    auto asked = [&](const std::shared_ptr<StyledTextBridge>& bridge) { return bridge->kernValues().at(tag); };

    EXPECT_NEAR(appliedKern(Style::title1), 1.0887f, 1e-6);
    // Both literals are floats, so the expected value is itself a float subtraction, 0.07 -
    // (-1.0187) = 1.0887. The exact comparison fails on a difference in the last bit, which the
    // tolerance above would hide.
    EXPECT_EQ(appliedKern(Style::title1), 0.07f - -1.0187f) << "in 32-bit floats";
    // 0.07 - 0.02 = 0.05: the stored -1.0187 plays no part once a correction is given.
    EXPECT_NEAR(appliedKern(Style::title1, std::nullopt, 0.02f), 0.05f, 1e-6) << "a given correction replaces it";
    EXPECT_NEAR(asked(Generator::makeStyledTextBridge(Style::title1, FigmaColor::varHeaderBg)), 1.0887f, 1e-6);
    EXPECT_NEAR(asked(Generator::makeStyledTextBridge(Style::title1, white, Align::left, Break::byWordWrapping,
                                                      std::nullopt, 0.02f)),
                0.05f, 1e-6);
    StyledTextBridge applied;
    apply(applied, Style::title1);
    EXPECT_FLOAT_EQ(applied.kernValues().at(tag), 0.07f) << "apply hands over the uncorrected kern";
    // The bridge adds its own correction for the system font at 24 pt.
    EXPECT_NEAR(applied.effectiveKern(tag), 0.07f + trackingCorrection(24), 1e-6);

    // A given kern wins whatever the style and correction.
    for (const Style style : {Style::title1, Style::button_getpro, Style::popups_subtitle1}) {
        EXPECT_EQ(asked(Generator::makeStyledTextBridge(style, FigmaColor::varHeaderBg, Align::left,
                                                        Break::byTruncatingTail, 0.5f)),
                  0.5f);
        // Were the correction still subtracted from a given kern, this would come out as 0.5 - 0.3
        // = 0.2.
        EXPECT_EQ(asked(Generator::makeStyledTextBridge(style, white, Align::left, Break::byTruncatingTail, 0.5f,
                                                        0.3f)),
                  0.5f);
    }

    // button_getpro: 0 in every path.
    const Style getPro = Style::button_getpro;
    EXPECT_EQ(asked(Generator::makeStyledTextBridge(getPro, FigmaColor::varHeaderBg)), 0.0f);
    EXPECT_EQ(asked(Generator::makeStyledTextBridge(getPro, white)), 0.0f);
    StyledTextBridge getProApplied;
    apply(getProApplied, getPro);
    EXPECT_EQ(getProApplied.kernValues().at(tag), 0.0f);
    EXPECT_EQ(makeTextAttributes(getPro).kern, 0.0f);
}

// The preset is read back through attributedString("x"), because text outside any markup takes the
// default tag's style. That checks what a caller would see and not just what the bridge stores.
TEST_F(FigmaTextStyleTest, BuildersPresetTheDefaultTag) {
    auto bridge = Generator::makeStyledTextBridge(Style::button_getpro, FigmaColor::varHeaderBg);
    const TextAttributes a = bridge->attributedString("x").attributesAt(0);
    EXPECT_EQ(a.font, Style(Style::button_getpro).textStyleData().font());
    EXPECT_EQ(a.foregroundColor, FigmaColor::varHeaderBg.color());
    ASSERT_TRUE(a.paragraphStyle);
    // Equal minimum and maximum heights fix each line at the design's 20 points, whatever the
    // font's natural height.
    EXPECT_EQ(a.paragraphStyle->minimumLineHeight, 20);
    EXPECT_EQ(a.paragraphStyle->maximumLineHeight, 20);
    EXPECT_EQ(a.paragraphStyle->alignment, Align::left) << "the default alignment";
    EXPECT_EQ(a.paragraphStyle->lineBreakMode, Break::byTruncatingTail) << "the default line-break mode";
    // Compares the whole paragraph style, so the defaults of paragraphStyle() and those of the
    // bridge maker have to change together.
    EXPECT_EQ(*a.paragraphStyle, Style(Style::button_getpro).paragraphStyle());
    EXPECT_NEAR(*a.kern, trackingCorrection(12), 1e-6) << "0 plus the bridge's correction";

    const Color grey(0.3, 0.3, 0.3);
    auto centred = Generator::makeStyledTextBridge(Style::title5, grey, Align::center, Break::byWordWrapping);
    const ParagraphStyle p = *centred->attributedString("x").attributesAt(0).paragraphStyle;
    EXPECT_EQ(p.alignment, Align::center);
    EXPECT_EQ(p.lineBreakMode, Break::byWordWrapping);
    EXPECT_EQ(p.fixedLineHeight(), 18.0);
    EXPECT_EQ(centred->attributedString("x").attributesAt(0).foregroundColor, grey);

    // A ready font: the kern only when given, the line height only when given.
    Font serif;
    serif.family = "DejaVu Serif";
    serif.size = 12;
    const TextAttributes plain = Generator::makeStyledTextBridge(grey, serif)->attributedString("x").attributesAt(0);
    EXPECT_EQ(plain.font, serif);
    // The kern is absent here, not 0: with a ready font there is no style to take one from.
    EXPECT_EQ(plain.kern, std::nullopt);
    EXPECT_EQ(plain.paragraphStyle->minimumLineHeight, ParagraphStyle::defaultParagraphStyle().minimumLineHeight);
    EXPECT_EQ(plain.paragraphStyle->maximumLineHeight, ParagraphStyle::defaultParagraphStyle().maximumLineHeight);
    const TextAttributes set =
        Generator::makeStyledTextBridge(grey, serif, 0.5f, 20.0, Align::right)->attributedString("x").attributesAt(0);
    // The kern arrives exactly as given, since a ready font has no stored correction to subtract.
    EXPECT_EQ(set.kern, 0.5f);
    EXPECT_EQ(set.paragraphStyle->fixedLineHeight(), 20.0);
    EXPECT_EQ(set.paragraphStyle->alignment, Align::right);

    // The builders style the class-wide default tag, whatever it is.
    StyledTextBridge::setDefaultTag("d");
    auto tagged = Generator::makeStyledTextBridge(Style::footnote2, FigmaColor::varHeaderBg);
    EXPECT_EQ(tagged->styles().count("d"), 1u);
    // The markup is gone from the result, which reads "xy", so index 1 is the tagged "y".
    EXPECT_EQ(tagged->attributedString("x<d>y</d>").attributesAt(1).font, Style(Style::footnote2).textStyleData().font());
}

TEST_F(FigmaTextStyleTest, ApplyingAStyleToOneTag) {
    StyledTextBridge bridge;
    const Color red(1, 0, 0);
    // The tag gets a colour and a paragraph style first, so that what apply() leaves alone can be
    // told from what it writes.
    bridge.setForegroundColor(red, "b");
    bridge.setParagraphStyle(ParagraphStyle::defaultParagraphStyle(), "b");
    apply(bridge, Style::headline, std::nullopt, "b");
    // A copy, taken before the second apply() below changes the tag's colour.
    const TextAttributes kept = bridge.styles().at("b").attributes;
    EXPECT_EQ(kept.foregroundColor, red) << "no colour token keeps the tag's colour";
    EXPECT_EQ(kept.font, Style(Style::headline).textStyleData().font());
    EXPECT_EQ(kept.paragraphStyle, ParagraphStyle::defaultParagraphStyle()) << "apply sets no paragraph style";
    EXPECT_FLOAT_EQ(bridge.kernValues().at("b"), -0.23f);

    apply(bridge, Style::headline, FigmaColor::fromRaw(1002), "b");
    EXPECT_EQ(bridge.styles().at("b").attributes.foregroundColor, FigmaColor::color(1002));

    // The raw-value form does the same.
    StyledTextBridge raw;
    raw.setForegroundColor(red, "b");
    raw.setParagraphStyle(ParagraphStyle::defaultParagraphStyle(), "b");
    objcApply(raw, Style(Style::headline).rawValue(), 1002, "b");
    // The other bridge had the style applied twice and this one once. Equal results therefore also
    // show that applying a style again replaces its kern of -0.23 and does not add to it.
    EXPECT_EQ(raw.styles(), bridge.styles());
    EXPECT_EQ(raw.kernValues(), bridge.kernValues());

    // The tag defaults to the class-wide default tag.
    StyledTextBridge::setDefaultTag("d");
    StyledTextBridge byDefault;
    apply(byDefault, Style::footnote2);
    EXPECT_EQ(byDefault.styles().count("d"), 1u);
}

TEST_F(FigmaTextStyleTest, AttributesAndButtonModifiersOfAStyle) {
    for (const Style style : Style::allCases()) {
        const AppTextStyleData& data = style.textStyleData();
        EXPECT_EQ(makeTextAttributes(style), (TextAttributes{.font = data.font(), .kern = data.kern}))
            << style.styleName() << ": the font and the uncorrected kern, nothing else";

        CustomButtonStyle button;
        makeButtonStyleModifier(style)->modify(button);
        EXPECT_EQ(button.font(), data.font());
        ASSERT_TRUE(button.kern());
        // A button gets the design's kern plus the tracking for its size; the stored correction is
        // left out, as with apply().
        EXPECT_NEAR(*button.kern(), *data.kern + trackingCorrection(data.size), 1e-6) << style.styleName();
    }
    // With the interpolation off the tracking term drops out, which leaves title1's plain 0.07.
    // TearDown() turns it on again.
    StyledTextBridge::setUseSystemFontInterpolation(false);
    CustomButtonStyle uncorrected;
    makeButtonStyleModifier(Style::title1)->modify(uncorrected);
    EXPECT_EQ(uncorrected.kern(), 0.07f);

    // Appending replaces the font and the kern and keeps the rest.
    Font serif;
    serif.family = "DejaVu Serif";
    TextAttributes attributes{.font = serif, .foregroundColor = Color(1, 0, 0), .kern = 9.0f};
    // The old kern of 9 is replaced by caption2's 0.06; adding would give 9.06.
    appendComponentsWithStyle(attributes, Style(Style::caption2).rawValue());
    EXPECT_EQ(attributes, (TextAttributes{.font = Style(Style::caption2).textStyleData().font(),
                                          .foregroundColor = Color(1, 0, 0),
                                          .kern = 0.06f}));
}

// EXPECT_DEATH runs its statement in a child process, so the bridge and attributes here stay
// untouched between the checks. The pattern is a regular expression, hence the escaped
// parentheses.
TEST(FigmaTextStyleDeathTest, RawValuesOutsideTheTablesStop) {
    StyledTextBridge bridge;
    TextAttributes attributes;
    EXPECT_DEATH(objcApply(bridge, 47, 1002, ""), "unexpected enum case 'FigmaTextStyle\\(rawValue: 47\\)'");
    // Style 0 is valid, so the colour's raw value is what stops the process.
    EXPECT_DEATH(objcApply(bridge, 0, 1081, ""), "unexpected enum case 'FigmaColor\\(rawValue: 1081\\)'");
    EXPECT_DEATH(appendComponentsWithStyle(attributes, -1), "FigmaTextStyle\\(rawValue: -1\\)");
}

// A width that falls as the correction grows and meets each style's width at `shifted` for
// title1 and at the stored correction for every other style.
KernWidthMeasure fakeWidth(float shift) {
    // The shift is captured by value because the returned function outlives this call. The width
    // drops 100 points for each point of correction, so exactly one correction fits. For title1
    // with a shift of 0.01 that is -1.0187 + 0.01 = -1.0087, where the width is the design's 1953;
    // at a correction of 0 it would be 1953 - 100.87 = 1852.13.
    return [shift](Style style, float correction) {
        const float fits = style.kernCorrection() + (style == Style::title1 ? shift : 0.0f);
        return style.textStyleData().boilerplateWidth - 100.0 * (correction - fits);
    };
}

TEST_F(FigmaTextStyleTest, CalibrationPrintsTheWholeTableOnlyWhenACorrectionIsOff) {
    EXPECT_NEAR(calibrateKernCorrection(Style::title1, fakeWidth(0)), -1.0187f, 1e-5);
    std::ostringstream same;
    // A shift of 0.0009 stays just under the 0.001 limit, so even title1 counts as fitting. The
    // 0.01 used next is well over it.
    calibrateKernCorrections(same, fakeWidth(0.0009f));
    EXPECT_EQ(same.str(), "") << "within 0.001";

    std::ostringstream off;
    calibrateKernCorrections(off, fakeWidth(0.01f));
    std::istringstream lines(off.str());
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) table.push_back(line);
    // Stops the test here if rows are missing, since the checks below index up to row 46.
    ASSERT_EQ(table.size(), 47u);
    // Only the start of the line is compared. The stored correction is 0, and four-decimal
    // formatting prints a result a hair below zero as -0.0000.
    EXPECT_EQ(table[0].rfind("case .button_getpro: return ", 0), 0u);
    EXPECT_EQ(table[6], "case .largetitle3: return 0.2377");
    // Only title1 was shifted, yet it brings out all the rows; the others, such as title5 below,
    // still show their stored corrections.
    EXPECT_EQ(table[42], "case .title1: return -1.0087");
    EXPECT_EQ(table[46], "case .title5: return -0.0495");
}

// With this machine's fonts: a wider text for a smaller correction, and nothing or a whole table.
TEST_F(FigmaTextStyleTest, CalibrationWithTheInstalledFonts) {
    // The correction is subtracted from the kern, so -1 widens each gap by a point and 1 narrows
    // it by a point.
    const double wide = boilerplateTextWidth(Style::footnote2, -1.0f);
    const double narrow = boilerplateTextWidth(Style::footnote2, 1.0f);
    EXPECT_GT(narrow, 300);
    // Two points over about 150 gaps make 300; the tolerance of 20 accepts a sample with 140 to
    // 160 gaps.
    EXPECT_NEAR(wide - narrow, 2.0 * 150, 20) << "two points more per character gap";

    std::ostringstream out;
    // Whether the stored corrections fit depends on the installed fonts, so the test accepts
    // either outcome and checks only the form of the rows.
    calibrateKernCorrections(out);
    std::istringstream lines(out.str());
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // The modulo keeps the index valid if more than 47 lines are printed; the count check at
        // the end then reports the surplus.
        const std::string head = "case ." + std::string(Style::allCases()[count % 47].styleName()) + ": return ";
        ASSERT_EQ(line.substr(0, head.size()), head);
        // The search starts after the head because "case ." has a dot of its own. From the
        // number's dot to the end of the line there must be five characters: the dot and four
        // decimals.
        EXPECT_EQ(line.size() - line.find('.', head.size()), 5u) << line;
    }
    EXPECT_TRUE(count == 0 || count == 47) << count;
}

}  // namespace
