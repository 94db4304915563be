/*
 * Runs the button in a real, exposed window and checks its look, its menu state, its clicks and
 * its layout. Each test builds its own Stage, which places and wakes the button before the window
 * is shown. Hover and menu changes are made by direct calls, while clicks go through the window so
 * that Qt's own search for the widget under the mouse takes part.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/click_ignoring_views.h"

namespace {

struct Stage {
    QWidget window;
    // The window must be declared before the button, which is created as its child; the window
    // also deletes the button when the stage ends.
    ChooseOtherFolderButton* button = CustomButton::create<ChooseOtherFolderButton>(&window);

    explicit Stage(int width = 200) {
        window.resize(width + 40, 80);
        button->setGeometry(20, 20, width, 36);
        button->awakeFromNib();
        window.show();
        // EXPECT is used because googletest's ASSERT macros cannot stand in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Reads the colour from the label's text itself, so it shows that the text was restyled and
    // not just that titleColor() changed.
    QColor titleColour() const {
        return button->titleLabel()->attributedString().attributesAt(0).foregroundColor->qColor();
    }
};

}  // namespace

TEST(ChooseOtherFolderButtonTest, HoveringHighlightsTheIconAndTitleAndLeavingRestoresThem) {
    Stage stage;
    EXPECT_EQ(stage.button->iconName(), "choose_folder");
    EXPECT_EQ(stage.button->titleColor(), FigmaColor::varButtonsChoosefolderTxt);
    EXPECT_EQ(stage.titleColour(), FigmaColor::varButtonsChoosefolderTxt.color().qColor());
    EXPECT_EQ(stage.button->titleLabel()->attributedString().string(), "Choose Folder...");
    EXPECT_EQ(stage.button->objectName(), QStringLiteral("volumesTable.chooseFolder.button"));
    EXPECT_FALSE(stage.button->toolTip().isEmpty());

    stage.button->setIsHovered(true);
    EXPECT_EQ(stage.button->iconName(), "choose_folder_click");
    EXPECT_EQ(stage.titleColour(), FigmaColor::varButtonsChoosefolderTxtClick.color().qColor());
    stage.button->setIsHovered(false);
    EXPECT_EQ(stage.button->iconName(), "choose_folder");
    EXPECT_EQ(stage.titleColour(), FigmaColor::varButtonsChoosefolderTxt.color().qColor());
}

TEST(ChooseOtherFolderButtonTest, TheTitleFollowsTheMenuStateItIsHandedAndOnlyThatOne) {
    Stage stage;
    // isHidden() reports the label's own flag, whatever the state of the window around it.
    EXPECT_FALSE(stage.button->titleLabel()->isHidden()) << "without a menu state";
    auto first = std::make_shared<SimpleObservableBoolean>(true);
    stage.button->setIsMenuCollapsed(first);
    EXPECT_TRUE(stage.button->titleLabel()->isHidden());
    EXPECT_FALSE(stage.button->iconImgView()->isHidden());
    first->setValue(false);
    EXPECT_FALSE(stage.button->titleLabel()->isHidden());

    auto second = std::make_shared<SimpleObservableBoolean>(false);
    stage.button->setIsMenuCollapsed(second);
    // Were the first state still followed, this change would hide the title.
    first->setValue(true);
    EXPECT_FALSE(stage.button->titleLabel()->isHidden());
    second->setValue(true);
    EXPECT_TRUE(stage.button->titleLabel()->isHidden());
    // The test held the only lasting reference to the second state, so the button must now report
    // none.
    second.reset();
    EXPECT_EQ(stage.button->isMenuCollapsed(), nullptr) << "held weakly";
}

TEST(ChooseOtherFolderButtonTest, AClickOnTheIconOrTheTitlePressesTheButton) {
    Stage stage;
    QSignalSpy actions(stage.button, &KitButton::actionSent);
    for (QWidget* part : {static_cast<QWidget*>(stage.button->iconImgView()),
                          static_cast<QWidget*>(stage.button->titleLabel())}) {
        const QPoint inWindow = part->mapTo(&stage.window, part->rect().center());
        // childAt skips widgets that are transparent for mouse events, so it finds the button
        // although the icon or title lies on top.
        EXPECT_EQ(stage.window.childAt(inWindow), stage.button);
        // The press goes to the window and not to the button, as a direct event would bypass the
        // search for the target.
        QTest::mousePress(stage.window.windowHandle(), Qt::LeftButton, {}, inWindow);
        EXPECT_TRUE(stage.button->isClicked());
        EXPECT_EQ(stage.button->iconName(), "choose_folder_click");
        QTest::mouseRelease(stage.window.windowHandle(), Qt::LeftButton, {}, inWindow);
        EXPECT_FALSE(stage.button->isClicked());
    }
    // One action for the click on the icon and one for the click on the title.
    EXPECT_EQ(actions.count(), 2);
}

TEST(ChooseOtherFolderButtonTest, ALongTitleEndsInAnEllipsisClearOfTheButtonsEnd) {
    // At 110 wide the title has only 60 points, from 40 to 100, too few for its full text.
    Stage stage(110);
    const QRect title = stage.button->titleLabel()->geometry();
    EXPECT_EQ(title.left(), 13 + 20 + 7);
    // QRect::right() is left + width - 1, so 1 is added to get the edge just past the title.
    EXPECT_LE(title.right() + 1, stage.button->width() - 10);
    EXPECT_TRUE(stage.button->titleLabel()->shownText().endsWith(QChar(0x2026)))
        << stage.button->titleLabel()->shownText().toStdString();
    // The icon is centred in the height of 36: 36 / 2 - 20 / 2 = 8.
    EXPECT_EQ(stage.button->iconImgView()->geometry(), QRect(13, 8, 20, 20));
}
