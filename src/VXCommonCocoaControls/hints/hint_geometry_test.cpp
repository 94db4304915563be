/*
 * Checks the balloon geometry by its numbers: path elements, sampled fill points, rendered pixels,
 * and the steps of a placement plan. The plain functions are called directly, and a content view
 * is grabbed to an image to show that the y-up path comes out upright. The placement cases share
 * one size function, so every expected origin follows from an 80 x 30 content plus the arrow box
 * in effect. Coordinates are y-up except in the image checks, where row 0 is the top.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <vector>

#include "VXCommonCocoaControls/hints/hint_geometry.h"
#include "VXCommonCocoaControls/hints/vx_hint_content_view.h"

namespace {

using D = VXHintArrowDirection;

// Curve control points come out as elements too, so callers search for a known point instead of
// counting on an index.
std::vector<QPointF> points(const QPainterPath& path) {
    std::vector<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i) out.emplace_back(path.elementAt(i));
    return out;
}

TEST(HintBalloonPath, TopArrowOnAHundredWideViewRunsFromFiftyFiveToFortyFiveWithItsTipOnTheTop) {
    VXHintShape shape;
    shape.arrowDirection = D::top;
    shape.arrowWidth = 10;
    shape.arrowHeight = 8;
    shape.cornerRadius = 4;
    const auto p = points(hintBalloonPath(shape, QSizeF(100, 40), 0));
    // The body ends at 40 − 8 = 32 and the arrow is centred on 100 / 2 = 50, half its width of 10
    // to either side. The outline runs counter-clockwise, so the top edge is walked from right to
    // left and 55 comes before 45.
    const auto base = std::find(p.begin(), p.end(), QPointF(55, 32));
    ASSERT_NE(base, p.end());
    // Guards the reads of base[1] and base[2] below.
    ASSERT_GE(p.end() - base, 3);
    EXPECT_EQ(base[1], QPointF(50, 40));
    EXPECT_EQ(base[2], QPointF(45, 32));
    EXPECT_EQ(p.front(), p.back()) << "ends where it began";

    // The outline's arrow lies half its line width nearer the origin (its body is narrower).
    const auto o = points(hintBalloonPath(shape, QSizeF(100, 40), 1));
    // With an inset of 1 the body is 98 wide, so the centre line is at 98 / 2 = 49 and the tip at
    // 40 − 1 = 39.
    EXPECT_NE(std::find(o.begin(), o.end(), QPointF(49, 39)), o.end());
}

TEST(HintBalloonPath, CornersTakeTheirCustomRadiusAndZeroIsSquare) {
    VXHintShape shape;
    shape.cornerRadius = 10;
    // The two corners left out of the map fall back to cornerRadius. A 0 in the map counts as a
    // given radius, not as a missing one.
    shape.customCornersRadius = {{VXHintCorner::topLeft, 0}, {VXHintCorner::bottomRight, 2}};
    const QPainterPath path = hintBalloonPath(shape, QSizeF(80, 50), 0);
    EXPECT_TRUE(path.contains(QPointF(0.5, 49.5))) << "top left square";
    // The common radius puts the arc's centre at (10, 10), about 12 away from this point and so
    // further than the radius of 10.
    EXPECT_FALSE(path.contains(QPointF(1.5, 1.5))) << "bottom left keeps the common radius";
    EXPECT_FALSE(path.contains(QPointF(78.5, 48.5))) << "top right keeps the common radius";
    // This is the centre of the small arc. Under the common radius of 10 it would lie outside,
    // about 11.3 from (70, 10), so the check tells the two radii apart.
    EXPECT_TRUE(path.contains(QPointF(78, 2))) << "bottom right rounded by 2 only";
    EXPECT_FALSE(path.contains(QPointF(79.8, 0.2)));
}

TEST(HintBalloonPath, AZeroArrowLeavesThePlainRoundedRectangle) {
    VXHintShape shape;
    shape.cornerRadius = 6;
    QPainterPath reference;
    reference.addRoundedRect(QRectF(0, 0, 90, 40), 6, 6);
    for (D d : {D::left, D::bottom, D::right, D::top}) {
        shape.arrowDirection = d;
        const QPainterPath path = hintBalloonPath(shape, QSizeF(90, 40), 0);
        EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 90, 40));
        // The two paths may start at different points and be built of different elements, so their
        // fills are compared on a grid. The quarter offset keeps the samples off the straight
        // edges, where containment is ambiguous.
        for (double x = 0.25; x < 90; x += 1.5) {
            for (double y = 0.25; y < 40; y += 1.5) {
                ASSERT_EQ(path.contains(QPointF(x, y)), reference.contains(QPointF(x, y))) << x << "," << y;
            }
        }
    }
}

TEST(HintBalloonPath, TheTipRadiusRoundsOnlyTheTip) {
    VXHintShape shape;
    shape.arrowDirection = D::left;
    shape.arrowWidth = 10;
    shape.arrowHeight = 16;
    const QRectF sharp = hintBalloonPath(shape, QSizeF(60, 40), 0).boundingRect();
    shape.arrowCornerRadius = 3;
    const QRectF round = hintBalloonPath(shape, QSizeF(60, 40), 0).boundingRect();
    EXPECT_EQ(sharp.left(), 0);
    // A circle of radius 3 touching both slanted sides of this 10 x 16 arrow comes within about
    // 1.8 of the sharp tip, which the bounds 0.5 and 3 enclose.
    EXPECT_GT(round.left(), 0.5);
    EXPECT_LT(round.left(), 3);
    EXPECT_EQ(round.right(), sharp.right());
}

// Pixels come out flipped once: a top arrow is in the top rows of the image.
TEST(VXHintContentView, DrawsItsBalloonRightSideUpAndNothingByDefault) {
    QWidget parent;
    auto* view = new VXHintContentView(&parent);
    view->resize(80, 40);
    // grab() renders the widget without it being shown, and keeps the alpha that the ink test
    // relies on.
    const QImage blank = view->grab().toImage();
    bool anyInk = false;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) anyInk = anyInk || qAlpha(blank.pixel(x, y)) != 0;
    }
    EXPECT_FALSE(anyInk) << "clear fill, clear outline, no arrow";

    // The fields are written without update(), which is enough here because the next grab() paints
    // afresh.
    view->arrowDirection = D::top;
    view->arrowWidth = 16;
    view->arrowHeight = 10;
    view->fillColor = Color(1, 0, 0);
    const QImage drawn = view->grab().toImage();
    // The tip is at column 40 and the arrow is 16 wide over 10 rows, so by row 4 it is wide enough
    // for this pixel to be fully covered.
    EXPECT_EQ(qRed(drawn.pixel(40, 4)), 255) << "arrow near the top";
    EXPECT_EQ(qAlpha(drawn.pixel(4, 2)), 0) << "beside the arrow, in its band";
    EXPECT_EQ(qRed(drawn.pixel(4, 36)), 255) << "body at the bottom";

    view->rectInset = EdgeInsets{5, 6, 7, 8};
    EXPECT_EQ(view->grab().toImage(), drawn) << "the inset does not change the drawing";
}

TEST(CollisionSides, StrictAndInOrder) {
    const QRectF c(0, 0, 100, 50);
    EXPECT_TRUE(collisionSides(c, c).empty()) << "touching edges is inside";
    const std::vector<CollisionSide> all{CollisionSide::top, CollisionSide::bottom, CollisionSide::left,
                                         CollisionSide::right};
    EXPECT_EQ(collisionSides(QRectF(-1, -1, 102, 52), c), all);
    // The frame reaches x = 110 and y = 55 in a 100 x 50 container; larger y is up, so the second
    // excess is the top side.
    EXPECT_EQ(collisionSides(QRectF(90, 45, 20, 10), c), (std::vector{CollisionSide::top, CollisionSide::right}));
}

// A balloon of 80 x 30 content plus the arrow band; the caller's arrow is 12 wide, 8 high.
QSizeF balloon(D d, HintArrowMetrics m) { return isHorizontalArrow(d) ? QSizeF(80 + m.width, 30) : QSizeF(80, 30 + m.height); }

TEST(HintPlacement, FitsFlipsSlidesOrCentres) {
    struct Case {
        const char* what;
        QSizeF container;
        D asked;
        QPointF point;
        double shift;
        size_t steps;
        D direction;
        double expectedShift;
        QPointF origin;
        bool swapped;
    };
    // In the first row the size is 80 x 38 and the shift of 100 is limited to 40 − 6 = 34, so the
    // origin is (200 − 40 − 34, 150 − 38) = (126, 112). In the row that turns a left arrow to the
    // top, the arrow box is exchanged to 8 x 12, so the origin's y is 290 − (30 + 12) = 248.
    const Case cases[] = {
        {"fits, shift clamped to the side", {400, 300}, D::top, {200, 150}, 100, 1, D::top, 34, {126, 112}, false},
        {"fits, negative shift clamped", {400, 300}, D::left, {200, 150}, -50, 1, D::left, -11, {200, 146}, false},
        {"left arrow over the right edge flips", {400, 300}, D::left, {350, 150}, 5, 3, D::right, 0, {258, 135}, false},
        {"top arrow over the left edge slides right", {400, 300}, D::top, {20, 150}, 0, 3, D::top, -30, {10, 112}, false},
        {"top arrow over the top-right corner", {400, 300}, D::top, {390, 320}, 0, 3, D::top, 34, {316, 282}, false},
        {"left arrow over the top-right corner turns top", {400, 300}, D::left, {370, 290}, 0, 3, D::top, 26,
         {304, 248}, true},
        {"two sides in a small window: centred", {150, 60}, D::top, {140, 5}, 0, 3, D::top, 0, {35, 11}, false},
        {"two opposite sides: centred", {70, 300}, D::top, {35, 150}, 0, 3, D::top, 0, {-5, 131}, false},
        {"three sides, side arrow: centred, swapped", {70, 25}, D::right, {60, 12}, 0, 3, D::top, 0, {-5, -14.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HintPlacementRequest request{c.asked, c.shift, {}, c.point, QRectF(QPointF(0, 0), c.container), {12, 8}};
        const auto steps = planHintPlacement(request, balloon);
        ASSERT_EQ(steps.size(), c.steps);
        const HintPlacementStep& last = steps.back();
        EXPECT_EQ(last.direction, c.direction);
        EXPECT_DOUBLE_EQ(last.shift, c.expectedShift);
        // QRectF's topLeft() is the corner with the smallest x and y, which in y-up coordinates is
        // the lower left one.
        EXPECT_EQ(last.frame.topLeft(), c.origin);
        EXPECT_EQ(last.metricsSwapped, c.swapped);
        if (c.steps > 1) {
            EXPECT_EQ(steps[1].shift, 0) << "the second try centres the arrow";
        }
    }
}

TEST(HintPlacement, TheOffsetMovesTheFirstTryOnly) {
    const HintPlacementRequest fits{D::bottom, 0, {7, -3}, {200, 100}, QRectF(0, 0, 400, 300), {12, 8}};
    // A bottom arrow has its tip on the frame's lower edge, so the plain origin is (200 − 40, 100)
    // and the offset makes it (167, 97).
    EXPECT_EQ(planHintPlacement(fits, balloon).back().frame.topLeft(), QPointF(167, 97));
    // Pushed over the bottom by the offset: the retry goes without it, back where it fits.
    const HintPlacementRequest pushed{D::bottom, 0, {0, -150}, {200, 100}, QRectF(0, 0, 400, 300), {12, 8}};
    // The first frame starts at y = 100 − 150 = −50. The second try drops the offset and fits, so
    // no third is made.
    const auto steps = planHintPlacement(pushed, balloon);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.back().frame.topLeft(), QPointF(160, 100));
}

}  // namespace
