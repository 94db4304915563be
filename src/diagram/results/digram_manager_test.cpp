/*
 * Drives the manager without real time or a real owner: the fixture's runner only stores each
 * animation group, and the tests step or finish it by hand. place() stands in for the owner's
 * layout and runs on each relayout the manager asks for, so the widget widths show what the
 * constraints produced. Closures made by note() write to a shared log, which proves both the order
 * of the calls and that dropped requests stay silent. The last test covers SplitViewSubview alone
 * and uses none of this.
 */
#include "diagram/results/digram_manager.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

#include "diagram/results/split_view_subview.h"

namespace {

// A content area 1000 wide with the container at its right, placed as the owner's layout would:
// the manager's fixed width when it holds one, else 600.
class DigramManagerTest : public ::testing::Test {
protected:
    DigramManagerTest() {
        superview.resize(1000, 500);
        place();
    }
    void place() {
        // With no fixed width the container gets 600 and starts at x 400; with a fixed 300 it
        // starts at x 700, so its right edge stays put.
        const int width = static_cast<int>(manager ? manager->containerWidth().value_or(600) : 600);
        container->setGeometry(1000 - width, 0, width, 500);
        if (manager) manager->layoutDiagram();
    }
    // Closures that note what ran, in order.
    DigramManager::Closure note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    // Plays the end of an animation: the last step at progress 1, then the completion. at() throws
    // if no such group was started.
    void finish(std::size_t index) {
        AnimationGroup& group = groups.at(index);
        if (group.changes) group.changes(1);
        if (group.completion) group.completion();
    }

    QWidget superview;
    QWidget* container = new QWidget(&superview);
    // Created without a parent; the manager's constructor puts it into the container, and from
    // then on the superview's destruction deletes both.
    QWidget* diagram = new QWidget;
    std::vector<AnimationGroup> groups;
    std::vector<std::string> log;
    // Declared last because its runner fills groups and its relayout uses the widgets; members are
    // built in order, so those exist first, and the manager is destroyed before them.
    std::unique_ptr<DigramManager> manager = std::make_unique<DigramManager>(
        container, diagram, [this] { place(); }, [this](AnimationGroup group) { groups.push_back(std::move(group)); });
};

}  // namespace

TEST_F(DigramManagerTest, AHideKeepsTheDiagramsWidthWhileTheContainerCloses) {
    EXPECT_EQ(diagram->parentWidget(), container);
    EXPECT_EQ(diagram->width(), 600);
    manager->hideDiagram(true, note("will"), note("did"));
    EXPECT_FALSE(manager->isDigramVisible());
    EXPECT_TRUE(manager->isUpdating());
    // Only will-change has run: the slide is stored but not a single step of it has been played.
    EXPECT_EQ(log, std::vector<std::string>{"will"});
    EXPECT_FALSE(manager->flexibleWidthConstaint().active);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].duration, 0.25);
    // Halfway through, the container is at 600 * (1 - 0.5) = 300, while the diagram keeps the 600
    // it had when the hide began.
    groups[0].changes(0.5);
    EXPECT_EQ(container->width(), 300);
    EXPECT_EQ(diagram->width(), 600);
    finish(0);
    EXPECT_EQ(container->width(), 0);
    EXPECT_EQ(diagram->width(), 600);
    EXPECT_FALSE(manager->isUpdating());
    EXPECT_EQ(log, (std::vector<std::string>{"will", "did"}));
}

TEST_F(DigramManagerTest, RequestsDuringATransitionOrForTheStateReachedAreDroppedWithoutTheirClosures) {
    // The diagram starts out visible, so this show asks for the state already reached.
    manager->showDiagram(true, note("show while shown"), note("show while shown"), 500);
    // Empty closures are allowed. This hide finishes within the call, which makes the next one a
    // repeat.
    manager->hideDiagram(false, nullptr, nullptr);
    manager->hideDiagram(false, note("hide while hidden"), note("hide while hidden"));
    EXPECT_TRUE(log.empty());

    manager->showDiagram(true, note("will"), note("did"), 500);
    // The show has set isUpdating_ and its group has not been finished, so both of these requests
    // are dropped and no second group appears.
    manager->hideDiagram(true, note("hide during show"), note("hide during show"));
    manager->showDiagram(true, note("second show"), note("second show"), 500);
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(groups.size(), 1U);
    finish(0);
    EXPECT_TRUE(manager->isDigramVisible());
    // will-change of a show runs once the flexible width is back, after the slide.
    EXPECT_EQ(log, (std::vector<std::string>{"will", "did"}));
    EXPECT_TRUE(manager->flexibleWidthConstaint().active);
    EXPECT_FALSE(manager->fixedWidthConstraint().active);
    EXPECT_FALSE(manager->diagramFixWidthConstraint().active);
}

TEST_F(DigramManagerTest, AShowOpensToTheRequestedWidthAtMostTheSuperviewLess258) {
    struct Case {
        double requested;
        double opened;
    };
    // The second request is over the limit: 1000 - 258 = 742 is less than 900. Each round ends
    // with the diagram shown, so the hide of the next round is accepted.
    for (const Case& c : {Case{500, 500}, Case{900, 1000 - 258}}) {
        manager->hideDiagram(false, nullptr, nullptr);
        manager->showDiagram(true, nullptr, nullptr, c.requested);
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(manager->diagramFixWidthConstraint().constant, c.opened) << c.requested;
        // The hide left the fixed width at 0, so progress 1 gives 0 + (target - 0) * 1, the target
        // itself.
        groups.back().changes(1);
        EXPECT_EQ(container->width(), c.opened) << c.requested;
        EXPECT_EQ(diagram->width(), c.opened) << c.requested;
        groups.back().completion();
        // The flexible width takes over: the layout's own width again.
        EXPECT_EQ(container->width(), 600) << c.requested;
        EXPECT_EQ(diagram->width(), 600) << c.requested;
    }
}

TEST_F(DigramManagerTest, AShowWithoutAnimationIgnoresTheRequestedWidth) {
    manager->hideDiagram(false, note("hidden"), note("hidden"));
    EXPECT_EQ(container->width(), 0);
    // 120 would be visible in the widths if it were used; instead the fixed constraints are
    // switched off and place() falls back to 600.
    manager->showDiagram(false, note("will"), note("did"), 120);
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(container->width(), 600);
    EXPECT_EQ(diagram->width(), 600);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden", "hidden", "will", "did"}));
    EXPECT_FALSE(manager->isUpdating());
}

TEST(SplitViewSubviewTest, TellsAroundARealChangeOfItsHiddenFlagOnly) {
    using Change = SplitViewSubview::StateChange;
    QWidget parent;
    auto* subview = new SplitViewSubview(&parent);
    parent.show();
    std::vector<Change> told;
    subview->setOnCollapsedStateChanged([&](Change change) { told.push_back(change); });
    struct Step {
        bool hidden;
        std::vector<Change> told;
    };
    // The steps run in sequence on one view. It starts unhidden, so the first step changes
    // nothing, and the third repeats the second; both must stay silent.
    const Step steps[] = {
        {false, {}},
        {true, {Change::willCollapse, Change::didCollapse}},
        {true, {}},
        {false, {Change::willExpand, Change::didExpand}},
    };
    for (const Step& step : steps) {
        told.clear();
        subview->setHidden(step.hidden);
        EXPECT_EQ(told, step.told) << step.hidden;
    }
}
