// The popup chrome, bars, panel and plain views as painted offscreen, and their width rules;
// writes a sheet of them (with an attached-window background and the scrollers), light and dark,
// to build/screenshots.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/drawing/attached_window_content_view.h"
#include "VXCocoaPackage/drawing/bar_background_views.h"
#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "VXCocoaPackage/drawing/layer_backed_colored_view.h"
#include "VXCocoaPackage/drawing/orx_drawer.h"
#include "VXCocoaPackage/drawing/popup_window_background_vc.h"
#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/drawing/separator_view.h"
#include "VXCocoaPackage/drawing/view_with_hidden_state.h"
#include "VXCocoaPackage/drawing/vx_colored_view.h"
#include "VXCocoaPackage/drawing/white_view.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/views/flip.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "platform/appearance_service.h"
#include "testsupport/screenshot.h"

namespace {

// Resolved for the light appearance whatever is current, so a view compared with it has to be
// painted under light.
QColor token(const FigmaColor& color) { return color.color().qColor(Appearance::light); }

// Channels within `tolerance` (a gradient's pixels are near, not at, its stops).
::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 2) {
    // The largest difference of any channel decides. Alpha counts too, so a missing pixel does not
    // pass for a black one.
    const int d = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                            std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// Coordinates are image ones with y downwards. The images read through this are one pixel to the
// point, so view points can be used directly.
QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// A popup on a screen the test chooses (none: no screen at all).
class PopupOnScreen : public PopupWindowMainView {
public:
    // Public so that a test can change it between two adjustments, as if the window moved to
    // another screen.
    std::optional<double> scale = 2.0;

protected:
    // Replaces the lookup of the real screen, which makes the width rules testable whatever
    // display the test runs on.
    std::optional<double> screenScale() const override { return scale; }
};

}  // namespace

TEST(PopupWindowMainView, HeaderBandBackgroundBorderAndCorners) {
    // The view resolves its colours while painting, so the light appearance must stay in force
    // until the image is rendered.
    ScopedCurrentAppearance light(Appearance::light);
    PopupWindowMainView view;
    view.resize(400, 300);
    const QImage image = renderAt(view, 1);
    const QColor header = token(FigmaColor::varPopupsHeader), background = token(FigmaColor::varPopupsBackground),
                 stroke = token(FigmaColor::varPopupsStroke);
    EXPECT_TRUE(near(at(image, 200, 24), header));
    // Rows 47 and 48 pin down the header's height of 48: the last row of the band and the first
    // one below it.
    EXPECT_TRUE(near(at(image, 200, 47), header));
    EXPECT_TRUE(near(at(image, 200, 48), background));
    EXPECT_TRUE(near(at(image, 200, 150), background));
    // The 1-point border on all four sides, over the header too.
    EXPECT_TRUE(near(at(image, 200, 0), stroke));
    EXPECT_TRUE(near(at(image, 0, 150), stroke));
    EXPECT_TRUE(near(at(image, 399, 150), stroke));
    EXPECT_TRUE(near(at(image, 200, 299), stroke));
    // Row 1 already has the header colour, so the border is no more than 1 point wide.
    EXPECT_TRUE(near(at(image, 200, 1), header));
    // Outside the 12-point corners nothing is painted.
    EXPECT_EQ(at(image, 1, 1).alpha(), 0);
    // The opposite corner is checked as well, so both the header and the background are shown to
    // be cut by the rounding.
    EXPECT_EQ(at(image, 398, 298).alpha(), 0);
    EXPECT_TRUE(near(at(image, 5, 5), header, 40));  // inside the rounding (antialiased border nearby)
}

TEST(PopupWindowMainView, WithoutHeaderAllBackground) {
    ScopedCurrentAppearance light(Appearance::light);
    PopupWindowMainView view;
    view.resize(400, 300);
    view.setDrawHeader(false);
    const QImage image = renderAt(view, 1);
    // Row 24 is the middle of the band the header would take, so the background must now reach up
    // there.
    EXPECT_TRUE(near(at(image, 200, 24), token(FigmaColor::varPopupsBackground)));
    EXPECT_TRUE(near(at(image, 200, 150), token(FigmaColor::varPopupsBackground)));
}

