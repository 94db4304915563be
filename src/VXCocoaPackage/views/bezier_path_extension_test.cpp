/*
 * Checks the contour's points, its reversal and the two border paths, mostly on a 100 x 40
 * rectangle with radius 10. Its centre is (50, 20), so the expected numbers can be worked out by
 * hand. Later tests build on the first: once the plain contour is known, insets, shifts and
 * reversals are compared with it.
 */
#include "VXCocoaPackage/views/bezier_path_extension.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = PathElement::Kind;

// Scaled points carry rounding errors, so the coordinates are compared within a small tolerance.
void expectPoint(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(BezierPathExtensionTest, TheContourOfARoundedRectangle) {
    // Without an inset both scale factors are 0 and the points come out as laid down, so whole
    // elements can be compared.
    const RoundedContour c = roundedRectContour(QRectF(0, 0, 100, 40), 10);
    const PathElement expected[] = {
        PathElement::lineTo({0, 20}),
        PathElement::lineTo({0, 10}),
        PathElement::curveTo({10, 0}, {0, 5}, {5, 0}),
        PathElement::lineTo({90, 0}),
        PathElement::curveTo({100, 10}, {95, 0}, {100, 5}),
        PathElement::lineTo({100, 30}),
        PathElement::curveTo({90, 40}, {100, 35}, {95, 40}),
        PathElement::lineTo({10, 40}),
        PathElement::curveTo({0, 30}, {5, 40}, {0, 35}),
        PathElement::lineTo({0, 20}),
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(c[i], expected[i]);
    }
}

TEST(BezierPathExtensionTest, AnInsetScalesAboutTheCentreAndTheOriginShiftsEverything) {
    const RoundedContour inset = roundedRectContour(QRectF(0, 0, 100, 40), 10, 3);
    expectPoint(inset[1].point, {3, 11.5});
    // Element 2 ends at (10, 0) before the inset: x is 10 + 40 * 0.06 = 12.4 and y is 0 + 20 *
    // 0.15 = 3.
    expectPoint(inset[2].point, {12.4, 3});
    // The control point (0, 5) is scaled like the end points: y is 5 + 15 * 0.15 = 7.25.
    expectPoint(inset[2].controlPoint1, {3, 7.25});
    expectPoint(inset[3].point, {100 - 12.4, 3});

    const RoundedContour moved = roundedRectContour(QRectF(1000, 2000, 100, 40), 10, 3);
    // The origin is added after scaling, so a moved rectangle must give the same points plus the
    // shift, control points included.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        expectPoint(moved[i].point, inset[i].point + QPointF(1000, 2000));
        if (moved[i].kind == Kind::curveTo) {
            expectPoint(moved[i].controlPoint1, inset[i].controlPoint1 + QPointF(1000, 2000));
            expectPoint(moved[i].controlPoint2, inset[i].controlPoint2 + QPointF(1000, 2000));
        }
    }
    const QPainterPath stroke = borderStrokePath(QRectF(1000, 2000, 100, 40), 2, 10);
    // Element 0 is the moveTo, which stays on the edge itself and is not inset by half the line
    // width.
    expectPoint(stroke.elementAt(0), {1000, 2020});
}

TEST(BezierPathExtensionTest, RadiusZeroPutsEachCornerCurveAtItsCorner) {
    const RoundedContour c = roundedRectContour(QRectF(0, 0, 100, 40), 0);
    // These four are the curves; the other six elements are lines.
    for (const PathElement& e : {c[2], c[4], c[6], c[8]}) {
        EXPECT_EQ(e.point, e.controlPoint1);
        EXPECT_EQ(e.point, e.controlPoint2);
    }
    expectPoint(c[4].point, {100, 0});
}

