// The extra-tools panel (its buttons, their actions while the presenter lives) and the sidebar's
// tile (states, sizing, the delegate, what it shows), with their pictures.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "promotion/views/extra_tools_panel_presenter.h"
#include "promotion/views/extra_tools_view_controller_imp.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

// Registered during static initialisation, so it is known before the tests start. GoogleTest takes
// ownership of the environment, so nothing here may delete it.
testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

using State = ExtraToolsViewControllerImp::State;

// Counts calls only, so a test can tell one notice from a repeated one.
struct CountingDelegate : ExtraToolsViewControllerDelegate {
    int selections = 0;
    void extraToolsViewControllerOnSelected(ExtraToolsViewController&) override { ++selections; }
};

// The tile's root view as the pointer would move it.
void hover(ExtraToolsViewControllerImp& tile, bool over) {
    tile.tileView()->setHovered(over);
}

// Resolves in the appearance current at the call. An expected colour therefore matches the tile's
// only if both are taken under the same appearance.
Color resolved(FigmaColor token) { return Color::fromQColor(token.color().qColor()); }

}  // namespace

// The counters are captured by reference and the container is a local, so both are declared before
// the presenter and outlive it.
TEST(ExtraToolsPanelTest, EachButtonRunsItsActionOnceAndNothingOnceThePresenterIsGone) {
    int contacted = 0, helped = 0;
    QWidget container;
    container.resize(120, 40);
    auto presenter = std::make_unique<ExtraToolsPanelPresenter>(
        ExtraToolsPanelPresenter::Actions{.contactUs = [&] { ++contacted; }, .helpDesk = [&] { ++helped; }});
    presenter->addTo(&container);
    container.show();
    ExtraToolsPanelViewController* vc = presenter->vc();
    EXPECT_EQ(vc->parentWidget(), &container);
    EXPECT_EQ(vc->geometry(), container.rect()) << "pinned to the container";
    EXPECT_EQ(vc->showHelpDeskButton()->objectName(), "extraToolsPanel.helpDesk.button");
    EXPECT_EQ(vc->contactUsButton()->objectName(), "extraToolsPanel.contactUs.button");
    // The first call fetches the stored callable and the second runs it to get the title.
    EXPECT_EQ(vc->contactUsButton()->buildHintTitle()(), "Premium Support");
    EXPECT_EQ(vc->showHelpDeskButton()->buildHintTitle()(), "Help Desk");
    EXPECT_EQ(vc->contactUsButton()->cursor().shape(), Qt::PointingHandCursor);

    // Runs the blocks directly instead of clicking, so this checks the wiring to the actions and
    // not the mouse handling.
    vc->contactUsButton()->actionBlock()();
    vc->showHelpDeskButton()->actionBlock()();
    EXPECT_EQ(contacted, 1);
    EXPECT_EQ(helped, 1);

    presenter.reset();
    // An assertion, not an expectation: the lines below still use vc, which is valid only while
    // the container keeps the panel alive. Both blocks must stay callable and leave the counters
    // at 1.
    ASSERT_EQ(container.findChildren<ExtraToolsPanelViewController*>().size(), 1) << "the container keeps the panel";
    vc->contactUsButton()->actionBlock()();
    vc->showHelpDeskButton()->actionBlock()();
    EXPECT_EQ(contacted, 1);
    EXPECT_EQ(helped, 1);
}

TEST(ExtraToolsPanelTest, Picture) {
    for (const auto& look : kScreenshotLooks) {
        // Set before the panel is built and, as the first local in the loop, undone last, so
        // building, rendering and teardown all happen under one look.
        ScopedScreenshotLook current(look.appearance);
        ExtraToolsPanelPresenter presenter(ExtraToolsPanelPresenter::Actions{.contactUs = [] {}, .helpDesk = [] {}});
        SampleSheet sheet;
        // Leaves a margin of 12 on each side of the container: 12 + 96 + 12 = 120 across and 12 +
        // 32 + 12 = 56 down.
        sheet.root.resize(120, 56);
        auto* container = new QWidget(&sheet.root);
        container->setGeometry(12, 12, 96, 32);
        presenter.addTo(container);
        sheet.root.show();
        // Lets the pending show and layout events run before the sheet is rendered.
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "extra-tools-panel", look.suffix));
    }
}

