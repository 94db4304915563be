// The kit's painted views: their geometry as plain functions, then their pixels at device pixel
// ratios 1 and 2.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/painted/adaptive_blend_view.h"
#include "VXCocoaPackage/painted/blured_view.h"
#include "VXCocoaPackage/painted/bordered_view.h"
#include "VXCocoaPackage/painted/box.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/custom_draw_view.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/paint_scale.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/painted/separator_view.h"
#include "VXCocoaPackage/painted/shadow_view.h"
#include "VXCocoaPackage/painted/update_layer_handling_view.h"

namespace {

const Color kRed(1, 0, 0);
const Color kBlue(0, 0, 1);
const Color kBlack(0, 0, 0);

// Coordinates are device pixels of the image, not logical ones.
int alphaAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha(); }

// Curve control points are elements as well, so a broken arc is caught even when its end point is
// finite.
bool allFinite(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) return false;
    }
    return true;
}

TEST(HairlineRuleTest, HalfAPointIsOneDevicePixel) {
    struct Case {
        double width;
        std::optional<double> scale;
        double want;
    };
    // The scale is compared with 1, not rounded: 1.5 keeps 0.5 just as 2.0 does. An unknown scale
    // leaves the width alone, and 0.4 is kept at scale 1 because the rule matches exactly 0.5, not
    // small widths in general.
    for (const Case& c : {Case{0.5, 1.0, 1.0}, Case{0.5, 2.0, 0.5}, Case{0.5, 1.5, 0.5}, Case{0.5, std::nullopt, 0.5},
                          Case{1.0, 1.0, 1.0}, Case{0.4, 1.0, 0.4}, Case{2.0, 2.0, 2.0}}) {
        // An unknown scale is printed as -1.
        EXPECT_EQ(hairlineWidth(c.width, c.scale), c.want) << c.width << " at " << c.scale.value_or(-1);
    }
}

TEST(OutlinePathTest, BarOutlineWithSharpCornersIsTheRectangle) {
    // Zero radii send each corner through addArcToPoint's straight-line branch. With r4 = 0 the
    // start already is the first corner, so that call has an incoming edge of length 0 and must
    // not divide by it.
    const QPainterPath path = makeBarBackgroundPath(0, 0, 100, 20, 0, 0, 0, 0);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 20)) << "starts at (min x, max y)";
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 20));
    // The probes sit 0.1 inside the corners, clear of the border itself, where the result of
    // contains would be doubtful.
    for (QPointF corner : {QPointF(0.1, 0.1), QPointF(99.9, 0.1), QPointF(99.9, 19.9), QPointF(0.1, 19.9)}) {
        EXPECT_TRUE(path.contains(corner)) << corner.x() << "," << corner.y();
    }
}

TEST(OutlinePathTest, BarOutlineRoundsOnlyTheCornersGivenARadius) {
    const QPainterPath path = makeBarBackgroundPath(0, 0, 100, 20, 6, 6, 0, 0);
    // Around the rounded corners: inside the arc of radius 6 about (6, 6) and just outside it.
    EXPECT_TRUE(path.contains(QPointF(1.9, 1.9)));
    // 4.4 off in both x and y is 6.22 from (6, 6), beyond the radius of 6; the 4.1 of the probe
    // before it gives 5.80, inside.
    EXPECT_FALSE(path.contains(QPointF(1.6, 1.6)));
    EXPECT_TRUE(path.contains(QPointF(98.1, 1.9)));
    // The same distances mirrored about the second arc's centre at (94, 6).
    EXPECT_FALSE(path.contains(QPointF(98.4, 1.6)));
    EXPECT_TRUE(path.contains(QPointF(0.1, 19.9))) << "r4 = 0 is sharp";
    EXPECT_TRUE(path.contains(QPointF(99.9, 19.9))) << "r3 = 0 is sharp";
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 20));
    // The first arc meets the left edge 6 above the corner and the bottom edge 6 right of it.
    EXPECT_TRUE(path.contains(QPointF(0.05, 6.5)));
    // At y = 5 the arc runs 6 - sqrt(36 - 1) = 0.08 in from the left edge, so x = 0.05 falls
    // outside; at y = 6.5 the straight edge has begun and the same x is inside.
    EXPECT_FALSE(path.contains(QPointF(0.05, 5)));
    EXPECT_TRUE(path.contains(QPointF(6.5, 0.05)));
    EXPECT_FALSE(path.contains(QPointF(5, 0.05)));
}

