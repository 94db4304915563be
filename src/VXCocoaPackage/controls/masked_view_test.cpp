// Masked image and text views: following the mask view, and the two colours' pixels.

#include "VXCocoaPackage/controls/masked_image_view.h"
#include "VXCocoaPackage/controls/masked_text_field.h"
#include "VXCocoaPackage/painted/render_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

namespace {

const Color kRed(1, 0, 0);
const Color kBlue(0, 0, 1);

// A square of white at half opacity: the tints must keep that alpha.
Image translucentSquare() {
    QImage square(20, 20, QImage::Format_ARGB32);
    square.fill(QColor(255, 255, 255, 128));
    return Image::withRepresentations({square});
}

// Walks one owner through two mask views and a parentless one. The owner sits at (50, 10), and
// each expected rectangle is the mask's frame less that offset.
TEST(MaskViewObserverTest, FollowsOneMaskViewAndReportsAtOnce) {
    QWidget window;
    window.resize(200, 100);
    auto* owner = new VXMaskedImageView(&window);
    owner->setGeometry(50, 10, 100, 50);
    auto* first = new QWidget(&window);
    first->setGeometry(60, 20, 10, 10);
    auto* second = new QWidget(&window);
    second->setGeometry(0, 0, 5, 5);
    window.show();  // Qt holds back the moves of a widget that was never shown

    owner->setMaskView(first);
    EXPECT_EQ(owner->maskRect(), QRect(10, 10, 10, 10)) << "reported at registration, in the owner's coordinates";
    first->move(80, 20);
    // 80 less 50 gives 30; the size is unchanged because only a move was reported.
    EXPECT_EQ(owner->maskRect(), QRect(30, 10, 10, 10));
    first->resize(20, 30);
    EXPECT_EQ(owner->maskRect(), QRect(30, 10, 20, 30));

    owner->setMaskView(second);
    // Negative coordinates are kept as they are: a mask at the window's origin lies 50 left of and
    // 10 above the owner.
    EXPECT_EQ(owner->maskRect(), QRect(-50, -10, 5, 5));
    first->move(0, 0);
    EXPECT_EQ(owner->maskRect(), QRect(-50, -10, 5, 5)) << "the first mask view no longer reports";

    QWidget orphan;
    owner->setMaskView(&orphan);
    EXPECT_EQ(owner->maskRect(), QRect(-50, -10, 5, 5)) << "a mask view without a parent gives no report";
    // The orphan is declared last and so destroyed first; this ends the watch while it still
    // exists.
    owner->setMaskView(nullptr);
}

class MaskedPixelsTest : public ::testing::TestWithParam<double> {};

// Checks colour and alpha on both sides of a mask edge at x = 10, then a mask covering everything
// and one that misses the view.
TEST_P(MaskedPixelsTest, AHalfMaskedImageKeepsItsAlphaInBothColours) {
    const double ratio = GetParam();
    VXMaskedImageView view;
    view.resize(20, 20);
    view.setImage(translucentSquare());
    view.setDefaultColor(kBlue);
    view.setMaskedColor(kRed);
    view.setMaskRect(QRect(0, 0, 10, 20));
    const QImage image = renderAt(view, ratio);
    // Sample points are given in view units and scaled to pixels: at ratio 2, (3, 10) is read at
    // (6, 20), clear of the edge at pixel 20.
    const QColor left = image.pixelColor(int(3 * ratio), int(10 * ratio));
    const QColor right = image.pixelColor(int(16 * ratio), int(10 * ratio));
    // QColor::rgb leaves the alpha out, so the tint is compared here and the alpha separately
    // below.
    EXPECT_EQ(left.rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(right.rgb(), QColor(Qt::blue).rgb());
    // One step of tolerance allows for rounding in the premultiplied formats used while painting.
    EXPECT_NEAR(left.alpha(), 128, 1);
    EXPECT_NEAR(right.alpha(), 128, 1);

    // The mask equals the bounds, so the odd-even path leaves no area for the default colour.
    view.setMaskRect(QRect(0, 0, 20, 20));
    EXPECT_EQ(renderAt(view, ratio).pixelColor(int(16 * ratio), 2).rgb(), QColor(Qt::red).rgb()) << "all masked";
    view.setMaskRect(QRect(100, 100, 5, 5));
    EXPECT_EQ(renderAt(view, ratio).pixelColor(int(3 * ratio), 2).rgb(), QColor(Qt::blue).rgb()) << "mask outside";
}

INSTANTIATE_TEST_SUITE_P(Ratios, MaskedPixelsTest, ::testing::Values(1.0, 2.0));

// The markup yields at least three runs, bold, plain and link, and all must turn red while weight
// and anchor survive.
TEST(MaskedTextFieldTest, OnlyTheForegroundOfEachRunChanges) {
    VXMaskedTextField field;
    field.setText("<b>Bold</b> and <a href=\"x\">link</a>");
    const auto document = field.recoloredText(Qt::red);
    int runs = 0;
    bool sawBold = false, sawLink = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of text with one character format, so looking at its format once
        // covers the whole run.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_EQ(format.foreground().color(), QColor(Qt::red)) << it.fragment().text().toStdString();
            sawBold |= format.fontWeight() == QFont::Bold;
            sawLink |= format.isAnchor();
            ++runs;
        }
    }
    EXPECT_GE(runs, 3);
    EXPECT_TRUE(sawBold && sawLink) << "the other attributes are kept";
}

// Finds the colour split by counting pixels, so it does not depend on the exact shapes of the
// font's glyphs.
TEST(MaskedTextFieldTest, TheLeftHalfOfEachGlyphTakesTheMaskedColour) {
    VXMaskedTextField field;
    QFont font;
    // Large bold letters have strokes wide enough to hold many fully covered pixels, which the
    // counts below rely on.
    font.setPixelSize(40);
    font.setBold(true);
    field.setFont(font);
    field.setText("HHHH");
    field.resize(field.sizeHint().width(), 50);
    field.setDefaultColor(kBlue);
    field.setMaskedColor(kRed);
    field.setMaskRect(QRect(0, 0, field.width() / 2, 50));
    const QImage image = renderAt(field, 1);
    int red = 0, blue = 0, misplaced = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels at a glyph's edge are only partly covered, so just the nearly opaque ones are
            // judged.
            if (c.alpha() < 200) continue;
            const bool isRed = c.red() > c.blue();
            (isRed ? red : blue)++;
            // Rendered at ratio 1, a pixel's x can be compared directly with the mask's edge in
            // the field.
            if (isRed != (x < field.width() / 2)) ++misplaced;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(misplaced, 0);
}

// The red default colour is set on purpose: it would show up if an empty view were tinted, whereas
// the plain view paints nothing.
TEST(MaskedImageViewTest, WithoutAnImageItDrawsLikeThePlainView) {
    VXMaskedImageView view;
    view.resize(10, 10);
    view.setDefaultColor(kRed);
    EXPECT_EQ(renderAt(view, 1).pixelColor(5, 5).alpha(), 0);
}

}  // namespace
