/*
 * Checks the parser, its messages and the per-bundle registry. The parser tests feed text through
 * parseCapturing, which pairs the catalogue with the stderr output, so both the entries kept and
 * the number of messages can be compared. The bundle tests write into temporary directories and
 * ask through colorNamed, which exercises the process-wide registry as well as the file reading.
 */
#include "design_tokens/color_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testsupport/temp_home.h"

namespace {

// Parses text and answers the catalogue with what it wrote on stderr.
std::pair<ColorCatalog, std::string> parseCapturing(std::string_view text) {
    // Capturing starts before the parse and ends after it, so the text holds the messages of this
    // parse.
    testing::internal::CaptureStderr();
    ColorCatalog catalog = ColorCatalog::parse(text, "test.json");
    return {std::move(catalog), testing::internal::GetCapturedStderr()};
}

// Each report ends in one newline, so counting newlines counts messages.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(ColorCatalog, ReadsPlainAndThemedColours) {
    auto [catalog, errors] = parseCapturing(R"({
        "opaque": "0C2D52FF", "six": "#0c2d52", "clear": "FFFFFF00",
        "themed": {"light": "FFFFFFFF", "dark": "000000CC"}, "lightOnly": {"light": "102030"}
    })");
    EXPECT_EQ(errors, "");
    EXPECT_EQ(catalog.size(), 5u);
    // 0C, 2D and 52 are 12, 45 and 82; the trailing FF makes the colour opaque, as six digits do
    // by themselves.
    EXPECT_EQ(catalog.colorNamed("opaque"), Color::fromBytes(12, 45, 82));
    EXPECT_EQ(catalog.colorNamed("six"), Color::fromBytes(12, 45, 82));
    // Alpha is the last byte: FFFFFF00 is clear white. Read with alpha first it would be opaque
    // yellow.
    EXPECT_EQ(catalog.colorNamed("clear"), Color(1, 1, 1, 0));
    EXPECT_EQ(catalog.colorNamed("lightOnly"), Color::fromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(catalog.colorNamed("missing"), std::nullopt);

    const Color themed = *catalog.colorNamed("themed");
    EXPECT_EQ(themed.resolved(Appearance::light), (Color::Components{1, 1, 1, 1}));
    EXPECT_EQ(themed.resolved(Appearance::dark), (Color::Components{0, 0, 0, 0xCC / 255.0}));
    // From here to the end of the test dark is the current appearance, which resolved() without an
    // argument uses.
    ScopedCurrentAppearance dark(Appearance::dark);
    EXPECT_EQ(themed.resolved(), (Color::Components{0, 0, 0, 0xCC / 255.0}));
}

TEST(ColorCatalog, EntriesThatAreNoColourAreReportedAndLeftOut) {
    auto [catalog, errors] = parseCapturing(R"({
        "good": "112233FF", "number": 12, "five": "12345", "letters": "GGGGGG", "doubleHash": "##112233",
        "nothing": null, "noLight": {"dark": "112233"}, "badDark": {"light": "112233", "dark": "x"},
        "extraKey": {"light": "112233", "tint": "445566"}, "list": ["112233"]
    })");
    EXPECT_EQ(catalog.size(), 1u);
    EXPECT_EQ(catalog.colorNamed("good"), Color::fromBytes(0x11, 0x22, 0x33));
    // Ten entries go in and one is a colour, which leaves nine messages.
    EXPECT_EQ(lines(errors), 9) << errors;
    for (const char* name : {"number", "five", "letters", "doubleHash", "nothing", "noLight", "badDark", "extraKey", "list"}) {
        EXPECT_NE(errors.find("test.json: \"" + std::string(name) + "\" is not a colour"), std::string::npos) << name;
        EXPECT_EQ(catalog.colorNamed(name), std::nullopt);
    }
}

TEST(ColorCatalog, AGarbledOrMissingFileIsOneErrorAndAnEmptyCatalogue) {
    // The unclosed object and the empty text fail to parse; the array and the bare string are
    // valid JSON but not objects. Both kinds end in one message.
    for (const char* text : {"{\"a\": \"112233\"", "[\"112233\"]", "", "\"112233\""}) {
        auto [catalog, errors] = parseCapturing(text);
        EXPECT_EQ(catalog.size(), 0u) << text;
        EXPECT_EQ(lines(errors), 1) << text;
        EXPECT_NE(errors.find("test.json"), std::string::npos);
        EXPECT_NE(errors.find("the built-in colours stand in"), std::string::npos);
    }
    testing::internal::CaptureStderr();
    ColorCatalog missing = ColorCatalog::read("/nonexistent/Colors.json");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(errors, "ColorCatalog: /nonexistent/Colors.json cannot be read; the built-in colours stand in\n");
}

TEST(ColorCatalog, ABundlesCatalogueIsReadOnceAndCanBeReplacedForATest) {
    testsupport::TempDir dir("ordwell-color-catalog");
    dir.write("Probe.bundle/Colors.json", R"({"a": "112233FF"})");
    const platform::Bundle bundle((dir.path() / "Probe.bundle").string());
    EXPECT_EQ(colorNamed("a", bundle), Color::fromBytes(0x11, 0x22, 0x33));
    // Kept for the run: a later change of the file is not seen.
    dir.write("Probe.bundle/Colors.json", R"({"a": "445566FF"})");
    EXPECT_EQ(colorNamed("a", bundle), Color::fromBytes(0x11, 0x22, 0x33));

    ColorCatalog fake;
    fake.insert("b", Color(0, 1, 0));
    ColorCatalog::setForTesting(bundle, fake);
    // The replacement takes the place of the whole catalogue and is not merged with it, so "a" is
    // gone.
    EXPECT_EQ(colorNamed("a", bundle), std::nullopt);
    EXPECT_EQ(colorNamed("b", bundle), Color(0, 1, 0));
    // Passing none drops the stored catalogue, so the next question reads the file again and finds
    // the second text, 445566FF.
    ColorCatalog::setForTesting(bundle, std::nullopt);
    EXPECT_EQ(colorNamed("a", bundle), Color::fromBytes(0x44, 0x55, 0x66));
}

TEST(ColorCatalog, ABundleWithoutCatalogueSaysSoOnceAndTheEmptyBundleNever) {
    testsupport::TempDir dir("ordwell-color-catalog");
    std::filesystem::create_directories(dir.path() / "Bare.bundle");
    const platform::Bundle bundle((dir.path() / "Bare.bundle").string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(colorNamed("a", bundle), std::nullopt);
    // The first question stored an empty catalogue, so this one does not touch the file and adds
    // no second message.
    EXPECT_EQ(colorNamed("b", bundle), std::nullopt);
    // The empty bundle skips the file reading altogether, so the single message counted below
    // belongs to Bare.bundle.
    EXPECT_EQ(colorNamed("a", platform::Bundle()), std::nullopt);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(errors), 1) << errors;
    EXPECT_NE(errors.find("Bare.bundle/Colors.json cannot be read"), std::string::npos);
}
