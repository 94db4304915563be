// The pane's fixed colours, its picture fallbacks, its tab titles and its text table.

#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"

#include <gtest/gtest.h>

#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_localizable.h"
#include "VXCommonCocoaControls/disk_access/help_pane/help_pane_test_support.h"

namespace {

// Registered during static initialisation, so the environment is set up before the first test
// runs. GoogleTest takes ownership of the pointer, so it must not be deleted here.
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new help_pane_test::Environment);

// Compares a sample of the colours, component by component, under both appearances. The expected
// values use the same division as the code, so exact equality holds without a tolerance.
TEST(GAStyles, componentsCountIn256thsAndDoNotFollowTheAppearance) {
    struct Case {
        const char* name;
        const Color& color;
        Color::Components expected;
    };
    // The first red is 101/256 written out, which pins the divisor itself: 101/255 would give
    // about 0.396. The sections background has a blue of 256, which must come out as exactly 1.
    const Case cases[] = {
        {"text", GAStyles::textColor(), {0.39453125, 105 / 256.0, 113 / 256.0, 1}},
        {"shadow, plain fractions", GAStyles::helpShadowColor(), {0.048, 0.24, 0.432, 0.32}},
        {"sections background, blue exactly 1", GAStyles::sectionsBackgroundColor(), {241 / 256.0, 248 / 256.0, 1.0, 1}},
        {"first step title", GAStyles::firstStepTitleColor(), {59 / 256.0, 59 / 256.0, 59 / 256.0, 0.78}},
        {"selected row", GAStyles::selectedRowColor(), {111 / 256.0, 148 / 256.0, 225 / 256.0, 1}},
        {"ring end", GAStyles::ringGradientEndColor(), {206 / 256.0, 225 / 256.0, 245 / 256.0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.resolved(Appearance::light), c.expected) << c.name;
        EXPECT_EQ(c.color.resolved(Appearance::dark), c.expected) << c.name;
    }
    // Compares addresses, not values: two calls must return the one static object, not equal
    // copies.
    EXPECT_EQ(&GAStyles::textColor(), &GAStyles::textColor()) << "made once";
}

// Replaces the three sources with stubs of different colours, so the colour at the centre of the
// result tells which source answered.
TEST(GAImage, fallsBackToTheApplicationThenItsIconThenAnEmptyTenByTen) {
    const Image blue = Image::withRepresentations({help_pane_test::filled(Qt::blue)});
    const Image green = Image::withRepresentations({help_pane_test::filled(Qt::green)});
    const Image yellow = Image::withRepresentations({help_pane_test::filled(Qt::yellow)});
    // Makes a source that gives the same image for whatever name it is asked; the image is
    // captured by value, so the source still works after the argument is gone.
    auto only = [](Image image) { return [image](const std::string&) { return image; }; };
    auto none = [](const std::string&) { return Image(); };
    struct Case {
        const char* what;
        GAImageSources sources;
        // No colour means that the blank fallback is expected, which is checked by its size and
        // transparency instead.
        std::optional<QColor> centre;
    };
    // Each row takes away one more source from the front: blue, then green, then yellow, then
    // nothing. In the first row all three could answer, so it proves the order and not only the
    // fallback.
    const Case cases[] = {
        {"the package's picture first", {only(blue), only(green), [yellow] { return yellow; }}, QColor(Qt::blue)},
        {"the application's named image", {none, only(green), [yellow] { return yellow; }}, QColor(Qt::green)},
        {"the application's icon", {none, none, [yellow] { return yellow; }}, QColor(Qt::yellow)},
        {"nothing anywhere", {none, none, [] { return Image(); }}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Image image = gaImage("pref_ga_lock_icon", c.sources);
        // A null image must not come back even when every source fails; the assertion ends the
        // test before the image is used.
        ASSERT_FALSE(image.isNull()) << c.what;
        if (c.centre) {
            EXPECT_EQ(help_pane_test::centreOf(image), *c.centre) << c.what;
        } else {
            EXPECT_EQ(image.size(), QSizeF(10, 10));
            EXPECT_EQ(image.render(QSize(10, 10)).pixelColor(5, 5).alpha(), 0);
        }
    }

    // The real sources: the package's picture, and an unknown name gives the window icon.
    EXPECT_EQ(gaImage("pref_ga_lock_icon").size(), QSizeF(16, 20));
    EXPECT_EQ(gaImage("pref_ga_help2").size(), QSizeF(35, 35));
    EXPECT_EQ(help_pane_test::centreOf(gaImage("pref_ga_no_such_picture")), QColor(Qt::red));
}

TEST(GAImage, everyPictureOfThePaneIsDrawnInThePackage) {
    const char* const names[] = {
        "pref_ga_appslist_bg", "pref_ga_lock_icon", "pref_ga_granted_check", "pref_ga_help1", "pref_ga_help2",
        "pref_ga_help3", "pref_ga_1help_bg", "pref_ga_2help_bg", "pref_ga_3help_bg", "pref_ga_sections_microphone",
        "pref_ga_sections_speech_recognition", "pref_ga_sections_accessibility", "pref_ga_sections_input_monitoring",
        "pref_ga_sections_input_folder", "pref_ga_sections_screen_recording", "pref_ga_sections_media_and_music",
        "pref_ga_sections_home",
    };
    for (const char* name : names) {
        // Asks the package directly, because gaImage would hide a missing picture behind one of
        // its fallbacks.
        const Image picture = bundleImage(VXCommonCocoaControls::packageBundle(), name);
        ASSERT_FALSE(picture.isNull()) << name;
        // Drawn, not blank: the sharp copy the lookup makes for a 2x screen has opaque pixels.
        const QImage sharp = picture.render((picture.size() * 2).toSize());
        bool drawn = false;
        // Both loops stop at the first fully opaque pixel. A picture made only of translucent
        // pixels, with alpha 254 or less, would fail here.
        for (int y = 0; y < sharp.height() && !drawn; ++y) {
            for (int x = 0; x < sharp.width() && !drawn; ++x) drawn = sharp.pixelColor(x, y).alpha() == 255;
        }
        EXPECT_TRUE(drawn) << name;
    }
}

// Runs the four valid indices and one beyond each end of the range; the last two must give an
// empty text with the same font, colour and kerning.
TEST(GATabTitle, namesTheFourTabsAndStylesEvenAnEmptyOne) {
    const std::string expected[] = {"Basic", "FileVault", "Share", "Permissions", "", ""};
    const int indices[] = {0, 1, 2, 3, 4, -1};
    // The two arrays are read in step and the loop counts the indices, so a new index needs its
    // expected text at the same position.
    for (std::size_t i = 0; i < std::size(indices); ++i) {
        const GAStyledText title = gaTabTitle(indices[i]);
        EXPECT_EQ(title.text, expected[i]) << indices[i];
        // An assertion and not an expectation, since the next lines dereference the font.
        ASSERT_TRUE(title.attributes.font);
        EXPECT_EQ(title.attributes.font->size, 7);
        EXPECT_EQ(title.attributes.font->weight, font_weight::regular);
        EXPECT_TRUE(title.attributes.font->isSystemFont());
        EXPECT_EQ(title.attributes.foregroundColor, GAStyles::textColor());
        EXPECT_EQ(title.attributes.kern, -0.3f);
    }
    // Tab 3 is used because it has text: an empty title makes an attributed string without
    // characters, which has nothing at position 0 to carry the kerning.
    EXPECT_EQ(gaTabTitle(3).attributedString().attributesAt(0).kern, -0.3f);
}

// Checks texts against literal English, since several differ from what the member names suggest:
// tabFirevall reads "Share" and the microphone row reads "Recent".
TEST(GrantAccessHelpViewLocalizable, readsItsOwnKeysWithEnglishDefaults) {
    using L = GrantAccessHelpViewLocalizable;
    EXPECT_EQ(L::tabFileVault(), "FileVault") << "translated under \"GAHV_fileVault\"";
    // Compares only the first 22 characters, the length of the expected opening, so the rest of
    // the sentence may change freely.
    EXPECT_EQ(L::secrionDescription().substr(0, 22), "Choose what the folder") << "not under the member's name";
    const std::pair<std::string, std::string> untranslated[] = {
        {L::sectionsTableMicrophone(), "Recent"},
        {L::sectionsTableFilesAndFolders(), "Downloads"},
        {L::sectionsTableMediaandAppleMusic(), "Pictures"},
        {L::sectionsTableHomeKit(), "Other Locations"},
        {L::tabFirevall(), "Share"},
        {L::tabPrivacy(), "Permissions"},
        {L::lockDescription(), "Only the owner can change these"},
    };
    for (const auto& [text, english] : untranslated) EXPECT_EQ(text, english);
}

}  // namespace
