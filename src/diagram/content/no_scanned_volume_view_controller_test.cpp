/*
 * Drives one NoScannedVolumeViewController through its public calls and checks which state it ends
 * in, what its views show and what its children were told. The fixture gives the controller test
 * versions of the outline, the biggest files list and the search panel, and keeps plain pointers
 * to them for the checks. Two things move by hand: work posted to the main queue runs at
 * drainMainQueue(), and animations advance when a test calls changes() or finish() on a recorded
 * group. A test therefore acts, checks what holds at once, drains the queue, then checks what
 * follows. A folder tree as the item leads to the results, a location to the overview.
 */
#include "diagram/content/no_scanned_volume_view_controller.h"

#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "diagram/content/content_test_support.h"
#include "diagram/content/overview_volume_view_controller.h"
#include "diagram/content/volume_general_info_view.h"
#include "diagram/state_saver_manager.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/volume_system_item.h"
#include "testsupport/temp_home.h"
#include "widgets/views/path_controls.h"

namespace {

using content_test::BundleTest;
using content_test::drainMainQueue;
using State = NoScannedVolumeViewController::State;

// An outline that answers the main menu as told.
struct AnsweringOutline : EmptyOutlineRootBrowser {
    // The answer stays fixed until a test changes it, so a result that differs from it shows that
    // the controller decided without the list.
    bool answer = true;
    int performed = 0;
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return answer; }
    void performMainMenuAction(MainMenuActionType) override { ++performed; }
};

struct Listener : NoScannedVolumeViewControllerListener {
    // Counts calls, so a test can tell one request to scan from two.
    int scans = 0;
    void rightPanelStartScanSelectedItem() override { ++scans; }
};

class ContentViewTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        auto outlineMade = std::make_unique<AnsweringOutline>();
        auto biggestMade = std::make_unique<EmptyBiggestFilesController>();
        auto searchMade = std::make_unique<NeverRunningSearchPanel>();
        // The plain pointers are taken before the unique_ptrs are moved away; afterwards the
        // controller owns the children, and the pointers hold only as long as it lives.
        outline = outlineMade.get();
        biggest = biggestMade.get();
        search = searchMade.get();
        NoScannedVolumeChildren children;
        children.outline = std::move(outlineMade);
        children.biggest = std::move(biggestMade);
        children.searchPanel = std::move(searchMade);
        // This runner collects the animation groups in `animations.groups`, where a test steps
        // them by hand instead of waiting for real time to pass.
        children.animationRunner = animations.runner();
        content = std::make_unique<NoScannedVolumeViewController>(std::move(children));
        // The width matters to the test of the trailing space, which expects the information to
        // end at 1100 minus that space.
        content->view()->resize(1100, 640);
        content->layoutViews();
    }
    void TearDown() override {
        // The controller goes before the queue is drained, so blocks it has posted and not yet run
        // meet a controller that is gone. The base class tears down last, after that work has run.
        content.reset();
        drainMainQueue();
        BundleTest::TearDown();
    }

    // The results' views but the path bar, which shows only once the lists have a root (each
    // change of the active list or of isAnimating asks the path anew).
    std::vector<QWidget*> resultsViewsButThePath() const {
        std::vector<QWidget*> views = content->resultsStateViews();
        // The path bar is recognised by the parent widget of its path control. The erasing works
        // on a local copy of the list.
        std::erase_if(views, [this](QWidget* view) { return view == content->pathBar().pathControl()->parentWidget(); });
        return views;
    }
    // Whether each view of a set is shown, and at what opacity.
    static bool allShown(const std::vector<QWidget*>& views, double opacity) {
        for (QWidget* view : views) {
            // isHidden() tells whether the widget itself was hidden, not whether it can be seen on
            // screen, so a parent that is not shown does not matter. The opacity is compared
            // exactly, which suits the end values 0 and 1 that the tests pass.
            if (view->isHidden() || viewOpacity(view) != opacity) return false;
        }
        return true;
    }
    // Not the opposite of allShown(): a set with some views hidden and some shown fails both, and
    // an empty set passes both.
    static bool allHidden(const std::vector<QWidget*>& views) {
        for (QWidget* view : views) {
            if (!view->isHidden()) return false;
        }
        return true;
    }

    // Declared before `content`, so that it is destroyed after the controller that uses its
    // runner.
    content_test::SteppedAnimations animations;
    AnsweringOutline* outline = nullptr;
    EmptyBiggestFilesController* biggest = nullptr;
    NeverRunningSearchPanel* search = nullptr;
    std::unique_ptr<NoScannedVolumeViewController> content;
    testsupport::TempDir dir;
};

