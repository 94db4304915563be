/*
 * Builds message popovers through their creator functions and checks layout, styled text, showing
 * and closing against real widgets. The layout and text tests read the content view and the styled
 * string without showing anything. The other two anchor a popover to a small widget inside a test
 * window and poll the event loop, because appearing on screen and closing after a click take time.
 * The last one saves a pair of pictures for each look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "design_tokens/figma_color.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"
#include "widgets/popovers/message_popover.h"
#include "widgets/styled_text_bridge.h"

namespace {

// A hint counts as shown while its view sits in a parent widget; a null hint counts as not shown,
// so base() can be passed before anything has been shown.
bool isShown(const VXHint* hint) { return hint && hint->vc()->view()->parentWidget() != nullptr; }

// A visible window with a 16 by 16 anchor for the popover. The window must stay declared before
// info, which is created as its child and is deleted with it.
struct Row {
    QWidget window;
    QWidget* info = new QWidget(&window);
    Row() {
        window.resize(480, 200);
        info->setGeometry(20, 40, 16, 16);
        window.show();
        window.activateWindow();
        // Google Test's fatal ASSERT macros return from the function and cannot stand in a
        // constructor, so a window that never appears is reported here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

TEST(MessagePopoverTest, TheCreatorsChooseTheLayoutAndTheButton) {
    EXPECT_EQ(MessagePopoverController::createPopoverWithInfo(nullptr), nullptr);

    // Neither info carries a block, which is why the action button is expected to be disabled
    // wherever it is shown.
    const MessagePopoverInfoImpl plain("Some files could not be read.");
    const MessagePopoverInfoImpl titleOnly("Allow access in the preferences.", std::string("Open Preferences"));
    struct Case {
        const char* name;
        std::unique_ptr<MessagePopoverController> controller;
        double width;
        bool actionShown;
        bool actionEnabled;
        bool closeShown;
    };
    // The width follows from the creator and the title, not from the message: plain gives 290
    // through createPopoverWithInfo but 344 through createPopover, where the button stays hidden
    // for want of a title.
    const Case cases[] = {
        {"message", MessagePopoverController::createPopover("Some files could not be read."), 290, false, true, false},
        {"info without title", MessagePopoverController::createPopoverWithInfo(&plain), 290, false, true, false},
        {"same info, action layout", MessagePopoverController::createPopover(plain), 344, false, false, true},
        {"title without block", MessagePopoverController::createPopoverWithInfo(&titleOnly), 344, true, false, true},
    };
    for (const Case& c : cases) {
        MessagePopoverContentViewController& content = c.controller->contentVC();
        EXPECT_EQ(content.metrics().messageWidth, c.width) << c.name;
        EXPECT_EQ(content.messageField()->width(), int(c.width)) << c.name;
        // isHidden() reports the button's own state. isVisible() would be false for every row
        // here, since no popover has been shown.
        EXPECT_EQ(!content.actionButton()->isHidden(), c.actionShown) << c.name;
        EXPECT_EQ(!content.customCloseButton()->isHidden(), c.closeShown) << c.name;
        if (c.actionShown) {
            EXPECT_EQ(content.actionButton()->isEnabled(), c.actionEnabled) << c.name;
        }
        EXPECT_FALSE(content.actionButtonBlock) << c.name;
        EXPECT_EQ(c.controller->base(), nullptr) << c.name;
    }
    EXPECT_EQ(cases[0].controller->contentVC().metrics().actionButtonBottom, -5);
    EXPECT_EQ(cases[3].controller->contentVC().metrics().titleTop, 24);
    EXPECT_EQ(cases[3].controller->contentVC().actionButton()->title(), "Open Preferences");
    const MessagePopoverContentViewController& content = cases[3].controller->contentVC();
    EXPECT_EQ(content.messageField()->objectName(), QStringLiteral("messagePopoverContent.message.label"));
    EXPECT_EQ(content.actionButton()->objectName(), QStringLiteral("messagePopoverContent.action.button"));
    EXPECT_EQ(content.customCloseButton()->objectName(), QStringLiteral("messagePopoverContent.close.button"));
}

TEST(MessagePopoverTest, TheMessageEmphasisesTagWAndShowsAnEscapedNameLiterally) {
    // The name holds the emphasis tag and an ampersand itself, so it comes through unchanged only
    // if prepareString escapes it before styling.
    const std::string name = "<w>report</w> & co.txt";
    const AttributedString text = MessagePopoverController::styledMessage(
        "<w>" + StyledTextBridge::prepareString("Trash") + "</w> cannot hold " + StyledTextBridge::prepareString(name));
    // Fatal, because the positions below count on this exact text: 0 is the T of the emphasised
    // word, 7 is the first a of "cannot", and the last of the 40 characters is 39.
    ASSERT_EQ(text.string(), "Trash cannot hold " + name);
    EXPECT_EQ(text.attributesAt(0).foregroundColor, FigmaColor::varPopupsHintTxtBold.color());
    EXPECT_EQ(text.attributesAt(7).foregroundColor, FigmaColor::varPopupsHintTxtDefault.color());
    EXPECT_EQ(text.attributesAt(text.length() - 1).foregroundColor, FigmaColor::varPopupsHintTxtDefault.color());
    EXPECT_EQ(text.paragraphStyle().lineBreakMode, ParagraphStyle::LineBreakMode::byWordWrapping);
}

TEST(MessagePopoverTest, ASecondShowClosesTheFirstAndAClickClosesAfterAFifthOfASecond) {
    Row row;
    int runs = 0;
    const MessagePopoverInfoImpl info("Allow access.", std::string("Open Preferences"), [&runs] { ++runs; });
    auto controller = MessagePopoverController::createPopover(info);
    controller->hideHint();  // nothing to hide yet

    int firstClosed = 0;
    int secondClosed = 0;
    // The callbacks count closings, one counter per show, so a close reported to the wrong show
    // would be noticed.
    controller->showWithRelativeTo(row.info, [&firstClosed] { ++firstClosed; });
    VXHint* first = controller->base();
    QTRY_VERIFY_WITH_TIMEOUT(isShown(first), 1000);
    controller->showWithRelativeTo(row.info, [&secondClosed] { ++secondClosed; });
    // Checked without waiting: the second show has to run the first one's callback before it
    // returns.
    EXPECT_EQ(firstClosed, 1);
    // The old pointer is merely compared here, not dereferenced, as its hint has been replaced.
    EXPECT_NE(controller->base(), first);
    QTRY_VERIFY_WITH_TIMEOUT(isShown(controller->base()), 1000);
    // The balloon stands to the right of the button, its arrow on its left edge.
    QWidget* balloon = controller->base()->vc()->view();
    // The anchor spans x 20 to 35, and QRect::right() is the last column inside it, so the balloon
    // must start at 35 or beyond.
    EXPECT_GE(balloon->mapTo(&row.window, QPoint(0, 0)).x(), row.info->geometry().right());

    MessagePopoverActionButton* action = controller->contentVC().actionButton();
    ASSERT_TRUE(action->isVisible());
    QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
    // The block runs within the click itself, before the event loop turns again; the delay applies
    // to closing alone.
    EXPECT_EQ(runs, 1);
    // 60 ms is well below the 200 ms delay, so a popover that closed at once would be caught by
    // the next check.
    QTest::qWait(60);
    EXPECT_TRUE(isShown(controller->base())) << "not before 0.2 s";
    QTRY_VERIFY_WITH_TIMEOUT(!isShown(controller->base()), 2000);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_NE(controller->base(), nullptr) << "kept after closing";
}

TEST(MessagePopoverTest, Screenshots) {
    // Stands outside the loop so that the bundle's images and colours stay in place for both
    // popovers in every look.
    ProgramPictures pictures;
    for (const ScreenshotLook& look : kScreenshotLooks) {
        // Set before the widgets are built and, by reverse destruction order, undone after they
        // are gone.
        ScopedScreenshotLook appearance(look.appearance);
        Row row;
        row.window.resize(480, 170);
        row.info->move(20, 70);
        auto message = MessagePopoverController::createPopover(
            "<w>Mail archive</w> is protected. Its size is counted, but it is not scanned item by item.");
        message->showWithRelativeTo(row.info);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(message->base()), 1000);
        // grab() renders the window with its child widgets, so the balloon is in the picture
        // because it lives inside the window.
        EXPECT_TRUE(saveScreenshot(row.window.grab().toImage(), QStringLiteral("widgets/message_popover"), look.suffix));
        message->hideHint();

        // An empty lambda still makes a non-empty std::function, so this info has a block, unlike
        // the title-only case in the first test.
        const MessagePopoverInfoImpl info("Ordwell cannot read some folders. Allow <w>access to all folders</w> to scan them.",
                                          std::string("Open Preferences"), [] {});
        auto withAction = MessagePopoverController::createPopover(info);
        withAction->showWithRelativeTo(row.info);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(withAction->base()), 1000);
        EXPECT_TRUE(saveScreenshot(row.window.grab().toImage(), QStringLiteral("widgets/message_popover_action"),
                                   look.suffix));
    }
}
