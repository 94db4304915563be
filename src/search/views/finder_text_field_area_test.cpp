// The search field's area: its looks, its fades, hover and clicks, and where its backgrounds
// stroke.

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QTest>

#include <tuple>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "search/views/vx_finder_text_field_area_view.h"
#include "search/views/vx_text_field_background.h"

namespace {

TEST(FinderTextFieldArea, LookTable) {
    struct Case {
        bool collapsed, enabled, hovered;
        // In order: the opacity of the lower background, the opacity of the upper one, whether the
        // upper one is filled, and the border width.
        AreaLook look;
    };
    const Case cases[] = {
        {true, true, false, {1, 0, true, 1}},
        {true, true, true, {0, 1, true, 1}},
        // A collapsed area keeps the look of its last hover until the next hover event.
        {true, false, true, {0, 1, true, 1}},
        {false, true, false, {0, 1, false, 2}},
        {false, true, true, {0, 1, false, 2}},
        {false, false, true, {1, 0, false, 1}},
        {false, false, false, {1, 0, false, 1}},
    };
    // The last two arguments are the plain and the active border width. They differ so that the
    // table shows which one was chosen: 2 appears only for an area that is expanded and enabled.
    for (const Case& c : cases)
        EXPECT_EQ(areaLook(c.collapsed, c.enabled, c.hovered, 1, 2), c.look)
            << c.collapsed << c.enabled << c.hovered;
}

// Shows one area in a real window. The area is a child of the window, which deletes it.
struct Stage {
    QWidget window;
    VXFinderTextFieldAreaView* area = new VXFinderTextFieldAreaView(&window);
    int actions = 0;
    Stage() {
        // The pointer is parked away from the window, so that showing the window does not hover
        // the area by chance.
        QCursor::setPos(0, 0);
        window.setGeometry(100, 100, 120, 60);
        area->setGeometry(10, 10, 34, 34);
        area->setFadeDuration(40);
        // An animated call adds 1 and any other adds 100, so a single number tells both how often
        // and in which way the block ran.
        area->setActionBlock([this](bool animated) { actions += animated ? 1 : 100; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    bool fading() { return area->fade().state() == QAbstractAnimation::Running; }
    std::pair<double, double> opacities() const { return {area->bgView().opacity(), area->hoverBGView().opacity()}; }
    void waitForFade() { EXPECT_TRUE(QTest::qWaitFor([&] { return !fading(); }, 2000)); }
};

TEST(FinderTextFieldArea, HoverOfTheCollapsedAreaFadesOnceAndAFadeToWhereItIsStartsNothing) {
    Stage stage;
    EXPECT_EQ(stage.area->fadeDuration(), 40);
    // A fresh area shows the default, since the stage has shortened its own fade.
    EXPECT_EQ(VXFinderTextFieldAreaView().fadeDuration(), 200);
    EXPECT_EQ(stage.opacities(), std::make_pair(1.0, 0.0));
    enter(stage.area);
    EXPECT_TRUE(stage.area->isHovered());
    EXPECT_TRUE(stage.fading());
    stage.waitForFade();
    EXPECT_EQ(stage.opacities(), std::make_pair(0.0, 1.0));
    EXPECT_TRUE(stage.area->hoverBGView().fillBackground());

    // The area already has the hovered look, so even an animated update has nowhere to fade to.
    stage.area->updateAppearance(true);
    EXPECT_FALSE(stage.fading());
    leave(stage.area);
    EXPECT_TRUE(stage.fading());
    stage.waitForFade();
    EXPECT_EQ(stage.opacities(), std::make_pair(1.0, 0.0));
}

TEST(FinderTextFieldArea, ExpandedItShowsTheActiveOutlineAndHoverChangesNothing) {
    Stage stage;
    stage.area->setActiveBorderWidth(3);
    // Switching the interactions off is what makes the area count as expanded. The opacities are
    // checked straight after, without waiting for a fade.
    stage.area->setUserInteracionsEnabled(false);
    EXPECT_EQ(stage.opacities(), std::make_pair(0.0, 1.0));
    EXPECT_EQ(stage.area->hoverBGView().borderWidth(), 3);
    EXPECT_FALSE(stage.area->hoverBGView().fillBackground());
    enter(stage.area);
    leave(stage.area);
    EXPECT_FALSE(stage.fading());
    EXPECT_EQ(stage.opacities(), std::make_pair(0.0, 1.0));

    stage.area->setEnabled(false);
    EXPECT_EQ(stage.opacities(), std::make_pair(1.0, 0.0));
    // The active width of 3 holds only while the area is enabled, so disabling it brings back the
    // plain width.
    EXPECT_EQ(stage.area->hoverBGView().borderWidth(), 1);
}

TEST(FinderTextFieldArea, ADisabledAreaTakesNoHoverAndNoClick) {
    Stage stage;
    stage.area->setEnabled(false);
    enter(stage.area);
    EXPECT_FALSE(stage.area->isHovered());
    QTest::mouseClick(stage.area, Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(stage.actions, 0);

    stage.area->setEnabled(true);
    QTest::mouseClick(stage.area, Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(stage.actions, 1);  // run animated
    // An enabled area ignores clicks too once its interactions are off, so the count stays at 1.
    stage.area->setUserInteracionsEnabled(false);
    QTest::mouseClick(stage.area, Qt::LeftButton, {}, QPoint(17, 17));
    EXPECT_EQ(stage.actions, 1);
}

TEST(FinderTextFieldArea, RadiusAndWidthReachBothBackgroundsHoverColoursOnlyTheUpperOne) {
    Stage stage;
    stage.area->setCornerRadius(17);
    stage.area->setBorderWidth(1.5);
    // Both backgrounds need the same shape, because one fades into the other at the same place.
    for (const VXTextFieldBackground* background : {&stage.area->bgView(), &stage.area->hoverBGView()}) {
        EXPECT_EQ(background->cornerRadius(), 17);
        EXPECT_EQ(background->borderWidth(), 1.5);
    }
    const Color red(1, 0, 0), blue(0, 0, 1);
    stage.area->setHoverBorderColor(red);
    stage.area->setHoverBgColor(blue);
    EXPECT_EQ(stage.area->hoverBGView().borderColor(), red);
    EXPECT_EQ(stage.area->hoverBGView().bgColor(), blue);
    EXPECT_NE(stage.area->bgView().borderColor(), red);
}

// All of a stroke's ink, summed across each edge at the middle of the side, is the line width:
// none of it falls outside the bounds, for hairlines and thick lines alike. Drawn at two device
// pixels per point, where even the hairline covers whole pixels.
TEST(FinderTextFieldArea, TheStrokeLiesInsideTheBounds) {
    for (const double width : {0.5, 1.0, 2.0}) {
        VXTextFieldBackground background;
        background.resize(40, 24);
        background.setCornerRadius(4);
        background.setBorderWidth(width);
        background.setBorderColor(Color(1, 0, 0));
        // 40 by 24 points at two pixels per point make 80 by 48 pixels.
        QImage image(80, 48, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        // The flags leave out DrawWindowBackground, so the window's own background adds no ink to
        // the sums.
        background.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto ink = [&](int x0, int y0, int dx, int dy) {
            double sum = 0;
            // Eight pixels are four points: enough for the widest stroke of 2, and well short of
            // the opposite edge. A width of 0.5 covers one opaque pixel, so the sum is 1 and half
            // of it is 0.5 points.
            for (int i = 0; i < 8; ++i) sum += qAlpha(image.pixel(x0 + i * dx, y0 + i * dy)) / 255.0;
            return sum / 2;
        };
        // Starts at the outermost pixel of each side and goes inwards. The middle of a side is
        // clear of the rounded corners, which take up 8 pixels at each end.
        EXPECT_NEAR(ink(0, 24, 1, 0), width, 0.05) << width;
        EXPECT_NEAR(ink(79, 24, -1, 0), width, 0.05) << width;
        EXPECT_NEAR(ink(40, 0, 0, 1), width, 0.05) << width;
        EXPECT_NEAR(ink(40, 47, 0, -1), width, 0.05) << width;
    }
}

}  // namespace