// Makes a scanned folder with a single file in it. The totals are calculated after the file is
// made, and a new tree comes from each call, even for the same path.
ItemRef<FolderSystemItem> tree(std::string_view path) {
    auto root = FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
    FileSystemItem::initWithPathSize("file", root.get(), 4096, 0, false, false);
    root->calctotalsize();
    return root;
}

}  // namespace

TEST_F(ContentViewTest, RootsOfOneLocationKeepTheSearchAndFocusAnotherLocationResetsThem) {
    // None and none on a fresh view stay within one location.
    search->setSearchString("report");
    // Going from no root to no root is no change of location, so the typed text stays and the
    // outline is not activated.
    content->setRoot(nullptr, nullptr);
    EXPECT_EQ(search->searchString(), "report");
    EXPECT_EQ(outline->activations(), 0);

    auto first = tree("/first");
    // A child of `first`, so a root set to it is still within the location "/first".
    auto inner = FolderSystemItem::initWithPathSize("inner", first.get(), 0, 0, false, false);
    auto second = tree("/second");
    auto state = std::make_shared<VolumeState>("/first");

    // From nothing to "/first" is a change of location: the search is cleared and the outline
    // activated for the first time.
    content->setRoot(VolumeFolderProtocol::forFolder(first), state);
    EXPECT_EQ(search->searchString(), "");
    EXPECT_EQ(outline->activations(), 1);
    EXPECT_EQ(outline->root(), first.get());
    EXPECT_EQ(outline->stateObject(), state);
    EXPECT_EQ(search->rootItem(), first.get());

    search->setSearchString("report");
    // Within the location the root still moves on, from `first` to `inner`, while the search text
    // and the count of activations stay as they were.
    content->setRoot(VolumeFolderProtocol::forFolder(inner), state);
    EXPECT_EQ(search->searchString(), "report");
    EXPECT_EQ(outline->activations(), 1);
    EXPECT_EQ(outline->root(), inner.get());

    // "/second" has another top folder, so the reset happens again and the activations go from 1
    // to 2.
    content->setRoot(VolumeFolderProtocol::forFolder(second), nullptr);
    EXPECT_EQ(search->searchString(), "");
    EXPECT_EQ(outline->activations(), 2);

    // The biggest files follow on the main queue, with the root current by then.
    EXPECT_EQ(biggest->updates(), 0);
    drainMainQueue();
    // Three folders were set before the queue ran; what counts is that the list ends with the last
    // one and not with a folder that was current when an earlier update was posted.
    EXPECT_EQ(biggest->folder(), second.get());
    EXPECT_EQ(content->cachedRoot()->folderNode(), second.get());

    // A location as the root has no folder for the lists.
    content->setRoot(VolumeFolderProtocol::forLocation(FolderItem::initWithPath(dir.str(), "x", 0, 0, 0)), nullptr);
    EXPECT_EQ(outline->root(), nullptr);
    EXPECT_EQ(search->rootItem(), nullptr);
}

TEST_F(ContentViewTest, ALocationBringsTheOverviewBackAtOnceAndTakesTheListsOut) {
    EXPECT_EQ(content->state(), State::overview);
    auto root = tree("/scanned");
    content->updateWithItem(root, false);
    EXPECT_EQ(content->state(), State::results);
    // Being in a state is also a matter of parents: the active list's view sits in the files
    // container, and the overview's view is taken out of its own.
    EXPECT_EQ(outline->view()->parentWidget(), content->filesContainer());
    EXPECT_EQ(content->overviewVC().view()->parentWidget(), nullptr);
    EXPECT_TRUE(allShown(resultsViewsButThePath(), 1));
    EXPECT_TRUE(allHidden(content->overviewStateViews()));

    // The biggest files view is put into the container by hand, next to the outline, so that the
    // way back to the overview has two lists to take out.
    biggest->view()->setParent(content->filesContainer());
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "Folder", 0, 0, 0), false);
    EXPECT_EQ(content->state(), State::overview);
    EXPECT_EQ(content->overviewVC().view()->parentWidget(), content->overViewContainer());
    EXPECT_EQ(outline->view()->parentWidget(), nullptr);
    EXPECT_EQ(biggest->view()->parentWidget(), nullptr);
    EXPECT_TRUE(content->filesContainer()->isHidden());
    EXPECT_TRUE(allShown(content->overviewStateViews(), 1));
    EXPECT_TRUE(allHidden(content->resultsStateViews()));
    EXPECT_TRUE(animations.groups.empty());
    drainMainQueue();
    // Checked again after the drain, because an animated switch posts its groups to the main
    // queue; an empty list before the drain would not rule one out.
    EXPECT_TRUE(animations.groups.empty());
}

TEST_F(ContentViewTest, TheTopBarNamesTheApplicationWithItsEdition) {
    // The built bundle's name and display name are both "Ordwell": the edition comes from the
    // promotion manager, not from the display name.
    EXPECT_EQ(content->appNameLabel()->attributedString().string(), "Ordwell Pro");
}

