/*
 * Checks the switch by its reported indexes, button flags and indicator positions. The fixture's
 * runner stores animation groups instead of playing them, so a test can look at the state between
 * the report and the end of a slide. finishAnimations() then plays whatever is pending. Presses
 * are sent both as real mouse events and straight to onSegmentPressed(), and the last test also
 * draws the switch in each screenshot look.
 */
#include "diagram/results/segment_controller.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QTest>

#include <vector>

#include "design_tokens/figma_color.h"
#include "diagram/results/segment_views.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"

namespace {

class SegmentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        segments.setOnSegmentSelected([this](int index) { reported.push_back(index); });
    }
    // The forced appearance and the main bundle are shared across the process, so both are put
    // back for the tests that follow.
    void TearDown() override {
        platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system);
        platform::Bundle::restoreMainForTesting();
    }
    void finishAnimations() {
        // Takes the list out before playing it: a second call does not replay old groups, and a
        // group started by a completion lands in the new list instead of disturbing this loop.
        for (AnimationGroup& group : std::exchange(groups, {})) {
            if (group.changes) group.changes(1);
            if (group.completion) group.completion();
        }
    }

    // Declared before the switch, whose runner appends to it, so it is built earlier and destroyed
    // later.
    std::vector<AnimationGroup> groups;
    SegmentController segments{[this](AnimationGroup group) { groups.push_back(std::move(group)); }};
    std::vector<int> reported;
};

}  // namespace

TEST_F(SegmentControllerTest, IndexesFromCodeTheSelectedOneDoesNothingAnyButZeroMeansTheBiggestFiles) {
    struct Case {
        int index;
        std::vector<int> reported;
        int selected;
    };
    // One sequence: each step starts where the one before ended.
    const Case steps[] = {
        {0, {}, 0}, {2, {1}, 1}, {1, {}, 1}, {-1, {1}, 1}, {0, {0}, 0}, {7, {1}, 1},
    };
    for (const Case& step : steps) {
        reported.clear();
        segments.selectSegmentWithIndex(step.index, false);
        EXPECT_EQ(reported, step.reported) << step.index;
        EXPECT_EQ(segments.selectedSegment(), step.selected) << step.index;
        EXPECT_EQ(segments.selectionLeading(), step.selected == 0 ? 3 : SegmentController::kSegmentWidth + 3);
        EXPECT_EQ(segments.outlineButton()->isSelected(), step.selected == 0);
        EXPECT_EQ(segments.biggestButton()->isSelected(), step.selected == 1);
    }
    // None of these choices was animated, so the runner must never have been asked.
    EXPECT_TRUE(groups.empty());
}

TEST_F(SegmentControllerTest, AnAnimatedChoiceReportsAtOnceAndSwitchesActiveSegmentWhenTheSlideEnds) {
    segments.selectSegmentWithIndex(1, true);
    EXPECT_EQ(reported, std::vector<int>{1});
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].duration, 0.2);
    // The flags already point at the new segment; the index still names the old one.
    EXPECT_TRUE(segments.biggestButton()->isSelected());
    EXPECT_FALSE(segments.outlineButton()->isSelected());
    EXPECT_EQ(segments.selectedSegment(), 0);
    // The slide goes from 3 to 131, so half of it is 3 + 128 * 0.5 = 67.
    groups[0].changes(0.5);
    EXPECT_EQ(segments.selectionLeading(), 3 + SegmentController::kSegmentWidth / 2);
    finishAnimations();
    EXPECT_EQ(segments.selectedSegment(), 1);
    EXPECT_EQ(segments.activeSegment(), segments.biggestButton());
    EXPECT_EQ(segments.selectionLeading(), SegmentController::kSegmentWidth + 3);
    EXPECT_EQ(segments.selectedSegmentView()->x(), SegmentController::kSegmentWidth + 3);
}

TEST_F(SegmentControllerTest, ASlideEndingAfterTheSwitchWentDoesNothing) {
    auto gone = std::make_unique<SegmentController>([this](AnimationGroup group) { groups.push_back(std::move(group)); });
    gone->selectSegmentWithIndex(1, true);
    // The stored group outlives its controller here; its callbacks hold only a weak reference and
    // return when the lock fails.
    gone.reset();
    finishAnimations();  // would touch freed buttons otherwise (the sanitizer run sees it)
}

