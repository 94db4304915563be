/*
 * Drives the model and the tile controller on a clock that moves only when a test advances it, so
 * delayed redraws run without an event loop. The tests that need a tile build a Rig, whose
 * controller hands each finished tile and launcher value to recorders instead of the desktop. A
 * new value changes the indicator's text and its place in the controller's list at once, while the
 * tile follows 0.1 s later. Tile tests therefore set values first, advance the clock next and read
 * the recorded image last.
 */
#include "widgets/progress/kt_progress_indicator.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <limits>

#include "testsupport/screenshot.h"
#include "widgets/progress/kt_progress_indicator_controller.h"
#include "widgets/progress/progress_scheduler_test_support.h"

namespace {

QImage plainIcon() {
    // Plain white has equal red, green and blue, so one pixel tells bare icon from bar.
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(255, 255, 255));
    return icon;
}

// The two callbacks capture the address of the Rig, so it must stay where it was built. The empty
// bar images make the controller paint its rectangles, which keeps the colour checks independent
// of image files.
struct Rig {
    // Stands ahead of the controller, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    FakeProgressScheduler clock;
    QImage shown;
    int iconsSet = 0;
    std::vector<std::optional<double>> launcher;
    KTProgressIndicatorController controller{
        {plainIcon(), [this](const QImage& image) { shown = image; ++iconsSet; },
         [this](std::optional<double> fraction) { launcher.push_back(fraction); }},
        {},
        clock};

    // The indicator refers to this Rig's controller and clock, so it has to go first; a local
    // declared after the Rig does. A max of 0 gives an empty range.
    std::unique_ptr<KTProgressIndicator> indicator(double max = 1000) {
        auto made = std::make_unique<KTProgressIndicator>(controller, clock);
        made->awakeFromNib();
        made->setMinValue(0);
        made->setMaxValue(max);
        made->setHasProgressText(true);
        return made;
    }
};

// Tile (y-up) row to image row.
QColor tilePixel(const QImage& image, int x, int tileY) { return image.pixelColor(x, 127 - tileY); }

TEST(KTProgressIndicatorTest, AnUnchangedIntegerPartIsDroppedAlsoZeroAfterLoading) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setDoubleValue(0.7);  // integer part 0, as lastValue after loading
    EXPECT_EQ(indicator->doubleValue(), 0);
    EXPECT_EQ(rig.controller.numProgressIndicators(), 0);
    indicator->setDoubleValue(500.2);
    // Both values have the integer part 500, so this second call is dropped whole and the fraction
    // .2 stays.
    indicator->setDoubleValue(500.9);
    EXPECT_EQ(indicator->doubleValue(), 500.2);
    EXPECT_EQ(indicator->lastValue(), 500);
    EXPECT_EQ(rig.controller.numProgressIndicators(), 1);
}

TEST(KTProgressIndicatorTest, TheEndsOfTheRangeRemoveTheIndicator) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setDoubleValue(400);
    ASSERT_EQ(rig.controller.numProgressIndicators(), 1);
    // Reaching the maximum takes the indicator off the list within the call; the clock has not
    // moved.
    indicator->setDoubleValue(1000);
    EXPECT_EQ(rig.controller.numProgressIndicators(), 0);
    // 10 lists the indicator again, so that the 0 after it has something to remove.
    indicator->setDoubleValue(10);
    indicator->setDoubleValue(0);
    EXPECT_EQ(rig.controller.numProgressIndicators(), 0);
    indicator->setDrawDockProgress(false);
    indicator->setDoubleValue(300);
    EXPECT_EQ(rig.controller.numProgressIndicators(), 0);
}

