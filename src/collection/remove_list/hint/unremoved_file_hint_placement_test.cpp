/*
 * Checks the placement rules at their turning points on a made-up screen, with no window or
 * application needed. The screen starts at y = 200 rather than 0, so a rule that forgot the
 * screen's own offset would fail.
 */
#include "collection/remove_list/hint/unremoved_file_hint_placement.h"

#include <gtest/gtest.h>

namespace {

using Direction = PrefferedHintDirection;

// A 1000 tall screen below another one, with a 30 high top bar.
const HintScreen screen{QRect(0, 200, 1600, 1000), QRect(0, 230, 1600, 970)};
const QSize window(250, 80);

TEST(UnremovedFileHintPlacement, TheWidthSwitchesAt120Characters) {
    EXPECT_EQ(unremovedFileHintWidth(QString(119, 'a')), 250);
    EXPECT_EQ(unremovedFileHintWidth(QString(120, 'a')), 440);
    // One character each, though two code units: still the narrow bubble.
    EXPECT_EQ(unremovedFileHintWidth(QString::fromUtf8("\xF0\x9F\x93\x81").repeated(119)), 250);
    EXPECT_EQ(unremovedFileHintText("Could not remove\n\n"), "Could not remove");
    EXPECT_EQ(unremovedFileHintText("a\nb\n"), "a\nb");
    EXPECT_EQ(unremovedFileHintText("\n"), "");
}

TEST(UnremovedFileHintPlacement, ABubbleGoesAboveItsMarkUnlessItWouldReachTheTopBar) {
    struct Case {
        const char* name;
        Direction current;
        int anchorY;
        Direction expected;
    };
    // The bar ends at 230, so an anchor at 230 + 25 + 80 puts an 80 high window exactly against
    // it, and one pixel less flips it. At the foot, 1200 - 10 - 79 leaves 79 pixels for those 80.
    const std::vector<Case> cases = {
        {"room above", Direction::hintTop, 600, Direction::hintTop},
        {"just fits under the bar", Direction::hintTop, 230 + 25 + 80, Direction::hintTop},
        {"one pixel into the bar", Direction::hintTop, 230 + 25 + 79, Direction::hintBottom},
        {"below, with room below", Direction::hintBottom, 300, Direction::hintBottom},
        {"below, at the screen's foot", Direction::hintBottom, 1200 - 10 - 79, Direction::hintTop},
        {"left stays", Direction::hintLeft, 210, Direction::hintLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittingHintDirection(c.current, QPoint(500, c.anchorY), window, screen), c.expected);
    }
    // With the screen given, this anchor would flip the hint: 990 + 25 + 80 is beyond 970. Without
    // one the direction stands.
    EXPECT_EQ(fittingHintDirection(Direction::hintTop, QPoint(500, 210), window, std::nullopt), Direction::hintTop);
}

TEST(UnremovedFileHintPlacement, TheWindowSitsCentredOverOrUnderTheAnchor) {
    // Half of 19 is taken as 9, so the anchor's x is 491 + 9 = 500.
    const QPoint anchor = unremovedFileHintAnchor(QRect(491, 580, 19, 20));
    EXPECT_EQ(anchor, QPoint(500, 600));
    // An odd width rounds down too: 251 / 2 is 125, the same corner as for 250.
    EXPECT_EQ(unremovedFileHintTopLeft(Direction::hintTop, anchor, QSize(251, 80)), QPoint(375, 600 - 25 - 80));
    EXPECT_EQ(unremovedFileHintTopLeft(Direction::hintBottom, anchor, window), QPoint(375, 610));
    EXPECT_EQ(unremovedFileHintTopLeft(Direction::hintRight, anchor, window), std::nullopt);
}

}  // namespace
