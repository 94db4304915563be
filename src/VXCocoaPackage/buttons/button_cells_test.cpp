// The padding, layout and undimmed cells: their rectangles and where and what they draw.

#include "VXCocoaPackage/buttons/button_cells.h"

#include <gtest/gtest.h>

#include <memory>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

// Paints `draw` into an image of the button's size under a current graphics context.
template <class Draw>
QImage paintWith(KitButton& button, Draw&& draw) {
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context(&painter);
    // Declared after the painter and the context it refers to, so it is destroyed before them.
    ScopedCurrentContext current(&context);
    draw();
    // Painting has to be finished before the image is handed out, since the painter would
    // otherwise still be active on it at the return.
    painter.end();
    return image;
}

TEST(ButtonCellsTest, PaddingCellMovesThePictureAndTheTitle) {
    KitButton button;
    button.resize(140, 40);
    auto owned = std::make_unique<VXButtonCellWithPaddingLocal>();
    // The plain pointer is taken before the move, because owned is null afterwards; the button
    // then owns the cell.
    VXButtonCellWithPaddingLocal* cell = owned.get();
    button.setCell(std::move(owned));
    cell->setImagePaddingLeft(3);
    cell->setImagePaddingTop(2);
    const QImage image = paintWith(button, [&] { cell->drawImage(solidImage(16, 16, Qt::red), QRectF(10, 10, 16, 16), &button); });
    // y-up (13, 12, 16, 16) in a 40-high view is Qt's (13, 12) to (29, 28).
    EXPECT_EQ(image.pixelColor(13, 12), QColor(Qt::red));
    // The moved picture covers columns 13 to 28 and rows 12 to 27, as the far edges 29 and 28 are
    // exclusive. This is its last pixel; the two white checks read the column just left of it and
    // the row just above it.
    EXPECT_EQ(image.pixelColor(28, 27), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 11), QColor(Qt::white));

    cell->setTextPaddingLeft(4);
    cell->setTextPaddingTop(-1);
    const AttributedString title(QStringLiteral("Title"));
    // 30 + 4 gives 34 and 0 - 1 gives -1, while the size stays 100 by 20. The same result is
    // expected below with a context, so callers can rely on the frame whether or not anything was
    // drawn.
    EXPECT_EQ(cell->drawTitle(title, QRectF(30, 0, 100, 20), &button), QRectF(34, -1, 100, 20));  // no context
    QRectF drawn;
    paintWith(button, [&] { drawn = cell->drawTitle(title, QRectF(30, 0, 100, 20), &button); });
    EXPECT_EQ(drawn, QRectF(34, -1, 100, 20));
}

TEST(ButtonCellsTest, ZeroPaddingsDrawWhereTheBaseCellDoes) {
    KitButton button;
    button.resize(60, 30);
    button.setImage(solidImage(16, 16, Qt::red));
    button.setTitle("Go");
    // Taken before the cell is replaced, so the two grabs differ in nothing but the cell.
    const QImage base = button.grab().toImage();
    button.setCell(std::make_unique<VXButtonCellWithPaddingLocal>());
    EXPECT_EQ(button.grab().toImage(), base);
}

TEST(ButtonCellsTest, LayoutCellOffsetsThePictureAndInsetsTheTitle) {
    // The width loses left and right, 100 - 2 - 4 = 94, and the height loses top and bottom, 20 -
    // 1 - 3 = 16.
    EXPECT_EQ(VXLayoutButtonCell::insetTitleRect(QRectF(0, 0, 100, 20), {1, 2, 3, 4}), QRectF(2, 3, 94, 16));
    EXPECT_EQ(VXLayoutButtonCell::offsetImageRect(QRectF(10, 10, 16, 16), QPointF(5, -2)), QRectF(15, 8, 16, 16));

    KitButton button;
    button.resize(100, 30);
    button.setImage(solidImage(16, 16, Qt::red));
    button.setTitle("Go");
    const QRectF bounds(0, 0, 100, 30);
    const QRectF baseImage = button.cell()->imageRectForBounds(bounds);
    const QRectF baseTitle = button.cell()->titleRectForBounds(bounds);
    auto owned = std::make_unique<VXLayoutButtonCell>();
    owned->setImageOffset(QPointF(5, -2));
    owned->setTitleInsets({1, 2, 3, 4});
    const VXLayoutButtonCell* cell = owned.get();
    button.setCell(std::move(owned));
    EXPECT_EQ(cell->imageRectForBounds(bounds), baseImage.translated(5, -2));
    // adjusted() takes the changes to the left, lower-y, right and upper-y edges. With y up the
    // lower edge is the bottom one, so it gets the bottom inset 3, and the top inset 1 comes off
    // the upper edge.
    EXPECT_EQ(cell->titleRectForBounds(bounds), baseTitle.adjusted(2, 3, -4, -1));
}

TEST(ButtonCellsTest, UndimmedCellKeepsADisabledTitlesColours) {
    TextAttributes red;
    red.foregroundColor = Color(1, 0, 0);
    Font font;
    font.size = 24;
    font.weight = font_weight::bold;
    red.font = font;
    KitButton button;
    button.resize(120, 40);
    button.setAlignment(ParagraphStyle::Alignment::left);
    button.setAttributedTitle(AttributedString(QStringLiteral("MMMM"), red));
    button.setCell(std::make_unique<VXUndimmedButtonCell>());
    // Red minus green is 255 for pure red and 0 for white, black and any grey, so the background
    // does not count. Taking the largest value means one well inked pixel is enough, however much
    // of the text's edges is blended.
    auto reddest = [](const QImage& image) {
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                best = std::max(best, c.red() - c.green());
            }
        }
        return best;
    };
    EXPECT_GT(reddest(button.grab().toImage()), 200);
    button.setEnabled(false);
    EXPECT_GT(reddest(button.grab().toImage()), 200);  // not the dimmed copy
    // The button is still disabled here, so the drop in redness comes from the change of cell
    // alone.
    button.setCell(nullptr);
    EXPECT_LT(reddest(button.grab().toImage()), 160);  // the plain cell shows the dimmed one

    // No graphics context is current at this point, so the cell draws nothing and returns a zero
    // rectangle, unlike the padding cell, which returns its moved frame.
    EXPECT_EQ(VXUndimmedButtonCell().drawTitle(button.attributedTitle(), QRectF(0, 0, 50, 20), &button), QRectF());
}

}  // namespace
