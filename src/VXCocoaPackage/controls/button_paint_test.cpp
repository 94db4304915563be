// Button paints and their background drawer: the geometry as plain functions, the drawer's
// pixels at device pixel ratios 1 and 2.

#include "VXCocoaPackage/controls/button_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

// Unit-range components, so the paints land on exactly QColor(Qt::red) and QColor(Qt::blue) and
// the pixel checks can compare for equality.
const Color kRed(1, 0, 0);
const Color kBlue(0, 0, 1);

// Runs `draw` with a current context painting into an image of `size` at `ratio`.
template <class Draw>
QImage paintWithContext(QSize size, double ratio, Draw&& draw) {
    // The image is allocated in device pixels while `draw` works in points: {40, 20} at ratio 2
    // gives 80 x 40 pixels. The ratio has to be set before the painter opens on the image, or the
    // drawing would cover only a quarter of it. pixelColor() counts device pixels, which is why
    // the tests derive positions from image.width() or multiply by the ratio.
    QImage image(size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    GraphicsContext context(&painter);
    // Declared last, so it is destroyed first: the context stops being current before the context
    // and its painter go away.
    ScopedCurrentContext current(&context);
    draw();
    return image;
}

TEST(ButtonPaintTest, GradientEndPointsRunAcrossTheRectangle) {
    const QRectF rect(0, 0, 100, 20);
    // Compares within 1e-9, so rounding in the computed end points does not fail the test.
    auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; };
    const auto [start0, end0] = gradientEndPoints(0, rect);
    // Angle 0 runs left to right at mid-height; 90 runs from y 0 to y 20 at the horizontal middle,
    // x 50.
    EXPECT_TRUE(near(start0, {0, 10}) && near(end0, {100, 10}));
    const auto [start90, end90] = gradientEndPoints(90, rect);
    EXPECT_TRUE(near(start90, {50, 0}) && near(end90, {50, 20}));
}

TEST(ButtonPaintTest, BorderWidthsBelowOneAreRaisedBelowScaleTwo) {
    EXPECT_EQ(buttonBorderWidth(0.5, 1.0), 1);
    EXPECT_EQ(buttonBorderWidth(0.5, 2.0), 0.5);
    // A missing scale is treated like a scale below 2, so 0.5 is raised to 1 here as well.
    EXPECT_EQ(buttonBorderWidth(0.5, std::nullopt), 1) << "no context";
    EXPECT_EQ(buttonBorderWidth(2, 1.0), 2);
}

TEST(ButtonPaintTest, AColourBorderStrokesInsideWithAShrunkRadius) {
    const ButtonBorderStroke six = buttonBorderStroke(QRectF(0, 0, 40, 20), 1, 6);
    // A stroke is centred on its path, so the path moves in by half the width: 0.5 on each side
    // leaves 40 - 1 by 20 - 1, and the radius goes from 6 to 5.5.
    EXPECT_EQ(six.rect, QRectF(0.5, 0.5, 39, 19));
    EXPECT_EQ(six.radius, 5.5);
    EXPECT_TRUE(six.rounded);
    const ButtonBorderStroke quarter = buttonBorderStroke(QRectF(0, 0, 40, 20), 1, 0.25);
    // 0.25 - 0.5 would be negative and is held at 0. The rounded flag follows the radius passed
    // in, not the shrunk one.
    EXPECT_EQ(quarter.radius, 0);
    EXPECT_TRUE(quarter.rounded) << "still the rounded form";
    EXPECT_FALSE(buttonBorderStroke(QRectF(0, 0, 40, 20), 1, 0).rounded);
}

TEST(ButtonPaintTest, AGradientPaintMakesAGradientOnlyFromMatchingLocations) {
    // Locations may be left out; when given, there must be one for each colour, so two colours
    // with three locations yield no gradient.
    EXPECT_TRUE(paintGradient(ButtonPaintStyle::gradient({kRed, kBlue}, std::nullopt, 0)));
    EXPECT_TRUE(paintGradient(ButtonPaintStyle::gradient({kRed, kBlue}, std::vector<double>{0, 1}, 0)));
    EXPECT_FALSE(paintGradient(ButtonPaintStyle::gradient({kRed, kBlue}, std::vector<double>{0, 0.5, 1}, 0)));
    EXPECT_FALSE(paintGradient(ButtonPaintStyle::nsGradient(std::nullopt, 0)));
    EXPECT_FALSE(paintGradient(ButtonPaintStyle::color(kRed)));
    const ButtonPaintSet none = ButtonPaintSet::all(std::nullopt);
    EXPECT_FALSE(none.state || none.hover || none.click || none.disabled);
}

