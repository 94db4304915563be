// The shimmering label: the band's colour, the sweep's stops, the mask's alignment, and its
// on/off state.

#include "VXCocoaPackage/layer_controls/vx_shimmer_text_field.h"

#include <gtest/gtest.h>

namespace {

TEST(VXShimmerTextFieldTest, BandColour) {
    struct Case {
        double factor;
        QColor expected;
    };
    const QColor red = QColor::fromRgbF(1, 0, 0, 0.5F);
    for (const Case& c : std::vector<Case>{{0.35, QColor::fromRgbF(0.35F, 0, 0, 0.5F)},
                                           {1.7, red},
                                           {-0.2, QColor::fromRgbF(0, 0, 0, 0.5F)}}) {
        const QColor band = shimmerDarkenedColor(red, c.factor);
        EXPECT_NEAR(band.redF(), c.expected.redF(), 1e-4) << c.factor;
        EXPECT_NEAR(band.alphaF(), 0.5, 1e-4) << c.factor;
    }
    // Other colour models are read in RGB.
    EXPECT_NEAR(shimmerDarkenedColor(QColor::fromHsvF(0, 1, 1), 0.5).redF(), 0.5, 1e-4);
}

TEST(VXShimmerTextFieldTest, SweepAndAlignment) {
    EXPECT_EQ(shimmerLocations(0), (std::array<double, 3>{-1, -0.5, 0}));
    EXPECT_EQ(shimmerLocations(1), (std::array<double, 3>{1, 1.5, 2}));
    EXPECT_EQ(shimmerLocations(0.5), (std::array<double, 3>{0, 0.5, 1}));
    const QGradientStops half = shimmerGradientStops(0.5, Qt::white, Qt::black);
    ASSERT_EQ(half.size(), 3);
    EXPECT_EQ(half[1], (QGradientStop{0.5, Qt::black}));
    EXPECT_EQ(half[0].second, QColor(Qt::white));
    // At the start the band lies left of the text, whose left edge is base.
    const QGradientStops start = shimmerGradientStops(0, Qt::white, Qt::black);
    EXPECT_EQ(start.front().second, QColor(Qt::white));
    EXPECT_EQ(start.back().second, QColor(Qt::white));

    EXPECT_EQ(shimmerMaskAlignment(Qt::AlignLeft | Qt::AlignVCenter), Qt::AlignLeft);
    EXPECT_EQ(shimmerMaskAlignment(Qt::AlignRight), Qt::AlignRight);
    EXPECT_EQ(shimmerMaskAlignment(Qt::AlignCenter), Qt::AlignHCenter);
    EXPECT_EQ(shimmerMaskAlignment(Qt::AlignJustify), Qt::AlignJustify);
    EXPECT_EQ(shimmerMaskAlignment(Qt::AlignTop), Qt::AlignLeading);
}

TEST(VXShimmerTextFieldTest, StartTakesTheTextColourAndStopDrawsTextAgain) {
    VXShimmerTextField field;
    field.setText(QStringLiteral("Scanning…"));
    field.resize(120, 20);
    QPalette palette = field.palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    field.setPalette(palette);
    field.setShimmering(true);
    EXPECT_TRUE(field.isShimmering());
    EXPECT_EQ(field.bandBaseColor(), QColor(Qt::red));
    EXPECT_NEAR(field.bandColor().redF(), 0.35, 1e-4);
    EXPECT_EQ(field.sweepAnimation().duration(), 1300);
    EXPECT_EQ(field.sweepAnimation().loopCount(), -1);

    // A given band colour is used as it is, from the next start on.
    field.setShimmerHighlightColor(QColor(Qt::blue));
    EXPECT_NEAR(field.bandColor().redF(), 0.35, 1e-4);
    field.startShimmering();
    EXPECT_EQ(field.bandColor(), QColor(Qt::blue));
    field.grab();

    field.setShimmering(false);
    EXPECT_FALSE(field.isShimmering());
    EXPECT_NE(field.sweepAnimation().state(), QAbstractAnimation::Running);
    VXShimmerTextField empty;
    empty.resize(0, 0);
    empty.startShimmering();
    empty.grab();  // nothing to draw, no crash
}

}  // namespace
