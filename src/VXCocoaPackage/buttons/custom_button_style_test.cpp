/*
 * Tests the style object, its drawer caches, the modifiers and the plain text generator without
 * building a button. A style is changed through setters or modifiers and then read back. The
 * drawer caches fill when a drawer is asked for, so the cache test requests both drawers before it
 * writes anything. The generator test calls applyTo by hand and checks the attributes that reach
 * the text.
 */
#include "VXCocoaPackage/buttons/custom_button_style.h"
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <functional>

namespace {

using M = CustomButtonStyleDefaultModifier;
const Color kRed(1, 0, 0);
const Color kBlue(0, 0, 1);

// The pixmap is filled because a new QPixmap has undefined contents. Differing sizes give the
// tests distinct images to compare with isSameImage.
Image solidImage(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::red);
    return Image(QIcon(pixmap), QSizeF(size, size));
}

// Runs the values through compoundModifier, so these tests cover the shared list as well as the
// single cases.
void apply(CustomButtonStyle& style, std::vector<M> modifiers) { compoundModifier(std::move(modifiers))->modify(style); }

// Pins the starting values that a modifier list builds on: a field no modifier mentions keeps what
// is listed here.
TEST(CustomButtonStyleTest, ANewStyleHasTheDefaults) {
    CustomButtonStyle style;
    EXPECT_FALSE(style.font());
    EXPECT_EQ(style.textColor(), Color(0, 0, 0));
    EXPECT_FALSE(style.alternateTextColor());
    EXPECT_EQ(style.fontBaselineOffset(), 0);
    EXPECT_EQ(style.initialBaseLineOffset(), 0);
    EXPECT_EQ(style.horizontalСontentSizeIncrease(), 0);
    EXPECT_FALSE(style.minContentWidth());
    EXPECT_EQ(style.headIndent(), 0);
    EXPECT_EQ(style.tailIndent(), 0);
    // Compared as raw numbers, so a change to the numbering of the enum fails here too.
    EXPECT_EQ(int(style.alignment()), 4);
    EXPECT_EQ(int(style.lineBreakMode()), 2);
    EXPECT_FALSE(style.allowsDefaultTighteningForTruncation());
    EXPECT_EQ(style.tighteningFactorForTruncation(), 1.0F);
    EXPECT_EQ(style.alphaValueForDisabledState(), 0.5);
    EXPECT_TRUE(style.image().isNull());
    EXPECT_TRUE(style.alternateImage().isNull());
    EXPECT_EQ(style.backgroundStyle(), CellBackgroundStyle::normal);
    EXPECT_EQ(style.underlineStyle(), 0);
    EXPECT_FALSE(style.kern());
    EXPECT_FALSE(style.shadow());
    EXPECT_FALSE(style.alternateShadow());
    EXPECT_FALSE(style.bgFill() || style.bgBorder() || style.altBgFill() || style.altBgBorder());
    EXPECT_EQ(style.bgCornerRadius(), 0);
    EXPECT_EQ(style.borderWidth(), 1.0);
    // Reading the caches must not build a drawer, so both are still empty at this point.
    EXPECT_FALSE(style.cachedDrawer() || style.altCachedDrawer());
    ASSERT_TRUE(style.paragraphStyle());
    // A radius and a width alone are nothing to paint: without a fill or border there is no
    // drawer, and the failed request leaves the cache empty.
    style.setBgCornerRadius(6);
    style.setBorderWidth(3);
    EXPECT_FALSE(style.backgroundDrawer());
    EXPECT_FALSE(style.alternateBackgroundDrawer());
    EXPECT_FALSE(style.cachedDrawer());
}

TEST(CustomButtonStyleTest, DrawersComeFromTheirOwnPaints) {
    CustomButtonStyle style;
    // One paint is enough for a drawer. The border alone gives one whose fill is empty.
    style.setBgBorder(ButtonPaintStyle::color(kRed));
    std::optional<ButtonBackgroundDrawer> normal = style.backgroundDrawer();
    ASSERT_TRUE(normal);
    EXPECT_FALSE(normal->fill());
    EXPECT_TRUE(normal->border());
    // The style does not lend its normal paints to the alternate drawer; a caller that wants the
    // fallback, such as the pressed background, has to make it.
    EXPECT_FALSE(style.alternateBackgroundDrawer());

    CustomButtonStyle alternateOnly;
    alternateOnly.setAltBgFill(ButtonPaintStyle::color(kBlue));
    EXPECT_TRUE(alternateOnly.alternateBackgroundDrawer());
    EXPECT_FALSE(alternateOnly.backgroundDrawer());
}

