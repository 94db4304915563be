/*
 * Exercises the palettes and CommonFigmaColor against catalogues the tests control. A global
 * environment first installs a temporary application bundle with empty catalogues; tests that need
 * known contents replace them through ScopedCatalogs, which leaves them empty again. Checks that
 * hold for the five palettes are written once as a generic lambda and run through forEachPalette.
 * The last test instead reads the catalogue of the built application from disk.
 */
#include "design_tokens/common_controls/product_palettes.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"
#include "design_tokens/color_catalog.h"
#include "design_tokens/common_controls/common_figma_color.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/styles/dummy_color.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;

namespace {

using ProductAppearance = VXCommonCocoaControlsFigmaAppearance;

// The tests run in an application bundle of their own, whose main and package catalogues they set.
class PackageBundleEnvironment : public testing::Environment {
public:
    // The order matters: the folders are made first, then the main bundle is switched, and only
    // then are the catalogues set, because Bundle::main() must already name the test's application
    // when its catalogue is replaced.
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("ordwell-palettes");
        const fs::path app = dir_->path() / "Test.app";
        fs::create_directories(app / "Contents/Resources" / (std::string(VXCommonCocoaControls::kBundleName) + ".bundle"));
        platform::Bundle::setMainForTesting(app.string());
        ColorCatalog::setForTesting(platform::Bundle::main(), ColorCatalog());
        ColorCatalog::setForTesting(VXCommonCocoaControls::packageBundle(), ColorCatalog());
    }
    // The real main bundle is restored before the temporary directory is released, so the main
    // bundle does not refer to a folder whose owner is gone.
    void TearDown() override {
        platform::Bundle::restoreMainForTesting();
        dir_.reset();
    }

private:
    // Held by pointer so that the directory is created in SetUp() and released in TearDown(), not
    // with the environment object itself.
    std::unique_ptr<testsupport::TempDir> dir_;
};

// Initialising this variable registers the environment before the tests run. GoogleTest takes
// ownership of the object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new PackageBundleEnvironment);

// Calls use once per palette type, in the order of the appearances.
template <class Use>
void forEachPalette(Use use) {
    // type_identity passes the palette as a type only; a palette has no default constructor, so
    // there is no value to pass. The lambda recovers the type as its template parameter.
    use(std::type_identity<VXCommonCocoaControls_OLFigmaColor>{});
    use(std::type_identity<VXCommonCocoaControls_KQFigmaColor>{});
    use(std::type_identity<VXCommonCocoaControls_GMRFigmaColor>{});
    use(std::type_identity<VXCommonCocoaControls_ORXFigmaColor>{});
    use(std::type_identity<VXCommonCocoaControls_CVFigmaColor>{});
}

// An RRGGBBAA text read here, apart from the program's parser.
Color colorOfText(const std::string& text) {
    // Reads two hex digits at the given offset: "0C2D52FF" gives 12, 45, 82 and 255. The text
    // needs eight digits; a shorter one makes stoi or substr throw, which fails the test.
    auto byte = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
    // Alpha is passed as a fraction while the other channels stay bytes: 29 in hex is 41, so alpha
    // becomes 41 / 255, about 0.16.
    return Color::fromBytes(byte(0), byte(2), byte(4), byte(6) / 255.0);
}

// A fallback's position is the raw value of its appearance, so fallbacks[3] belongs to orx. Tests
// index the array that way.
struct PaletteRow {
    std::int64_t raw;
    std::array<const char*, 5> fallbacks;  // ol, kq, gmr, orx, cv
};

