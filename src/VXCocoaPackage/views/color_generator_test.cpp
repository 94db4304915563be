/*
 * Runs the hex parser through its three entry points, then the two caches, the blend and the
 * resolving of a dynamic colour. What a cache does is seen from outside, by comparing entry counts
 * before and after calls. One test starts several threads at a barrier to meet on the caches, and
 * a death test covers the entry point that stops the program. The last test changes the shared
 * appearance service and the thread's current appearance, and puts both back.
 */
#include "VXCocoaPackage/views/color_generator.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/appearance_service.h"

namespace {

// Lets the tables below give alpha as a byte too, like the other three channels.
struct Channels {
    int red, green, blue, alpha;  // 0-255
};

// Only alpha is divided here; the colour channels go to fromBytes as bytes.
Color bytes(Channels c) { return Color::fromBytes(c.red, c.green, c.blue, c.alpha / 255.0); }

// Looks at the light components only, which is enough for the fixed colours it is given; that
// parsed colours are not dynamic is checked separately.
void expectNear(const Color& actual, const Color& expected) {
    const Color::Components a = actual.light(), e = expected.light();
    EXPECT_NEAR(a.red, e.red, 1e-12);
    EXPECT_NEAR(a.green, e.green, 1e-12);
    EXPECT_NEAR(a.blue, e.blue, 1e-12);
    EXPECT_NEAR(a.alpha, e.alpha, 1e-12);
}

TEST(ColorGeneratorTest, BothEntryPointsReadTheFourFormsAlike) {
    struct Case {
        const char* text;
        Channels expected;
    };
    // The forms with fewer than eight digits and no alpha of their own expect 255. Where a text
    // has an alpha digit or pair, its value differs from the neighbouring channels in most rows,
    // so a wrong order would show.
    const std::vector<Case> cases = {
        {"#FFF", {255, 255, 255, 255}},
        {"FFF", {255, 255, 255, 255}},
        {"#FFFFFF", {255, 255, 255, 255}},
        {"abc", {0xAA, 0xBB, 0xCC, 255}},
        {"#F0F8", {0, 255, 0x88, 255}},  // alpha first in four digits
        {"8abc", {0xAA, 0xBB, 0xCC, 0x88}},
        {"#FF000080", {255, 0, 0, 128}},  // alpha last in eight
        {"E4E4E41A", {228, 228, 228, 26}},
        {"073254FF", {7, 50, 84, 255}},
        {"#2A598B", {42, 89, 139, 255}},
        {"##FFF", {255, 255, 255, 255}},  // every "#" goes, wherever it stands
        {"F#F#F", {255, 255, 255, 255}},
        {"2A#59#8B", {42, 89, 139, 255}},
        {"#GG0000", {0, 0, 0, 255}},  // a group that does not begin with a digit reads 0
        {"#1G0000", {1, 0, 0, 255}},  // digits are read up to the first that is none
        {"# 10000", {1, 0, 0, 255}},  // leading white space is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> token = vx_colorWithHexString(c.text);
        const std::optional<Color> text = colorWithHexString(c.text);
        const std::optional<Color> uncached = colorWithHexStringNotCacheable(c.text);
        // The optionals are read below, so the case must stop here if one is empty.
        ASSERT_TRUE(token && text && uncached);
        expectNear(*token, bytes(c.expected));
        // Exact equality is fair here: the entry points share one parser, so the same text gives
        // the same numbers.
        EXPECT_EQ(*text, *token);
        EXPECT_EQ(*uncached, *token);
        EXPECT_FALSE(token->isDynamic());
    }
    EXPECT_EQ(vx_colorWithHexString(std::nullopt), std::nullopt);
    EXPECT_EQ(colorWithHexString(std::nullopt), std::nullopt);
}

TEST(ColorGeneratorTest, ATextOfAnotherLengthGivesNoneAndSaysWhy) {
    // Lengths are counted without "#": "#" and "##" come down to none, "#12345" to five and
    // "#1234567" to seven.
    for (const char* text : {"12345", "", "#", "#12345", "#1234567", "123456789", "##"}) {
        SCOPED_TRACE(text);
        const std::size_t before = color_generator_testing::textCacheCount();
        testing::internal::CaptureStderr();
        EXPECT_EQ(colorWithHexString(text), std::nullopt);
        // The second call would log nothing if the failure had been cached, so the three copies of
        // the message expected below depend on it.
        EXPECT_EQ(colorWithHexString(text), std::nullopt);
        EXPECT_EQ(colorWithHexStringNotCacheable(text), std::nullopt);
        const std::string logged = testing::internal::GetCapturedStderr();
        const std::string reason = std::string("Invalid color value: Color value ") + text +
                                   " is invalid.  It should be a hex value of the form #RBG, #ARGB, #RRGGBB, or "
                                   "#RRGGBBAA\n";
        EXPECT_EQ(logged, reason + reason + reason) << "a failing text is parsed, and fails, each time";
        EXPECT_EQ(color_generator_testing::textCacheCount(), before);
    }
}

TEST(ColorGeneratorDeathTest, ATokenTextOfAnotherLengthStopsTheProgram) {
    // EXPECT_DEATH runs the call in a child process, so the abort does not end the test run. The
    // pattern is a regular expression, hence the escaped full stop.
    EXPECT_DEATH(vx_colorWithHexString("#12345"),
                 "Invalid color value: #12345\\. Expected #RGB, #ARGB, #RRGGBB, or #RRGGBBAA");
    EXPECT_DEATH(vx_colorWithHexString(""), "Invalid color value: \\. Expected");
}

TEST(ColorGeneratorTest, EachEntryPointCachesByTheExactText) {
    const std::size_t tokens = color_generator_testing::tokenCacheCount();
    const std::size_t texts = color_generator_testing::textCacheCount();
    // The case of the letters makes no difference to the colour, only to the key it is stored
    // under.
    EXPECT_EQ(vx_colorWithHexString("#fff"), vx_colorWithHexString("#FFF"));
    EXPECT_EQ(color_generator_testing::tokenCacheCount(), tokens + 2) << "\"#fff\" and \"#FFF\" are two entries";
    // The same text again is found in the cache and adds nothing.
    vx_colorWithHexString("#fff");
    EXPECT_EQ(color_generator_testing::tokenCacheCount(), tokens + 2);
    EXPECT_EQ(color_generator_testing::textCacheCount(), texts) << "the two caches are apart";
    colorWithHexString("2A598B");
    // With and without "#" are two keys as well, though both parse to the same digits.
    colorWithHexString("#2A598B");
    EXPECT_EQ(color_generator_testing::textCacheCount(), texts + 2);
    colorWithHexStringNotCacheable("#ABCDEF");
    EXPECT_EQ(color_generator_testing::textCacheCount(), texts + 2);
}

// Eight threads ask for one common text, one of two alternating texts and one text of their own,
// so hits, misses and stores overlap.
TEST(ColorGeneratorTest, ThreadsOnAColdCacheShareOneCache) {
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<std::optional<Color>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // i is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own element of a vector sized beforehand, so seen needs
            // no lock.
            seen[i] = vx_colorWithHexString("#3F5184");
            colorWithHexString(i % 2 ? "#101010" : "#202020");
            // Builds "#0000A0" to "#0000H0". G and H are not hex digits, but the length fits, so
            // these texts are cached like the others.
            vx_colorWithHexString(std::string("#0000") + char('A' + i) + "0");
        });
    }
    // The results and counts may be read only after all threads have finished.
    for (std::thread& thread : threads) thread.join();
    for (const auto& color : seen) EXPECT_EQ(color, seen.front());
    ASSERT_TRUE(seen.front());
    // Run alone (as ctest runs it), the caches were made by the threads: one each, all entries in it.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        // One entry for the common "#3F5184" and one for each thread's own text, nine in all.
        EXPECT_EQ(color_generator_testing::tokenCacheCount(), 1u + kThreads);
        // Just "#101010" and "#202020", however many threads asked for them.
        EXPECT_EQ(color_generator_testing::textCacheCount(), 2u);
    }
}

