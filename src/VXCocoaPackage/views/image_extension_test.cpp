// Tinting, flexible images and representations; gradients, insets, screens and the architecture;
// and a sample sheet of them, light and dark, written to build/screenshots.

#include "VXCocoaPackage/views/image_extension.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "VXCocoaPackage/views/bezier_path_extension.h"
#include "VXCocoaPackage/views/drawing_extension.h"
#include "VXCocoaPackage/views/flip.h"
#include "VXCocoaPackage/views/screen_extension.h"
#include "testsupport/screenshot.h"

namespace {

// An anti-aliased black disc on a transparent square: edge pixels are partly opaque.
QImage disc(int size) {
    // A new QImage holds uninitialised pixels, so it is cleared before painting. For size 16 the
    // disc spans 3.2 to 12.8 on both axes; these fractional edges produce the partly opaque
    // pixels.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
    painter.end();
    return image;
}

QImage filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Converts first, so that premultiplied and plain images are read in the same format.
QColor pixel(const QImage& image, int x, int y) { return image.convertToFormat(QImage::Format_ARGB32).pixelColor(x, y); }

// Red in the light appearance, blue in the dark one.
const Color kRedOrBlue({1, 0, 0, 1}, {0, 0, 1, 1});

TEST(ImageExtensionTest, ATintedTemplateKeepsItsShapeAndOpacity) {
    const QImage shape = disc(16);
    const Image templateImage = Image::withRepresentations({shape}, {}, true);
    const Image tinted = imageWithTintColor(templateImage, Color::fromBytes(40, 160, 80));
    EXPECT_EQ(tinted.size(), QSizeF(16, 16));
    EXPECT_FALSE(tinted.isTemplate());
    const QImage drawn = tinted.render(QSize(16, 16)).convertToFormat(QImage::Format_ARGB32);
    const QImage original = shape.convertToFormat(QImage::Format_ARGB32);
    // Counts the partly opaque pixels of the source, to prove that the alpha comparison covered
    // soft edges and not just fully opaque or clear pixels.
    int partial = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor want = original.pixelColor(x, y), got = drawn.pixelColor(x, y);
            // One step of tolerance allows for rounding when the tint is composed with the mask.
            EXPECT_NEAR(got.alpha(), want.alpha(), 1) << x << "," << y;
            // The colour is compared only where the mask is opaque: at low alpha, premultiplied
            // storage rounds the channels too coarsely for an exact match.
            if (want.alpha() == 255) {
                EXPECT_EQ(got.rgb(), QColor(40, 160, 80).rgb());
            }
            if (want.alpha() > 0 && want.alpha() < 255) ++partial;
        }
    }
    EXPECT_GT(partial, 0) << "the edge's partial opacity is kept";

    const Image artwork = Image::withRepresentations({filled(16, 16, Qt::yellow)});
    EXPECT_TRUE(imageWithTintColor(artwork, Color(1, 0, 0)).isSameImage(artwork)) << "not a template: unchanged";
    EXPECT_TRUE(imageWithTintColor(Image(), Color(1, 0, 0)).isNull());
}

TEST(ImageExtensionTest, AFlexibleImageResolvesItsColourAtEachDraw) {
    // Built outside both appearance scopes below, so a colour resolved at construction could not
    // satisfy both checks.
    const Image flexible = flexibleImageWith(Image::withRepresentations({disc(16)}, {}, true), kRedOrBlue);
    EXPECT_EQ(flexible.size(), QSizeF(16, 16));
    {
        ScopedCurrentAppearance light(Appearance::light);
        EXPECT_EQ(pixel(flexible.render(QSize(16, 16)), 8, 8), QColor(255, 0, 0));
    }
    {
        // The same image object is rendered again, now at twice the size. The disc covers the
        // middle 60 percent of either square, so the centre pixel is opaque in both.
        ScopedCurrentAppearance dark(Appearance::dark);
        EXPECT_EQ(pixel(flexible.render(QSize(32, 32)), 16, 16), QColor(0, 0, 255));
    }
}

