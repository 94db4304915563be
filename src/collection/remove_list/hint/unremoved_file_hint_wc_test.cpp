#include "collection/remove_list/hint/unremoved_file_hint_wc.h"

#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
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
    BundleImages() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~BundleImages() override { platform::Bundle::restoreMainForTesting(); }
};

class UnremovedFileHintWCTest : public BundleImages {
protected:
    UnremovedFileHintWCTest() { hint.setScreenForTesting(fakeScreen); }
    // Shows and waits for the placement and the fade-in.
    void showAt(const QString& message, QPoint anchor) {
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
    EXPECT_EQ(hint.window()->geometry().bottom() + 1, 500 - 25);
    EXPECT_EQ(hint.window()->x() + hint.window()->width() / 2, 600);
    ASSERT_TRUE(hint.triangle());
    EXPECT_EQ(hint.triangle()->geometry().bottom() + 1, hint.window()->height());  // on the lower edge
    EXPECT_DOUBLE_EQ(hint.window()->windowOpacity(), 1.0);

    showAt(QString(120, 'w'), QPoint(600, 40));  // shown again: moved, no new fade from 0
    EXPECT_EQ(hint.direction(), Direction::hintBottom);
    EXPECT_EQ(hint.descriptionWidth(), 440);
    EXPECT_EQ(hint.window()->geometry().top(), 40 + 10);
    EXPECT_EQ(hint.triangle()->geometry().top(), 0);  // on the upper edge, pointing up
}

TEST_F(UnremovedFileHintWCTest, ShowingAgainDoesNotFadeInFromZero) {
    showAt("First", QPoint(600, 500));
    hint.show("Second", QPoint(300, 500));
    EXPECT_DOUBLE_EQ(hint.window()->windowOpacity(), 1.0);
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
    EXPECT_FALSE(hint.isClosing());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(UnremovedFileHintWCTest, AClickElsewhereClosesItAtOnce) {
    QWidget other;
    other.setGeometry(0, 600, 300, 200);
    other.show();
    showAt("Gone at once", QPoint(600, 500));
    ASSERT_TRUE(hint.window()->isVisible());
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(hint.window()->isVisible());  // no fade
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
        EXPECT_EQ(pressed, click) << "the click was lost";
    }
    // Its own close button still closes it, with the fade.
    showAt("Closed by its button", QPoint(600, 500));
    testsupport::click(hint.closeBtn());
    EXPECT_TRUE(hint.isClosing());
    QTest::qWait(UnremovedFileHintWC::fadeOutMs + 100);
    EXPECT_FALSE(hint.window()->isVisible());
}

TEST_F(UnremovedFileHintWCTest, MarkupInTheMessageShowsAsWritten) {
    showAt("<b>a&amp;b</b> stayed", QPoint(600, 500));
    EXPECT_EQ(hint.descriptionTextField()->shownText(), "<b>a&amp;b</b> stayed");
}

// The hint above and below a red mark, light and dark.
class UnremovedFileHintScreenshot : public BundleImages {};

TEST_F(UnremovedFileHintScreenshot, AboveAndBelowItsMark) {
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance current(look.appearance);
        for (const bool below : {false, true}) {
            UnremovedFileHintWC hint;
            hint.setScreenForTesting(fakeScreen);
            const QPoint anchor(400, below ? 40 : 500);
            hint.show("The item could not be moved to the Trash: you have no rights to change its folder.", anchor);
            QTest::qWait(UnremovedFileHintWC::placementDelayMs + UnremovedFileHintWC::fadeInMs + 100);
            QWidget* window = hint.window();
            const QRect area = window->geometry().united(QRect(anchor - QPoint(10, 20), QSize(20, 20))).adjusted(-20, -20, 20, 20);
            QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(look.appearance == Appearance::dark ? QColor(0x2B, 0x2D, 0x33) : QColor(0xEE, 0xF0, 0xF3));
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0xD9, 0x3A, 0x3A));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRect(anchor - area.topLeft() - QPoint(8, 16), QSize(16, 16)));
            window->render(&p, window->geometry().topLeft() - area.topLeft(), QRegion(), QWidget::DrawChildren);
            p.end();
            EXPECT_TRUE(saveScreenshot(picture, QString("removal/unremoved_file_hint_%1").arg(below ? "below" : "above"),
                                       look.suffix));
        }
    }
}

}  // namespace
