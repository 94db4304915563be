/*
 * Checks the fonts manager, the fonts factory, the sample text and the conversion to QFont, mostly
 * against fake sources so that results do not depend on the machine's fonts. Small helpers build
 * the fakes, the styles and the common system font expectation. Tests make their own manager or
 * factory, except where the shared factory or the installed fonts are the subject. Those parts
 * need a running QGuiApplication.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include <memory>

#include "foundation/text/fake_font_source_test_support.h"
#include "foundation/text/fonts_factory.h"
#include "foundation/text/fonts_manager.h"
#include "foundation/text/text_style_data.h"

namespace {

using W = FigmaFontWeight;

FontFaceInfo face(std::string style, double weight, bool italic = false) { return {std::move(style), weight, italic}; }

// Each entry serves a case: SF Pro Display is left out so that a design family can be missing,
// "Other Family" is listed but not one the manager caches, and Thin, Black and Italic carry a
// weight here that the cache must ignore because their style names give none.
std::shared_ptr<FakeFontSource> designFamilies() {
    return std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{
        {"SF Mono", {face("Regular", 400), face("Semibold", 600)}},
        {"Monaco", {face("Regular", 400)}},
        {"SF Pro Text",
         {face("Regular", 400), face("Medium", 500), face("Medium Italic", 500, true), face("Semibold Italic", 600, true),
          face("Thin", 100), face("Black", 900), face("Italic", 400, true)}},
        {"Other Family", {face("Regular", 400)}},
    });
}

TextStyleData style(std::string name, W weight, double size) { return TextStyleData{std::move(name), weight, size, std::nullopt, 0, std::nullopt, std::nullopt};
}

// Compares the kind and not the family, which is just a made-up name in the fakes; the family is
// printed only to help when the kind is wrong.
void expectSystem(const Font& font, SystemFontKind kind, double size, double weight, bool italic = false) {
    EXPECT_EQ(font.system, kind) << font.family;
    EXPECT_EQ(font.size, size);
    EXPECT_EQ(font.weight, weight);
    EXPECT_EQ(font.italic, italic);
}

TEST(FontsManagerTest, TheCacheKeysFacesByFamilyWeightAndItalicAndSkipsStylesThatNameNoWeight) {
    VXFontsManager manager(designFamilies());
    manager.loadFonts();
    const auto& dict = manager.dict();
    EXPECT_EQ(dict.at({"SF Pro Text", font_weight::medium, true}), (FontFaceName{"SF Pro Text", "Medium Italic"}));
    EXPECT_EQ(dict.at({"SF Pro Text", font_weight::medium, false}), (FontFaceName{"SF Pro Text", "Medium"}));
    EXPECT_EQ(dict.at({"SF Pro Text", font_weight::semibold, true}).style, "Semibold Italic");
    EXPECT_EQ(dict.count({"Other Family", font_weight::regular, false}), 0u) << "not a design family";
    // Two faces from SF Mono, one from Monaco and four from SF Pro Text: Regular, Medium, Medium
    // Italic and Semibold Italic.
    EXPECT_EQ(dict.size(), 7u) << "Thin, Black and Italic name no weight";
}

TEST(FontsManagerTest, StylesResolveToTheirFaceOrToTheSystemFontOfTheSameSizeAndWeight) {
    VXFontsManager withFaces(designFamilies());
    VXFontsManager without(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{}));

    // The manager has no rule for "Azeret Mono", so the change to SF Mono has to come from the
    // style.
    const Font azeret = style("Azeret Mono", W::semibold, 13).font(withFaces);
    EXPECT_EQ(azeret.family, "SF Mono");
    EXPECT_EQ(azeret.styleName, "Semibold");
    EXPECT_FALSE(azeret.isSystemFont());
    // Without faces the name still matters: it ends in "mono", so the manager asks for the
    // fixed-pitch system font.
    expectSystem(style("Azeret Mono", W::semibold, 13).font(without), SystemFontKind::monospaced, 13, font_weight::semibold);

    EXPECT_EQ(style("Roboto", W::regular, 12).font(withFaces), style("SF Pro Text", W::regular, 12).font(withFaces));
    EXPECT_EQ(style("Roboto", W::regular, 12).font(withFaces).styleName, "Regular");

    // The key for weight 700 is not cached, so the lookup drops to Monaco's regular entry.
    const Font monaco = style("Monaco", W::bold, 11).font(withFaces);
    EXPECT_EQ(monaco.family, "Monaco");
    EXPECT_EQ(monaco.styleName, "Regular") << "Monaco has one face";
    // "Monaco" does not end in "mono", so its system replacement is proportional, and it keeps the
    // bold weight that the single face could not give.
    expectSystem(style("Monaco", W::bold, 11).font(without), SystemFontKind::proportional, 11, font_weight::bold);

    EXPECT_EQ(style("SF Pro Text", W::mediumItalic, 14).font(withFaces).styleName, "Medium Italic");
    // SF Pro Display is a design family the fake lacks. Nothing is borrowed from SF Pro Text, and
    // the system font still carries the italic trait and weight 500.
    expectSystem(style("SF Pro Display", W::mediumItalic, 14).font(withFaces), SystemFontKind::proportional, 14,
                 font_weight::medium, true);

    expectSystem(style("No Such Family", W::light, 9).font(withFaces), SystemFontKind::proportional, 9,
                 font_weight::light);
    // A regular SF Pro Text face is in the cache, yet a monospaced request skips the cache
    // altogether.
    expectSystem(style("SF Pro Text", W::regular, 12).monospacedFont(withFaces), SystemFontKind::monospaced, 12,
                 font_weight::regular);

    // The cache is already full here. The switch is read on each request, so it takes effect
    // without clearing anything.
    withFaces.setForceSystem(true);
    expectSystem(style("SF Pro Text", W::regular, 12).font(withFaces), SystemFontKind::proportional, 12,
                 font_weight::regular);
    // Even when forced to a system font, SF Mono stays monospaced because of how its name ends.
    expectSystem(style("SF Mono", W::semibold, 12).font(withFaces), SystemFontKind::monospaced, 12, font_weight::semibold);
}

TEST(FontsManagerTest, AFamilyOnlySubstitutedByTheSystemDoesNotCountAndAnEmptyCacheIsRefilledOnEachRequest) {
    // The family sits in the second table only: faces() would answer for it, but families() does
    // not list it, so loadFonts() never gets as far as its faces.
    auto source = std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{},
                                                   std::map<std::string, std::vector<FontFaceInfo>>{
                                                       {"SF Pro Text", {face("Regular", 400)}}});
    VXFontsManager manager(source);
    EXPECT_TRUE(style("SF Pro Text", W::regular, 12).font(manager).isSystemFont());
    EXPECT_TRUE(manager.dict().empty());
    style("SF Pro Text", W::regular, 12).font(manager);
    // One call for each request. The empty cache gives no name to open, so face(), which would
    // also call families(), is not reached.
    EXPECT_EQ(source->familiesCalls, 2);
}

TEST(FontsManagerTest, WeightsFromStyleNames) {
    EXPECT_EQ(VXFontsManager::fontWeight("Semibold Italic"), font_weight::semibold);
    EXPECT_EQ(VXFontsManager::fontWeight("Heavy"), font_weight::heavy);
    EXPECT_EQ(VXFontsManager::fontWeight("Boldface"), std::nullopt) << "a blank must follow the weight";
    // The match is case-sensitive and starts at the beginning, so the "light" inside the word does
    // not count.
    EXPECT_EQ(VXFontsManager::fontWeight("Ultralight"), std::nullopt);
    EXPECT_TRUE(isItalic(W::mediumItalic));
    EXPECT_FALSE(isItalic(W::heavy));
}

TEST(TextStyleDataTest, TheSampleInEachCase) {
    // Going through QString counts UTF-16 units and not UTF-8 bytes.
    EXPECT_EQ(QString::fromStdString(TextStyleData::boilerplate).size(), 151);
    EXPECT_EQ(TextStyleData::boilerplateIn(TextStyleData::TextCase::upper).substr(0, 20), "LOREM IPSUM IS SIMPL");
    EXPECT_EQ(TextStyleData::boilerplateIn(TextStyleData::TextCase::title), TextStyleData::boilerplate);
    EXPECT_EQ(TextStyleData::boilerplateIn(TextStyleData::TextCase::lower).substr(0, 5), "lorem");
}

// The Helvetica Neue given here has no Medium or Bold, so only its Light and Regular names can
// open a face of their own.
std::shared_ptr<FakeFontSource> helveticaOnly(bool withNeue) {
    std::map<std::string, std::vector<FontFaceInfo>> families{{"Helvetica", {face("Regular", 400), face("Bold", 700)}}};
    if (withNeue) families["Helvetica Neue"] = {face("Light", 300), face("Regular", 400)};
    return std::make_shared<FakeFontSource>(families);
}

TEST(FontsFactoryTest, EachNameWalksItsChainToASystemFont) {
    const FontsFactory helvetica(helveticaOnly(false));
    // Helvetica Neue Medium is missing, and helveticaBold is the first fallback in its row, hence
    // Bold although Medium was asked for.
    const Font semibold = helvetica.font(FontsFactory::FontName::helveticaNeueMedium, 13);
    EXPECT_EQ(semibold.family, "Helvetica");
    EXPECT_EQ(semibold.styleName, "Bold");
    EXPECT_EQ(helvetica.font(FontsFactory::FontName::helveticaNeueLight, 10).styleName, "Regular")
        << "Light falls back to Helvetica Neue, then Helvetica";

    const FontsFactory neue(helveticaOnly(true));
    EXPECT_EQ(neue.font(FontsFactory::FontName::helveticaNeueLight, 10).styleName, "Light");
    EXPECT_EQ(neue.font(FontsFactory::FontName::helveticaNeueLight, 10).family, "Helvetica Neue");

    const FontsFactory bare(std::make_shared<FakeFontSource>(std::map<std::string, std::vector<FontFaceInfo>>{}));
    // With no families at all, the last fallback in the row sets the weight: systemMedium here
    // gives 500, while the bold row further down ends in systemBold and gives 700.
    expectSystem(bare.font(FontsFactory::FontName::helveticaNeueMedium, 13), SystemFontKind::proportional, 13,
                 font_weight::medium);
    expectSystem(bare.font(FontsFactory::FontName::helveticaNeue, 12), SystemFontKind::proportional, 12,
                 font_weight::regular);
    expectSystem(bare.font(FontsFactory::FontName::helveticaNeueBold, 12), SystemFontKind::proportional, 12,
                 font_weight::bold);
    expectSystem(bare.font(FontsFactory::FontName::lucidaGrande, 11), SystemFontKind::proportional, 11,
                 font_weight::regular);
}

TEST(FontsFactoryTest, TheSystemNamesOpenNoFaceAndRawValuesOutsideTheTableNameNoFont) {
    auto source = helveticaOnly(true);
    const FontsFactory factory(source);
    // 7 and 9 are the raw values of system and systemBold, the first and the last of the system
    // names.
    expectSystem(factory.font(*FontsFactory::fontName(7), 15), SystemFontKind::proportional, 15, font_weight::regular);
    expectSystem(factory.font(*FontsFactory::fontName(9), 15), SystemFontKind::proportional, 15, font_weight::bold);
    // make() answers the system names before it would look for a face, so the fake's counter stays
    // at zero even though Helvetica is there.
    EXPECT_EQ(source->facesCalls, 0);
    EXPECT_EQ(FontsFactory::fontName(10), std::nullopt);
    EXPECT_EQ(FontsFactory::fontName(-1), std::nullopt);
    // This goes through the shared factory and so through the installed fonts; only the kind is
    // checked, because the family differs from one desktop to another.
    EXPECT_TRUE(FontsFactory::fontWithName(42, 12).isSystemFont());
}

TEST(FontTest, TheQFontIsSizedInPixelsEqualToThePoints) {
    const Font font = FontsFactory::shared().font(FontsFactory::FontName::systemBold, 13);
    const QFont q = font.qFont();
    EXPECT_EQ(q.pixelSize(), 13);
    EXPECT_EQ(q.weight(), QFont::Bold);
    // QFontInfo names the family Qt really uses, so equality shows that the name held by the font
    // was not replaced by another.
    EXPECT_EQ(QString::fromStdString(font.family), QFontInfo(q).family()) << "the system family is installed";
    EXPECT_TRUE(font.italicized().qFont().italic());
    const Font mono = FontSource::installed()->systemFont(12, font_weight::regular, true);
    // This can hold only on a machine with some fixed-pitch font; with none, systemFamily()
    // returns whatever Qt names as its fixed font.
    EXPECT_TRUE(QFontInfo(mono.qFont()).fixedPitch());
    EXPECT_EQ(QString::fromStdString(mono.family), QFontInfo(mono.qFont()).family());
}

}  // namespace