// The parameter is the device pixel ratio.
class ButtonDrawerPixelsTest : public ::testing::TestWithParam<double> {};

TEST_P(ButtonDrawerPixelsTest, FillAndBorderInsideRoundedCorners) {
    const double ratio = GetParam();
    const ButtonBackgroundDrawer drawer(6, 1, ButtonPaintStyle::color(kRed), ButtonPaintStyle::color(kBlue));
    const QImage image = paintWithContext({40, 20}, ratio, [&] { drawer.draw(QRectF(0, 0, 40, 20)); });
    // The centre of pixel (0, 0) is about 7.8 points from the arc's centre at (6, 6) at ratio 1,
    // and further at ratio 2, so it lies outside the radius of 6.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "corner clipped";
    // The one-point border covers row 0 completely at both ratios, so the colour is exact and not
    // a blend with the fill.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
}

TEST_P(ButtonDrawerPixelsTest, AHalfPointBorderIsAHairlineOnlyAtRatioTwo) {
    const double ratio = GetParam();
    const ButtonBackgroundDrawer drawer(0, 0.5, std::nullopt, ButtonPaintStyle::color(kBlue));
    const QImage image = paintWithContext({40, 20}, ratio, [&] { drawer.draw(QRectF(0, 0, 40, 20)); });
    const int mid = image.width() / 2;
    EXPECT_EQ(image.pixelColor(mid, 0).alpha(), 255);
    // At ratio 1 the border is raised to one point: one device pixel; at 2 it stays half a point.
    EXPECT_EQ(image.pixelColor(mid, 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(mid, image.height() / 2).alpha(), 0) << "no fill";
}

TEST_P(ButtonDrawerPixelsTest, AGradientRingLeavesTheMiddleEmpty) {
    const double ratio = GetParam();
    const ButtonBackgroundDrawer drawer(4, 3, std::nullopt, ButtonPaintStyle::gradient({kRed, kBlue}, std::nullopt, 0));
    const QImage image = paintWithContext({60, 20}, ratio, [&] { drawer.draw(QRectF(0, 0, 60, 20)); });
    const int y = image.height() / 2;
    // The ring is 3 points wide, so x 1 lies in its left band and x 58 in its right band (57 to
    // 60). Both are close to the gradient's ends but not on them, hence a threshold and not an
    // exact colour.
    EXPECT_GT(image.pixelColor(int(1 * ratio), y).red(), 200);
    EXPECT_GT(image.pixelColor(int(58 * ratio), y).blue(), 200);
    EXPECT_EQ(image.pixelColor(image.width() / 2, y).alpha(), 0);
    // One location for two colours gives no gradient. Fill and border are resolved separately, so
    // only the fill drops out.
    const ButtonBackgroundDrawer mismatched(
        0, 3, ButtonPaintStyle::gradient({kRed, kBlue}, std::vector<double>{0.5}, 0), ButtonPaintStyle::color(kBlue));
    const QImage partial = paintWithContext({60, 20}, ratio, [&] { mismatched.draw(QRectF(0, 0, 60, 20)); });
    EXPECT_EQ(partial.pixelColor(partial.width() / 2, y).alpha(), 0) << "the mismatched fill draws nothing";
    EXPECT_EQ(partial.pixelColor(partial.width() / 2, 0), QColor(Qt::blue)) << "the border still draws";
}

INSTANTIATE_TEST_SUITE_P(Ratios, ButtonDrawerPixelsTest, ::testing::Values(1.0, 2.0));

TEST(ButtonPaintTest, BadRectanglesDrawNothing) {
    const ButtonBackgroundDrawer drawer(30, 2, ButtonPaintStyle::color(kRed), ButtonPaintStyle::color(kBlue));
    // Zero width, negative sides and a NaN width: each must leave the image untouched.
    for (const QRectF& rect : {QRectF(0, 0, 0, 10), QRectF(5, 5, -4, -4), QRectF(0, 0, NAN, 10)}) {
        const QImage image = paintWithContext({20, 20}, 1, [&] { drawer.draw(rect); });
        // Whole images are compared, so a single stray pixel anywhere fails the test.
        EXPECT_EQ(image, [] {
            QImage empty(20, 20, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            return empty;
        }());
    }
    // The same drawer with a usable rectangle shows that the empty results above come from the
    // rectangles and not from the radius of 30.
    const QImage big = paintWithContext({20, 10}, 1, [&] { drawer.draw(QRectF(0, 0, 20, 10)); });
    EXPECT_EQ(big.pixelColor(10, 5), QColor(Qt::red)) << "a radius over half a side is limited, the middle still fills";
}

}  // namespace