TEST(BezierPathExtensionTest, ReversingRetracesTheContourWithSwappedControlPoints) {
    // Two curves in a row never occur in a rounded contour. Here they show that a reversed curve
    // takes its control points from the element that follows, not from its own.
    const std::vector<PathElement> twoCurves = {
        PathElement::lineTo({0, 0}),
        PathElement::curveTo({10, 0}, {1, 1}, {2, 2}),
        PathElement::curveTo({10, 10}, {3, 3}, {4, 4}),
        PathElement::lineTo({0, 10}),
    };
    const std::vector<PathElement> expected = {
        PathElement::lineTo({0, 10}),                   // from the element after the last: the first, a line
        PathElement::lineTo({10, 10}),                  // retraces the last line
        PathElement::curveTo({10, 0}, {4, 4}, {3, 3}),  // retraces the second curve
        PathElement::curveTo({0, 0}, {2, 2}, {1, 1}),   // retraces the first curve
    };
    EXPECT_EQ(reversedContour(twoCurves), expected);

    const RoundedContour c = roundedRectContour(QRectF(0, 0, 100, 40), 10);
    const std::vector<PathElement> reversed = reversedContour(c);
    ASSERT_EQ(reversed.size(), 10u);
    // Element 9 comes first, and the one after it wraps round to element 0, a line; both end at
    // (0, 20).
    EXPECT_EQ(reversed[0], PathElement::lineTo({0, 20})) << "a line of zero length first";
    EXPECT_EQ(reversed[1], PathElement::lineTo({0, 30})) << "then up the left edge";
    // Retraces element 8, the top left corner, from (0, 30) back to the point of element 7, with
    // the control points swapped.
    EXPECT_EQ(reversed[2], PathElement::curveTo({10, 40}, {0, 35}, {5, 40}));
}

TEST(BezierPathExtensionTest, TheStrokeLiesInsideAndTheBandCoversTheOutermostUnits) {
    const QRectF rect(0, 0, 100, 40);
    // The path starts on the left edge itself and steps in to the contour.
    QPainterPath stroke = borderStrokePath(rect, 2, 10);
    expectPoint(stroke.elementAt(0), {0, 20});
    // Half of line width 2 is an inset of 1; y stays 20 because the point is level with the
    // centre.
    expectPoint(stroke.elementAt(1), {1, 20});
    QPainterPath contour;
    // Element 0 is left out: at x = 0 it would pull the left bound to the edge.
    contour.moveTo(stroke.elementAt(1));
    // QPainterPath stores a cubic as three elements, so the control points become corners of this
    // polygon too. They lie on the inset edges and do not widen the bounds.
    for (int i = 2; i < stroke.elementCount(); ++i) contour.lineTo(stroke.elementAt(i));
    const QRectF strokeBounds = contour.boundingRect();
    EXPECT_NEAR(strokeBounds.left(), 1, 1e-9);
    EXPECT_NEAR(strokeBounds.top(), 1, 1e-9);
    EXPECT_NEAR(strokeBounds.right(), 99, 1e-9);
    EXPECT_NEAR(strokeBounds.bottom(), 39, 1e-9);

    const QPainterPath band = borderBandPath(rect, 2, 10);
    EXPECT_TRUE(band.contains(QPointF(1, 20)));   // left edge
    EXPECT_TRUE(band.contains(QPointF(50, 1)));   // bottom edge
    EXPECT_TRUE(band.contains(QPointF(99, 20)));  // right edge
    EXPECT_TRUE(band.contains(QPointF(50, 39)));  // top edge
    // The band ends at x = 2; further in, the two outlines' windings cancel to zero.
    EXPECT_FALSE(band.contains(QPointF(3, 20)));
    EXPECT_FALSE(band.contains(QPointF(50, 20)));
    // Halfway along, the corner curve is at (3.125, 3.125), so this point lies between it and the
    // rectangle's corner.
    EXPECT_FALSE(band.contains(QPointF(0.5, 0.5))) << "the rounded corner is outside";
}

TEST(BezierPathExtensionTest, AnEmptyRectangleGivesEmptyPathsAndNoNaN) {
    for (const QRectF& rect : {QRectF(5, 5, 0, 40), QRectF(5, 5, 100, 0), QRectF(0, 0, -10, 10)}) {
        EXPECT_TRUE(borderStrokePath(rect, 2, 10).isEmpty());
        EXPECT_TRUE(borderBandPath(rect, 2, 10).isEmpty());
        // The contour function has no early return for an empty rectangle; it must keep its points
        // finite by not dividing by the missing side.
        for (const PathElement& e : roundedRectContour(rect, 10, 3)) {
            for (QPointF p : {e.point, e.controlPoint1, e.controlPoint2}) {
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
            }
        }
    }
}

}  // namespace
