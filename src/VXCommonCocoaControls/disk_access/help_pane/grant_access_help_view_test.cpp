// The help pane in its three modes: which place holds which call-out, the shadows they cast, the
// tab row, the scale, and its pictures.

#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_controller.h"

#include <gtest/gtest.h>

#include <QTest>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/help_pane_test_support.h"
#include "testsupport/screenshot.h"

namespace {

// The pane's size at scale one. Sizes at other scales are this one multiplied: at 0.7 it is 308 by
// 196.
constexpr QSize kDesign(440, 280);

// The configured icon is plain blue while the test environment's window icon is red, so one pixel
// of a drawn icon tells which of the two the pane took. Scaling is off unless a test asks for it.
GrantAccessHelpViewConfig configFor(GrantAccessHelpViewType type, bool useScale = false, double scale = 1) {
    return GrantAccessHelpViewConfig(type, "Ordwell", Image::withRepresentations({help_pane_test::filled(Qt::blue)}), useScale,
                                     scale);
}

// A pane shown in a window the size of its host's container.
struct Pane {
    // Members are destroyed in reverse order, so the window goes first. As the view's Qt parent it
    // deletes the view, and the controller is released after that.
    std::unique_ptr<GrantAccessHelpViewController> controller;
    QWidget window;
    // Returns only after the window has been exposed, so the tests can read frames and shadows
    // straight away.
    explicit Pane(const GrantAccessHelpViewConfig& config, QSize size = kDesign) {
        controller = GrantFDAccessViewFacade::makeHelpViewController(config);
        help_pane_test::showIn(window, controller->view(), size);
    }
    GAHelpLayoutViewController& layout() { return controller->helpLayoutViewController(); }
};

// Kind 0 is half the place with a fixed radius of 5, kind 1 is 0.625 of it and kind 2 the whole,
// both with half the shorter side as radius. For a 160 by 120 place, kind 1 gives 100 by 75 and
// 37.5. The granted mode divides size and radius by 1.15 but leaves the offset alone. In the path,
// y is turned: the 60 high shadow of the place at y 40 starts at 40 + 120 - 60 = 100.
TEST(GAShadowLayer, isAFunctionOfKindBoundsAndMode) {
    const QRectF frame(30, 40, 160, 120);
    const QRectF bounds(0, 0, 160, 120);
    struct Case {
        int kind;
        GrantAccessHelpViewType type;
        QSizeF size;
        double radius;
        QPointF offset;
    };
    const Case cases[] = {
        {0, GrantAccessHelpViewType::displaySteps, {80, 60}, 5, {10, -10}},
        {1, GrantAccessHelpViewType::displaySteps, {100, 75}, 37.5, {50, 50}},
        {2, GrantAccessHelpViewType::displaySteps, {160, 120}, 60, {0, -5}},
        {2, GrantAccessHelpViewType::granted, {160 / 1.15, 120 / 1.15}, 60 / 1.15, {0, -5}},
        {0, GrantAccessHelpViewType::granted, {80 / 1.15, 60 / 1.15}, 5 / 1.15, {10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The layer keeps the frame of its place, while the shadow's rectangle is measured from
        // the layer's own origin. That is why the size varies by case and the top left corner does
        // not.
        const GAShadowLayer layer = gaShadowLayer(c.kind, frame, bounds, c.type);
        EXPECT_EQ(layer.frame, frame);
        EXPECT_EQ(layer.shadowRect.topLeft(), QPointF(0, 0));
        EXPECT_NEAR(layer.shadowRect.width(), c.size.width(), 1e-9);
        EXPECT_NEAR(layer.shadowRect.height(), c.size.height(), 1e-9);
        EXPECT_NEAR(layer.cornerRadius, c.radius, 1e-9);
        EXPECT_EQ(layer.shadowOffset, c.offset);
        EXPECT_EQ(layer.shadowRadius, 32);
        EXPECT_EQ(layer.shadowOpacity, 1.0);
        EXPECT_EQ(layer.shadowColor, GAStyles::helpShadowColor());
    }
    // y up: a smaller shadow sits at the bottom left of its place.
    EXPECT_EQ(gaShadowLayer(0, frame, bounds, GrantAccessHelpViewType::displaySteps).path().boundingRect(),
              QRectF(30, 100, 80, 60));
}

// Only one call-out is shown once access is granted. It goes in the second place and the other two
// stay empty, without a view and without a shadow.
TEST(GrantAccessHelpViewController, grantedShowsTheApplicationsRowInTheSecondPlaceOnly) {
    Pane pane(configFor(GrantAccessHelpViewType::granted));
    GAHelpLayoutViewController& layout = pane.layout();
    EXPECT_EQ(layout.viewType(), GrantAccessHelpViewType::granted);
    EXPECT_EQ(layout.firstView(), nullptr);
    // The controller names its call-outs by step and the layout names its views by place, so the
    // third help in the second view is intended.
    EXPECT_EQ(layout.secondView(), pane.controller->thirdHelp().view());
    EXPECT_EQ(layout.thirdView(), nullptr);
    EXPECT_EQ(pane.controller->thirdHelp().config().topContentType, GAMagnifiedContainerTopContentType::image());

    // The shadow is optional and is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(layout.secondViewShadowLayer());
    const GAShadowLayer& shadow = *layout.secondViewShadowLayer();
    // The expected numbers come from the place as it was laid out, not from constants, so they
    // still hold if the place's proportions change. The radius is half the shorter side after the
    // division by 1.15, which makes the ends fully round.
    const QSizeF place(layout.secondContainerView()->size());
    EXPECT_NEAR(shadow.shadowRect.width(), place.width() / 1.15, 1e-9);
    EXPECT_NEAR(shadow.shadowRect.height(), place.height() / 1.15, 1e-9);
    EXPECT_NEAR(shadow.cornerRadius, std::min(place.width(), place.height()) / 1.15 / 2, 1e-9);
    EXPECT_EQ(shadow.shadowOffset, QPointF(0, -5));
    EXPECT_FALSE(layout.firstViewShadowLayer());
    EXPECT_FALSE(layout.thirdViewShadowLayer());

    // The row shows the running application's own icon, not the one configured.
    auto* third = qobject_cast<GAThirdStep*>(pane.controller->thirdHelp().config().content.get());
    // The configuration holds its content under a general type. The cast gives null if another
    // step was put there, and the lines below would then dereference it.
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->titleLabel()->attributedString().string(), "Ordwell");
    EXPECT_EQ(help_pane_test::centreOf(third->iconImageView()->image()), QColor(Qt::red));
}

// Steps and places run in different orders: the places hold the first, third and second help. Code
// that matches a place to a step by number alone would swap the last two.
TEST(GrantAccessHelpViewController, stepsPutTheApplicationsRowSecondAndTheLockThird) {
    Pane pane(configFor(GrantAccessHelpViewType::displaySteps));
    GAHelpLayoutViewController& layout = pane.layout();
    EXPECT_EQ(layout.firstView(), pane.controller->firstHelp().view());
    EXPECT_EQ(layout.secondView(), pane.controller->thirdHelp().view());
    EXPECT_EQ(layout.thirdView(), pane.controller->secondHelp().view());
    EXPECT_TRUE(qobject_cast<GAThirdStep*>(pane.controller->thirdHelp().config().content.get()));
    EXPECT_TRUE(qobject_cast<GASecondStep*>(pane.controller->secondHelp().config().content.get()));
    EXPECT_EQ(pane.controller->firstHelp().config().topContentType, GAMagnifiedContainerTopContentType::label(1));
    EXPECT_EQ(pane.controller->firstHelp().constraints().contentViewWidth, 74);
    EXPECT_EQ(pane.controller->secondHelp().constraints().topViewRight, 3);
    auto* third = qobject_cast<GAThirdStep*>(pane.controller->thirdHelp().config().content.get());
    EXPECT_EQ(help_pane_test::centreOf(third->iconImageView()->image()), QColor(Qt::blue)) << "the configured icon";

    // The kinds follow the step each place holds.
    EXPECT_EQ(layout.firstViewShadowLayer()->shadowOffset, QPointF(10, -10));
    // The offset identifies the kind: (10, -10) is kind 0, (0, -5) kind 2 and (50, 50) kind 1.
    // Read by place the kinds are therefore 0, 2, 1, the same swap as the views.
    EXPECT_EQ(layout.secondViewShadowLayer()->shadowOffset, QPointF(0, -5));
    EXPECT_EQ(layout.thirdViewShadowLayer()->shadowOffset, QPointF(50, 50));

    // The first badge is kept inside the pane, by one constraint made once.
    QWidget* badge = pane.controller->firstHelp().topContentView();
    // The badge sits deeper in the view tree, so its origin is converted to the pane's coordinates
    // before it is compared with the top edge.
    EXPECT_GE(badge->mapTo(pane.controller->view(), QPoint()).y(), 0);
    // Keeps the check above meaningful: if the first place began inside the pane, the badge would
    // pass with no constraint at all.
    EXPECT_LT(gaContainerFrames(QSizeF(kDesign))[0].top(), 0) << "the place alone would put it above";
    GAMinimumTopConstraint* constraint = pane.controller->firstStepTopContentToTopConstraint();
    ASSERT_NE(constraint, nullptr);
    EXPECT_TRUE(constraint->isActive());
    // A second layout has to reuse the constraint. The pointer comparison shows that it was not
    // replaced, and the child count below shows that no other was added beside it.
    pane.controller->layoutSteps();
    EXPECT_EQ(pane.controller->firstStepTopContentToTopConstraint(), constraint);
    EXPECT_EQ(pane.controller->view()->findChildren<GAMinimumTopConstraint*>().size(), 1);
}

// Repeated layout passes must replace the shadows and not pile them up. Ten rounds in the steps
// mode still leave three, one for each occupied place.
TEST(GrantAccessHelpViewController, layoutsLeaveOneShadowPerOccupiedPlace) {
    struct Case {
        GrantAccessHelpViewType type;
        std::size_t shadows;
    };
    for (const Case& c : {Case{GrantAccessHelpViewType::displaySteps, 3}, Case{GrantAccessHelpViewType::granted, 1},
                          Case{GrantAccessHelpViewType::empty, 0}}) {
        Pane pane(configFor(c.type));
        for (int i = 0; i < 10; ++i) {
            // The width alternates between 440 and 441, so from the second round on the resize is
            // a real change of size and not a call that Qt ignores.
            pane.controller->view()->resize(kDesign + QSize(i % 2, 0));
            // The empty mode leaves the layout's view unloaded, so the view is asked for only once
            // it exists. The direct call runs the pass at once, without waiting for the event
            // loop.
            if (pane.layout().isViewLoaded()) static_cast<GALayoutView*>(pane.layout().view())->layoutNow();
        }
        EXPECT_EQ(pane.layout().paintedShadows().size(), c.shadows);
    }
}

TEST(GrantAccessHelpViewController, emptyShowsNoCallOutsAndIsStillScaled) {
    Pane pane(configFor(GrantAccessHelpViewType::empty, true, 0.7), QSize(308, 196));
    EXPECT_FALSE(pane.layout().isViewLoaded());
    EXPECT_EQ(pane.controller->canvas()->findChildren<GAHelpLayoutView*>().size(), 0);
    auto* effect = qobject_cast<GAScaleEffect*>(pane.controller->canvas()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->scale(), 0.7);
    // The canvas keeps its design size even in a 308 by 196 pane. Only the effect makes it
    // smaller, so layout inside the canvas works in unscaled units.
    EXPECT_EQ(pane.controller->canvas()->size(), kDesign);

    // What the pane shows is the whole miniature, seven tenths as large: its rounded light
    // background reaches the lower right corner.
    const QImage picture = pane.controller->view()->grab().toImage();
    // Column 304 stands for about 304 / 0.7 = 434 of the canvas's 440, close to the right edge.
    // One step of difference in each colour channel is allowed for rounding.
    EXPECT_TRUE(help_pane_test::nearColor(picture.pixelColor(304, 100), GAStyles::lightBackgroundColor().qColor()));
}

TEST(GrantAccessHelpViewController, tabsAreTitledByIndexAndTheLastIsHighlighted) {
    Pane pane(configFor(GrantAccessHelpViewType::empty));
    GAStackView* tabs = pane.controller->tabsStackView();
    const QList<QWidget*> shown = tabs->arrangedSubviews();
    // Ends the test before index 3 is read from a shorter list.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(qobject_cast<AttributedLabel*>(shown[3])->attributedString().string(), "Permissions");
    EXPECT_EQ(pane.controller->tabsBGView()->lastTab(), shown[3]);
    EXPECT_EQ(pane.controller->sectionDescriptionLabel()->attributedString().attributesAt(0).font->size, 7);
    EXPECT_EQ(pane.controller->lockDescriptionLabel()->attributedString().string(), "Only the owner can change these");

    // A view that is not a text field keeps its place in the count and is left alone.
    for (QWidget* tab : shown) delete tab;
    auto* general = new AttributedLabel(tabs);
    auto* vault = new AttributedLabel(tabs);
    auto* other = new QWidget(tabs);
    auto* privacy = new AttributedLabel(tabs);
    pane.controller->setupTabs();
    EXPECT_EQ(general->attributedString().string(), "Basic");
    // This title comes from the strings table that the test environment writes. The titles around
    // it have no entry there and fall back to the defaults in code.
    EXPECT_EQ(vault->attributedString().string(), "FileVault");
    EXPECT_EQ(other->findChildren<QWidget*>().size(), 0);
    // The last label still gets the title of index 3. Had the plain widget been left out of the
    // count, it would have received the title before it.
    EXPECT_EQ(privacy->attributedString().string(), "Permissions");
    // Runs the layout step by hand, so that the background view is given the new last tab in place
    // of the deleted one.
    pane.controller->viewDidLayout();
    EXPECT_EQ(pane.controller->tabsBGView()->lastTab(), privacy);
}

TEST(GASelectedTabView, highlightsAroundTheTabWithSquareCornersWhenLow) {
    struct Case {
        double height, radius;
    };
    // The corners are rounded by 3 only above a height of 8: 8.5 is rounded, exactly 8 is already
    // square.
    for (const Case& c : {Case{14, 3}, Case{8.5, 3}, Case{8, 0}, Case{4, 0}}) {
        const QRectF tab(10, 2, 46, c.height);
        EXPECT_EQ(GASelectedTabView::highlightRadius(tab), c.radius) << c.height;
        // The highlight is the tab moved 3 right and 1 down and made 8 wider, so x 10 with width
        // 46 becomes x 13 with width 54. The height is kept.
        EXPECT_EQ(GASelectedTabView::highlightRect(tab), QRectF(13, 3, 54, c.height));
    }
}

TEST(GrantAccessHelpViewController, containsViewSearchesDepthFirst) {
    QWidget root;
    auto* branch = new QWidget(&root);
    // Puts an unnamed widget between branch and leaf, so the leaf is three levels below the root
    // and a search of direct children would miss it.
    auto* leaf = new QWidget(new QWidget(branch));
    QWidget stranger;
    EXPECT_TRUE(GrantAccessHelpViewController::containsView(leaf, &root));
    EXPECT_TRUE(GrantAccessHelpViewController::containsView(branch, &root));
    EXPECT_FALSE(GrantAccessHelpViewController::containsView(&stranger, &root));
    // A view does not count as contained in itself; only what lies below the root is found.
    EXPECT_FALSE(GrantAccessHelpViewController::containsView(&root, &root));
    EXPECT_FALSE(GrantAccessHelpViewController::containsView(leaf, &stranger));
}

TEST(GAHelpLayoutViewController, doesNothingWithoutAllThreePlaces) {
    GAHelpLayoutViewController layout;
    layout.loadViewIfNeeded();
    QWidget callOut;
    // Takes away one of the three places. The next call must then change nothing at all, so the
    // type stays empty and the first view is not taken even though its own place is still there.
    layout.setContainerView(2, nullptr);
    layout.set(&callOut, nullptr, nullptr, GrantAccessHelpViewType::displaySteps);
    EXPECT_EQ(layout.viewType(), GrantAccessHelpViewType::empty);
    EXPECT_EQ(layout.firstView(), nullptr);
    // A layout pass must also cope with the missing place and leave the list of shadows empty.
    layout.viewDidLayout();
    EXPECT_TRUE(layout.paintedShadows().empty());
}

TEST(GrantAccessHelpView, screenshots) {
    struct Shot {
        const char* name;
        GrantAccessHelpViewConfig config;
    };
    const Shot shots[] = {
        {"steps", configFor(GrantAccessHelpViewType::displaySteps, true, 0.63)},
        {"granted", configFor(GrantAccessHelpViewType::granted, true, 0.7)},
        {"empty", configFor(GrantAccessHelpViewType::empty)},
        {"steps-full-size", configFor(GrantAccessHelpViewType::displaySteps)},
    };
    for (const Shot& shot : shots) {
        // The coefficient counts only when scaling is switched on; otherwise the picture has the
        // full design size.
        const double scale = shot.config.useScale ? shot.config.scaleCoef : 1.0;
        // Rounded up so that no part of the pane is cut off: at 0.63 the size 277.2 by 176.4
        // becomes 278 by 177.
        const QSize size(int(std::ceil(kDesign.width() * scale)), int(std::ceil(kDesign.height() * scale)));
        Pane pane(shot.config, size);
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook appearance(look.appearance);
            SampleSheet sheet;
            sheet.root.resize(size.width() + 32, size.height() + 40);
            // One pane serves all looks of a shot, so it has to be grabbed inside the loop, after
            // the look has been switched.
            QImage picture = pane.controller->view()->grab().toImage();
            auto* holder = new QLabel(&sheet.root);
            holder->setPixmap(QPixmap::fromImage(picture));
            holder->setGeometry(16, 12, size.width(), size.height());
            sheet.caption(shot.name, 16, size.height() + 18, size.width());
            ASSERT_TRUE(saveScreenshot(sheet.render(1), QString("disk_access/help-pane-%1").arg(shot.name), look.suffix));
        }
    }
}

}  // namespace