TEST(OutlinePathTest, BadSizesAndRadiiGiveNoNaN) {
    // Each input strains another guard. Radii of 50 on a side of 10 are not limited but must stay
    // finite; the size of -10 is normalised by min and max; a ring of 5 in a square of 4 has an
    // inner width of 4 - 10 = -6, which counts as empty; a NaN radius fails the test for being
    // above 0 and gives a straight corner.
    for (const QPainterPath& path :
         {makeBarBackgroundPath(0, 0, 0, 0, 4, 4, 4, 4), makeBarBackgroundPath(0, 0, 10, 10, 50, 50, 50, 50),
          makeBarBackgroundPath(10, 10, -10, -10, -3, 2, 2, 2), ringPath(QRectF(0, 0, 4, 4), 5, 3),
          outlinePath(QRectF(0, 0, -1, 5), 2), makeBarBackgroundPath(0, 0, 10, 10, NAN, 1, 1, 1)}) {
        EXPECT_TRUE(allFinite(path));
    }
    EXPECT_TRUE(outlinePath(QRectF(0, 0, 0, 5), 2).isEmpty());
    EXPECT_TRUE(ringPath(QRectF(0, 0, 10, 10), 0, 2).isEmpty()) << "a ring of no width";
}

TEST(OutlinePathTest, ARingWhoseWidthExceedsTheRadiusHasASquareInnerEdge) {
    // The inner radius is max(3 - 5, 0) = 0 and the inner rectangle starts at (5, 5), so a probe
    // at 5.2 lies in the hole.
    const QPainterPath ring = ringPath(QRectF(0, 0, 40, 40), 5, 3);
    EXPECT_FALSE(ring.contains(QPointF(5.2, 5.2))) << "the inner corner is square: the hole reaches it";
    EXPECT_TRUE(ring.contains(QPointF(2.5, 20)));
    // The probe is 2.8 * 1.41 = 3.96 from the outer arc's centre at (3, 3), beyond its radius of
    // 3.
    EXPECT_FALSE(ring.contains(QPointF(0.2, 0.2))) << "the outer corner is rounded";
    // Both arcs are centred on (12, 12), with radii 12 and 10. The probe is 7.5 * 1.41 = 10.6
    // away, which is between the two and so in the band.
    EXPECT_TRUE(ringPath(QRectF(0, 0, 40, 40), 2, 12).contains(QPointF(4.5, 4.5)))
        << "a radius larger than the width rounds the inner edge, so its corner lies in the ring";
}

TEST(ColoredViewTest, OnlyAnExactZeroRadiusGivesAPlainRectangle) {
    // Looks for curve elements because a radius of 0.001 changes neither the bounds nor a pixel
    // noticeably.
    auto hasCurves = [](const QPainterPath& path) {
        for (int i = 0; i < path.elementCount(); ++i) {
            if (path.elementAt(i).isCurveTo()) return true;
        }
        return false;
    };
    const ColoredViewOutline square = coloredViewOutline(QSizeF(40, 20), 1, 0, 1.0);
    const ColoredViewOutline barely = coloredViewOutline(QSizeF(40, 20), 1, 0.001, 1.0);
    EXPECT_FALSE(square.rounded);
    EXPECT_FALSE(hasCurves(square.path));
    EXPECT_TRUE(barely.rounded);
    EXPECT_TRUE(hasCurves(barely.path));
    // The inner rectangle is inset by half the line width, which keeps a centred stroke within the
    // view: 1 / 2 = 0.5 on each side leaves 39 by 19.
    EXPECT_EQ(square.inner, QRectF(0.5, 0.5, 39, 19));
    const ColoredViewOutline hairline2x = coloredViewOutline(QSizeF(40, 20), 0.5, 0, 2.0);
    EXPECT_EQ(hairline2x.lineWidth, 0.5);
    // At scale 2 the line stays 0.5 wide, so the inset is 0.25 and 40 by 20 becomes 39.5 by 19.5.
    EXPECT_EQ(hairline2x.inner, QRectF(0.25, 0.25, 39.5, 19.5));
    EXPECT_TRUE(coloredViewOutline(QSizeF(0, 0), 4, 3, 1.0).path.isEmpty());
}

