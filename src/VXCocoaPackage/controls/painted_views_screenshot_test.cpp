// A sheet of the kit's painted views, light and dark, at ratios 1 and 2, written to
// build/screenshots: a gradient ring, a bordered view, separators, a drop shadow, a masked
// label and a blurred view.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>

#include "VXCocoaPackage/controls/masked_text_field.h"
#include "VXCocoaPackage/painted/blured_view.h"
#include "VXCocoaPackage/painted/bordered_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/painted/separator_view.h"
#include "VXCocoaPackage/painted/shadow_view.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

const Color kCard = lightDarkColor(0xFFFFFF, 0x2B2D31);
const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kLine = lightDarkColor(0xC8CBD2, 0x4A4D55);
const Color kAccent = lightDarkColor(0x3A6FF2, 0x6F97FF);
const Color kAccentEnd = lightDarkColor(0x9B4DE0, 0xB98AF0);

// Lays six samples side by side in columns 128 apart, with x as the left edge of the current
// column. Samples are usually 100 wide and start at x + 5. A wider sheet is needed if a column is
// added: the sixth caption already ends at 766 of 788.
struct Sheet : SampleSheet {
    explicit Sheet() {
        root.resize(788, 132);
        int x = 16;
        // The lambda captures x by reference, so it must be called before x moves on to the next
        // column.
        auto caption = [&](const char* text) {
            auto* label = new QLabel(text, &root);
            QFont font = label->font();
            font.setPixelSize(12);
            label->setFont(font);
            QPalette palette = label->palette();
            // QLabel draws plain text in the WindowText role, so this is the entry to change.
            palette.setColor(QPalette::WindowText, kInk.qColor());
            label->setPalette(palette);
            // At 110 wide from x, the caption has its centre at x + 55, the same as a 100 wide
            // sample starting at x + 5.
            label->setGeometry(x, 100, 110, 20);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        };

        auto* ring = new ColoredView(&root);
        ring->setGeometry(x + 5, 26, 100, 64);
        ring->setBackgroundColor(kCard);
        ring->setBorderGradient(Gradient::withColors({kAccent, kAccentEnd}));
        ring->setBorderGradientAngle(0);
        ring->setBorderWidth(3);
        ring->setCornerRadius(12);
        caption("Gradient ring");
        x += 128;

        auto* bordered = new BorderedView(&root);
        bordered->setGeometry(x + 5, 26, 100, 64);
        bordered->setBackgroundColor(kLine);
        bordered->setFillColor(kCard);
        bordered->setBorderColor(kAccent);
        bordered->setBorderWidth(1);
        bordered->setCornerRadius(10);
        caption("Bordered view");
        x += 128;

        auto* card = new ColoredView(&root);
        card->setGeometry(x + 5, 26, 100, 64);
        card->setBackgroundColor(kCard);
        card->setCornerRadius(8);
        // Both separators are children of the card, so their geometry is relative to it: the
        // horizontal one spans 10 to 90 of its 100, and the vertical one 49 to 51.
        auto* horizontal = new VXSeparatorView(card);
        horizontal->setGeometry(10, 31, 80, 1);
        horizontal->setThicknessConstraint(Qt::Vertical, 0.5);
        horizontal->setColor(kLine);
        auto* vertical = new VXSeparatorView(card);
        vertical->setGeometry(49, 8, 2, 48);
        vertical->setThicknessConstraint(Qt::Horizontal, 2);
        vertical->setGradient(Gradient::withColors({kAccent, kAccentEnd}));
        caption("Separators");
        x += 128;

        auto* shadow = new VXShadowView(&root);
        // Larger than the card it belongs to, because a widget cannot paint beyond its own bounds
        // and the blurred shadow needs room around the shape.
        shadow->setGeometry(x - 5, 12, 120, 92);
        shadow->setShadowColor(QColor(0, 0, 0, 140));
        shadow->setShadowRadius(6);
        shadow->setShadowOffset(QSizeF(0, -3));
        shadow->setBuildShadowPathBlock([](const QRectF& bounds) {
            QPainterPath path;
            // The insets undo the extra size: 120 by 92 less 10 and 14 on each side is 100 by 64,
            // and the corner moves from (x - 5, 12) to (x + 5, 26), exactly the card's frame.
            path.addRoundedRect(bounds.adjusted(10, 14, -10, -14), 8, 8);
            return path;
        });
        // Made after the shadow view, so it is stacked above it and covers the middle of the
        // shadow.
        auto* lifted = new ColoredView(&root);
        lifted->setGeometry(x + 5, 26, 100, 64);
        lifted->setBackgroundColor(kCard);
        lifted->setCornerRadius(8);
        caption("Drop shadow");
        x += 128;

        // Serves as both the coloured patch behind the text and the mask view. It must be made
        // before the label, or it would cover the text.
        auto* highlight = new ColoredView(&root);
        highlight->setGeometry(x + 5, 38, 50, 40);
        highlight->setBackgroundColor(kAccent);
        highlight->setCornerRadius(6);
        auto* label = new VXMaskedTextField(&root);
        QFont font = label->font();
        font.setPixelSize(30);
        font.setBold(true);
        label->setFont(font);
        label->setText("Disk");
        label->setGeometry(x + 5, 38, 100, 40);
        label->setDefaultColor(kInk);
        label->setMaskedColor(kCard);
        // Set after both geometries, since the frame is read at once. Both views start at (x + 5,
        // 38), so the mask becomes (0, 0, 50, 40), the left half of the label.
        label->setMaskView(highlight);
        caption("Masked label");
        x += 128;

        // Over half of a striped card, so the softened stripes show beside the sharp ones.
        auto* stripes = new ColoredView(&root);
        stripes->setGeometry(x + 5, 26, 100, 64);
        stripes->setBackgroundColor(kCard);
        stripes->setCornerRadius(8);
        for (int i = 0; i < 5; ++i) {
            auto* stripe = new ColoredView(stripes);
            // Stripes 8 wide with gaps of 10 start at 8, 26, 44, 62 and 80, so the last one ends
            // at 88, inside the card's 100.
            stripe->setGeometry(8 + i * 18, 10, 8, 44);
            stripe->setBackgroundColor(i % 2 ? kAccentEnd : kAccent);
        }
        auto* blurred = new VXBluredView(&root);
        // Covers the card from 50 to 96 in the card's own coordinates, so the first two stripes
        // stay sharp, the third is cut at the edge and the last two are covered.
        blurred->setGeometry(x + 55, 30, 46, 56);
        blurred->setBlurRadius(4);
        caption("Blurred view");
    }

};

TEST(PaintedViewsScreenshotTest, WritesTheSheet) {
    for (const auto& look : kScreenshotLooks) {
        // Declared before the sheet, so the look is in place while the sheet is built, rendered
        // and destroyed.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;  // made under the appearance: the captions take their colour once
        EXPECT_TRUE(saveScreenshot(sheet.render(1), "painted-views", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "painted-views", look.suffix));
    }
}

}  // namespace