TEST_F(SegmentControllerTest, PressesSwitchOnMouseDownReportTheActiveSegmentAgainAndAreGated) {
    QWidget parent;
    segments.view()->setParent(&parent);
    parent.show();
    QTest::mousePress(segments.biggestButton(), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<int>{1});
    // Released over the other segment: the press stands.
    QTest::mouseRelease(segments.outlineButton(), Qt::LeftButton);
    finishAnimations();
    EXPECT_EQ(segments.selectedSegment(), 1);

    // A click is a press and a release, yet adds only one report: the press acts and the release
    // does nothing more.
    QTest::mouseClick(segments.biggestButton(), Qt::LeftButton);
    EXPECT_EQ(reported, (std::vector<int>{1, 1}));
    finishAnimations();

    // A right-button press is no choice.
    QTest::mousePress(segments.outlineButton(), Qt::RightButton);
    EXPECT_EQ(reported.size(), 2U);

    // Each gate is closed alone and opened again before the next, so a refused press can be put
    // down to that one gate.
    struct Gate {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
    };
    auto transparent = [](QWidget* view, double opacity) {
        auto* effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(opacity);
        view->setGraphicsEffect(effect);
    };
    const Gate gates[] = {
        {"isEnable", [&] { segments.setIsEnable(false); }, [&] { segments.setIsEnable(true); }},
        {"own opacity", [&] { transparent(segments.view(), 0); }, [&] { segments.view()->setGraphicsEffect(nullptr); }},
        {"parent's opacity", [&] { transparent(&parent, 0); }, [&] { parent.setGraphicsEffect(nullptr); }},
    };
    for (const Gate& gate : gates) {
        gate.close();
        // Calls the handler directly, so the refusal comes from the controller's own checks and
        // not from Qt withholding the event. The count stays at the 2 reports made so far.
        segments.onSegmentPressed(*segments.outlineButton());
        EXPECT_EQ(reported.size(), 2U) << gate.name;
        gate.open();
    }
    // Nearly transparent still counts; selecting from code ignores the gates.
    transparent(segments.view(), 0.01);
    segments.setIsEnable(false);
    segments.selectSegmentWithIndex(0, false);
    segments.setIsEnable(true);
    // The view's opacity is still 0.01, which is not 0, so the press counts. The earlier 1, 1 is
    // followed by 0 from code and 1 from this press.
    segments.onSegmentPressed(*segments.biggestButton());
    EXPECT_EQ(reported, (std::vector<int>{1, 1, 0, 1}));
    // A QWidget deletes its children, and the local parent is destroyed before the fixture's
    // controller; detaching leaves the view to the controller.
    segments.view()->setParent(nullptr);
}

TEST_F(SegmentControllerTest, TheHoverIndicatorFollowsThePointerAndHides) {
    EXPECT_TRUE(segments.hoverEffectView()->isHidden());
    segments.outlineButton()->setIsHovered(true);
    EXPECT_EQ(segments.hoveredSegment(), segments.outlineButton());
    EXPECT_FALSE(segments.hoverEffectView()->isHidden());
    EXPECT_EQ(segments.hoverEffectView()->x(), 3);

    // The outline button is left first because it takes precedence: with both hovered,
    // hoveredSegment() would still name it.
    segments.outlineButton()->setIsHovered(false);
    segments.biggestButton()->setIsHovered(true);
    EXPECT_EQ(segments.hoveredSegment(), segments.biggestButton());
    EXPECT_EQ(segments.hoverEffectView()->x(), SegmentController::kSegmentWidth + 3);

    segments.biggestButton()->setIsHovered(false);
    EXPECT_EQ(segments.hoveredSegment(), nullptr);
    EXPECT_TRUE(segments.hoverEffectView()->isHidden());
}

TEST_F(SegmentControllerTest, TitlesAndLooksOfTheSegments) {
    EXPECT_EQ(segments.outlineButton()->title(), "Folders Outline");
    EXPECT_EQ(segments.biggestButton()->title(), "Biggest Files");
    // The design's colours (the catalogue adds a light one, which the fallback lacks).
    EXPECT_EQ(segments.outlineButton()->style().textColor().qColor(Appearance::dark),
              FigmaColor::varIconDropdownIconSwitcherTxtSelect.color().qColor(Appearance::dark));
    EXPECT_EQ(segments.biggestButton()->style().textColor().qColor(Appearance::dark),
              FigmaColor::varIconDropdownIconSwitcherTxtDefault.color().qColor(Appearance::dark));

    for (const auto& look : kScreenshotLooks) {
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        // This runner plays each group inside the call, so the slide has ended by the time
        // selectSegmentWithIndex() returns and no timing affects the picture.
        SegmentController shown{[](AnimationGroup group) {
            if (group.changes) group.changes(1);
            if (group.completion) group.completion();
        }};
        shown.selectSegmentWithIndex(1, true);
        // Hovers the segment that is not selected, so the two indicators lie in different halves
        // and both appear in the image.
        shown.outlineButton()->setIsHovered(true);
        QWidget bar;
        QPalette palette;
        palette.setColor(QPalette::Window, FigmaColor::varHeaderBg.color().qColor());
        bar.setPalette(palette);
        bar.setAutoFillBackground(true);
        // Leaves a margin of 12 on the left and right, 256 + 24 = 280, and of 8 above and below, 8
        // + 36 + 8 = 52.
        bar.resize(shown.view()->width() + 24, 52);
        shown.view()->setParent(&bar);
        shown.view()->move(12, 8);
        bar.show();
        EXPECT_TRUE(saveScreenshot(bar.grab().toImage(), "results/segment-switch", look.suffix));
        // The bar is declared after the switch and so destroyed first; without detaching, it would
        // delete the switch's view along with itself.
        shown.view()->setParent(nullptr);
    }
}
