/*
 * Takes both concrete link buttons through a first title, the recolouring on waking and a second
 * title, then checks that the new text still has its colour and underline and that the cursor is
 * right.
 */
#include <gtest/gtest.h>

#include "widgets/buttons/link_buttons.h"

TEST(LinkButtonsTest, ANewTitleKeepsTheColourAndTheUnderline) {
    DarkBlueUnderlineTitleButton dark;
    LinkButton link;
    for (UnderlineTitleButton* button : {static_cast<UnderlineTitleButton*>(&dark), static_cast<UnderlineTitleButton*>(&link)}) {
        button->setTitle("Learn more");
        button->awakeFromNib();
        button->setTitle("Open the folder");
        const AttributedString title = button->attributedTitle();
        ASSERT_EQ(title.string(), "Open the folder");
        // The two ends stand for the whole title: "Open the folder" has 15 characters, so indexes
        // 0 and 14.
        for (qsizetype i : {qsizetype(0), title.length() - 1}) {
            EXPECT_EQ(title.attributesAt(i).foregroundColor, button->selfColor());
            EXPECT_EQ(title.attributesAt(i).underlineStyle, 1);
        }
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(dark.selfColor().qColor(), QColor(46, 108, 182));
    EXPECT_EQ(link.selfColor().qColor(), QColor(50, 105, 156));
}