TEST(ExtraToolsTileTest, AFreshTileShowsTheIconAndBothLinesWithTheSingleLabelHidden) {
    ExtraToolsViewControllerImp tile;
    tile.view()->resize(204, 48);
    EXPECT_EQ(tile.sizing(), ExtraToolsViewControllerImp::Sizing::large);
    EXPECT_EQ(tile.state(), State::none);
    EXPECT_EQ(tile.titleLabel()->attributedString().string(), "Corvane Pro");
    EXPECT_EQ(tile.descriptionLabel()->attributedString().string(), "Clean up more");
    // isHidden tells whether the label itself was hidden. isVisible would be false for all three
    // here, as the tile is never shown.
    EXPECT_TRUE(tile.singleLabel()->isHidden());
    EXPECT_FALSE(tile.titleLabel()->isHidden());
    EXPECT_FALSE(tile.descriptionLabel()->isHidden());
    EXPECT_EQ(tile.view()->toolTip(), "Clean up more");
    EXPECT_EQ(tile.iconLeading(), 11);
    EXPECT_EQ(tile.backgroundTrailing(), 6);
    EXPECT_EQ(tile.selectionLayer().cornerRadius, 12);
    // Holds at any width, since viewDidLayout copies the frame from the geometry it has just set.
    EXPECT_EQ(tile.selectionLayer().frame, QRectF(tile.backgroundView()->geometry()));
    EXPECT_EQ(tile.view()->objectName(), "extraTools.advertisement.button");
    EXPECT_EQ(tile.iconImage()->objectName(), "extraTools.icon.image");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(tile.view());
    // Stops the test here on null, because the next line dereferences the interface.
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Button);
}

// The steps run in order on one tile and each starts from the state the one before left, so moving
// or removing a step changes what the later ones should expect.
TEST(ExtraToolsTileTest, TheStateFollowsHoverClickAndTheSidebar) {
    const Color clear(0, 0, 0, 0);
    struct Step {
        const char* what;
        std::function<void(ExtraToolsViewControllerImp&)> act;
        State state;
        Color background, border;
        // The running total of delegate calls since the first step, not the calls of this step. It
        // rises only when the selection goes from false to true: at the first click, and at the
        // sidebar's selection after it was cleared.
        int selections;
    };
    const Color hoverColour = resolved(FigmaColor::varLeftsidebarRowHover);
    const Color selectedBackground = resolved(FigmaColor::varLeftsidebarRowSelect);
    const Color selectedBorder = resolved(FigmaColor::varLeftsidebarRowSelectStroke);
    const Step steps[] = {
        {"pointer in", [](auto& t) { hover(t, true); }, State::hover, hoverColour, hoverColour, 0},
        {"pointer out", [](auto& t) { hover(t, false); }, State::none, clear, clear, 0},
        {"pointer in again", [](auto& t) { hover(t, true); }, State::hover, hoverColour, hoverColour, 0},
        {"a click", [](auto& t) { t.shouldSelect(*t.tileView()); }, State::selected, selectedBackground, selectedBorder, 1},
        {"a second click", [](auto& t) { t.shouldSelect(*t.tileView()); }, State::selected, selectedBackground, selectedBorder, 1},
        {"pointer out while selected", [](auto& t) { hover(t, false); }, State::selected, selectedBackground, selectedBorder, 1},
        {"the sidebar selects it again", [](auto& t) { t.setIsSelected(true); }, State::selected, selectedBackground, selectedBorder, 1},
        {"the sidebar clears it", [](auto& t) { t.setIsSelected(false); }, State::none, clear, clear, 1},
        {"hovered, then the sidebar selects", [](auto& t) { hover(t, true); t.setIsSelected(true); }, State::selected, selectedBackground, selectedBorder, 2},
        {"the sidebar clears it under the pointer", [](auto& t) { t.setIsSelected(false); }, State::hover, hoverColour, hoverColour, 2},
    };
    // The pointer's position is remembered through selection. It leaves while the tile is
    // selected, so the first clearing gives none; it is over the tile at the second clearing,
    // which gives hover.
    ExtraToolsViewControllerImp tile;
    CountingDelegate delegate;
    tile.setDelegate(&delegate);
    for (const Step& step : steps) {
        // Names the step in a failure message, as the checks below are the same lines for each
        // step.
        SCOPED_TRACE(step.what);
        step.act(tile);
        EXPECT_EQ(tile.state(), step.state);
        EXPECT_EQ(tile.selectionLayer().backgroundColor, step.background);
        EXPECT_EQ(tile.selectionLayer().borderColor, step.border);
        EXPECT_EQ(tile.tileView()->selectionLayer(), tile.selectionLayer()) << "the view paints what the tile holds";
        EXPECT_EQ(delegate.selections, step.selections);
    }
}

TEST(ExtraToolsTileTest, AReleaseOverTheTileSelectsItAndTellsTheDelegateOnce) {
    ExtraToolsViewControllerImp tile;
    CountingDelegate delegate;
    tile.setDelegate(&delegate);
    tile.view()->resize(204, 48);
    tile.view()->show();
    // Sends a real press and release near the middle of the tile, where the step test calls
    // shouldSelect itself. This covers the way from the mouse through the view to the delegate.
    QTest::mouseClick(tile.view(), Qt::LeftButton, {}, QPoint(100, 24));
    EXPECT_TRUE(tile.isSelected());
    EXPECT_EQ(delegate.selections, 1);
}

