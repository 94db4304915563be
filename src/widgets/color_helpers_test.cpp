/*
 * Checks the fixed colours for opacity and the lack of a dark variant, and the helpers for exact
 * values.
 */
#include "widgets/color_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorHelpersTest, NamedColoursAreOpaqueSRGBAndTheHexOneReadsItsText) {
    EXPECT_EQ(fullDiskAccessWindowTitleColor(), Color::fromBytes(0x3f, 0x51, 0x84));
    EXPECT_EQ(leftPanelGroupSeparator(), rowSeparatorColor());
    EXPECT_EQ(commonTextColor().qColor(), QColor(76, 78, 83));
    // An exact comparison works here because 0.5, 0.25 and 0.75 have exact float forms; 0.1f
    // widened to double would differ from 0.1.
    EXPECT_EQ(properColorWithRed(1.0f, 0.5f, 0.25f, 0.75f), Color(1.0, 0.5, 0.25, 0.75));
    EXPECT_EQ(currentColorSpace(), QColorSpace(QColorSpace::SRgb));
    for (const Color& color : {commonTextColor(), welcomeTextColor(), fileSizeDescriptionLabelsColor(),
                               leftPanelSelectionEmphasizedColor(), leftPanelSelectionBorderColor(),
                               leftPanelTextColor(), pathControlTextColor(), selectedSegmentBackground(),
                               rowSelectionEmphasizedColor(), fileCellPathControlColor(), hoverTextColor()}) {
        EXPECT_FALSE(color.isDynamic());
        EXPECT_EQ(color.light().alpha, 1.0);
    }
}

}  // namespace