// The consent dialog's colours in the five products, as the design gives them.
const std::vector<PaletteRow> kDialogRows = {
    {25, {"0C2E4AFF", "0C2E4AFF", "072543FF", "0C2D52FF", "0E162BFF"}},
    {26, {"0C2E4AFF", "0C2E4AFF", "072543FF", "0C2D52FF", "0E162BFF"}},
    {27, {"194571FF", "194571FF", "234175FF", "135083FF", "194571FF"}},
    {28, {"245EFFFF", "245EFFFF", "245EFFFF", "245EFFFF", "0D45DEFF"}},
    {29, {"9FA4B129", "9FA4B129", "9FA4B129", "9FA4B129", "007AFF8C"}},
    {30, {"174FE8FF", "174FE8FF", "174FE8FF", "174FE8FF", "1851F0FF"}},
    {31, {"1B47C2FF", "1B47C2FF", "1B47C2FF", "1B47C2FF", "2059F6FF"}},
    {33, {"FFFFFF00", "FFFFFF00", "FFFFFF00", "FFFFFF00", "FFFFFF00"}},
    {34, {"4C88FFFF", "4C88FFFF", "4C88FFFF", "4C88FFFF", "4C88FFFF"}},
    {35, {"1468C3FF", "1468C3FF", "1468C3FF", "1468C3FF", "007AFF40"}},
    {36, {"134062FF", "134062FF", "134062FF", "134062FF", "007AFF1A"}},
    {37, {"1B61ADFF", "1B61ADFF", "1B61ADFF", "1B61ADFF", "007AFF26"}},
    {38, {"194E88FF", "194E88FF", "194E88FF", "194E88FF", "007AFF1A"}},
    {40, {"FFFFFF00", "FFFFFF00", "FFFFFF00", "FFFFFF00", "007AFF4D"}},
    {41, {"FFFFFF00", "FFFFFF00", "FFFFFF00", "FFFFFF00", "007AFF52"}},
    {42, {"C0CED9FF", "C0CED9FF", "AAACAFFF", "AAACAFFF", "E1EBF55C"}},
    {43, {"F2F7FCFF", "F2F7FCFF", "F3F6FAFF", "F2F7FCFF", "F2F7FCFF"}},
    {44, {"C0CED9FF", "C0CED9FF", "C0CED9FF", "C0CED9FF", "E1EBF55C"}},
    {45, {"CCE6FFFF", "CCE6FFFF", "CCE6FFFF", "CCE6FFFF", "429CFFFF"}},
    {47, {"0A7FF5FF", "0A7FF5FF", "0A7FF5FF", "0A7FF5FF", "0A7FF5FF"}},
    {48, {"0D2A48FF", "0D2A48FF", "0D2A48FF", "0D2A48FF", "0D2A48FF"}},
    {49, {"007AFFFF", "007AFFFF", "007AFFFF", "007AFFFF", "007AFFFF"}},
    {50, {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"}},
    {52, {"194571FF", "194571FF", "234175FF", "135083FF", "194571FF"}},
    {53, {"D4E5F7FF", "D4E5F7FF", "D4E5F7FF", "D4E5F7FF", "E1EBF5FF"}},
    {54, {"D4E5F7FF", "D4E5F7FF", "D4E5F7FF", "D4E5F7FF", "E1EBF5FF"}},
    {56, {"3193FFFF", "3193FFFF", "44A3FBFF", "0085FFFF", "0085FFFF"}},
    {57, {"F1F9FFFF", "F1F9FFFF", "E6F4FFFF", "E6F4FFFF", "E1EBF5FF"}},
    {58, {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "F2F7FCFF", "F2F7FCFF"}},
};

// The package and main catalogues are the test's own for the lifetime of the object.
class ScopedCatalogs {
public:
    // Takes both catalogues by value, so the caller's own objects can be reused or changed without
    // touching the installed ones.
    ScopedCatalogs(ColorCatalog package, ColorCatalog main) {
        ColorCatalog::setForTesting(VXCommonCocoaControls::packageBundle(), std::move(package));
        ColorCatalog::setForTesting(platform::Bundle::main(), std::move(main));
    }
    // Installs empty catalogues instead of the ones found at construction. Two nested objects
    // would therefore leave the outer one without its colours once the inner one ends.
    ~ScopedCatalogs() {
        ColorCatalog::setForTesting(VXCommonCocoaControls::packageBundle(), ColorCatalog());
        ColorCatalog::setForTesting(platform::Bundle::main(), ColorCatalog());
    }
};

}  // namespace

// Covers both ends of the range, 0 and 4, and the first value beyond each, -1 and 5. The hash is
// that of the 64-bit raw value, which is 2 for gmr.
TEST(VXCommonCocoaControlsFigmaAppearance, IsMadeFromZeroToFour) {
    EXPECT_EQ(ProductAppearance::fromRaw(3), ProductAppearance(ProductAppearance::orx));
    EXPECT_EQ(ProductAppearance::fromRaw(0)->rawValue(), 0);
    EXPECT_EQ(ProductAppearance::fromRaw(4), ProductAppearance(ProductAppearance::cv));
    EXPECT_EQ(ProductAppearance::fromRaw(5), std::nullopt);
    EXPECT_EQ(ProductAppearance::fromRaw(-1), std::nullopt);
    EXPECT_NE(ProductAppearance(ProductAppearance::ol), ProductAppearance(ProductAppearance::kq));
    EXPECT_EQ(std::hash<ProductAppearance>{}(ProductAppearance::gmr), std::hash<std::int64_t>{}(2));
}

// A token's position in the list is not its index. The first 60 positions hold 25 + i, so position
// 28 is index 53 and position 59 is index 84; position 60 then jumps to 132.
TEST(VXCommonCocoaControls_FigmaColor, HasSixtyOneTokensAt25To84And132) {
    const auto& all = VXCommonCocoaControls_FigmaColor::allCases();
    ASSERT_EQ(all.size(), 61u);
    for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(static_cast<std::size_t>(all[i].index()), 25 + i);
    EXPECT_EQ(all[60].index(), 132);
    EXPECT_EQ(all[0].name(), "var_popups_privacy_policy2_bg");
    EXPECT_EQ(all[28].name(), "var_popups_privacy_policy2_txt_body");
    EXPECT_EQ(all[33].name(), "var_popups_privacy_policy2_txt_title");
    EXPECT_EQ(all[34].name(), "var_popups_privacy_policy_bg");
    EXPECT_EQ(all[59].name(), "var_popups_privacy_policy_txt_title");
    EXPECT_EQ(all[60].name(), "var_wc_controls_red");
    EXPECT_EQ(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2TxtBody.index(), 53);
    EXPECT_EQ(VXCommonCocoaControls_FigmaColor::varWcControlsRed, all[60]);
    // A token hashes its index as an 8-bit value, whereas the palettes hash a 64-bit raw value.
    EXPECT_EQ(std::hash<VXCommonCocoaControls_FigmaColor>{}(all[1]), std::hash<std::uint8_t>{}(26));
}

TEST(ProductPalettes, OnlyTheTokenIndicesAreCases) {
    forEachPalette([]<class Palette>(std::type_identity<Palette>) {
        SCOPED_TRACE(std::string(Palette::typeName()));
        EXPECT_EQ(Palette::fromRaw(25)->rawValue(), 25);
        EXPECT_EQ(Palette::fromRaw(132)->rawValue(), 132);
        // These sit at the edges: just past the last case, below zero, zero itself, just before
        // the run that starts at 25, and both ends of the gap between 84 and 132.
        for (std::int64_t none : {133, -1, 0, 24, 85, 131}) EXPECT_EQ(Palette::fromRaw(none), std::nullopt) << none;
        int cases = 0;
        // Sweeps well past both ends and adds 1 for each value accepted: 60 from 25 to 84 and one
        // for 132. A stray case that the list above does not name would still change the sum.
        for (std::int64_t raw = -5; raw <= 300; ++raw) cases += Palette::fromRaw(raw).has_value();
        EXPECT_EQ(cases, 61);
        for (VXCommonCocoaControls_FigmaColor token : VXCommonCocoaControls_FigmaColor::allCases()) {
            EXPECT_EQ(Palette(token).rawValue(), token.index());
        }
    });
}

TEST(ProductPalettes, AssetNamesArePrefixAndTokenName) {
    EXPECT_EQ(VXCommonCocoaControls_ORXFigmaColor::fromRaw(25)->assetName(),
              "vx_figma_vxcommoncocoacontrols_orx_var_popups_privacy_policy2_bg");
    EXPECT_EQ(VXCommonCocoaControls_CVFigmaColor::fromRaw(25)->assetName(),
              "vx_figma_vxcommoncocoacontrols_cv_var_popups_privacy_policy2_bg");
    // Ordered by appearance raw value, since the loop below picks the prefix with
    // Palette::appearance().rawValue().
    const std::array<std::string, 5> prefixes = {"ol", "kq", "gmr", "orx", "cv"};
    forEachPalette([&]<class Palette>(std::type_identity<Palette>) {
        const std::string prefix = "vx_figma_vxcommoncocoacontrols_" + prefixes[Palette::appearance().rawValue()] + "_";
        for (VXCommonCocoaControls_FigmaColor token : VXCommonCocoaControls_FigmaColor::allCases()) {
            EXPECT_EQ(Palette(token).assetName(), prefix + std::string(token.name()));
        }
    });
    EXPECT_EQ(VXCommonCocoaControls_GMRFigmaColor::typeName(), "VXCommonCocoaControls_GMRFigmaColor");
}

// With both catalogues empty no name can be found, so nsColor() has to reach the fallback. The
// stored text and the resulting colour are checked separately, which tells a wrong table row from
// a wrong parse.
TEST(ProductPalettes, WithoutCatalogColoursTheDialogsFallbacksServeInEveryPalette) {
    ScopedCatalogs empty{ColorCatalog(), ColorCatalog()};
    for (const PaletteRow& row : kDialogRows) {
        forEachPalette([&]<class Palette>(std::type_identity<Palette>) {
            const char* text = row.fallbacks[Palette::appearance().rawValue()];
            EXPECT_EQ(Palette::fromRaw(row.raw)->fallback(), text);
            // The expected colour comes from colorOfText(), so a mistake in the program's own
            // parser is not repeated on both sides.
            EXPECT_EQ(Palette::fromRaw(row.raw)->nsColor(), colorOfText(text)) << Palette::typeName() << " " << row.raw;
        });
    }
    // Row 25 of orx is 0C2D52FF, written out as 12, 45, 82 and full alpha, which also checks
    // colorOfText() against plain numbers.
    EXPECT_EQ(VXCommonCocoaControls_ORXFigmaColor::color(25), Color(12 / 255.0, 45 / 255.0, 82 / 255.0, 1));
    // FFFFFF00 stays white with zero alpha; it does not turn into transparent black.
    EXPECT_EQ(VXCommonCocoaControls_ORXFigmaColor::color(33), Color(1, 1, 1, 0));
    EXPECT_EQ(VXCommonCocoaControls_ORXFigmaColor::color(56), colorOfText("0085FFFF"));
    EXPECT_EQ(VXCommonCocoaControls_OLFigmaColor::color(56), colorOfText("3193FFFF"));
}

// The main catalogue holds magenta under the names of all five palettes, while the package
// catalogue holds a single orx colour. Magenta in any result would show that the main catalogue
// had been asked.
TEST(ProductPalettes, AskThePackageBundlesCatalogueNeverTheMainOne) {
    const Color magenta(1, 0, 1);
    const Color catalogued(0.25, 0.5, 0.75);
    ColorCatalog main;
    ColorCatalog package;
    forEachPalette([&]<class Palette>(std::type_identity<Palette>) {
        for (VXCommonCocoaControls_FigmaColor token : VXCommonCocoaControls_FigmaColor::allCases()) {
            main.insert(std::string(Palette(token).assetName()), magenta);
        }
    });
    package.insert("vx_figma_vxcommoncocoacontrols_orx_var_popups_privacy_policy2_bg", catalogued);
    ScopedCatalogs scoped{package, main};

    EXPECT_EQ(VXCommonCocoaControls_ORXFigmaColor::color(25), catalogued);
    // The package catalogue has no cv entry, so the fallback must serve even though the main
    // catalogue does hold this name.
    EXPECT_EQ(VXCommonCocoaControls_CVFigmaColor::color(25), colorOfText("0E162BFF"));
    forEachPalette([&]<class Palette>(std::type_identity<Palette>) {
        for (VXCommonCocoaControls_FigmaColor token : VXCommonCocoaControls_FigmaColor::allCases()) {
            // Covers the tokens the dialog rows leave out. It depends on no fallback being magenta
            // itself, or the check would fail without the main catalogue being involved.
            EXPECT_NE(Palette(token).nsColor(), magenta) << Palette(token).assetName();
        }
    });
}

TEST(ProductPalettes, EqualityAndHashAreTheRawValues) {
    using ORX = VXCommonCocoaControls_ORXFigmaColor;
    // The two ways to make a palette value, from a bare integer and from a token, must give equal
    // results; this token has index 25.
    EXPECT_EQ(*ORX::fromRaw(25), ORX(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2Bg));
    EXPECT_NE(*ORX::fromRaw(25), *ORX::fromRaw(26));
    EXPECT_EQ(std::hash<ORX>{}(*ORX::fromRaw(132)), std::hash<std::int64_t>{}(132));
    EXPECT_EQ(std::hash<ORX>{}(*ORX::fromRaw(25)), std::hash<ORX>{}(*ORX::fromRaw(25)));
}

TEST(ProductPalettesDeathTest, AValueThatIsNoCaseStopsTheProgram) {
    // This style runs the test program afresh for each death check instead of continuing in a
    // forked copy, so the global environment is set up again in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, hence the escaped parentheses. 133 lies just past
    // the last case; 0 and -1 below cover the unused start of the range and a negative index.
    EXPECT_DEATH(VXCommonCocoaControls_ORXFigmaColor::color(133),
                 "unexpected enum case 'VXCommonCocoaControls_ORXFigmaColor\\(rawValue: 133\\)'");
    EXPECT_DEATH(VXCommonCocoaControls_OLFigmaColor::color(0),
                 "unexpected enum case 'VXCommonCocoaControls_OLFigmaColor\\(rawValue: 0\\)'");
    EXPECT_DEATH(VXCommonCocoaControls_CVFigmaColor::color(-1),
                 "unexpected enum case 'VXCommonCocoaControls_CVFigmaColor\\(rawValue: -1\\)'");
    // An appearance outside its five cases can only be made by hand.
    const CommonFigmaColor broken(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2Bg,
                                  static_cast<ProductAppearance::Case>(7));
    // The token is valid and only the appearance is wrong. No branch of the palette switch matches
    // 7, so the message names the appearance type and not a palette.
    EXPECT_DEATH(broken.nsColor(), "unexpected enum case 'VXCommonCocoaControlsFigmaAppearance\\(rawValue: 7\\)'");
}

TEST(CommonFigmaColor, IsTheTokensCaseInItsAppearancesPalette) {
    ScopedCatalogs empty{ColorCatalog(), ColorCatalog()};
    const auto body = VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2TxtBody;
    const CommonFigmaColor orx(body, ProductAppearance::orx);
    // Compares two routes to the same colour: the pair resolved through the switch, and the
    // palette asked directly with index 53. The next check pins the colour itself, so both routes
    // cannot be wrong together unnoticed.
    EXPECT_EQ(orx.nsColor(), VXCommonCocoaControls_ORXFigmaColor::color(53));
    EXPECT_EQ(orx.nsColor(), colorOfText("D4E5F7FF"));
    EXPECT_EQ(CommonFigmaColor(body, ProductAppearance::ol).nsColor(), VXCommonCocoaControls_OLFigmaColor::color(53));
    EXPECT_EQ(CommonFigmaColor(body, ProductAppearance::cv).nsColor(), colorOfText("E1EBF5FF"));

    const auto token = orx.paletteToken();
    // The pointer's static type is the base class, so the cast is what proves that the object is
    // the orx palette value and not another CommonFigmaColor.
    const auto* paletteCase = dynamic_cast<const VXCommonCocoaControls_ORXFigmaColor*>(token.get());
    ASSERT_NE(paletteCase, nullptr);
    EXPECT_EQ(paletteCase->rawValue(), 53);
    EXPECT_EQ(CommonFigmaColor::make(body, ProductAppearance::orx)->nsColor(), orx.nsColor());
}

// Installs no catalogues of its own, because both sides of the colour comparison resolve the same
// name in whatever is installed.
TEST(CommonFigmaColor, TheRedOfTheControlsIsCase132InEveryPalette) {
    forEachPalette([]<class Palette>(std::type_identity<Palette>) {
        const CommonFigmaColor red(VXCommonCocoaControls_FigmaColor::varWcControlsRed, Palette::appearance());
        const auto token = red.paletteToken();
        const auto* paletteCase = dynamic_cast<const Palette*>(token.get());
        // Inside a lambda a failed ASSERT leaves only that call, so the remaining palettes are
        // still checked. It also guards the pointer used below.
        ASSERT_NE(paletteCase, nullptr) << Palette::typeName();
        EXPECT_EQ(paletteCase->rawValue(), 132);
        EXPECT_EQ(red.nsColor(), Palette::color(132));
    });
}

// Mixes a pair, a palette value, a dummy and a shared token in one list, and calls nsColor()
// through the base class to show that callers need not know the concrete type.
TEST(CommonFigmaColor, TokensOfEveryTableStandInOneList) {
    ScopedCatalogs empty{ColorCatalog(), ColorCatalog()};
    const CommonFigmaColor title(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2TxtTitle, ProductAppearance::ol);
    const VXCommonCocoaControls_CVFigmaColor link(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2TxtLink);
    const DummyColor dummy;
    const auto made = CommonFigmaColor::make(VXCommonCocoaControls_FigmaColor::varPopupsPrivacyPolicy2Bg, ProductAppearance::gmr);
    // The list holds plain pointers and owns nothing; the locals above, including the shared
    // pointer made, must outlive it.
    const std::vector<const FigmaColorToken*> tokens = {&title, &link, &dummy, made.get()};
    std::vector<Color> colors;
    for (const FigmaColorToken* token : tokens) colors.push_back(token->nsColor());
    // In list order: ol row 58, the cv link, the dummy's transparent black, and gmr row 25.
    EXPECT_EQ(colors, (std::vector<Color>{colorOfText("FFFFFFFF"), colorOfText("0085FFFF"), Color(0, 0, 0, 0),
                                          colorOfText("072543FF")}));
}

// Looks the bundle up from the built application's own path and not through packageBundle(), since
// the environment has made a temporary application the main bundle.
TEST(ProductPalettes, TheBuiltApplicationHoldsThePackageBundleAndItsCatalogue) {
    const auto bundle = ResourceBundleLocator::lookUp(
        ResourceBundleLocator::candidateFolders(platform::Bundle(ORDWELL_BUNDLE_DIR), std::nullopt),
        VXCommonCocoaControls::kBundleName);
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(bundle->bundlePath(), (fs::path(ORDWELL_BUNDLE_DIR) / "Contents/Resources" /
                                     "VXCommonCocoaControls_VXCommonCocoaControls.bundle").string());
    const ColorCatalog catalog = ColorCatalog::read(bundle->resourcePath() + "/" + ColorCatalog::kFileName);
    // One entry per palette and token, 5 times 61 or 305. Together with the lookups below, this
    // leaves no room for additional names in the catalogue.
    EXPECT_EQ(catalog.size(), 5u * 61u);
    forEachPalette([&]<class Palette>(std::type_identity<Palette>) {
        for (VXCommonCocoaControls_FigmaColor token : VXCommonCocoaControls_FigmaColor::allCases()) {
            // The fallback is the dark look's colour; the light look has one of its own.
            const std::optional<Color> named = catalog.colorNamed(Palette(token).assetName());
            // Must come before dark() is dereferenced: a missing name or a colour without separate
            // looks ends this palette's loop here.
            ASSERT_TRUE(named && named->isDynamic()) << Palette(token).assetName();
            // The fallback text gives a plain colour, so its light() side is taken for comparison
            // with the dark() side of the catalogue's colour.
            EXPECT_EQ(*named->dark(), colorOfText(std::string(Palette(token).fallback())).light());
        }
    });
}