TEST(ShadowViewTest, TheFrameGrowsByThreeSpreads) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(10, 10, 40, 20), 4, 4);
    const ShadowGeometry drop = shadowGeometry(QRectF(0, 0, 60, 40), 4, QSizeF(0, -2), false, shape);
    EXPECT_EQ(drop.spread, 6);
    // Each side moves out by 3 * 6 = 18, so the size is 60 + 36 = 96 by 40 + 36 = 76.
    EXPECT_EQ(drop.frame, QRectF(-18, -18, 96, 76));
    EXPECT_EQ(drop.shadow, shape);
    EXPECT_FALSE(drop.mask.contains(QPointF(30, 20))) << "the drop shadow's mask has the shape as its hole";
    EXPECT_TRUE(drop.mask.contains(QPointF(-10, -10)));
    // An inner shadow swaps the two paths: the shape becomes the mask, and the shadow is cast by
    // the area around it. Hence (30, 20), the shape's centre, is a hole in the shadow path, and
    // (5, 5), outside the shape, is part of it.
    const ShadowGeometry inner = shadowGeometry(QRectF(0, 0, 60, 40), 4, QSizeF(0, -2), true, shape);
    EXPECT_EQ(inner.mask, shape);
    EXPECT_FALSE(inner.shadow.contains(QPointF(30, 20)));
    EXPECT_TRUE(inner.shadow.contains(QPointF(5, 5)));
}

TEST(ShadowViewTest, ThePathIsRebuiltForGeometryNotForColour) {
    VXShadowView view;
    view.resize(40, 40);
    int builds = 0;
    view.setBuildShadowPathBlock([&](const QRectF& bounds) {
        ++builds;
        QPainterPath path;
        path.addRect(bounds.adjusted(8, 8, -8, -8));
        return path;
    });
    // Setting the block builds the path at once, before any paint.
    EXPECT_EQ(builds, 1);
    view.setShadowOpacity(0.5f);
    view.setShadowColor(QColor(Qt::black));
    EXPECT_EQ(builds, 1);
    view.setShadowRadius(3);
    view.setShadowOffset(QSizeF(1, 1));
    view.setIsInnerShadow(true);
    // Radius, offset and the inner flag each rebuild once: 1 + 3 = 4. Opacity and colour above
    // left the count at 1.
    EXPECT_EQ(builds, 4);
    view.resize(50, 50);
    // Qt holds back the resize event of a hidden widget until it is shown or rendered, so the
    // count is read after a render.
    renderAt(view, 1);
    EXPECT_EQ(builds, 5) << "a resize rebuilds";

    VXShadowView shapeless;
    shapeless.resize(20, 20);
    shapeless.setShadowColor(QColor(Qt::black));
    // Without a block there is no geometry, and painting has to cope with that even though a
    // colour is set.
    EXPECT_FALSE(shapeless.geometry());
    const QImage image = renderAt(shapeless, 1);
    EXPECT_EQ(alphaAt(image, 10, 10), 0);
}

TEST(SeparatorViewTest, GradientAngleFollowsTheShape) {
    EXPECT_EQ(separatorGradientAngle(QSizeF(1, 40)), 90);
    EXPECT_EQ(separatorGradientAngle(QSizeF(40, 1)), 0);
    // The comparison is strict: 10 < 10 fails, so a square is treated like a horizontal line.
    EXPECT_EQ(separatorGradientAngle(QSizeF(10, 10)), 0);
}

TEST(SeparatorViewTest, ColourAndGradientExcludeEachOther) {
    VXSeparatorView view;
    view.setColor(kRed);
    view.setGradient(Gradient::withColors({kRed, kBlue}));
    EXPECT_FALSE(view.color());
    ASSERT_TRUE(view.gradient());
    // The setters clear the other value only when given one, so passing none here cannot wipe the
    // gradient.
    view.setColor(std::nullopt);
    EXPECT_TRUE(view.gradient()) << "assigning none leaves the other";
    view.setColor(kBlue);
    EXPECT_FALSE(view.gradient());
}

