/*
 * Checks that a colour resolves by the appearance of the calling thread, and that channels outside
 * sRGB are stored unchanged yet refused by usingSRGB().
 */
#include "foundation/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

const Color kDynamic({1, 1, 1, 1}, {0.1, 0.2, 0.3, 1});

TEST(ColorTest, ADarkVariantResolvesUnderTheThreadsCurrentAppearance) {
    ASSERT_EQ(currentAppearance(), std::nullopt);
    EXPECT_EQ(kDynamic.resolved(), kDynamic.light()) << "no current appearance: the program's (light here)";
    {
        ScopedCurrentAppearance dark(Appearance::dark);
        EXPECT_EQ(kDynamic.resolved(), *kDynamic.dark());
        EXPECT_EQ(kDynamic.qColor(), QColor::fromRgbF(0.1f, 0.2f, 0.3f));
        EXPECT_EQ(Color(0.5, 0.5, 0.5).resolved(), Color(0.5, 0.5, 0.5).light()) << "no dark variant";
        {
            // An inner scope can also remove the current appearance; its end brings back dark, not
            // the state before the outer scope.
            ScopedCurrentAppearance none(std::nullopt);
            EXPECT_EQ(currentAppearance(), std::nullopt);
        }
        EXPECT_EQ(currentAppearance(), Appearance::dark);

        // Starts as light so that the expected none can only come from the new thread's own
        // reading.
        std::optional<Appearance> elsewhere = Appearance::light;
        std::thread([&] { elsewhere = currentAppearance(); }).join();
        EXPECT_EQ(elsewhere, std::nullopt) << "each thread has its own";
    }
    EXPECT_EQ(currentAppearance(), std::nullopt);
}

TEST(ColorTest, ChannelsOutsideSRGBAreKeptButNotExpressible) {
    EXPECT_TRUE(Color(0, 0.5, 1, 1).usingSRGB());
    EXPECT_FALSE(Color(1.01, 0, 0).usingSRGB());
    EXPECT_FALSE(Color(0, -0.1, 0).usingSRGB());
    // The alpha channel is checked like the others, and NaN fails.
    EXPECT_FALSE(Color(0, 0, 0, std::nan("")).usingSRGB());
    EXPECT_EQ(Color(1.01, 0, 0).light().red, 1.01);

    const Color fromHsv = Color::fromQColor(QColor::fromHsv(0, 255, 255));
    EXPECT_EQ(fromHsv, Color(1, 0, 0));
    // 51 / 255 is 0.2, and alpha is passed through without scaling.
    EXPECT_EQ(Color::fromBytes(255, 0, 51, 0.5), Color(1, 0, 0.2, 0.5));
}

}  // namespace
