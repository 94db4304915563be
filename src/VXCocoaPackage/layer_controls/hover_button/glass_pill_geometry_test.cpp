// The glass pill's frames at rest and pressed, and the release curve's overshoot.

#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_geometry.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

#include <gtest/gtest.h>

namespace {

// A tight tolerance absorbs only the rounding of the 1.11 scale.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// Pressed with a glyph, then at rest without one, so both branches of each choice are taken.
TEST(GlassPillGeometryTest, PressedAndAtRest) {
    const GlassPillFrames pressed = glassPillFrames({100, 30}, QSizeF(16, 16), true);
    expectRect(pressed.glass, {-5.5, -1.65, 111, 33.3});
    EXPECT_NEAR(pressed.cornerRadius, 16.65, 1e-9);
    // The resting glyph sits at (42, 7); growing 16 to 17.76 moves each edge out by 0.88.
    expectRect(*pressed.icon, {42 - 0.88, 7 - 0.88, 17.76, 17.76});

    const GlassPillFrames rest = glassPillFrames({100, 30}, std::nullopt, false);
    expectRect(rest.glass, {0, 0, 100, 30});
    // Exact, since at rest k is 0 and the radius is simply 30 / 2.
    EXPECT_EQ(rest.cornerRadius, 15);
    EXPECT_FALSE(rest.icon);
    expectRect(centredGlyphFrame({100, 30}, {16, 16}), {42, 7, 16, 16});
}

// Samples the curve in steps of one hundredth, because the peak lies somewhere inside; the end
// must still be 1 or the pill would stop off its resting size.
TEST(GlassPillGeometryTest, TheReleaseOvershoots) {
    const QEasingCurve release = glassPillCurve(false);
    double highest = 0;
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, release.valueForProgress(i / 100.0));
    EXPECT_GT(highest, 1.0);
    EXPECT_NEAR(release.valueForProgress(1), 1, 1e-9);
    // The press must not overshoot; this samples its midpoint.
    EXPECT_LE(glassPillCurve(true).valueForProgress(0.5), 1);
}

}  // namespace
