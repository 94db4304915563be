/*
 * Runs real hint windows against an invented 1600 by 1000 screen and reads the outcome back from
 * geometry, opacity, mask and label. The hint is placed by a timer and fades by animation, so a
 * test shows it, lets the event loop run with QTest::qWait for longer than the delays involved,
 * and then measures. The screenshot tests go on to paint the window over a drawn backdrop with the
 * status mark and save a picture for each look in kScreenshotLooks.
 */
#include "collection/remove_list/hint/unremoved_file_hint_wc.h"

#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

using Direction = PrefferedHintDirection;

// A 1000 tall screen with a 30 high top bar.
const HintScreen fakeScreen{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)};

// The close button's images are the bundle's.
class BundleImages : public ::testing::Test {
protected:
    // Set in the base class, so the bundle is in place before a derived fixture builds its `hint`
    // member and is restored only after that member is gone.
    BundleImages() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~BundleImages() override { platform::Bundle::restoreMainForTesting(); }
};

class UnremovedFileHintWCTest : public BundleImages {
protected:
    UnremovedFileHintWCTest() { hint.setScreenForTesting(fakeScreen); }
    // Shows and waits for the placement and the fade-in.
    void showAt(const QString& message, QPoint anchor) {
        // The wait is 100 + 300 + 100 = 500 ms: placement, the fade-in and a margin. Measured
        // sooner, the window could still be at its old place or half transparent.
        hint.show(message, anchor);
        QTest::qWait(UnremovedFileHintWC::placementDelayMs + UnremovedFileHintWC::fadeInMs + 100);
    }
    UnremovedFileHintWC hint;
};

TEST_F(UnremovedFileHintWCTest, TheBubbleSitsAboveItsMarkOrBelowNearTheTop) {
    showAt("Could not remove the item\n\n", QPoint(600, 500));
    EXPECT_EQ(hint.direction(), Direction::hintTop);
    EXPECT_EQ(hint.descriptionTextField()->shownText(), "Could not remove the item");
    EXPECT_EQ(hint.descriptionWidth(), 250);
    // QRect::bottom() is the last row inside, hence the + 1: the lower edge is at 475, 25 above
    // the anchor, which leaves room for the mark between them.
    EXPECT_EQ(hint.window()->geometry().bottom() + 1, 500 - 25);
    EXPECT_EQ(hint.window()->x() + hint.window()->width() / 2, 600);
    ASSERT_TRUE(hint.triangle());
    EXPECT_EQ(hint.triangle()->geometry().bottom() + 1, hint.window()->height());  // on the lower edge
    EXPECT_DOUBLE_EQ(hint.window()->windowOpacity(), 1.0);

    // A lower edge 25 above y = 40 would be at 15, over the top of the free area at 30, so the
    // bubble flips below. The 120 characters also call for the wider of the two widths.
    showAt(QString(120, 'w'), QPoint(600, 40));  // shown again: moved, no new fade from 0
    EXPECT_EQ(hint.direction(), Direction::hintBottom);
    EXPECT_EQ(hint.descriptionWidth(), 440);
    EXPECT_EQ(hint.window()->geometry().top(), 40 + 10);
    EXPECT_EQ(hint.triangle()->geometry().top(), 0);  // on the upper edge, pointing up
}

TEST_F(UnremovedFileHintWCTest, ShowingAgainDoesNotFadeInFromZero) {
    showAt("First", QPoint(600, 500));
    hint.show("Second", QPoint(300, 500));
    // Read before the placement timer can fire: asking for a new show must not touch the opacity
    // of a window already on screen.
    EXPECT_DOUBLE_EQ(hint.window()->windowOpacity(), 1.0);
    // Kept shorter than a fade on purpose. The timer fires at 100 ms, so a fade restarted from 0
    // would be only some 50 of its 300 ms along here and far below 0.99.
    QTest::qWait(UnremovedFileHintWC::placementDelayMs + 50);
    EXPECT_GT(hint.window()->windowOpacity(), 0.99);
    EXPECT_EQ(hint.window()->x() + hint.window()->width() / 2, 300);
}

