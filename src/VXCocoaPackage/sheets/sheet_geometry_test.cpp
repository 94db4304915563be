// Placement of a window sheet, y up: centring, offsets, the transparent title bar and its clamp.

#include <gtest/gtest.h>

#include <QRect>

#include "VXCocoaPackage/sheets/sheet_geometry.h"

namespace {

struct Case {
    const char* name;
    double offset;
    double titlebar;
    std::optional<QRectF> visible;
    QPointF expected;
};

TEST(SheetGeometry, CentresOffsetsAndClampsTheTransparentTitleBar) {
    // Root 600x400 at (100, 100), sheet 200x100: centred at (300, 250).
    const Case cases[] = {
        {"centred", 0, 0, std::nullopt, {300, 250}},
        {"offset up", 20, 0, std::nullopt, {300, 270}},
        {"offset down", -20, 0, std::nullopt, {300, 230}},
        {"opaque title bar ignores the screen", 0, 0, QRectF(0, 300, 1000, 800), {300, 250}},
        {"transparent title bar lifts by half", 0, 28, std::nullopt, {300, 264}},
        {"roomy screen keeps the lift", 0, 28, QRectF(0, 0, 1000, 800), {300, 264}},
        {"never below the visible bottom", 0, 28, QRectF(0, 300, 1000, 800), {300, 300}},
        // Top 330: the content (100 - 28 high) may reach it, the title bar may pass it.
        {"content never above the visible top", 0, 28, QRectF(0, 0, 1000, 330), {300, 258}},
        {"offset then clamp", 200, 28, QRectF(0, 0, 1000, 500), {300, 428}},
    };
    for (const Case& c : cases) {
        SheetPlacement placement{QRectF(100, 100, 600, 400), QRectF(0, 0, 200, 100), c.offset, c.titlebar, c.visible};
        EXPECT_EQ(sheetOrigin(placement), c.expected) << c.name;
    }
}

TEST(SheetGeometry, FlipsQtRectanglesOnceAndBack) {
    const QRect qt(10, 20, 200, 100);
    const QRectF up = toYUp(qt);
    EXPECT_EQ(up, QRectF(10, -120, 200, 100));
    EXPECT_EQ(fromYUpOrigin(up.topLeft(), up.height()), qt.topLeft());
    // A rectangle lower on the screen (larger Qt y) is lower in y-up terms too.
    EXPECT_LT(toYUp(QRect(10, 300, 200, 100)).y(), up.y());
}

}  // namespace
