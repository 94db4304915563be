// The call-outs: their badges, their round glass with its one ring, and the steps' contents.

#include "VXCommonCocoaControls/disk_access/help_pane/ga_magnified_container.h"

#include <gtest/gtest.h>

#include <QTest>

#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/help_pane_test_support.h"

namespace {

using Badge = GAMagnifiedContainerTopContentType;

// Each case builds a fresh one, so nothing applied for one badge carries over to the next. The
// expected positions below are all worked out from its 172 pt square.
struct Shown {
    GAMagnifiedContainer container;
    QWidget window;
    Shown() { help_pane_test::showIn(window, container.view(), QSize(172, 172)); }
};

TEST(GAMagnifiedContainer, showsTheBadgeOfItsTopContent) {
    struct Case {
        Badge badge;
        bool number, check;
        int side;
        const char* picture;
    };
    // Only the numbers 1 to 3 have a picture. Labels 0 and 4, just outside that range, show
    // neither badge view, yet their top content still takes the 35 pt side of a label.
    const Case cases[] = {
        {Badge::label(1), true, false, 35, "pref_ga_help1"},
        {Badge::label(2), true, false, 35, "pref_ga_help2"},
        {Badge::label(3), true, false, 35, "pref_ga_help3"},
        {Badge::label(0), false, false, 35, nullptr},
        {Badge::label(4), false, false, 35, nullptr},
        {Badge::image(), false, true, 80, nullptr},
    };
    for (const Case& c : cases) {
        // The image case is told apart by its side of 80 and traced as -1, so number() is asked of
        // label badges only.
        SCOPED_TRACE(c.side == 80 ? -1 : c.badge.number());
        Shown shown;
        shown.container.apply(GAMagnifiedContainerConfig{nullptr, c.badge, 150, 7, 3, 24, 19});
        EXPECT_EQ(shown.container.topLabelImageView()->isVisible(), c.number);
        EXPECT_EQ(shown.container.topImageView()->isVisible(), c.check);
        EXPECT_EQ(shown.container.topContentView()->size(), QSize(c.side, c.side));
        // QRect's right edge is left + width - 1, hence the extra 1: a trailing inset of 3 in a
        // width of 172 makes 168 the last column.
        EXPECT_EQ(shown.container.topContentView()->geometry().topRight(), QPoint(172 - 3 - 1, 7));
        // The glass is placed from the trailing edge too: 172 - 19 - 150 puts its left side at 3,
        // and its top is the configured 24.
        EXPECT_EQ(shown.container.roundedBgView()->geometry(), QRect(172 - 19 - 150, 24, 150, 150));
        if (c.picture) {
            EXPECT_EQ(shown.container.topLabelImageView()->image().render(QSize(35, 35)), gaImage(c.picture).render(QSize(35, 35)));
        }
    }
    EXPECT_EQ(Badge::label(2), Badge::label(2));
    EXPECT_NE(Badge::label(2), Badge::label(3));
    EXPECT_EQ(Badge::image(), Badge::image());
    // A badge's kind counts in the comparison as well as its number, so the image badge must not
    // equal the label without a picture.
    EXPECT_NE(Badge::image(), Badge::label(0));
}

TEST(GAMagnifiedContainer, keepsOneRingAndARoundGlassThroughResizes) {
    Shown shown;
    auto step = std::make_shared<GASecondStep>();
    shown.container.apply(GAMagnifiedContainerConfig{step, Badge::label(2), 120, 5, 3, 0, 0});
    GAGlassView* glass = shown.container.roundedBgView();
    EXPECT_EQ(step->view()->parentWidget(), glass);
    EXPECT_EQ(step->view()->geometry(), glass->rect()) << "the step fills the glass";
    // The middle size is not square, so width and height change by different amounts. A ring added
    // on each resize, instead of being kept, would raise the count above 1.
    for (const QSize size : {QSize(140, 140), QSize(160, 130), QSize(120, 120)}) {
        shown.container.view()->resize(size);
        EXPECT_EQ(glass->findChildren<GAGradientRingView*>().size(), 1);
        EXPECT_EQ(glass->cornerRadius(), glass->height() / 2.0);
        GAGradientRingView* ring = shown.container.roundedBgViewGradient();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->geometry(), glass->rect());
        EXPECT_EQ(ring->startColor(), GAStyles::ringGradientStartColor());
    }
    // The glass clips its content to a circle: a corner of its square stays clear.
    const QImage picture = shown.container.view()->grab().toImage();
    // Two points in from the corner lies outside the circle: on a 120 pt glass it is about 82 from
    // the centre, against a radius of 60.
    const QPoint corner = glass->geometry().topLeft() + QPoint(2, 2);
    EXPECT_NE(picture.pixelColor(glass->geometry().center()), picture.pixelColor(corner));
}

TEST(GAThirdStep, showsTheNameCutAtItsEndAndTheIconWithItsShadow) {
    QWidget window;
    GAThirdStep step;
    help_pane_test::showIn(window, step.view(), QSize(150, 150));

    // The shadow is checked while there is no icon, so it must not depend on the config carrying
    // an image.
    step.setConfig(GAThirdStepConfig{"", std::nullopt});
    step.applyConfig();
    EXPECT_EQ(step.titleLabel()->shownText(), "");
    EXPECT_TRUE(step.iconImageView()->image().isNull());
    EXPECT_EQ(step.iconImageView()->shadow(), (GAShadowedImageView::Shadow{Color(0, 0, 0, 0.1), 1, QPointF(0, -1)}));

    const std::string name = "<b>Ordwell</b> Disk Space Analyser for Everyone";
    step.setConfig(GAThirdStepConfig{name, Image::withRepresentations({help_pane_test::filled(Qt::blue)})});
    step.applyConfig();
    const QString shown = step.titleLabel()->shownText();
    // The name is too long for a 150 pt step, so the label must end in the single ellipsis
    // character U+2026.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("<b>Ord")) << "the tags show as they are: " << shown.toStdString();
    EXPECT_LE(step.titleLabel()->sizeHint().height(), 18) << "one line, not wrapped";
    const TextAttributes look = step.titleLabel()->attributedString().attributesAt(0);
    EXPECT_EQ(look.font->size, 12);
    EXPECT_EQ(look.kern, 0.15f);
    EXPECT_EQ(look.foregroundColor, GAStyles::thirdStepTitleColor());
    EXPECT_EQ(help_pane_test::centreOf(step.iconImageView()->image()), QColor(Qt::blue));
}

TEST(GAFirstStep, laysItsBackgroundOverTheLowerHalfOnEveryLayout) {
    QWidget window;
    GAFirstStep step;
    step.view()->setParent(&window);
    // Qt holds back the resize events of a hidden widget, so the window is shown before the sizes
    // are tried.
    window.show();
    // The path must follow both sides separately: 74 by 74 gives a rectangle at y 37 that is 37
    // high, and 100 by 60 gives one at y 30 that is 100 wide and 30 high.
    for (const QSize size : {QSize(74, 74), QSize(100, 60)}) {
        step.view()->resize(size);
        ASSERT_TRUE(step.bgViewLayer());
        EXPECT_EQ(step.bgViewLayer()->path, QRectF(0, size.height() / 2.0, size.width(), size.height() / 2.0));
    }
    EXPECT_EQ(step.titleLabel()->attributedString().string(), "Permissions");
    EXPECT_EQ(step.titleLabel()->attributedString().attributesAt(0).kern, -0.3f);
}

}  // namespace
