// The shapes of the bars, panels and ORXDrawer routines, checked in their own y-up coordinates.

#include <gtest/gtest.h>

#include <QPainterPath>

#include "VXCocoaPackage/drawing/bar_background_views.h"
#include "VXCocoaPackage/drawing/orx_drawer.h"
#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/drawing/vx_colored_view.h"

namespace {

// boundingRect measures the curves themselves, not their control points, so a rounded shape has
// the same bounds as its square one. The tolerance absorbs floating-point error in the arcs.
void expectBounds(const QPainterPath& path, QRectF expected) {
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.x(), expected.x(), 1e-9);
    EXPECT_NEAR(bounds.y(), expected.y(), 1e-9);
    EXPECT_NEAR(bounds.width(), expected.width(), 1e-9);
    EXPECT_NEAR(bounds.height(), expected.height(), 1e-9);
}

// A point just inside a corner's square but outside a rounding of `radius` there.
struct CornerProbe {
    QPointF inCornerSquare;
    // True where the corner is expected to be cut away, so that the path must not contain the
    // point.
    bool rounded;
};

}  // namespace

// The medium radius of 18 matters to the rest of the tests too: the bar and panel probes below are
// chosen for it.
TEST(LayoutConstants, ValuesAndRadii) {
    EXPECT_EQ(ORXUIConstants::popupHeaderHeight, 48.0);
    EXPECT_EQ(ORXUIConstants::popupCornerRadius, 12.0);
    EXPECT_EQ(ORXUIConstants::alertCornerRadius, 12.0);
    EXPECT_EQ(ORXUIConstants::diagramMinWidth, 300.0);
    EXPECT_EQ(ORXUIConstants::previewMinWidth, 280.0);
    EXPECT_EQ(ORXUIConstants::outlineColumnMinWidth, 257.0);
    EXPECT_EQ(figmaValue(FigmaNumbers::cornerRadiusSmall), 8.0);
    EXPECT_EQ(figmaValue(FigmaNumbers::cornerRadiusLarge), 24.0);
    EXPECT_EQ(figmaValue(FigmaNumbers::cornerRadiusMedium), 18.0);
}

TEST(BarBackgrounds, TopBarRoundsTheUpperCornersBottomBarTheLowerOnes) {
    const QPainterPath top = topBarBackgroundPath(QSizeF(200, 40));
    expectBounds(top, QRectF(1, 0, 198, 39));
    // Points 2 in from each corner: outside an 18 rounding, inside a square corner.
    const CornerProbe topProbes[] = {{{3, 37}, true}, {{197, 37}, true}, {{3, 2}, false}, {{197, 2}, false}};
    // With a radius of 18 the upper left arc is centred on (19, 21). The probe (3, 37) is 16 away
    // on both axes, about 22.6 in all, and so lies outside the rounding.
    for (const auto& probe : topProbes) EXPECT_EQ(top.contains(probe.inCornerSquare), !probe.rounded) << probe.inCornerSquare.x() << "," << probe.inCornerSquare.y();

    const QPainterPath bottom = bottomBarBackgroundPath(QSizeF(200, 40));
    // The bottom bar gives up a point at the top as well as at the bottom, hence 38 high where the
    // top bar has 39.
    expectBounds(bottom, QRectF(1, 1, 198, 38));
    const CornerProbe bottomProbes[] = {{{3, 37}, false}, {{197, 37}, false}, {{3, 3}, true}, {{197, 3}, true}};
    for (const auto& probe : bottomProbes) EXPECT_EQ(bottom.contains(probe.inCornerSquare), !probe.rounded) << probe.inCornerSquare.x() << "," << probe.inCornerSquare.y();
}

// The corner arc is centred on (18.5, 18.5). The point (6, 6) is about 17.7 from it and inside,
// (5, 5) about 19.1 and outside, so together they hold the radius to between roughly 15.4 and
// 18.8.
TEST(BarBackgrounds, PanelShapeIsHalfAPointInsideWithTheMediumRadius) {
    const QPainterPath panel = panelBackgroundShape(QSizeF(200, 400));
    expectBounds(panel, QRectF(0.5, 0.5, 199, 399));
    EXPECT_FALSE(panel.contains(QPointF(3, 3)));
    EXPECT_TRUE(panel.contains(QPointF(6, 6)));  // within an 18 rounding
    EXPECT_FALSE(panel.contains(QPointF(5, 5)));
}

TEST(ORXDrawer, RoundedTopShapeWithoutLineOrInsets) {
    // A band 48 high at the top of a 300-high view, so the rounded corners are those near y = 300.
    // The point (1, 299) is about 15.6 from the arc's centre (12, 288), beyond the radius of 12.
    const QPainterPath shape = ORXDrawer::roundedTopShape(QRectF(0, 252, 400, 48), 0, {}, 12);
    expectBounds(shape, QRectF(0, 252, 400, 48));
    EXPECT_FALSE(shape.contains(QPointF(1, 299)));
    EXPECT_FALSE(shape.contains(QPointF(399, 299)));
    EXPECT_TRUE(shape.contains(QPointF(1, 253)));
    EXPECT_TRUE(shape.contains(QPointF(399, 253)));
}

