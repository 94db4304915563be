/*
 * Checks the footer's drawing and geometry at three levels: the stroke layer by its shapes and
 * painted pixels, the size view's frames by plain arithmetic, and the view controller inside a
 * shown window. The controller tests share a fixture that supplies one look, a 310 x 48 window and
 * two bare widgets standing for the halves. They arrange those widgets in different modes and then
 * read back parents, rectangles, visibility and accessible names. Tests that depend on colours set
 * the current appearance for their scope.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "collection/footer/footer_test_support.h"
#include "collection/footer/multy_stroke_layer.h"
#include "collection/footer/vx_files_size_view.h"
#include "collection/footer/vx_selection_info_view_controller.h"
#include "foundation/appearance.h"

namespace {

using Mode = SelectionInfoMode;

// Each colour has different light and dark values, so a resolved colour tells which appearance was
// current when it was resolved.
const Color kRed = lightDarkColor(0xFF0000, 0x800000);
const Color kGreen = lightDarkColor(0x00FF00, 0x008000);
const Color kBlue = lightDarkColor(0x0000FF, 0x000080);
const Color kFill = lightDarkColor(0xEEEEEE, 0x222222);

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

TEST(MultyStrokeLayer, StrokesOnOneRoundedRectangleOnlyTheFirstFilled) {
    ScopedCurrentAppearance light(Appearance::light);
    MultyStrokeLayer layer;
    layer.setBounds(QRectF(0, 0, 120, 40));
    layer.setFillColor(kFill);
    layer.setLineWidth(2);
    layer.setCornerRadius(14);
    // Setting the radius has already run a rebuild, but with no stroke colours that makes no
    // shape, and the fill has no shape to sit on.
    EXPECT_TRUE(layer.strokeLayers().empty()) << "no stroke colours: no strokes and no fill";

    layer.setStrokeColors(std::vector<Color>{kRed, kGreen, kBlue});
    // Setting the stroke colours only stores them; without this call the list would still be
    // empty.
    layer.rebuild();
    ASSERT_EQ(layer.strokeLayers().size(), 3u);
    const std::vector<Color> strokes{kRed, kGreen, kBlue};
    for (std::size_t i = 0; i < 3; ++i) {
        const MultyStrokeLayer::ShapeLayer& shape = layer.strokeLayers()[i];
        EXPECT_EQ(shape.frame, QRectF(0, 0, 120, 40));
        EXPECT_EQ(shape.path, roundedRect(QRectF(0, 0, 120, 40), 14));
        EXPECT_EQ(shape.lineWidth, 2);
        EXPECT_EQ(shape.strokeColor, strokes[i].light());
        EXPECT_EQ(shape.fillColor.has_value(), i == 0) << i;
    }
    EXPECT_EQ(layer.strokeLayers()[0].fillColor, kFill.light());

    // Laying out moves the shapes, it makes none; the colours stay as they were resolved.
    const MultyStrokeLayer::ShapeLayer* first = &layer.strokeLayers()[0];
    layer.setBounds(QRectF(0, 0, 60, 30));
    {
        // Dark is current only while the shapes are laid out. Had layout resolved colours again,
        // the last stroke would be the dark blue below.
        ScopedCurrentAppearance dark(Appearance::dark);
        layer.layoutSublayers();
    }
    ASSERT_EQ(layer.strokeLayers().size(), 3u);
    EXPECT_EQ(&layer.strokeLayers()[0], first);
    EXPECT_EQ(layer.strokeLayers()[2].path, roundedRect(QRectF(0, 0, 60, 30), 14));
    EXPECT_EQ(layer.strokeLayers()[2].strokeColor, kBlue.light());

    ScopedCurrentAppearance dark(Appearance::dark);
    layer.rebuild();
    EXPECT_EQ(layer.strokeLayers()[2].strokeColor, kBlue.dark()) << "a rebuild resolves again";
    layer.setStrokeColors(std::nullopt);
    layer.rebuild();
    EXPECT_TRUE(layer.strokeLayers().empty());
}

// Width and radius keep their defaults, 1 and 0, so the layer is a square with a thin border whose
// pixels can be checked exactly.
TEST(MultyStrokeLayer, PaintsTheFillInsideAndTheStrokeWhole) {
    MultyStrokeLayer layer;
    layer.setBounds(QRectF(0, 0, 40, 40));
    layer.setFillColor(Color(0, 0, 1));
    layer.setStrokeColors(std::vector<Color>{Color(1, 0, 0)});
    layer.rebuild();
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.paint(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255));
    // The stroke's centre line is at y 0.5, so it covers the whole of pixel row 0. A stroke
    // centred on the bounds would only half cover it and give a blended colour.
    EXPECT_EQ(image.pixelColor(20, 0), QColor(255, 0, 0)) << "the one-point stroke lies inside the bounds";
}

// The value ends at 2 + 30 = 32, so the unit starts at 32 + 6 = 38 and the label at 32 + 4 = 36.
// Vertically each part is centred on 25, half the height, plus its own offset: the value's top is
// 25 - 1 - 17 = 7.
TEST(VXFilesSizeView, TheUnitAndLabelStandBesideTheValueAroundTheCentre) {
    VXFilesSizeLayout layout;
    layout.leading = 2;
    layout.trailing = 3;
    layout.metrixLeading = 6;
    layout.stateLeading = 4;
    layout.valueCenterY = -1;
    layout.metrixCenterY = -7;
    layout.stateCenterY = 5;
    const QSizeF value(30, 34), metrix(20, 16), state(50, 16);
    const VXFilesSizeFrames frames = filesSizeFrames(layout, QSizeF(200, 50), value, metrix, state);
    EXPECT_EQ(frames.value, QRectF(2, 25 - 1 - 17, 30, 34));
    EXPECT_EQ(frames.metrix, QRectF(38, 25 - 7 - 8, 20, 16));
    EXPECT_EQ(frames.state, QRectF(36, 25 + 5 - 8, 50, 16));

    const QSizeF natural = filesSizeNaturalSize(layout, value, metrix, state);
    // The label row, 89 wide, beats the unit row, 2 + 30 + 6 + 20 + 3 = 61. The height is twice
    // the farthest reach from the centre: the value, 1 above it and 17 tall each way, reaches 18.
    EXPECT_EQ(natural, QSizeF(2 + 30 + 4 + 50 + 3, 36));
    layout.minWidth = 120;
    // The natural 89 is below the minimum, so the minimum wins.
    EXPECT_EQ(filesSizeNaturalSize(layout, value, metrix, state).width(), 120);

    const VXFilesSizeFrames narrow = filesSizeFrames(layout, QSizeF(60, 50), value, metrix, state);
    // The label may run from 36 to 57, which leaves 21 of its 50.
    EXPECT_EQ(narrow.state.width(), 60 - 3 - 36) << "cut at the trailing distance";
    // The unit would start at 38, beyond the trailing limit of 27, so its width must stop at zero
    // and not go negative.
    EXPECT_EQ(filesSizeFrames(layout, QSizeF(30, 50), value, metrix, state).metrix.width(), 0);
}

// Supplies the look, the window and the two half widgets. The halves are members, not heap
// objects, so no container may still be their parent when it is destroyed, or Qt would delete
// them.
class FooterViews : public testing::Test {
protected:
    static VXSelectionInfoUIConfigurator look() {
        VXSelectionInfoUIConfigurator look = footertest::markingLook(false);
        look.borderWidth = 1;
        look.fillColor = kFill;
        look.cornerRadius = 14;
        look.strokeColors = std::vector<Color>{kRed, kGreen};
        look.separatorConfigurator = VXSelectionInfoUISeparatorConfigurator{kBlue, 2, 4};
        look.layoutConfigurator.leftCounterLeading = 8;
        look.layoutConfigurator.rightCounterLeading = 3;
        look.layoutConfigurator.leftCounterTrailingDistance = 3;
        look.layoutConfigurator.rightCounterTrailingDistance = 3;
        look.layoutConfigurator.distanceBetweenViews = 10;
        return look;
    }

    // Shown in a window of 310 x 48.
    VXSelectionInfoViewController& make(std::optional<VXSelectionInfoUIConfigurator> configurator) {
        // Builds the controller in place; an earlier one would be destroyed first.
        vc_.emplace(std::move(configurator));
        host(*vc_);
        return *vc_;
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does; make() has to
    // return the controller.
    void host(VXSelectionInfoViewController& vc) {
        window_.resize(310, 48);
        vc.view()->setParent(&window_);
        vc.view()->setGeometry(window_.rect());
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // Maps a widget's rectangle into the footer's coordinates, so widgets at different depths can
    // be compared.
    static QRect inView(QWidget* widget, const VXSelectionInfoViewController& vc) {
        return QRect(widget->mapTo(vc.view(), QPoint(0, 0)), widget->size());
    }

    // In this order: the halves leave their containers before the footer goes.
    QWidget window_;
    std::optional<VXSelectionInfoViewController> vc_;
    QWidget sizeView_;
    QWidget countView_;
};

// Goes through the modes on one controller, because each change has to undo the last: widgets move
// between containers, and the right half and separator hide and come back.
TEST_F(FooterViews, TwoHalvesThenOneThenTwoAgain) {
    VXSelectionInfoViewController& vc = make(look());
    vc.arrange(Mode::sizeAndCount, &sizeView_, &countView_);
    // Lets posted layout requests run before any geometry is read.
    QApplication::processEvents();
    EXPECT_FALSE(vc.singleViewMode());
    EXPECT_EQ(sizeView_.parentWidget(), vc.leftContainerView());
    EXPECT_EQ(countView_.parentWidget(), vc.rightContainerView());
    // Two equal halves 10 apart; the containers inset by the counters' distances.
    EXPECT_EQ(inView(vc.leftBackground(), vc), QRect(0, 0, 150, 48));
    EXPECT_EQ(inView(vc.rightBackground(), vc), QRect(160, 0, 150, 48));
    // The halves are (310 - 10) / 2 = 150 wide. The left container starts 8 in and ends 3 before
    // its half does, so it is 139 wide; the right one starts at 160 + 3 and is 144 wide.
    EXPECT_EQ(inView(&sizeView_, vc), QRect(8, 0, 150 - 8 - 3, 48));
    EXPECT_EQ(inView(&countView_, vc), QRect(163, 0, 150 - 3 - 3, 48));
    // 162 is 2 past the start of the right half, and 40 is the height of 48 less 4 at the top and
    // at the bottom, the 2 and 4 set in look().
    EXPECT_EQ(inView(vc.separator(), vc), QRect(162, 4, 1, 40));
    EXPECT_TRUE(vc.separator()->isVisible());

    vc.arrange(Mode::sizeOnly, &sizeView_, &countView_);
    QApplication::processEvents();
    EXPECT_TRUE(vc.singleViewMode());
    EXPECT_EQ(sizeView_.parentWidget(), vc.leftContainerView());
    EXPECT_EQ(vc.leftContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_TRUE(vc.rightBackground()->isHidden());
    EXPECT_FALSE(vc.separator()->isVisible());
    EXPECT_EQ(inView(&sizeView_, vc), QRect(8, 0, 310 - 8 - 3, 48)) << "the left half takes the whole footer";

    vc.arrange(Mode::countOnly, &sizeView_, &countView_);
    // A count shown alone takes the left container, as a size shown alone does, and the size
    // widget is left with no parent.
    EXPECT_EQ(countView_.parentWidget(), vc.leftContainerView());
    EXPECT_EQ(sizeView_.parentWidget(), nullptr);

    vc.arrange(Mode::sizeAndCount, &sizeView_, &countView_);
    QApplication::processEvents();
    EXPECT_EQ(sizeView_.parentWidget(), vc.leftContainerView());
    EXPECT_EQ(countView_.parentWidget(), vc.rightContainerView());
    EXPECT_TRUE(vc.rightBackground()->isVisible());
    EXPECT_TRUE(vc.separator()->isVisible());
    EXPECT_FALSE(vc.singleViewMode());
}

TEST_F(FooterViews, TheHalvesAreNamedGroupsOfTheFooter) {
    VXSelectionInfoViewController& vc = make(look());
    vc.arrange(Mode::sizeAndCount, &sizeView_, &countView_);
    QAccessibleInterface* footer = QAccessible::queryAccessibleInterface(vc.view());
    ASSERT_TRUE(footer);
    ASSERT_EQ(footer->childCount(), 2);
    EXPECT_EQ(footer->child(0)->role(), QAccessible::Grouping);
    EXPECT_EQ(footer->child(0)->text(QAccessible::Name), "Selected Size");
    EXPECT_EQ(footer->child(1)->role(), QAccessible::Grouping);
    EXPECT_EQ(footer->child(1)->text(QAccessible::Name), "Selected Count");

    vc.arrange(Mode::countOnly, &sizeView_, &countView_);
    // Read through the interface obtained before the second arrange, so the name has to follow the
    // mode without a new query.
    EXPECT_EQ(footer->child(0)->text(QAccessible::Name), "Selected Count") << "the left group holds the count now";
}

TEST_F(FooterViews, BackgroundsFollowTheAppearance) {
    ScopedCurrentAppearance light(Appearance::light);
    VXSelectionInfoViewController& vc = make(look());
    for (MultyStrokeBackgroundView* background : {vc.leftBackground(), vc.rightBackground()}) {
        ASSERT_TRUE(background->layer());
        ASSERT_EQ(background->layer()->strokeLayers().size(), 2u);
        EXPECT_EQ(background->layer()->strokeLayers()[0].frame, QRectF(background->rect())) << "sized to the view";
        EXPECT_EQ(background->layer()->strokeLayers()[0].strokeColor, kRed.light());
        EXPECT_EQ(background->layer()->cornerRadius(), 14);
    }
    EXPECT_EQ(vc.callOnAppearanceUpdateBlocks().size(), 2u);

    // Made current before the palette is set, since the colours are resolved while that change is
    // handled.
    ScopedCurrentAppearance dark(Appearance::dark);
    QPalette palette = vc.view()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    // Qt delivers the palette change during this call, so the layers can be checked at once
    // without running the event loop.
    vc.view()->setPalette(palette);  // what a change of appearance brings the view
    // A stroke on one half and the fill on the other show that both layers were rebuilt.
    EXPECT_EQ(vc.leftBackground()->layer()->strokeLayers()[1].strokeColor, kGreen.dark());
    EXPECT_EQ(vc.rightBackground()->layer()->strokeLayers()[0].fillColor, kFill.dark());
}

TEST_F(FooterViews, WithoutALookTheSeparatorStaysHiddenAndTheBackgroundsBare) {
    VXSelectionInfoViewController& vc = make(std::nullopt);
    vc.arrange(Mode::sizeAndCount, &sizeView_, &countView_);
    // Going to one half and back is the step that shows the separator again when there is a look;
    // here it must stay hidden.
    vc.arrange(Mode::sizeOnly, &sizeView_, &countView_);
    vc.arrange(Mode::sizeAndCount, &sizeView_, &countView_);
    EXPECT_TRUE(vc.separator()->isHidden());
    EXPECT_EQ(vc.leftBackground()->layer(), nullptr);
    EXPECT_EQ(vc.rightBackground()->layer(), nullptr);
    EXPECT_TRUE(vc.callOnAppearanceUpdateBlocks().empty());
}

}  // namespace