TEST(ColorGeneratorTest, BlendingPaintsTheTopColourOverTheBottomOne) {
    struct Case {
        const char* name;
        Color bottom;
        Color top;
        Color expected;
    };
    const Color white(1, 1, 1), red(1, 0, 0);
    const std::vector<Case> cases = {
        {"an opaque top is the top", Color(0.2, 0.4, 0.6, 0.3), Color(0.1, 0.5, 0.9), Color(0.1, 0.5, 0.9)},
        {"a half top over white is the mean", white, Color(0.2, 0.4, 0.6, 0.5), Color(0.6, 0.7, 0.8)},
        {"an opaque bottom stays opaque", red, Color(0, 0, 1, 0.25), Color(0.75, 0, 0.25)},
        {"a transparent top leaves the bottom", Color(0.2, 0.4, 0.6, 0.5), Color(0.9, 0.9, 0.9, 0), Color(0.2, 0.4, 0.6, 0.5)},
        {"a transparent bottom gives the top", Color(0.9, 0.9, 0.9, 0), Color(0.2, 0.4, 0.6, 0.5), Color(0.2, 0.4, 0.6, 0.5)},
        {"half over half", Color(0, 0, 1, 0.5), Color(1, 0, 0, 0.5), Color(2.0 / 3, 0, 1.0 / 3, 0.75)},
        {"both transparent give transparent black", Color(1, 1, 1, 0), Color(0.5, 0.5, 0.5, 0), Color(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Color> blended = vx_blendWithColorOnTop(c.bottom, c.top);
        ASSERT_TRUE(blended);
        // Results such as 2/3 are not exact in floating point, so the comparison allows a tiny
        // difference.
        expectNear(*blended, c.expected);
    }
    // A channel above 1 and one that is not a number have no sRGB components; the blend must
    // refuse them on either side rather than calculate with them.
    const Color outside(1.2, 0, 0), notANumber(std::nan(""), 0, 0);
    EXPECT_EQ(vx_blendWithColorOnTop(outside, white), std::nullopt);
    EXPECT_EQ(vx_blendWithColorOnTop(white, outside), std::nullopt);
    EXPECT_EQ(vx_blendWithColorOnTop(notANumber, white), std::nullopt);
}

TEST(ColorGeneratorTest, TheResolvedColourFollowsTheServiceAndTheThreadKeepsItsAppearance) {
    // White in light and nearly black in dark, so the result shows which appearance was used.
    const Color dynamic({1, 1, 1, 1}, {0.1, 0.1, 0.1, 1});
    platform::AppearanceService& service = platform::AppearanceService::shared();
    for (std::optional<Appearance> current : {std::optional<Appearance>(), std::optional(Appearance::light)}) {
        setCurrentAppearance(current);
        service.setForcedMode(platform::AppearanceMode::dark);
        EXPECT_EQ(appropriateAppearance_cgColor(dynamic), dynamic.qColor(Appearance::dark));
        EXPECT_EQ(currentAppearance(), current);
        service.setForcedMode(platform::AppearanceMode::light);
        // Set against the forced light mode: had the thread's own appearance been used, the dark
        // colour would come back.
        setCurrentAppearance(Appearance::dark);
        EXPECT_EQ(appropriateAppearance_cgColor(dynamic), dynamic.qColor(Appearance::light))
            << "the program's appearance, not the asker's";
        EXPECT_EQ(currentAppearance(), Appearance::dark);
    }
    // Both settings outlive the test, so they are put back for whatever runs next in this process.
    setCurrentAppearance(std::nullopt);
    service.setForcedMode(platform::AppearanceMode::system);
}

}  // namespace