TEST(PopupWindowMainView, GradientBorderRunsFromTopLeftToFarCorner) {
    PopupWindowMainView view;
    view.resize(400, 300);
    // The solid border is switched off so that the edge pixels show the gradient alone.
    view.setSolidBorderWidth(0);
    view.setDrawHeader(false);
    view.setGradientBorderConfig(PopupWindowMainView::PopupGradientBorderConfig{Color(1, 0, 0), Color(0, 0, 1), 2});
    const QImage image = renderAt(view, 1);
    // Both samples are 20 in from the sides, clear of the 12-point corners, and near the two ends
    // of the diagonal.
    const QColor nearStart = at(image, 20, 0), nearEnd = at(image, 380, 299);
    EXPECT_GT(nearStart.red(), 230);
    EXPECT_LT(nearStart.blue(), 25);
    EXPECT_GT(nearEnd.blue(), 230);
    EXPECT_LT(nearEnd.red(), 25);
    // Two points wide from the edge, then the background.
    EXPECT_GT(at(image, 200, 1).red() + at(image, 200, 1).blue(), 200);
    // Row 2 and column 2 are the first pixels past the 2-point border, checked on a horizontal and
    // a vertical edge.
    EXPECT_TRUE(near(at(image, 200, 2), token(FigmaColor::varPopupsBackground)));
    EXPECT_TRUE(near(at(image, 2, 150), token(FigmaColor::varPopupsBackground)));
}

TEST(PopupWindowMainView, SolidBorderColourAndWidthRules) {
    PopupWindowMainView view;
    view.setSolidBorder(Color(1, 0, 0));
    // Passing no colour leaves the one set before in place rather than removing it.
    view.setSolidBorder(std::nullopt);
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(view.borderColor().has_value());
    EXPECT_EQ(*view.borderColor(), Color(1, 0, 0));

    struct Case {
        double width;
        std::vector<std::optional<double>> scales;
        double expected;
    };
    // The scales are applied in turn to the same popup. On a screen of scale 1 the width is
    // rounded up to a whole point, 0.5 to 1 and 1.2 to 2. The result replaces the width, so a
    // dense screen afterwards finds 1, not 0.5.
    const Case cases[] = {
        {0.5, {1.0}, 1.0},
        {0.5, {1.0, 2.0}, 1.0},  // stays whole on a dense screen later
        {0.5, {2.0}, 0.5},
        {0.5, {std::nullopt}, 0.5},  // no screen counts as dense
        {1.2, {1.0}, 2.0},
        {1.0, {1.0}, 1.0},
    };
    for (const auto& c : cases) {
        // A new popup for each case, because an adjustment lasts and would spoil the next one.
        PopupOnScreen popup;
        popup.setSolidBorderWidth(c.width);
        for (const auto& scale : c.scales) {
            popup.scale = scale;
            // Called directly, as no window is really moved to another screen here.
            popup.adjustBorderWidthToScreen();
        }
        EXPECT_EQ(popup.solidBorderWidth(), c.expected) << c.width;
    }
}

TEST(PopupWindowMainView, ZeroSizeAndZeroBorderPaintNothingWrong) {
    PopupWindowMainView view;
    view.resize(0, 0);
    // Nothing is compared: the point is that painting with no area gets through.
    view.grab();
    view.resize(50, 20);  // shorter than its header
    view.setSolidBorderWidth(0);
    const QImage image = renderAt(view, 1);
    // The view is 20 high and the header 48, so the header has to cover the whole of it, the
    // middle row included.
    EXPECT_TRUE(near(at(image, 25, 10), token(FigmaColor::varPopupsHeader)));
}

TEST(BarBackgrounds, PanelRunsFromFirstColourAtTopToSecondAtBottom) {
    ScopedCurrentAppearance light(Appearance::light);
    PanelBackgroudView panel;
    panel.resize(200, 400);
    const QImage image = renderAt(panel, 1);
    // Row 2 is just inside the stroke and close to the gradient's start, so the colour is near the
    // first stop but not exactly on it; hence the wider tolerance.
    EXPECT_TRUE(near(at(image, 100, 2), token(FigmaColor::leftsidebarBg1Gradientcomponent0), 3));
    EXPECT_TRUE(near(at(image, 100, 397), token(FigmaColor::leftsidebarBg1Gradientcomponent1), 3));
    EXPECT_TRUE(near(at(image, 100, 0), token(FigmaColor::varLeftsidebarStroke), 3));
    EXPECT_EQ(at(image, 1, 1).alpha(), 0);
}