TEST(KTProgressIndicatorTest, TimeTexts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 615 s is exactly 10.25 minutes and reads ten, while 616 s already reads 11, so the step up
    // comes well before the half minute. Seconds are named at 10 and below in these rows; 11 gets
    // the general text. Infinite, not-a-number and negative times give an empty text.
    const Case cases[] = {
        {616, "About 11 minutes remaining"}, {615, "About ten minutes remaining"},
        {150, "About three minutes remaining"}, {10, "About ten seconds remaining"},
        {5, "About five seconds remaining"}, {11, "Less than a minute remaining"},
        {std::numeric_limits<double>::infinity(), ""}, {std::nan(""), ""}, {-3, ""},
    };
    for (const Case& c : cases) {
        // The std::string makes this a comparison by content, not by pointer, and the streamed
        // seconds name the failing row.
        EXPECT_EQ(KTProgressIndicator::timeRemainingText(c.seconds).toStdString(), c.text) << c.seconds;
    }
}

TEST(KTProgressIndicatorTest, BothPercentageForms) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setDisplayPercentage(true);
    indicator->setDoubleValue(412);  // the anchor
    // 412 of 1000 is 41.2 %, cut to 41. With only the anchor known there is no rate yet, hence no
    // time part.
    EXPECT_EQ(indicator->progressText(), "41 % completed");
    rig.clock.advance(2);
    // 0.008 in 2 s leaves 0.58 for 145 s.
    indicator->setDoubleValue(420);
    // 145 s is about 2.4 minutes, which the text raises to three.
    EXPECT_EQ(indicator->progressText(), "42 % completed - About three minutes remaining");
    indicator->setDisplayTimeRemaining(false);
    // The integer part has to change, or the call would be dropped and the text would stay as it
    // was.
    indicator->setDoubleValue(421);
    EXPECT_EQ(indicator->progressText(), "42 % completed");
}

TEST(KTProgressIndicatorTest, TimeAloneAndTheAnchorsResetAtTheMinimum) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setDoubleValue(500);
    EXPECT_EQ(indicator->progressText(), "");
    rig.clock.advance(100);
    indicator->setDoubleValue(0);  // back to the minimum: a fresh anchor at 0
    rig.clock.advance(1);
    // 0.1 of the range in 1 s leaves 0.9 for 9 s, shown as ten. The 100 s waited before the reset
    // do not count.
    indicator->setDoubleValue(100);
    EXPECT_EQ(indicator->progressText(), "About ten seconds remaining");
    // Anchors older than 3.5 s move on: the rate is that of the last seconds, not since the start.
    for (int value = 110; value <= 300; value += 10) {
        // The steps slow down from 10 per second to 10 in 10 s. At the end 0.7 is left at 0.001
        // per second, 700 s or about 11.7 minutes, shown as 12. The average since the reset, 0.3
        // in 120 s, would have given only 280 s.
        rig.clock.advance(value < 200 ? 1 : 10);
        indicator->setDoubleValue(value);
    }
    EXPECT_EQ(indicator->progressText(), "About 12 minutes remaining");
}

TEST(KTProgressIndicatorTest, NoProgressSinceTheAnchorGivesAnEmptyTimeText) {
    Rig rig;
    // With an empty range no fraction of it can be worked out, so there is no rate to estimate a
    // time from.
    auto indicator = rig.indicator(0);  // max == min
    indicator->setDoubleValue(5);
    rig.clock.advance(1);
    indicator->setDoubleValue(7);
    EXPECT_EQ(indicator->progressText(), "");
    indicator->setDoubleValue(std::nan(""));
    indicator->setDoubleValue(std::numeric_limits<double>::infinity());
    // Finite but far beyond any built-in integer type, and still stored unchanged.
    indicator->setDoubleValue(1e300);
    EXPECT_EQ(indicator->doubleValue(), 1e300);
    rig.clock.advance(1);
    EXPECT_NO_FATAL_FAILURE(rig.controller.drawProgressIndicators());
}