TEST(ExtraToolsTileTest, ShortStylesHideTheLabelsAndARepeatReappliesNothing) {
    ExtraToolsViewControllerImp tile;
    // Construction applies the look once already, so the checks count from this value and not from
    // 0.
    const int fresh = tile.appearanceApplications();
    tile.applyShortStyles();
    EXPECT_EQ(tile.sizing(), ExtraToolsViewControllerImp::Sizing::small);
    for (QWidget* label : {static_cast<QWidget*>(tile.singleLabel()), static_cast<QWidget*>(tile.titleLabel()),
                           static_cast<QWidget*>(tile.descriptionLabel())}) {
        EXPECT_TRUE(label->isHidden());
    }
    EXPECT_EQ(tile.appearanceApplications(), fresh + 1);
    tile.applyShortStyles();
    EXPECT_EQ(tile.appearanceApplications(), fresh + 1) << "the same sizing again";
    tile.applyLongStyles();
    tile.applyLongStyles();
    // Two calls but one more application: the first changes small to large, the second returns
    // early in setSizing.
    EXPECT_EQ(tile.appearanceApplications(), fresh + 2);
    EXPECT_FALSE(tile.titleLabel()->isHidden());
    // The tile was never selected, so setIsSelected returns before it reaches updateState.
    tile.setIsSelected(false);
    EXPECT_EQ(tile.appearanceApplications(), fresh + 2) << "the same selection again";
}

TEST(ExtraToolsTileTest, PicturesInThreeStatesAndTwoSizes) {
    struct Sample {
        const char* caption;
        State state;
        bool large;
    };
    const Sample samples[] = {
        {"none", State::none, true},       {"hover", State::hover, true},   {"selected", State::selected, true},
        {"none", State::none, false},      {"hover", State::hover, false},  {"selected", State::selected, false},
    };
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        SampleSheet sheet;
        // The sidebar's own colour behind the tiles.
        auto* panel = new ColoredView(&sheet.root);
        panel->setBackgroundColor(FigmaColor::varLeftsidebarBg.color());
        // Each column is a tile of 204 and a gap of 12; each row is 20 for the caption, 48 for the
        // tile and 10 to spare. With the outer 12 the sheet measures 660 x 168.
        sheet.root.resize(3 * 216 + 12, 2 * 78 + 12);
        panel->setGeometry(sheet.root.rect());
        // Held by pointer because a tile cannot be copied or moved, and its Announcements refers
        // to it by address. Declared after the sheet, so the tiles go before the root widget that
        // parents their views.
        std::vector<std::unique_ptr<ExtraToolsViewControllerImp>> tiles;
        for (std::size_t i = 0; i < std::size(samples); ++i) {
            const Sample& s = samples[i];
            auto tile = std::make_unique<ExtraToolsViewControllerImp>(&sheet.root);
            // Fills row by row. Sample 4, the narrow hover one, gets column 1 and row 1, so x = 12
            // + 216 = 228 and y = 12 + 78 = 90, with its tile at y 110.
            const int x = 12 + int(i % 3) * 216, y = 12 + int(i / 3) * 78;
            sheet.caption(s.caption, x, y, s.large ? 204 : 96, Qt::AlignLeft | Qt::AlignTop);
            if (!s.large) tile->applyShortStyles();
            tile->tileView()->setGeometry(x, y + 20, s.large ? 204 : 96, 48);
            tiles.push_back(std::move(tile));
        }
        sheet.root.show();
        QApplication::processEvents();
        // After showing: a shown view asks where the pointer is.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (samples[i].state == State::hover) hover(*tiles[i], true);
            if (samples[i].state == State::selected) tiles[i]->setIsSelected(true);
            // Checks the state before the picture is saved, so a sample is not stored under the
            // wrong caption unnoticed.
            EXPECT_EQ(tiles[i]->state(), samples[i].state);
        }
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "extra-tools-tile", look.suffix));
    }
}

TEST(ExtraToolsTileTest, WithoutItsImagesTheTileAndThePanelDrawNone) {
    testsupport::TempDir empty;
    // Must come before the tile is built, as the constructor already looks up the icon.
    platform::Bundle::setMainForTesting(empty.str());
    ExtraToolsViewControllerImp tile;
    tile.tileView()->resize(204, 48);
    // Changing the state runs updateIcon again, so the missing picture is met with both the plain
    // and the selected tint.
    tile.setIsSelected(true);
    EXPECT_TRUE(tile.iconImage()->image().isNull());
    // Grabbing paints the view and its children, so this exercises drawing without an icon and not
    // just the empty image.
    EXPECT_FALSE(tile.tileView()->grab().isNull());
    ExtraToolsPanelPresenter panel(ExtraToolsPanelPresenter::Actions{.contactUs = [] {}, .helpDesk = [] {}});
    panel.view()->resize(72, 32);
    EXPECT_FALSE(panel.view()->grab().isNull());
    // The main bundle is shared by the whole test process, so later tests would look in the empty
    // directory without this. The checks above are expectations, which do not end the test early,
    // so a failed one still leads here.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
}