TEST(SeparatorViewTest, AHalfPointThicknessFollowsTheScreen) {
    VXSeparatorView view;
    view.setThicknessConstraint(Qt::Vertical, 0.5);
    // The first call notes that the constant began as 0.5 and then overwrites it with 1.0. The
    // second call works from that note, not from the stored 1.0, which is how the line gets back
    // to 0.5.
    view.applyHairlineRule(1.0);
    EXPECT_EQ(view.thicknessConstant(), 1.0);
    view.applyHairlineRule(2.0);
    EXPECT_EQ(view.thicknessConstant(), 0.5) << "decided once: back to 0.5 on a dense screen";
    // ceil(0.5) is 1: the widget keeps a whole pixel while the painted line is thinner.
    EXPECT_EQ(view.height(), 1) << "whole pixels";

    VXSeparatorView one;
    one.setThicknessConstraint(Qt::Horizontal, 1);
    // A constant of 1 is no hairline, so the rule leaves it alone at scale 2 as well.
    one.applyHairlineRule(2.0);
    EXPECT_EQ(one.thicknessConstant(), 1.0);

    VXSeparatorView free;
    free.resize(30, 3);
    free.setColor(kRed);
    // With no constraint the rule must stop before applyConstant, which writes through the
    // optional.
    free.applyHairlineRule(1.0);
    EXPECT_EQ(free.size(), QSize(30, 3)) << "no constraint: never resized";
    EXPECT_EQ(renderAt(free, 1).pixelColor(15, 2), QColor(Qt::red)) << "and still paints";
}

TEST(SeparatorViewTest, AHalfPointLineIsOneDevicePixelAtRatioTwo) {
    VXSeparatorView view;
    view.resize(20, 1);
    view.setThicknessConstraint(Qt::Vertical, 0.5);
    view.setColor(kBlack);
    // The view is not shown here, so the test passes the scale that a Show event would otherwise
    // take from the screen.
    view.applyHairlineRule(2.0);
    const QImage image = renderAt(view, 2);
    // The image is 40 by 2. In y-up coordinates the line spans 0.5 to 1 of the height of 1, which
    // is the upper of the two device rows.
    EXPECT_EQ(alphaAt(image, 10, 0), 255);
    EXPECT_EQ(alphaAt(image, 10, 1), 0);
}

TEST(BoxTest, OnlyAFirstWidthOfHalfAPointFollowsTheScreen) {
    VXBox half;
    // Set before the first call of the rule, so this width is the one judged and later follows the
    // scale both ways.
    half.setBorderWidth(0.5);
    half.applyHairlineRule(1.0);
    EXPECT_EQ(half.borderWidth(), 1.0);
    half.applyHairlineRule(2.0);
    EXPECT_EQ(half.borderWidth(), 0.5);
    VXBox one;
    // This call settles the question on the default width. The 0.5 set afterwards is therefore an
    // ordinary width, kept even at scale 1.
    one.applyHairlineRule(1.0);
    one.setBorderWidth(0.5);
    one.applyHairlineRule(2.0);
    EXPECT_EQ(one.borderWidth(), 0.5) << "first seen 1: a later width is left alone";
    one.applyHairlineRule(1.0);
    EXPECT_EQ(one.borderWidth(), 0.5);
}

// The parameter is the device pixel ratio. Widget sizes stay logical while image coordinates count
// device pixels, so the tests multiply by the ratio or measure from the image's own size.
class PaintedViewPixelsTest : public ::testing::TestWithParam<double> {};

TEST_P(PaintedViewPixelsTest, RoundedCornersAreTransparent) {
    const double ratio = GetParam();
    ColoredView view;
    view.resize(40, 30);
    view.setBackgroundColor(kRed);
    view.setCornerRadius(8);
    const QImage image = renderAt(view, ratio);
    // At ratio 1 even the nearest point of this pixel, (1, 1), is 9.9 from the arc's centre at (8,
    // 8), beyond the radius of 8. No antialiased coverage can reach it, so the alpha is exactly 0.
    EXPECT_EQ(alphaAt(image, 0, 0), 0);
    EXPECT_EQ(alphaAt(image, image.width() - 1, image.height() - 1), 0);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::red)) << "the edge between the corners is filled";
}