TEST(KTProgressIndicatorTileTest, HalfRangeWithoutImagesFillsBlueLeftAndGreyRight) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setDoubleValue(500);
    rig.clock.advance(0.1);
    ASSERT_EQ(rig.iconsSet, 1);
    const QImage& tile = rig.shown;
    const QColor blue = tilePixel(tile, 10, 1), grey = tilePixel(tile, 100, 1);
    EXPECT_LT(blue.red(), blue.blue());
    EXPECT_EQ(grey.red(), grey.blue());
    // Half of 128 columns is 64, so 63 is the last blue column and 64 the first grey one. Only red
    // against blue is compared, which leaves the exact shades free.
    EXPECT_LT(tilePixel(tile, 63, 6).red(), tilePixel(tile, 63, 6).blue());
    EXPECT_EQ(tilePixel(tile, 64, 6).red(), tilePixel(tile, 64, 6).blue());
    // The bar is 13 points high: above it the icon shows.
    EXPECT_EQ(tilePixel(tile, 10, 14), QColor(255, 255, 255));
    EXPECT_NE(tilePixel(tile, 10, 12), QColor(255, 255, 255));
    saveScreenshot(tile, "progress/dock_tile_half");  // the tile has one look
}

TEST(KTProgressIndicatorTileTest, TwoIndicatorsStackSixteenPointsApartAndThePlainIconReturns) {
    Rig rig;
    auto first = rig.indicator();
    auto second = rig.indicator();
    first->setDoubleValue(500);
    second->setDoubleValue(250);
    // Both values were set at the same clock time, so one redraw at 0.1 s serves them; half way
    // there nothing has been drawn.
    rig.clock.advance(0.05);
    EXPECT_EQ(rig.iconsSet, 0);
    rig.clock.advance(0.05);
    EXPECT_EQ(rig.iconsSet, 1) << "redraws coalesce";
    EXPECT_NE(tilePixel(rig.shown, 50, 1), QColor(255, 255, 255));
    EXPECT_NE(tilePixel(rig.shown, 50, 17), QColor(255, 255, 255));
    // The lower bar covers rows 0 to 12 and the upper one starts at 16, so row 14 lies in the gap.
    EXPECT_EQ(tilePixel(rig.shown, 50, 14), QColor(255, 255, 255));
    EXPECT_LT(tilePixel(rig.shown, 50, 1).red(), tilePixel(rig.shown, 50, 1).blue());  // 500: blue at 50
    EXPECT_EQ(tilePixel(rig.shown, 50, 17).red(), tilePixel(rig.shown, 50, 17).blue());  // 250: grey at 50
    // The launcher gets the fraction of the first listed indicator, not the mean of 0.5 and 0.25.
    EXPECT_EQ(rig.launcher.back(), std::optional<double>(0.5));

    first->setDoubleValue(1000);
    // Destroying an indicator unlists it just as reaching the maximum does. The old tile stays up
    // until the redraw falls due.
    second.reset();
    rig.clock.advance(0.09);
    EXPECT_NE(rig.shown, plainIcon());
    rig.clock.advance(0.01);
    EXPECT_EQ(rig.shown, plainIcon());
    EXPECT_EQ(rig.launcher.back(), std::nullopt);
}

TEST(KTProgressIndicatorTileTest, AnIndeterminateBarRedrawsTenTimesASecondOnlyWhileListed) {
    Rig rig;
    auto indicator = rig.indicator();
    indicator->setIndeterminate(true);
    indicator->setDrawDockProgress(true);
    rig.clock.advance(1.0);
    // Draws fall at 0.1, 0.2 and so on up to 1.0 s; the fake clock's small tolerance keeps the
    // last from slipping past the end through rounding.
    EXPECT_EQ(rig.iconsSet, 10);
    indicator->setDrawDockProgress(false);
    rig.clock.advance(1.0);
    // Unlisting brings one last redraw, which puts the icon back. It finds nothing indeterminate
    // and schedules no successor, so the queue ends empty.
    EXPECT_EQ(rig.iconsSet, 11);
    EXPECT_EQ(rig.clock.pendingCount(), 0u);
}

}  // namespace