TEST_F(ContentViewTest, ARescanShowsTheDiagramAgain) {
    content->isDiagramCollapsed()->setValue(true);
    // With false as the second argument the item counts as no rescan and the collapsed diagram
    // stays collapsed. The same path with true opens it again, so the flag decides and not the
    // path.
    content->updateWithItem(tree("/a"), false);
    EXPECT_TRUE(content->isDiagramCollapsed()->value());
    content->updateWithItem(tree("/a"), true);
    EXPECT_FALSE(content->isDiagramCollapsed()->value());
}

TEST_F(ContentViewTest, TheAnimatedSwitchHoldsIsAnimatingExactlyForItsMiddleGroup) {
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "Folder", 0, 0, 0), false);
    // Both heights are read before the switch starts, as the distances of the slide are measured
    // against them.
    const double listHeight = content->filesContainer()->height();
    const double overviewHeight = content->overViewContainer()->height();
    // With a height of 0 the start, middle and end of the slide would be the same position, and
    // the checks below would prove nothing.
    ASSERT_GT(listHeight, 0);

    content->animateSwitchToScannedStateWithItem();
    // The state changes at once, before any group has started. The list waits one list height down
    // at opacity 0, and isAnimating is already set.
    EXPECT_EQ(content->state(), State::results);
    EXPECT_TRUE(content->listProxyController().isAnimating());
    EXPECT_EQ(content->filesContainerTop(), listHeight);
    EXPECT_TRUE(allShown(resultsViewsButThePath(), 0));
    ASSERT_TRUE(animations.groups.empty());  // they start on the main queue

    drainMainQueue();
    ASSERT_EQ(animations.groups.size(), 3u);
    EXPECT_DOUBLE_EQ(animations.groups[0].duration, 0.3);
    EXPECT_DOUBLE_EQ(animations.groups[1].duration, 0.715214);
    EXPECT_DOUBLE_EQ(animations.groups[2].duration, 0.59296);

    // Group 0 is the cross-fade: at progress 0.25 the overview's name is at 1 - 0.25 = 0.75 and
    // the files background at 0.25. Its finish hides the overview's views.
    animations.groups[0].changes(0.25);
    EXPECT_DOUBLE_EQ(viewOpacity(content->appNameLabel()), 0.75);
    EXPECT_DOUBLE_EQ(viewOpacity(content->filesBackground()), 0.25);
    animations.finish(0);
    EXPECT_TRUE(allHidden(content->overviewStateViews()));
    EXPECT_TRUE(allShown(resultsViewsButThePath(), 1));

    // Group 2 is the slide: halfway, the list has half its height left to go, and the overview has
    // moved up by half of its own.
    animations.groups[2].changes(0.5);
    EXPECT_DOUBLE_EQ(content->filesContainerTop(), listHeight / 2);
    EXPECT_DOUBLE_EQ(content->overviewContainerTop(), -overviewHeight / 2);
    animations.finish(2);
    // At the end both offsets are back at 0. The overview does not reappear there, since its view
    // has been taken out of its container.
    EXPECT_EQ(content->filesContainerTop(), 0);
    EXPECT_EQ(content->overviewContainerTop(), 0);
    EXPECT_EQ(content->overviewVC().view()->parentWidget(), nullptr);
    EXPECT_TRUE(content->listProxyController().isAnimating());

    // The groups are finished in the order 0, 2, 1, so isAnimating must still hold after two of
    // the three and drop with group 1, which also has the longest duration.
    animations.finish(1);
    EXPECT_FALSE(content->listProxyController().isAnimating());
}

TEST_F(ContentViewTest, AnotherLocationChosenDuringTheSwitchKeepsItsOverview) {
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "Folder", 0, 0, 0), false);
    content->animateSwitchToScannedStateWithItem();
    drainMainQueue();
    ASSERT_EQ(animations.groups.size(), 3u);
    // The fade and the slide are stopped halfway, so opacities and offsets are between their end
    // values when the new location arrives.
    animations.groups[0].changes(0.5);
    animations.groups[2].changes(0.5);

    content->updateWithItem(FolderItem::initWithPath(dir.str(), "Other", 0, 0, 0), false);
    // Late steps and finishes of the old switch still come in after the new choice. They must
    // change nothing: a finish that still took effect would hide the overview's views and take its
    // view out, as in the test before.
    animations.groups[0].changes(0.8);
    animations.groups[2].changes(0.8);
    for (std::size_t i = 0; i < 3; ++i) animations.finish(i);
    EXPECT_EQ(content->state(), State::overview);
    EXPECT_EQ(content->overviewVC().view()->parentWidget(), content->overViewContainer());
    EXPECT_EQ(content->overviewContainerTop(), 0);
    EXPECT_EQ(content->filesContainerTop(), 0);
    EXPECT_TRUE(allShown(content->overviewStateViews(), 1));
    EXPECT_TRUE(allHidden(content->resultsStateViews()));
    EXPECT_FALSE(content->listProxyController().isAnimating());
}