TEST_F(UnremovedFileHintWCTest, ASecondCloseDuringTheFadeIsIgnored) {
    showAt("Gone soon", QPoint(600, 500));
    int first = 0, second = 0;
    hint.close([&] { ++first; });
    EXPECT_TRUE(hint.isClosing());
    hint.close([&] { ++second; });
    EXPECT_TRUE(hint.window()->isVisible());  // still fading
    QTest::qWait(UnremovedFileHintWC::fadeOutMs + 100);
    EXPECT_FALSE(hint.window()->isVisible());
    // The flag has to drop once the fade ends, or the next close would be taken for a repeated one
    // and ignored.
    EXPECT_FALSE(hint.isClosing());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(UnremovedFileHintWCTest, AClickElsewhereClosesItAtOnce) {
    QWidget other;
    other.setGeometry(0, 600, 300, 200);
    // The native window behind windowHandle() exists only once the widget has been shown, so this
    // comes before the click.
    other.show();
    showAt("Gone at once", QPoint(600, 500));
    ASSERT_TRUE(hint.window()->isVisible());
    // Sent to the QWindow rather than to a widget, so the press goes through the application's
    // normal event delivery, where the hint has to notice it.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(hint.window()->isVisible());  // no fade
    // Tells the two ways of closing apart: a fade would leave this true right after the click.
    EXPECT_FALSE(hint.isClosing());
}

TEST_F(UnremovedFileHintWCTest, TheClickThatClosesItReachesWhatItClicked) {
    // Each click on a button of the window beside it, as the review's Close and Cancel are: one
    // click, one press of the button, with the hint shown anew before each.
    QWidget other;
    other.setGeometry(0, 600, 300, 200);
    QPushButton button("Close", &other);
    button.setGeometry(10, 10, 120, 30);
    int pressed = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++pressed; });
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    for (int click = 1; click <= 3; ++click) {
        showAt("Gone at once", QPoint(600, 500));
        ASSERT_TRUE(hint.window()->isVisible());
        testsupport::click(&button);
        QTest::qWait(50);
        EXPECT_FALSE(hint.window()->isVisible());
        // Comparing with the loop counter catches a click that was swallowed as well as one
        // delivered twice.
        EXPECT_EQ(pressed, click) << "the click was lost";
    }
    // Its own close button still closes it, with the fade.
    showAt("Closed by its button", QPoint(600, 500));
    // A press on the hint itself must not count as one elsewhere. That would hide it at once, and
    // isClosing() would be false on the next line.
    testsupport::click(hint.closeBtn());
    EXPECT_TRUE(hint.isClosing());
    QTest::qWait(UnremovedFileHintWC::fadeOutMs + 100);
    EXPECT_FALSE(hint.window()->isVisible());
}

// The sample holds both tags and an entity: read as rich text it would lose the tags and turn
// &amp; into a plain ampersand, so file names with such characters would be shown wrongly.
TEST_F(UnremovedFileHintWCTest, MarkupInTheMessageShowsAsWritten) {
    showAt("<b>a&amp;b</b> stayed", QPoint(600, 500));
    EXPECT_EQ(hint.descriptionTextField()->shownText(), "<b>a&amp;b</b> stayed");
}

// Near the screen's edges the bubble stays on the screen and its arrow slides to stay over the mark.
TEST_F(UnremovedFileHintWCTest, TheBubbleStaysOnTheScreenWithItsArrowOverTheMark) {
    struct Case {
        const char* what;
        QPoint anchor;
    };
    for (const Case c : {Case{"at the right edge", QPoint(1590, 500)}, Case{"at the left edge", QPoint(8, 500)},
                         Case{"at the right edge, below", QPoint(1560, 40)}}) {
        showAt("Could not remove the item", c.anchor);
        const QRect frame = hint.window()->geometry();
        EXPECT_TRUE(fakeScreen.available.contains(frame)) << c.what;
        ASSERT_TRUE(hint.triangle());
        const int tip = frame.x() + hint.triangle()->x() + UnremovedFileHintTriangle::width / 2;
        // The arrow may miss the mark by up to 12 + 8 = 20. For the anchor at x = 8 and a bubble
        // flush with the left edge, the leftmost tip is 12 + 4 = 16, which is 8 away.
        EXPECT_NEAR(tip, c.anchor.x(), 12 + UnremovedFileHintTriangle::width)
            << c.what << ": as near as the corner lets it";
        EXPECT_GE(hint.triangle()->x(), 12) << c.what << ": clear of the rounded corner";
        EXPECT_LE(hint.triangle()->geometry().right(), frame.width() - 12) << c.what;
    }
    // Half of the 250 wide text alone reaches 1500 + 125 = 1625, past the screen's 1600, so the
    // bubble has to shift left while its arrow still points exactly at 1500.
    showAt("Could not remove the item", QPoint(1500, 500));
    EXPECT_EQ(hint.window()->x() + hint.triangle()->x() + UnremovedFileHintTriangle::width / 2, 1500)
        << "room enough: under the mark";
}

// Without a compositing manager the bubble's clear corners would show black: it is shaped to
// the bubble and its arrow instead.
TEST_F(UnremovedFileHintWCTest, WithoutACompositorItIsShapedToTheBubble) {
    CustomSheetController::setTranslucentWindowsBlendForTesting(false);
    UnremovedFileHintWC shaped;
    shaped.setScreenForTesting(fakeScreen);
    shaped.show("Could not remove the item", QPoint(600, 500));
    // Only the placement is waited for, not the whole fade: the checks below read the mask and the
    // geometry, which do not depend on the opacity.
    QTest::qWait(UnremovedFileHintWC::placementDelayMs + 100);
    // The override is global, so it is lifted before the checks: a failing ASSERT leaves the test
    // at once and would otherwise pass the setting on to later tests.
    CustomSheetController::setTranslucentWindowsBlendForTesting(std::nullopt);
    QWidget* window = shaped.window();
    const QRegion shape = window->mask();
    const QRect bubble = shaped.backgroundView()->geometry();
    EXPECT_FALSE(shape.contains(bubble.topLeft())) << "a rounded corner";
    EXPECT_FALSE(shape.contains(bubble.bottomRight()));
    EXPECT_TRUE(shape.contains(bubble.center()));
    ASSERT_TRUE(shaped.triangle());
    EXPECT_TRUE(shape.contains(shaped.triangle()->geometry().center())) << "the arrow";
    // The window's lowest row belongs to the strip that holds the arrow, so apart from the arrow
    // itself it must be cut away.
    EXPECT_FALSE(shape.contains(QPoint(2, window->height() - 1))) << "beside the arrow";
}