TEST_P(PaintedViewPixelsTest, AHalfPointBorderCoversOneDevicePixel) {
    const double ratio = GetParam();
    // Both border views must pass the same checks; the kind is streamed into each message to tell
    // which one failed.
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<QWidget> widget;
        if (kind == 0) {
            auto colored = std::make_unique<ColoredView>();
            colored->setBorderColor(kBlack);
            colored->setBorderWidth(0.5);
            widget = std::move(colored);
        } else {
            auto bordered = std::make_unique<BorderedView>();
            bordered->setBorderColor(kBlack);
            bordered->setBorderWidth(0.5);
            widget = std::move(bordered);
        }
        widget->resize(20, 10);
        const QImage image = renderAt(*widget, ratio);
        const int mid = image.width() / 2;
        // The width becomes 1.0 at ratio 1 and stays 0.5 at ratio 2, one device pixel either way.
        // Full alpha in the first row and none in the second also shows that antialiasing did not
        // spread the line over two rows.
        EXPECT_EQ(alphaAt(image, mid, 0), 255) << kind;
        EXPECT_EQ(alphaAt(image, mid, 1), 0) << kind << ": one device pixel, and a border-only view fills nothing";
        EXPECT_EQ(alphaAt(image, 0, image.height() / 2), 255) << kind;
        EXPECT_EQ(alphaAt(image, 1, image.height() / 2), 0) << kind;
    }
}

TEST_P(PaintedViewPixelsTest, AGradientRingPaintsOnlyTheRing) {
    const double ratio = GetParam();
    ColoredView view;
    view.resize(60, 20);
    view.setBorderGradient(Gradient::withColors({kRed, kBlue}));
    view.setBorderGradientAngle(0);
    view.setBorderColor(kBlack);  // never stroked while the ring paints
    view.setBorderWidth(4);
    const QImage image = renderAt(view, ratio);
    const int y = image.height() / 2;
    // Logical x of 1 and 58 lie in the 4-wide side bands, 0 to 4 and 56 to 60, close to the
    // gradient's ends. The colours there are nearly pure, and the thresholds leave room for the
    // small blend.
    const QColor left = image.pixelColor(int(1 * ratio), y), right = image.pixelColor(int(58 * ratio), y);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 50);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 50);
    EXPECT_EQ(alphaAt(image, image.width() / 2, y), 0) << "inside the ring";
    // One logical pixel past the band's inner edge at 4, so a ring drawn too wide would show here.
    EXPECT_EQ(alphaAt(image, int(5 * ratio), y), 0);
}

TEST_P(PaintedViewPixelsTest, DropAndInnerShadowsStayOnTheirSide) {
    const double ratio = GetParam();
    // Each call builds its own view and returns just the image, so the two shadows share no state.
    auto shadowOf = [&](bool inner) {
        VXShadowView view;
        view.resize(60, 60);
        view.setShadowColor(QColor(Qt::black));
        view.setShadowRadius(4);
        view.setShadowOffset(QSizeF(0, -2));
        view.setIsInnerShadow(inner);
        view.setBuildShadowPathBlock([](const QRectF&) {
            QPainterPath path;
            path.addRoundedRect(QRectF(15, 15, 30, 30), 4, 4);
            return path;
        });
        return renderAt(view, ratio);
    };
    // Takes logical coordinates and scales them, so the probes below read the same at either
    // ratio.
    auto at = [&](const QImage& image, double x, double y) { return alphaAt(image, int(x * ratio), int(y * ratio)); };
    const QImage drop = shadowOf(false);
    EXPECT_EQ(at(drop, 30, 30), 0) << "no shadow inside the shape";
    // One logical pixel inside the shape, whose left edge is at 15; the next probe, at 13, is two
    // outside it.
    EXPECT_EQ(at(drop, 16, 30), 0);
    EXPECT_GT(at(drop, 13, 30), 40) << "soft just outside";
    EXPECT_EQ(at(drop, 1, 1), 0) << "gone far away";
    // Both probes are 2 away from the shape, which spans 15 to 45, so any difference between them
    // comes from the offset alone.
    EXPECT_GT(at(drop, 30, 47), at(drop, 30, 13)) << "the offset moves it down (y-up -2)";
    const QImage inner = shadowOf(true);
    EXPECT_EQ(at(inner, 13, 30), 0) << "no inner shadow outside the shape";
    EXPECT_GT(at(inner, 16, 30), 40) << "strongest along the edge";
    EXPECT_LT(at(inner, 30, 30), 10);
    // Again equally far from their edges, 1 inside the top at 15 and 1 inside the bottom at 45.
    EXPECT_GT(at(inner, 30, 16), at(inner, 30, 44)) << "the ring moved down leaves more shadow under the top edge";
}

