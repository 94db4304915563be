/*
 * Checks the splitter, the bordered scroll area and the small helpers with real widgets. Positions
 * are read back through the public calls, the pointer tests move the actual cursor, and the border
 * is judged by the pixels of a grabbed image.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "testsupport/screenshot.h"
#include "widgets/views/older_core_views.h"

TEST(OlderCoreViewsTest, TheConstantMovesOnlyForMoreThanAPoint) {
    struct Case {
        double to, result;
    };
    // Steps of exactly 1 in either direction, to 11 and to 9, must leave the constant at 10; 11.5
    // and 8.9 lie just beyond and are taken.
    for (const Case& c : {Case{10.8, 10}, Case{11, 10}, Case{11.5, 11.5}, Case{9, 10}, Case{8.9, 8.9}}) {
        // A fresh constraint for each case, so that no result depends on the one before.
        LayoutConstraint constraint;
        constraint.constant = 10;
        setMinimalMutationConst(constraint, c.to);
        EXPECT_EQ(minimalMutationConst(constraint), c.result) << c.to;
    }
}

TEST(OlderCoreViewsTest, TheSplitPositionIsTheFarEdgeOfTheFirstPane) {
    SplitViewWithDivider split(Qt::Vertical);
    split.resize(200, 300);
    split.addWidget(new QWidget);
    const double alone = split.splitPosition();
    split.setSplitPosition(50);  // one pane: nothing to move
    EXPECT_EQ(split.splitPosition(), alone);
    split.addWidget(new QWidget);
    // Shown before the move so that the splitter has laid out both panes.
    split.show();
    split.setSplitPosition(120);
    EXPECT_EQ(split.splitPosition(), 120);
    EXPECT_EQ(split.handleWidth(), 0);
    EXPECT_EQ(split.customDividerColor()->qColor().alpha(), 0);

    split.animateSplitPosition(200);
    ASSERT_NE(split.splitPositionAnimation(), nullptr);
    EXPECT_EQ(split.splitPositionAnimation()->duration(), 300);
    // Jumps to the end of the animation, which delivers the final value at once, so the test need
    // not wait 300 ms.
    split.splitPositionAnimation()->setCurrentTime(300);
    EXPECT_EQ(split.splitPosition(), 200);

    // Covers a plain fraction, a negative value, a width that single precision turns into 11, and
    // a whole number.
    EXPECT_EQ(SplitViewWithDivider::getFloorRect(QRectF(1.9, -0.5, 10.99999999, 3)), QRectF(1, -1, 11, 3));
}

TEST(OlderCoreViewsTest, HiddenThroughAnAncestorAndThePointerOutsideTheScrollArea) {
    QWidget window;
    window.resize(300, 300);
    auto* container = new QWidget(&window);
    auto* child = new QWidget(container);
    // A tall row in a short scroll area: its lower part is under the pointer but out of sight.
    auto* scroll = new ScrollViewWithBorder(&window);
    scroll->setGeometry(0, 0, 200, 100);
    auto* row = new QWidget;
    row->setFixedSize(180, 400);
    scroll->setWidget(row);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(isHiddenInViewTree(child));
    container->hide();
    EXPECT_TRUE(isHiddenInViewTree(child));
    // 50 points down the row is inside the 100-point-high scroll area.
    QCursor::setPos(row->mapToGlobal(QPoint(20, 50)));
    EXPECT_TRUE(isMouseInView(row));
    // 250 points down is still within the row's height of 400 and over the 300-point window, but
    // below the scroll area, so the row's own bounds alone would give the wrong answer.
    QCursor::setPos(row->mapToGlobal(QPoint(20, 250)));
    EXPECT_FALSE(isMouseInView(row));
}

TEST(OlderCoreViewsTest, TheCommandKeyIsCtrl) {
    const QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    // The Meta key must not count as the command key.
    const QKeyEvent meta(QEvent::KeyPress, Qt::Key_C, Qt::MetaModifier);
    EXPECT_TRUE(isCommandModifierPresent(&ctrl));
    EXPECT_FALSE(isCommandModifierPresent(&meta));
}

TEST(OlderCoreViewsTest, TheBorderLiesInsideTheScrollArea) {
    ScrollViewWithBorder scroll;
    scroll.resize(160, 80);
    auto* content = new QLabel("Scrolled content");
    content->setAutoFillBackground(true);
    scroll.setWidget(content);
    scroll.show();
    const QImage image = scroll.grab().toImage();
    // Samples the first column and, in the next line, the last of the 80 rows, where the border
    // must be; the centre must show something else.
    EXPECT_EQ(image.pixelColor(0, 40), ScrollViewWithBorder::borderColor().qColor());
    EXPECT_EQ(image.pixelColor(80, 79), ScrollViewWithBorder::borderColor().qColor());
    EXPECT_NE(image.pixelColor(80, 40), ScrollViewWithBorder::borderColor().qColor());
    EXPECT_TRUE(saveScreenshot(image, "widgets/scroll_view_with_border"));
}
