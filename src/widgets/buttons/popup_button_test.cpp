/*
 * Drives the pop-up button through its public methods, triggered menu actions, a synthetic click
 * and the accessibility interface, then checks title, ticks, shape, menu position and pixels.
 * Several cases share the Appearances fixture, a button with three items and no selection. Where a
 * test opens the menu, a replaced opener records the position or the count, so no real menu
 * appears.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"
#include "VXCocoaPackage/buttons/button_readability_test_support.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "widgets/buttons/popup_button.h"

namespace {

std::vector<bool> ticks(const VXPopupButton& button) {
    std::vector<bool> result;
    for (QAction* item : button.privateMenu()->actions()) result.push_back(item->isChecked());
    return result;
}

struct Appearances {
    VXPopupButton button;
    Appearances() {
        // The arrow test below reads pixels by position and counts on this size.
        button.resize(160, 24);
        button.awakeFromNib();
        for (const char* title : {"System", "Light", "Dark"}) button.addItem(title);
    }
};

}  // namespace

TEST(PopupButtonTest, AnIndexOutsideTheItemsChangesNothing) {
    Appearances panel;
    VXPopupButton& button = panel.button;
    EXPECT_EQ(button.indexOfSelectedItem(), -1);
    EXPECT_EQ(button.titleLabel()->attributedString().string(), "Item");
    button.selectItem(1);
    ASSERT_EQ(button.titleLabel()->attributedString().string(), "Light");
    // With three items the valid range is 0 to 2: -1 is just below it, 3 the first index past it
    // and 40 far outside.
    for (int index : {-1, 3, 40}) {
        button.selectItem(index);
        EXPECT_EQ(button.titleLabel()->attributedString().string(), "Light") << index;
        EXPECT_EQ(ticks(button), (std::vector<bool>{false, true, false})) << index;
        EXPECT_EQ(button.accessibilityValue(), QStringLiteral("Light"));
    }
    button.removeAllItems();
    EXPECT_EQ(button.titleLabel()->attributedString().string(), "Light");
}

TEST(PopupButtonTest, ChoosingAnItemSelectsItAndSendsTheActionOnlyWhenOneIsSet) {
    Appearances panel;
    VXPopupButton& button = panel.button;
    button.setAttributedTitleBuilder([](const std::string& title) { return AttributedString::fromUtf8("> " + title); });
    // No target is set yet, so this also covers the empty action, which must be skipped: calling
    // an empty std::function throws.
    button.privateMenu()->actions()[2]->trigger();
    EXPECT_EQ(button.indexOfSelectedItem(), 2);
    EXPECT_EQ(button.titleLabel()->attributedString().string(), "> Dark");

    std::vector<VXPopupButton*> senders;
    button.setTarget([&senders](VXPopupButton* sender) { senders.push_back(sender); });
    button.privateMenu()->actions()[0]->trigger();
    EXPECT_EQ(ticks(button), (std::vector<bool>{true, false, false}));
    // A single entry: the choice made before setTarget() is not sent later, and updating the ticks
    // triggers no further action.
    EXPECT_EQ(senders, std::vector<VXPopupButton*>{&button});
}

TEST(PopupButtonTest, TheShapeKeepsItsBorderOnPixelsAndDropsARadiusThatDoesNotFit) {
    struct Case {
        QSizeF bounds;
        double radius;
        QRectF rect;
        double drawnRadius;
    };
    // A side of exactly 2 is not inset, as in the second and third rows; there radius 4 does not
    // fit the width 2, while 1 is below the height 2 and stays. In the last row radius 23 equals
    // the inset height 23 and is dropped.
    const Case cases[] = {
        {{100, 24}, 4, {0.5, 0.5, 99, 23}, 4},
        {{2, 24}, 4, {0, 0, 2, 24}, 0},
        {{100, 2}, 1, {0, 0, 100, 2}, 1},
        {{100, 24}, 30, {0.5, 0.5, 99, 23}, 0},
        {{100, 24}, 23, {0.5, 0.5, 99, 23}, 0},
    };
    for (const Case& c : cases) {
        const PopupButtonShape shape = popupButtonShape(c.bounds, c.radius);
        EXPECT_EQ(shape.rect, c.rect) << c.bounds.width() << "x" << c.bounds.height();
        EXPECT_EQ(shape.radius, c.drawnRadius) << c.bounds.width() << "x" << c.bounds.height();
    }
}

TEST(PopupButtonTest, TheMenuOpensAtTheBottomEdgeAndSearchInOpens15PointsFromItsRightEnd) {
    QWidget window;
    window.resize(300, 100);
    auto* plain = new VXPopupButton(&window);
    VXPopupButton* searchIn = new SearchInBtn(&window);
    plain->setGeometry(10, 10, 120, 24);
    searchIn->setGeometry(150, 10, 120, 24);
    std::vector<QPoint> openedAt;
    for (VXPopupButton* button : {plain, searchIn}) {
        button->awakeFromNib();
        // Set before the click; without an opener the press would show the real menu.
        button->setMenuOpener([&openedAt](QMenu*, QPoint at) { openedAt.push_back(at); });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_EQ(openedAt.size(), 2u);
    EXPECT_EQ(openedAt[0], plain->mapToGlobal(QPoint(0, 24)));
    // A width of 120 minus 15 gives 105; y 0 in y-up coordinates becomes 24, the bottom edge.
    EXPECT_EQ(openedAt[1], searchIn->mapToGlobal(QPoint(105, 24)));
}

TEST(PopupButtonTest, AccessibilitySeesAPopUpWithTheTitleAsValueAndTheMenuAsChild) {
    Appearances panel;
    VXPopupButton& button = panel.button;
    button.show();
    button.selectItem(2);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Dark"));
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->object(), button.privateMenu());

    int opened = 0;
    button.setMenuOpener([&opened](QMenu*, QPoint) { ++opened; });
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The zero timer needs a turn of the event loop, so nothing has opened until processEvents()
    // runs.
    EXPECT_EQ(opened, 0);
    QApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

// The arrow is what tells a pop-up from a field: on the Settings' plate it stands out (3:1, as
// for any control's mark) in both looks, so the pop-up never looks disabled.
TEST(PopupButtonTest, TheArrowStandsOutFromTheSettingsPlateInBothLooks) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        Appearances panel;
        panel.button.setBackgroundColor(FigmaColor::varIconDropdownIconComboboxBg.color());
        const QImage picture = panel.button.grab().toImage();
        // Left of the title, which starts at x 12, and halfway down, so the pixel shows the bare
        // plate.
        const QColor plate = picture.pixelColor(6, 12);
        double best = 1;
        // Searches x 139 to 148, where a 10-point-wide arrow ends 11 points from the right edge,
        // and y 2 to 21. The highest contrast counts, because smoothed edge pixels blend into the
        // plate.
        for (int y = 2; y < 22; ++y) {
            for (int x = 160 - 11 - 10; x < 160 - 11; ++x)
                best = std::max(best, button_readability::contrast(picture.pixelColor(x, y), plate));
        }
        // EXPECT rather than ASSERT: after a failure the test still goes on to restore the bundle.
        EXPECT_GE(best, 3.0) << look.suffix;
    }
    platform::Bundle::restoreMainForTesting();
}

TEST(PopupButtonTest, Screenshot) {
    ProgramPictures pictures;
    // The button has no colours of its own: the pane that places it gives them.
    Appearances panel;
    panel.button.setBackgroundColor(Color::fromBytes(0x2a, 0x3a, 0x4c));
    panel.button.setBorderColor(Color::fromBytes(0x4a, 0x5e, 0x74));
    // Has to come before selectItem(), which reads the attributes when it sets the title.
    panel.button.setTitleAttributes({.foregroundColor = Color(1, 1, 1)});
    panel.button.selectItem(2);
    EXPECT_TRUE(saveScreenshot(panel.button.grab().toImage(), QStringLiteral("widgets/popup_button")));
}