// Each write of a drawer's sources drops the caches it feeds; other writes keep them.
TEST(CustomButtonStyleTest, DrawerCachesDropOnlyOnTheirSources) {
    // One write and which of the two caches it should empty. Radius and border width feed both
    // drawers, so those rows expect both to go.
    struct Case {
        const char* name;
        // Takes the style by reference so that setters and modifiers fit the same table.
        std::function<void(CustomButtonStyle&)> write;
        bool dropsNormal;
        bool dropsAlternate;
    };
    const std::vector<Case> cases = {
        {"bgFill", [](auto& s) { s.setBgFill(ButtonPaintStyle::color(kBlue)); }, true, false},
        {"bgBorder", [](auto& s) { s.setBgBorder(std::nullopt); }, true, false},
        {"altBgFill", [](auto& s) { s.setAltBgFill(ButtonPaintStyle::color(kRed)); }, false, true},
        {"altBgBorder", [](auto& s) { s.setAltBgBorder(ButtonPaintStyle::color(kRed)); }, false, true},
        {"bgCornerRadius", [](auto& s) { s.setBgCornerRadius(4); }, true, true},
        {"borderWidth", [](auto& s) { s.setBorderWidth(2); }, true, true},
        {"modifier bgFill", [](auto& s) { M::bgFill(std::nullopt).modify(s); }, true, false},
        {"modifier altBorder", [](auto& s) { M::altBorder(std::nullopt).modify(s); }, false, true},
        {"modifier borderWidth", [](auto& s) { M::borderWidth(2).modify(s); }, true, true},
        {"textColor", [](auto& s) { s.setTextColor(kRed); }, false, false},
        {"alpha", [](auto& s) { M::alphaValueForDisabledState(0.3).modify(s); }, false, false},
        {"kern", [](auto& s) { s.setKern(1.5F); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomButtonStyle style;
        style.setBgFill(ButtonPaintStyle::color(kRed));
        style.setBgBorder(ButtonPaintStyle::color(kBlue));
        style.setAltBgFill(ButtonPaintStyle::color(kBlue));
        // Asking for both drawers fills both caches. Without this the later checks for a dropped
        // cache would pass even if the write did nothing.
        const std::optional<ButtonBackgroundDrawer> first = style.backgroundDrawer();
        ASSERT_TRUE(style.alternateBackgroundDrawer());
        ASSERT_TRUE(style.cachedDrawer() && style.altCachedDrawer());
        c.write(style);
        // An empty cache after the write means it was dropped, so the negation lines up with the
        // expected flag.
        EXPECT_EQ(!style.cachedDrawer(), c.dropsNormal);
        EXPECT_EQ(!style.altCachedDrawer(), c.dropsAlternate);
    }

    CustomButtonStyle style;
    style.setBgFill(ButtonPaintStyle::color(kRed));
    // Checks the values behind the caches: a drawer built with width 1.0 must not be handed out
    // again once the width is 2.5.
    EXPECT_EQ(style.backgroundDrawer()->borderWidth(), 1.0);
    style.setBorderWidth(2.5);
    EXPECT_EQ(style.backgroundDrawer()->borderWidth(), 2.5);
    style.setBgCornerRadius(7);
    EXPECT_EQ(style.backgroundDrawer()->cornerRadius(), 7);
}

TEST(CustomButtonStyleTest, CompoundModifiersApplyInOrder) {
    CustomButtonStyle style;
    // Red is written first and blue over it, so the style ends up blue.
    apply(style, {M::textColor(kRed), M::textColor(kBlue)});
    EXPECT_EQ(style.textColor(), kBlue);
    // textMargin overwrites the head indent of 4 with 6 and sets the tail to 8.
    apply(style, {M::customHeadIndent(4), M::textMargin(6, 8)});
    EXPECT_EQ(style.headIndent(), 6);
    EXPECT_EQ(style.tailIndent(), 8);
    // The other way round: the margin sets the tail to 8, then customTailIndent replaces it with
    // 3, while the head would stay 6.
    apply(style, {M::textMargin(6, 8), M::customTailIndent(3)});
    EXPECT_EQ(style.tailIndent(), 3);

    // An empty list changes nothing; applying a modifier twice is applying it once.
    const CustomButtonStyleModifierRef empty = compoundModifier({});
    empty->modify(style);
    EXPECT_EQ(style.textColor(), kBlue);
    const CustomButtonStyleModifierRef kern = compoundModifier({M::kern(2), M::baseLineOffset(1)});
    // Values are set, not added up: two runs leave the kern at 2 and the offset at 1, not 4 and 2.
    kern->modify(style);
    kern->modify(style);
    EXPECT_EQ(style.kern(), 2.0F);
    EXPECT_EQ(style.fontBaselineOffset(), 1.0F);
}

TEST(CustomButtonStyleTest, ImageCasesAndTheImageModifierFlags) {
    const Image a = solidImage(16), b = solidImage(18);
    CustomButtonStyle style;
    apply(style, {M::customImage(a), M::customAlternateImage(b)});
    EXPECT_TRUE(style.image().isSameImage(a));
    // Clearing the normal image must leave the alternate one in place.
    M::customImage(Image()).modify(style);
    EXPECT_TRUE(style.image().isNull());
    EXPECT_TRUE(style.alternateImage().isSameImage(b));

    style.setImage(a);
    // Nothing was assigned to this modifier, so running it must not wipe the images with its own
    // null ones.
    CustomButtonImageModifier fresh;
    fresh.modify(style);
    EXPECT_TRUE(style.image().isSameImage(a));
    EXPECT_TRUE(style.alternateImage().isSameImage(b));

    CustomButtonImageModifier onlyAlternate;
    // A null image counts as assigned: the flag is set and modify clears the alternate image,
    // while the normal one is left alone.
    onlyAlternate.setAlternateImage(Image());
    EXPECT_FALSE(onlyAlternate.imageWasChanged());
    EXPECT_TRUE(onlyAlternate.alternateImageWasChanged());
    onlyAlternate.modify(style);
    EXPECT_TRUE(style.image().isSameImage(a));
    EXPECT_TRUE(style.alternateImage().isNull());

    CustomButtonImageModifier cleared;
    cleared.setImage(Image());
    cleared.modify(style);
    EXPECT_TRUE(style.image().isNull());
}

TEST(CustomButtonStyleTest, ApplyToWritesBothGeneratorsWithOneParagraphStyle) {
    CustomButtonStyle style;
    EmptyCustomButtonAttributedStringGenerator normal, alternate;
    // Set on the generator before the style is applied, to show that a style without a font does
    // not erase it.
    const Font kept{"Kept", "", 11};
    alternate.setFont(kept);
    normal.setKern(0.5F);
    TextShadow shadow;
    shadow.offset = QPointF(0, -1);
    apply(style, {M::textColor(kRed), M::shadow(shadow), M::customTailIndent(10), M::customHeadIndent(3),
                  M::baseLineOffset(1), M::initialBaseLineOffset(2), M::underlineStyle(1)});
    style.setAlignment(ParagraphStyle::Alignment::center);
    style.applyTo(normal, alternate);

    const MutableParagraphStyle& paragraph = *style.paragraphStyle();
    // The style keeps the tail indent as a positive distance of 10, while the paragraph gets it
    // negated. The head indent of 3 goes unchanged into both the first line and the following
    // ones.
    EXPECT_EQ(paragraph.tailIndent, -10);
    EXPECT_EQ(paragraph.headIndent, 3);
    EXPECT_EQ(paragraph.firstLineHeadIndent, 3);
    EXPECT_EQ(paragraph.paragraph.alignment, ParagraphStyle::Alignment::center);
    EXPECT_EQ(paragraph.paragraph.lineBreakMode, ParagraphStyle::LineBreakMode::byClipping);
    EXPECT_EQ(paragraph.tighteningFactorForTruncation, 1.0F);
    // Compares pointers, not contents: both generators must share the style's one paragraph
    // object.
    EXPECT_EQ(normal.paragraphStyle().get(), style.paragraphStyle().get());
    EXPECT_EQ(alternate.paragraphStyle().get(), style.paragraphStyle().get());

    // No alternate colour or shadow: both take the normal ones; no font or kern: generators keep theirs.
    EXPECT_EQ(normal.foregroundColor(), kRed);
    EXPECT_EQ(alternate.foregroundColor(), kRed);
    EXPECT_EQ(alternate.shadow(), shadow);
    EXPECT_EQ(alternate.font(), kept);
    EXPECT_FALSE(normal.font());
    EXPECT_EQ(normal.kern(), 0.5F);

    const AttributedString title = normal.attributedString(normal.preparedString("Go"));
    EXPECT_EQ(title.text(), "Go");
    const TextAttributes attributes = title.attributesAt(0);
    // The baseline offset of 1 and the initial offset of 2 reach the text as their sum.
    EXPECT_EQ(attributes.baselineOffset, 3.0F);
    EXPECT_EQ(attributes.underlineStyle, 1);
    EXPECT_EQ(attributes.foregroundColor, kRed);
    EXPECT_EQ(attributes.kern, 0.5F);

    // A second apply refills the same object.
    const MutableParagraphStyle* before = style.paragraphStyle().get();
    apply(style, {M::alternateTextColor(kBlue), M::customTailIndent(0)});
    style.applyTo(normal, alternate);
    EXPECT_EQ(style.paragraphStyle().get(), before);
    // The reference taken before the second apply is still valid because the object is refilled in
    // place, so it shows the new indent.
    EXPECT_EQ(paragraph.tailIndent, 0);
    // Once an alternate colour is set, the alternate generator stops following the normal red.
    EXPECT_EQ(alternate.foregroundColor(), kBlue);
    EXPECT_EQ(normal.foregroundColor(), kRed);
}

TEST(CustomButtonStyleTest, TheEmptyGeneratorSumsItsBaselineOffsets) {
    EmptyCustomButtonAttributedStringGenerator generator;
    // With nothing set the text carries no attributes at all, not even a zero offset.
    EXPECT_TRUE(generator.attributedString("OK").attributesAt(0).empty());
    generator.setInitialBaseLineOffset(2);
    EXPECT_EQ(generator.attributedString("OK").attributesAt(0).baselineOffset, 2.0F);
    generator.setBaselineOffset(1);
    // The offsets add up as 2 + 1 = 3 and cover the second character too.
    EXPECT_EQ(generator.attributedString("OK").attributesAt(1).baselineOffset, 3.0F);
    // The plain generator takes no markup: the tag comes back as ordinary text.
    EXPECT_EQ(generator.preparedString("<b>"), "<b>");
}

}  // namespace