TEST(BarBackgrounds, BarsFillTheirTokenColour) {
    TopBarBackgroundView top;
    top.resize(200, 40);
    BottomBarBackgroundView bottom;
    bottom.resize(200, 40);
    const QImage topImage = renderAt(top, 1), bottomImage = renderAt(bottom, 1);
    EXPECT_TRUE(near(at(topImage, 100, 20), token(FigmaColor::varHeaderBg)));
    EXPECT_EQ(at(topImage, 0, 20).alpha(), 0);  // the 1-point side margin
    EXPECT_EQ(at(topImage, 100, 0).alpha(), 0);  // y-up height - 1 leaves the top row
    EXPECT_TRUE(near(at(bottomImage, 100, 20), token(FigmaColor::varFooterBg)));
    // The bottom bar runs from y-up 1 to 39, so it leaves the upper row bare just as the top bar
    // does.
    EXPECT_EQ(at(bottomImage, 100, 0).alpha(), 0);
}

TEST(VXColoredView, FillsTheInsetShapeAtItsOpacity) {
    VXColoredView view;
    view.resize(100, 50);
    view.setColor(Color(0, 0, 1));
    view.setInset({2, 4, 6, 8});
    QImage image = renderAt(view, 1);
    // y-up (4, 6, 88, 42) is Qt's x 4..91, y 2..43.
    EXPECT_EQ(at(image, 4, 2), QColor(0, 0, 255));
    // This and the pixel at (4, 2) are the outermost ones in two opposite corners; the four checks
    // after it are one pixel beyond each edge. A shift of one pixel in any direction would fail.
    EXPECT_EQ(at(image, 91, 43), QColor(0, 0, 255));
    EXPECT_EQ(at(image, 3, 2).alpha(), 0);
    EXPECT_EQ(at(image, 92, 43).alpha(), 0);
    EXPECT_EQ(at(image, 4, 1).alpha(), 0);
    EXPECT_EQ(at(image, 4, 44).alpha(), 0);

    view.setOpacity(0.5);
    image = renderAt(view, 1);
    // Half of 255 is 127.5, so the result may round either way.
    EXPECT_NEAR(at(image, 50, 20).alpha(), 128, 1);

    // No colour has been set on this view, and then nothing is painted at all.
    VXColoredView empty;
    empty.resize(100, 50);
    image = renderAt(empty, 1);
    EXPECT_EQ(at(image, 50, 25).alpha(), 0);
}

TEST(PlainViews, LayerBackedWhiteAndSeparatorColours) {
    LayerBackedColoredView layered;
    layered.resize(10, 10);
    // The colour is set while there is no layer, and has to be kept for the one made later.
    layered.setColor(Color(1, 0, 0));
    EXPECT_EQ(at(renderAt(layered, 1), 5, 5).alpha(), 0);  // made in code: no layer yet
    // Stands in for loading from a nib, after which the stored colour shows.
    layered.awakeFromNib();
    EXPECT_EQ(at(renderAt(layered, 1), 5, 5), QColor(255, 0, 0));

    WhiteView white;
    EXPECT_EQ(white.backgroundColor(), Color(1, 1, 1));
    SeparatorView separator;
    EXPECT_EQ(separator.backgroundColor(), FigmaColor::varFooterStroke.color());
}