TEST_F(ContentViewTest, FindOnlyInResultsWithSearchEnabledOtherCommandsNeverInTheOverview) {
    struct Case {
        State state;
        MainMenuActionType action;
        bool searchEnabled;
        bool listAnswer;
        bool can;
    };
    // The rows set the list's answer against the expected result where possible. Find in the
    // results follows the search bar even when the list answers otherwise; remove and moveToFolder
    // follow the list even when the search bar says otherwise; in the overview two yes answers
    // still give no.
    const std::vector<Case> cases = {
        {State::overview, MainMenuActionType::find, true, true, false},
        {State::overview, MainMenuActionType::remove, true, true, false},
        {State::overview, MainMenuActionType::copyToFolder, true, true, false},
        {State::results, MainMenuActionType::find, true, false, true},
        {State::results, MainMenuActionType::find, false, true, false},
        {State::results, MainMenuActionType::remove, false, true, true},
        {State::results, MainMenuActionType::moveToFolder, true, false, false},
    };
    for (const Case& c : cases) {
        // The trace number packs both values: the action times ten plus the state.
        SCOPED_TRACE(static_cast<int>(c.action) * 10 + static_cast<int>(c.state));
        if (c.state == State::results) {
            content->updateWithItem(tree("/r"), false);
        } else {
            content->updateWithItem(FolderItem::initWithPath(dir.str(), "F", 0, 0, 0), false);
        }
        // Both switches are set after the item, so they are in force when the question is asked.
        search->setSearchBarEnabled(c.searchEnabled);
        outline->answer = c.listAnswer;
        EXPECT_EQ(content->canPerformMainMenuAction(c.action, nullptr), c.can);
    }

    // Find asks for the field in any state (the panel takes it only while enabled); other
    // commands reach the active list only in the results.
    search->setSearchBarEnabled(true);
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "F", 0, 0, 0), false);
    content->performMainMenuAction(MainMenuActionType::find);
    content->performMainMenuAction(MainMenuActionType::remove);
    // Both commands were sent in the overview: find reached the search panel, and remove did not
    // reach the outline.
    EXPECT_EQ(search->focusRequests(), 1);
    EXPECT_EQ(outline->performed, 0);
    content->updateWithItem(tree("/r"), false);
    content->performMainMenuAction(MainMenuActionType::remove);
    EXPECT_EQ(outline->performed, 1);
}

TEST_F(ContentViewTest, TrailingSpaceOfTheVolumeInformationComesFromAPositiveBlockElse120) {
    struct Case {
        // No value stands for having no block at all, which is a different case from a block that
        // returns 0.
        std::optional<double> block;
        double trailing;
    };
    for (const Case& c : {Case{std::nullopt, 120}, Case{0.0, 120}, Case{-30.0, 120}, Case{212.0, 212}}) {
        // A trace of -1 marks the case without a block; none of the blocks returns that value.
        SCOPED_TRACE(c.block.value_or(-1));
        content->setCalulateRightOccupiedSpaceBlock(c.block ? NoScannedVolumeViewController::RightOccupiedSpaceBlock(
                                                                  [v = *c.block] { return v; })
                                                            : nullptr);
        content->updateGeneralInfoTrailing();
        drainMainQueue();
        EXPECT_EQ(content->generalInfoTrailing(), c.trailing);
        // QRect::right() is left + width - 1, hence the + 1. With a block of 212 the container's
        // edge is at 1100 - 212 = 888, without one at 1100 - 120 = 980.
        EXPECT_EQ(content->topLevelInfoContainer()->geometry().right() + 1, 1100 - static_cast<int>(c.trailing));
    }
}

TEST_F(ContentViewTest, ADoubleClickOnTheOverviewAsksTheListenerToScan) {
    Listener listener;
    content->setListener(&listener);
    content->updateWithItem(FolderItem::initWithPath(dir.str(), "F", 0, 0, 0), false);
    OverviewVolumeViewController& overview = content->overviewVC();
    // The point is the centre of the block, in the coordinates of the overview's view, which is
    // what mouseDown() expects.
    overview.mouseDown(2, QRectF(overview.volumeInfoContainer()->geometry()).center());
    EXPECT_EQ(listener.scans, 1);
    // The action holds the controller weakly.
    const std::function<void()> action = overview.scanAction();
    // The action was copied out first, because scanAction() returns a reference into the overview,
    // which goes with the controller. Calling the copy afterwards must do nothing, so the count
    // stays at 1.
    content.reset();
    action();
    EXPECT_EQ(listener.scans, 1);
}