TEST(ORXDrawer, RoundedTopShapeLineWidthAndInsetsMoveTheEdges) {
    // Insets top 3, left 4, bottom 5, right 6 and a line of 2 (half of it inside).
    const QPainterPath shape = ORXDrawer::roundedTopShape(QRectF(0, 10, 100, 50), 2, {3, 4, 5, 6}, 8);
    // Each edge moves in by its inset plus 1 for half the line. Left is 4 + 1 = 5, right 100 - 7 =
    // 93, bottom 10 + 5 + 1 = 16 and top 60 - 4 = 56, which makes 88 x 40.
    expectBounds(shape, QRectF(5, 16, 100 - 7 - 5, 60 - 4 - 16));
}

TEST(ORXDrawer, RoundedBottomShapeOfTheGroupRows) {
    const QPainterPath shape = ORXDrawer::roundedBottomShape(QRectF(0, 0, 200, 40), {2, 24, 2, 24}, 8);
    // The shape lies a quarter point further in than the insets on every side: 24 + 0.25 for x,
    // and 200 - 48 - 0.5 = 151.5 for the width.
    expectBounds(shape, QRectF(24.25, 2.25, 151.5, 35.5));
    EXPECT_FALSE(shape.contains(QPointF(25, 3)));
    EXPECT_FALSE(shape.contains(QPointF(175, 3)));
    EXPECT_TRUE(shape.contains(QPointF(25, 37)));
    EXPECT_TRUE(shape.contains(QPointF(175, 37)));
}

TEST(ORXDrawer, GradientBorderPathIsInsetByHalfTheLine) {
    // The rectangle's origin is not carried over: one at (10, 10) still gives a path starting at
    // (1, 1), half the line of 2 from zero.
    expectBounds(ORXDrawer::gradientBorderPath(QRectF(10, 10, 400, 300), 2, 12), QRectF(1, 1, 398, 298));
}

TEST(DrawingShapes, NoAreaOrNoLineGivesNothing) {
    struct Case {
        const char* name;
        QPainterPath path;
    };
    // Several cases sit exactly on the limit, where zero already counts as no area: a top bar 2
    // wide less its side margins, or 10 points less insets of 5 and 5. Others go below it, such as
    // 40 wide less 48 of insets, which must not come out as a mirrored shape.
    const Case cases[] = {
        {"top bar 0x0", topBarBackgroundPath(QSizeF(0, 0))},
        {"top bar 2 wide", topBarBackgroundPath(QSizeF(2, 40))},
        {"bottom bar negative", bottomBarBackgroundPath(QSizeF(-10, 40))},
        {"panel 1x1", panelBackgroundShape(QSizeF(1, 1))},
        {"top shape negative height", ORXDrawer::roundedTopShape(QRectF(0, 0, 100, -5), 0, {}, 12)},
        {"top shape eaten by insets", ORXDrawer::roundedTopShape(QRectF(0, 0, 100, 20), 0, {10, 0, 10, 0}, 12)},
        {"bottom shape eaten by insets", ORXDrawer::roundedBottomShape(QRectF(0, 0, 40, 40), {2, 24, 2, 24}, 8)},
        {"gradient border width 0", ORXDrawer::gradientBorderPath(QRectF(0, 0, 100, 100), 0, 12)},
        {"gradient border wider than the view", ORXDrawer::gradientBorderPath(QRectF(0, 0, 4, 4), 5, 12)},
        {"coloured view eaten by insets", vxColoredViewShape(QSizeF(10, 10), {5, 5, 5, 5}, 2)},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.path.isEmpty()) << c.name;
}

TEST(VXColoredViewShape, InsetsAndClampedRadius) {
    // The insets are top, left, bottom, right. In y-up coordinates the origin is therefore (left,
    // bottom) = (4, 6), and the size 100 - 12 by 50 - 8.
    expectBounds(vxColoredViewShape(QSizeF(100, 50), {2, 4, 6, 8}, 0), QRectF(4, 6, 88, 42));
    // A radius of 100 on an 88 x 42 shape is clamped to 21: the shape is a stadium, still 42 high.
    const QPainterPath stadium = vxColoredViewShape(QSizeF(100, 50), {2, 4, 6, 8}, 100);
    expectBounds(stadium, QRectF(4, 6, 88, 42));
    EXPECT_TRUE(stadium.contains(QPointF(48, 27)));
    // The left end is a half circle of radius 21 around (25, 27). This point is 19 away on both
    // axes, about 26.9, so it lies outside although it is within the bounds.
    EXPECT_FALSE(stadium.contains(QPointF(6, 8)));
}