// Runs each of the parameterised tests above once per ratio.
INSTANTIATE_TEST_SUITE_P(Ratios, PaintedViewPixelsTest, ::testing::Values(1.0, 2.0));

TEST(ColoredViewTest, DefaultsAndABackgroundGradientAlonePaintNothing) {
    ColoredView view;
    view.resize(20, 20);
    EXPECT_EQ(alphaAt(renderAt(view, 1), 10, 10), 0);
    // A background gradient needs a background colour before it paints, so the view stays
    // transparent.
    view.setBackgroundGradient(Gradient::withColors({kRed, kBlue}));
    EXPECT_EQ(alphaAt(renderAt(view, 1), 10, 10), 0);
    // The colour switches the background on and the gradient then covers it, so the top is
    // expected to be blue, not this green.
    view.setBackgroundColor(Color(0, 1, 0));
    const QColor top = renderAt(view, 1).pixelColor(10, 1);
    EXPECT_GT(top.blue(), 200) << "at 90 degrees the gradient runs bottom to top: blue above";
}

TEST(CustomDrawViewTest, TheClosureReplacesThePainting) {
    VXCustomDrawView view;
    view.resize(30, 20);
    view.setBackgroundColor(kRed);
    QRectF given;
    view.setCustomDrawBody([&](const QRectF& bounds) {
        given = bounds;
        // A failed ASSERT returns from the closure, not from the test, and needs the closure to
        // return void.
        ASSERT_TRUE(GraphicsContext::current());
        GraphicsContext::current()->painter()->fillRect(QRectF(0, 0, 10, 5), Qt::blue);
    });
    const QImage image = renderAt(view, 1);
    EXPECT_EQ(given, QRectF(0, 0, 30, 20));
    EXPECT_EQ(alphaAt(image, 20, 10), 0) << "no background";
    // The filled rectangle is 0 to 5 from the bottom, which is image rows 15 to 19 of 20; row 18
    // lies within it.
    EXPECT_EQ(image.pixelColor(2, 18), QColor(Qt::blue)) << "y-up: the closure's origin is the bottom left";
    EXPECT_FALSE(GraphicsContext::current()) << "the paint's context ends with it";
}

// Black left of x = 40, white right of it.
class HalfBlack : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Both fills end on whole pixels, so the edge at 40 is sharp and any grey near it comes from
    // the blur.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, 0, 40, height()), Qt::black);
    }
};

TEST(BluredViewTest, BlursWhatLiesBehindItByItsRadiusUnderItsTint) {
    VXBluredView lone;
    EXPECT_EQ(lone.color().qColor(), QColor::fromRgbF(117 / 255.0, 138 / 255.0, 190 / 255.0, 0.17));
    EXPECT_EQ(lone.blurRadius(), 1);
    lone.resize(10, 10);
    // 0.17 * 255 = 43.35, hence 43 with a tolerance of 1 for rounding.
    EXPECT_NEAR(alphaAt(renderAt(lone, 1), 5, 5), 43, 1) << "nothing behind a window of its own: the tint";

    struct Case {
        double radius;
        double ratio;
        bool soft;
    };
    for (const Case& c : {Case{1, 1, false}, Case{8, 1, true}, Case{8, 2, true}}) {
        QWidget root;
        root.resize(80, 40);
        auto* behind = new HalfBlack(&root);
        behind->setGeometry(root.rect());
        // Created after the half-black widget, so it is stacked above it and has something to
        // blur.
        auto* view = new VXBluredView(&root);
        view->setGeometry(10, 0, 60, 40);
        // Replaces the default tint, which would shift the greys measured below.
        view->setColor(Color());
        view->setBlurRadius(c.radius);
        // On the red backing, a spot on the black side that was left unpainted would show up,
        // since it lifts the very channel that grey reads.
        const QImage image = renderAt(root, c.ratio, Qt::red);
        auto grey = [&](int x) { return image.pixelColor(int(x * c.ratio), int(20 * c.ratio)).red(); };
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " ratio " << c.ratio);
        // 12 and 68 are both 28 from the edge at 40, and 2 inside the view, which spans 10 to 70.
        // A blur that mixed in anything from beyond the view's own borders would show here too.
        EXPECT_LT(grey(12), 30) << "far from the edge it stays black";
        EXPECT_GT(grey(68), 225) << "and white";
        EXPECT_EQ(image.pixelColor(int(5 * c.ratio), 0), QColor(Qt::black)) << "beside the view nothing is blurred";
        if (c.soft) {
            EXPECT_GT(grey(38), 40) << "the edge is softened";
            EXPECT_LT(grey(41), 215) << "the edge is softened";
        } else {
            // A whole pixel lies between each probe and the edge at 40, and a radius of 1 must not
            // reach across it.
            EXPECT_EQ(grey(38), 0);
            EXPECT_EQ(grey(41), 255);
        }
    }
}