// The hint above and below a red mark, light and dark.
class UnremovedFileHintScreenshot : public BundleImages {};

// The window's backdrop over `area` of the screen, with the red status mark the hint points at.
QImage backdropWithMark(const QRect& area, QPoint anchor, Appearance appearance) {
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(appearance == Appearance::dark ? QColor(0x2B, 0x2D, 0x33) : QColor(0xEE, 0xF0, 0xF3));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xD9, 0x3A, 0x3A));
    p.setPen(Qt::NoPen);
    // The anchor is the middle of the mark's lower edge: for (400, 500) the circle spans x 392 to
    // 407 and y 484 to 499 on the screen. Subtracting the area's corner turns that into picture
    // coordinates.
    p.drawEllipse(QRect(anchor - area.topLeft() - QPoint(8, 16), QSize(16, 16)));
    return picture;
}

TEST_F(UnremovedFileHintScreenshot, AboveAndBelowItsMark) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        for (const bool below : {false, true}) {
            UnremovedFileHintWC hint;
            hint.setScreenForTesting(fakeScreen);
            // The upper case has free room all round; the lower one is near the top and the right
            // edge at once, so its picture also shows the arrow moved along the edge.
            const QPoint anchor(below ? 1590 : 400, below ? 40 : 500);
            hint.show("The item could not be moved to the Trash: you have no rights to change its folder.", anchor);
            QTest::qWait(UnremovedFileHintWC::placementDelayMs + UnremovedFileHintWC::fadeInMs + 100);
            QWidget* window = hint.window();
            // Covers the bubble and a 20 by 20 box around the mark, with a margin of 20 on each
            // side, so that the gap between them is in the picture.
            const QRect area = window->geometry().united(QRect(anchor - QPoint(10, 20), QSize(20, 20))).adjusted(-20, -20, 20, 20);
            QImage picture = backdropWithMark(area, anchor, look.appearance);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            // DrawChildren without DrawWindowBackground: the window's own background is not
            // painted, and the backdrop stays visible around the rounded corners.
            window->render(&p, window->geometry().topLeft() - area.topLeft(), QRegion(), QWidget::DrawChildren);
            p.end();
            EXPECT_TRUE(saveScreenshot(picture, QString("removal/unremoved_file_hint_%1").arg(below ? "below" : "above"),
                                       look.suffix));
        }
    }
}

// What a display without a compositing manager shows: the shaped bubble at the screen's right
// edge, its arrow moved over the mark.
TEST_F(UnremovedFileHintScreenshot, WithoutACompositorAtTheScreensEdge) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        CustomSheetController::setTranslucentWindowsBlendForTesting(false);
        UnremovedFileHintWC hint;
        CustomSheetController::setTranslucentWindowsBlendForTesting(std::nullopt);
        hint.setScreenForTesting(fakeScreen);
        const QPoint anchor(1585, 500);
        hint.show("The item could not be moved to the Trash: you have no rights to change its folder.", anchor);
        QTest::qWait(UnremovedFileHintWC::placementDelayMs + UnremovedFileHintWC::fadeInMs + 100);
        QWidget* window = hint.window();
        // This QRect constructor takes the last pixel inside, so the picture ends at 1599, the
        // screen's last column, with no margin beyond it.
        const QRect area = QRect(window->geometry().topLeft() - QPoint(20, 20), QPoint(1599, anchor.y() + 20));
        QImage picture = backdropWithMark(area, anchor, look.appearance);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const QPoint at = window->geometry().topLeft() - area.topLeft();
        // The mask is in window coordinates and has to be moved to where the window lies in the
        // picture; without the clip the cut-off corners would be painted too.
        p.setClipRegion(window->mask().translated(at));
        // Such a display shows a translucent window's colours as they are stored, without blending.
        QImage stored = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Relabels the pixels without converting them, which needs formats of equal depth. Half
        // transparent white, stored premultiplied as 0x80808080, thus becomes the opaque grey
        // 0x808080.
        stored.reinterpretAsFormat(QImage::Format_RGB32);
        p.drawImage(at, stored);
        p.end();
        EXPECT_TRUE(saveScreenshot(picture, "removal/unremoved_file_hint_without_compositor", look.suffix));
    }
}

}  // namespace
