/*
 * Renders the same text without and with a hard red shadow and counts red pixels by region, which
 * fixes the direction in which a shadow's offset moves it.
 */
#include "VXCocoaPackage/controls/attributed_label.h"

#include <gtest/gtest.h>

#include "VXCocoaPackage/painted/render_test_support.h"

namespace {

// Pixels that are clearly the shadow's red.
int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0. Solid red on white counts, but a half-covered edge pixel
            // of about (255, 128, 128) does not, so the count stays below the shadow's full area.
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    }
    return count;
}

TEST(AttributedLabelTest, AShadowFallsBesideTheGlyphsByItsOffsetYUp) {
    Font font;
    font.family = "DejaVu Sans";
    font.size = 40;
    font.weight = font_weight::bold;
    AttributedString text(QStringLiteral("Hi"), TextAttributes{.font = font, .foregroundColor = Color(0, 0, 0)});
    AttributedLabel plain;
    plain.setAttributedString(text);
    // The 12 spare pixels each way leave room for a shadow moved by 6.
    plain.resize(plain.sizeHint() + QSize(12, 12));
    // The plain label is the control: with no red here, red in the second rendering can come from
    // the shadow alone.
    EXPECT_EQ(redPixels(renderAt(plain, 1, Qt::white)), 0);

    text.addAttributes(TextAttributes{.shadow = TextShadow{Color(1, 0, 0), QPointF(6, -6), 0}});
    AttributedLabel shadowed;
    shadowed.setAttributedString(text);
    shadowed.resize(plain.size());
    const QImage image = renderAt(shadowed, 1, Qt::white);
    EXPECT_GT(redPixels(image), 40);
    // Below and right of the glyphs, never above the text's top rows.
    EXPECT_EQ(redPixels(image.copy(0, 0, image.width(), 6)), 0);
    EXPECT_GT(redPixels(image.copy(0, image.height() / 2, image.width(), image.height() / 2)), 0);
}

}  // namespace