// Unlike the popup's border, the separator returns to its own thickness when the screen becomes
// dense again, as the end of the test shows.
TEST(SeparatorView, HalfPointHeightFollowsTheScreen) {
    struct Case {
        std::optional<double> constraint;
        std::optional<double> scale;
        std::optional<double> expected;
    };
    // Only 0.5 on a screen of scale 1 is changed, to 1. An unknown scale counts as dense, and
    // without a constraint there is nothing to adjust, so it stays unset.
    const Case cases[] = {
        {0.5, 1.0, 1.0},
        {0.5, 2.0, 0.5},
        {0.5, std::nullopt, 0.5},
        {1.0, 1.0, 1.0},
        {1.0, 2.0, 1.0},
        {std::nullopt, 1.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SeparatorView separator;
        separator.setHeightConstraint(c.constraint);
        separator.backingPropertiesChanged(c.scale);
        EXPECT_EQ(separator.heightConstant(), c.expected) << c.constraint.value_or(-1) << " at " << c.scale.value_or(-1);
    }
    SeparatorView once;
    once.setHeightConstraint(0.5);
    once.backingPropertiesChanged(1.0);
    // The same separator goes from a plain to a dense screen. Ending at 0.5 shows that the
    // widening to 1 was not stored over the original height.
    once.backingPropertiesChanged(2.0);
    EXPECT_EQ(once.heightConstant(), 0.5);
    // Widget heights are whole numbers, so the widget itself stays 1 high while its constant is
    // 0.5.
    EXPECT_EQ(once.height(), 1);
}

TEST(DrawingScreenshots, PopupChromePanelAndBars) {
    // The sheet is built anew for each look, since the colours passed to setters are resolved or
    // stored under the appearance in force at that moment.
    for (const auto& [appearance, suffix] : kScreenshotLooks) {
        ScopedCurrentAppearance scoped(appearance);
        QWidget sheet;
        sheet.resize(900, 460);
        // The views leave corners and margins unpainted, so the sheet needs an opaque ground of
        // its own behind them.
        sheet.setAutoFillBackground(true);
        QPalette palette = sheet.palette();
        palette.setColor(QPalette::Window, appearance == Appearance::dark ? QColor(0x1E1F22) : QColor(0xE8EAEE));
        sheet.setPalette(palette);

        // This and the other views are children of the sheet, which deletes them at the end of
        // each pass.
        auto* popup = new PopupWindowBackgroundVC(&sheet);
        popup->setGeometry(20, 20, 400, 300);
        auto* gradient = new PopupWindowMainView(&sheet);
        gradient->setGeometry(20, 340, 190, 100);
        // Leaves the gradient border alone at the edge, for comparison with the solid border of
        // the popup above.
        gradient->setSolidBorderWidth(0);
        gradient->setDrawHeader(false);
        gradient->setGradientBorderConfig(PopupWindowMainView::PopupGradientBorderConfig{
            FigmaColor::varProgressbarGradientGradientcomponent0.color(), FigmaColor::varTokenGlobal6.color(), 2});
        auto* panel = new PanelBackgroudView(&sheet);
        panel->setGeometry(440, 20, 200, 420);
        auto* topBar = new TopBarBackgroundView(&sheet);
        topBar->setGeometry(660, 20, 220, 40);
        auto* bottomBar = new BottomBarBackgroundView(&sheet);
        bottomBar->setGeometry(660, 80, 220, 40);
        auto* colored = new VXColoredView(&sheet);
        colored->setGeometry(660, 140, 220, 60);
        colored->setColor(FigmaColor::varProgressbarGradientGradientcomponent1.color());
        colored->setCornerRadius(8);
        colored->setInset({4, 4, 4, 4});
        auto* separator = new SeparatorView(&sheet);
        separator->setGeometry(660, 220, 220, 1);
        separator->setHeightConstraint(0.5);
        auto* attached = new AttachedWindowContentView(&sheet);
        attached->setGeometry(650, 240, 180, 110);
        // The outline leaves 12 points at the sides, 16 below and 14 above it within the 180 x 110
        // view, so something drawn around it has room.
        attached->setBackgroundPathCreator([] { return std::optional(outlinePath(QRectF(12, 16, 156, 80), 10)); });
        attached->updateWith(FigmaColor::varPopupsBackground.color(), FigmaColor::varPopupsStroke.color(), 2);
        attached->applyWindowShadow();
        auto* listScroller = new ListCustomScroller(Qt::Vertical, &sheet);
        listScroller->setGeometry(850, 250, 4, 190);
        // With a range of 300 and a page of 100 the knob is about a quarter of the track. At value
        // 100 it stands a third of the way down its travel, so the slot shows on both sides of it.
        listScroller->setRange(0, 300);
        listScroller->setPageStep(100);
        listScroller->setValue(100);
        auto* plainScroller = new CustomScroller(Qt::Vertical, &sheet);
        plainScroller->setGeometry(870, 250, 4, 190);
        plainScroller->setRange(0, 300);
        // The value is left at 0, so this knob is at the top, with no slot behind it.
        plainScroller->setPageStep(100);

        // Both pixel ratios are rendered from the same sheet, so the half-point details can be
        // seen on a plain and on a dense screen.
        for (const double ratio : {1.0, 2.0}) {
            ASSERT_TRUE(saveScreenshot(renderAt(sheet, ratio), "drawing", suffix));
        }
    }
}

TEST(GradientDrawer, LeftSidebarRunsFromFirstColourBelowToSecondAtTheTop) {
    ScopedCurrentAppearance light(Appearance::light);
    QImage image(20, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // The drawing routine works in y-up coordinates, so the painter is flipped for the image's
        // height of 100 first.
        painter.setTransform(yUpToQt(100), true);
        GradientDrawer::draw_leftsidebar_bg_1In(painter, QRectF(0, 0, 20, 100));
    }
    EXPECT_TRUE(near(at(image, 10, 0), token(FigmaColor::leftsidebarBg1Gradientcomponent1), 3));
    // The start lies below the rectangle, so the bottom row is already on the way.
    const QColor bottom = at(image, 10, 99), first = token(FigmaColor::leftsidebarBg1Gradientcomponent0);
    // Compares distances instead of exact colours: in the blue channel the bottom row must be
    // closer to the first colour than the top row is.
    EXPECT_LT(std::abs(bottom.blue() - first.blue()), std::abs(at(image, 10, 0).blue() - first.blue()));
}

TEST(ORXDrawer, ImageWithBorderStaysUpright) {
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // Rows 0 to 19 become red over the blue fill, so the picture has a top and a bottom that can
    // be told apart.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) picture.setPixelColor(x, y, Qt::red);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setTransform(yUpToQt(40), true);
        // Under this flipped painter an image drawn as it is would come out upside down, so the
        // routine has to turn it back itself.
        ORXDrawer::drawImageWithBorder(painter, picture, QRectF(0, 0, 40, 40));
    }
    // Rows 10 and 30 are the middles of the two halves, away from the border and from the seam
    // between the colours.
    EXPECT_EQ(at(image, 20, 10), QColor(Qt::red));
    EXPECT_EQ(at(image, 20, 30), QColor(Qt::blue));
}