TEST(UpdateLayerHandlingViewTest, EachPaintRunsTheClosure) {
    VXUpdateLayerHandlingView view;
    view.resize(10, 10);
    view.updateLayer();  // without a closure: nothing
    int runs = 0;
    view.setOnUpdateLayer([&] { ++runs; });
    renderAt(view, 1);
    view.updateLayer();
    // One run from the render and one from the direct call; the call made before the closure was
    // set adds none.
    EXPECT_EQ(runs, 2);
}

TEST(AdaptiveBlendViewTest, ShowsTheEffectOnAClearBackground) {
    AdaptiveBlendViewControllerContainer container;
    container.resize(40, 30);
    auto* content = qobject_cast<ColoredView*>(container.contentController().view());
    // The cast gives null for a view of another type, so the test stops here before it is
    // dereferenced.
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->backgroundColor());
    EXPECT_EQ(content->backgroundColor()->qColor().alpha(), 0);
    auto* effect = content->findChild<VisualEffectView*>();
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->isHidden()) << "shown by the controller's awakening";
    EXPECT_NE(content->parentWidget(), &container) << "not in the container before its own awakening";
    container.awakeFromNib();
    // Awakening twice must not add the content a second time; the count of direct children below
    // checks that.
    container.awakeFromNib();
    EXPECT_EQ(content->parentWidget(), &container);
    EXPECT_EQ(container.findChildren<ColoredView*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // The colour is stored and can be read back, but the content's clear background must stay as
    // it is.
    container.setOldOSBackgroundColor(kRed);
    EXPECT_EQ(container.oldOSBackgroundColor().qColor(), QColor(Qt::red));
    EXPECT_EQ(content->backgroundColor()->qColor().alpha(), 0);

    auto plain = std::make_unique<ColoredView>();
    plain->setBackgroundColor(kBlue);
    // The plain child belongs to its parent, and takes the first place, where the controller would
    // otherwise find an effect view.
    new QWidget(plain.get());
    AdaptiveBlendViewController other(std::move(plain));
    other.awakeFromNib();
    EXPECT_EQ(qobject_cast<ColoredView*>(other.view())->backgroundColor()->qColor(), QColor(Qt::blue))
        << "a first child that is no effect view keeps the interface's background";
}

TEST(GradientTest, MismatchedLocationsOrTooFewColoursMakeNoGradient) {
    // Three ways to get none: a single colour, one location for two colours, and a location that
    // is NaN.
    EXPECT_FALSE(Gradient::withColors({kRed}));
    EXPECT_FALSE(Gradient::withColors({kRed, kBlue}, {0.0}));
    EXPECT_FALSE(Gradient::withColors({kRed, kBlue}, {0.0, NAN}));
    ASSERT_TRUE(Gradient::withColors({kRed, kBlue, kBlack}));
    // Without locations the colours are spread evenly: three of them give 0, 1 / 2 and 1.
    EXPECT_EQ(Gradient::withColors({kRed, kBlue, kBlack})->locations(), (std::vector<double>{0, 0.5, 1}));
    // Locations may come in any order. Red at 0.8 and blue at 0.2 are sorted as pairs, so blue
    // comes first and keeps its own location.
    const auto stops = Gradient::withColors({kRed, kBlue}, {0.8, 0.2})->stops();
    EXPECT_EQ(stops.first().first, 0.2) << "stops in order";
    EXPECT_EQ(stops.first().second, QColor(Qt::blue));
}

}  // namespace