// Two representations share the size 16 x 16 with a different one between them, so the test sees
// that all matches are kept and that their order survives. The colours tell them apart.
TEST(ImageExtensionTest, RepresentationsArePickedByTheirExactPixelSize) {
    const Image image = Image::withRepresentations(
        {filled(16, 16, Qt::red), filled(32, 32, Qt::green), filled(16, 16, Qt::blue)}, QSizeF(16, 16), true);
    const Image small = imageWithPixelSize(image, 16, 16);
    ASSERT_EQ(small.representations().size(), 2u);
    EXPECT_EQ(small.representations()[0].pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(small.representations()[1].pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(small.isTemplate());
    EXPECT_TRUE(imageWithPixelSize(image, 64, 64).isSameImage(image));
    // 16 occurs as a width and 32 as a height, but not in the same representation, so nothing
    // matches and the original image comes back.
    EXPECT_TRUE(imageWithPixelSize(image, 16, 32).isSameImage(image));
}

TEST(DrawingExtensionTest, VisualAnglesHoldInRectanglesThatAreNotSquare) {
    struct Case {
        double degrees, width, height, expected;
    };
    // The first four cases cover one direction in each quadrant. At 225 degrees the tangent is 1
    // again, so atan gives 26.565 and the sign check adds 180. At -45 both sines are negative and
    // nothing is added. The last case has no width, so its 30 degrees come back unchanged.
    for (const Case& c : {Case{45, 200, 100, 26.565051177}, Case{135, 200, 100, 153.434948823},
                          Case{-45, 200, 100, -26.565051177}, Case{225, 200, 100, 206.565051177},
                          Case{0, 200, 100, 0}, Case{45, 100, 100, 45}, Case{30, 0, 100, 30}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(visualGradientAngle(c.degrees, QSizeF(c.width, c.height)), c.expected, 1e-6);
    }
}

// The painter is flipped for a height of 50, so y-up 0 to 20 lands on image rows 30 to 49, and
// y-up 30 to 50 on rows 0 to 19. The rows probed below are counted from the top.
TEST(DrawingExtensionTest, GradientsRunInTheYUpGeometryOfAFlippedPainter) {
    const QGradientStops blackToWhite = {{0, Qt::black}, {1, Qt::white}};
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setTransform(yUpToQt(50), true);
    drawGradient(painter, blackToWhite, QRectF(0, 0, 100, 20), QPointF(0, 0.5), QPointF(1, 0.5));  // bottom band
    drawGradient(painter, blackToWhite, QRectF(0, 30, 100, 20), 90);                              // top band, upwards
    drawGradient(painter, blackToWhite, QRectF(0, 25, 0, 5), 45);                                 // empty: nothing
    painter.end();
    // Column 2 has its centre at 2.5 of 100, which is 2.5 percent of the way from black to white,
    // or a lightness of about 6.
    EXPECT_LT(pixel(image, 2, 45).lightness(), 30) << "left end of the bottom band";
    EXPECT_GT(pixel(image, 97, 45).lightness(), 225);
    // Row 1 has its centre at y-up 48.5, which is 92.5 percent of the way through the band, or a
    // lightness of about 236.
    EXPECT_GT(pixel(image, 50, 1).lightness(), 225) << "90 degrees ends at the top";
    EXPECT_LT(pixel(image, 50, 19).lightness(), 30);
    // Row 25 lies in the gap between the bands, where the zero-width rectangle was asked for, so
    // it must still be transparent.
    EXPECT_EQ(pixel(image, 50, 25).alpha(), 0);

    // At 0 degrees the direction is (1, 0) and the half extent is 200 / 2 = 100, so the line runs
    // 100 to either side of the centre (100, 50).
    const auto [start, end] = gradientLineAtAngle(QRectF(0, 0, 200, 100), 0);
    EXPECT_EQ(start, QPointF(0, 50));
    EXPECT_EQ(end, QPointF(200, 50));
}

TEST(DrawingExtensionTest, InsetsAndSavedState) {
    // Four different insets reveal any mix-up of sides: x = 2, y = 3, width = 100 - 2 - 4 = 94 and
    // height = 50 - 1 - 3 = 46.
    EXPECT_EQ(insetBy(QRectF(0, 0, 100, 50), EdgeInsets{1, 2, 3, 4}), QRectF(2, 3, 94, 46));
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    performSavingState(painter, [&] { painter.translate(5, 5); });
    EXPECT_TRUE(painter.transform().isIdentity());
}

TEST(ScreenExtensionTest, TheActiveScreenAndItsDensity) {
    ASSERT_FALSE(QGuiApplication::screens().isEmpty()) << "the offscreen platform has one screen";
    // With no focused window the function falls back to the first screen.
    EXPECT_EQ(vxActiveScreen(), QGuiApplication::screens().first());
    EXPECT_FALSE(isRetinaDisplay(vxActiveScreen())) << "offscreen: ratio 1";
    EXPECT_TRUE(isRetinaDisplay(nullptr));
}

TEST(ScreenExtensionTest, ArchitectureNames) {
    EXPECT_EQ(architectureDescription(7), "i386");
    EXPECT_EQ(architectureDescription(18), "ppc");
    EXPECT_EQ(architectureDescription(0x1000007), "x86_64");
    EXPECT_EQ(architectureDescription(0x100000C), "arm64");
    EXPECT_EQ(architectureDescription(0x1000012), "ppc64");
    // A code that is not in the list.
    EXPECT_EQ(architectureDescription(12), "unknown");
#if defined(__x86_64__)
    EXPECT_EQ(executableArchitectureDescription(), "x86_64");
#elif defined(__aarch64__)
    EXPECT_EQ(executableArchitectureDescription(), "arm64");
#endif
}

// A sheet of the pieces as a view would draw them: border stroke and band, gradients at visual
// angles, a tinted template and a flexible image, in the light and the dark appearance.
QImage sampleSheet(Appearance appearance, qreal ratio) {
    // Must stay alive until the last draw: the qColor() calls and the flexible images below
    // resolve their colours in the current appearance.
    ScopedCurrentAppearance current(appearance);
    const QSize size(420, 150);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    // The image has size * ratio pixels, 840 x 300 at ratio 2, while the painter keeps working in
    // the same 420 x 150 points.
    image.setDevicePixelRatio(ratio);
    const Color background({0.96, 0.96, 0.97, 1}, {0.16, 0.16, 0.18, 1});
    const Color accent({0.16, 0.37, 0.78, 1}, {0.45, 0.62, 0.98, 1});
    const Color ink({0.2, 0.2, 0.22, 1}, {0.9, 0.9, 0.92, 1});
    image.fill(background.qColor());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The flip takes the height in points, not in pixels.
    painter.setTransform(yUpToQt(size.height()), true);

    painter.setPen(QPen(accent.qColor(), 2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(borderStrokePath(QRectF(20, 20, 110, 50), 2, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent.qColor());
    painter.drawPath(borderBandPath(QRectF(20, 80, 110, 50), 6, 14));

    const QGradientStops stops = {{0, accent.qColor()}, {1, background.qColor()}};
    drawGradient(painter, stops, QRectF(150, 20, 120, 50), 45);
    drawGradient(painter, stops, QRectF(150, 80, 120, 50), QPointF(0, 0), QPointF(1, 1));

    painter.resetTransform();  // images are drawn unflipped
    const Image folder = Image::withRepresentations({disc(64)}, QSizeF(48, 48), true);
    imageWithTintColor(folder, accent).draw(painter, QRectF(290, 15, 48, 48));
    // This disc is centred on (350 + 24, 15 + 24) = (374, 39), the pixel probed by the screenshot
    // test, so the two must move together.
    flexibleImageWith(folder, ink).draw(painter, QRectF(350, 15, 48, 48));
    imageWithTintColor(folder, ink).draw(painter, QRectF(290, 80, 48, 48));
    flexibleImageWith(folder, accent).draw(painter, QRectF(350, 80, 48, 48));
    painter.end();
    return image;
}

TEST(KitViewsScreenshot, LightAndDarkSheets) {
    for (const auto& [appearance, suffix] : kScreenshotLooks) {
        const QImage sheet = sampleSheet(appearance, 1);
        EXPECT_TRUE(saveScreenshot(sheet, "kit-views", suffix));
        EXPECT_TRUE(saveScreenshot(sampleSheet(appearance, 2), "kit-views", suffix));
        // The flexible ink disc follows the appearance: dark ink on light, light ink on dark.
        const int ink = pixel(sheet, 374, 39).lightness();
        // The ink's lightness is about 53 in light and 232 in dark, well clear of both limits. The
        // probe reads the ratio 1 sheet, where points and pixels coincide.
        EXPECT_TRUE(appearance == Appearance::light ? ink < 80 : ink > 200) << ink;
    }
}

}  // namespace