TEST(PopupWindowMainView, PopupAndTopBarMoveTheirWindow) {
    PopupWindowMainView popup;
    TopBarBackgroundView topBar;
    BottomBarBackgroundView bottomBar;
    EXPECT_TRUE(pressMayMoveWindow(&popup, QPointF(5, 5)));
    EXPECT_TRUE(pressMayMoveWindow(&topBar, QPointF(5, 5)));
    // The bottom bar is a plain widget without the draggable base, so a press on it must leave the
    // window where it is.
    EXPECT_FALSE(pressMayMoveWindow(&bottomBar, QPointF(5, 5)));
}

TEST(ViewWithHiddenStateAtSpecifiedApperenceMode, ShownOnlyUnderTheDarkAppearance) {
    // The service is shared by the whole process, so the mode forced here outlives the test unless
    // it is put back at the end.
    auto& service = platform::AppearanceService::shared();
    QWidget parent;
    parent.resize(100, 100);
    auto* view = new ViewWithHiddenStateAtSpecifiedApperenceMode(&parent);
    // isVisible is true only if the ancestors are shown too, so the parent has to be on screen
    // before the checks mean anything.
    parent.show();
    service.setForcedMode(platform::AppearanceMode::dark);
    // Read straight after the mode is set, with no event loop in between, so the view must react
    // at once.
    EXPECT_TRUE(view->isVisible());
    service.setForcedMode(platform::AppearanceMode::light);
    EXPECT_FALSE(view->isVisible());
    // The parent's next layout decides again.
    view->show();
    // The light appearance is still in force, so the layout that follows the resize has to undo
    // the show() above.
    parent.resize(120, 100);
    EXPECT_FALSE(view->isVisible());
    // Back to following the system, so that later tests in the same process do not inherit the
    // forced mode.
    service.setForcedMode(platform::AppearanceMode::system);
}
