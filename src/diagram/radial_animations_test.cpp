// The drill, free-sector and cut animations of the controller and the ring count during a scan,
// driven by a test clock: what each changes when, and how one that is interrupted completes.

#include <gtest/gtest.h>

#include "diagram/diagram_test_support.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/volume_system_item.h"

namespace {

using namespace diagram_test;

// Drives the controller with a hand-moved clock, so each test picks the exact moment it looks at.
// A test builds a small tree with known sizes, shows it, starts an animation and reads the state
// before, during and after its duration. Nothing progresses between calls to advance, which makes
// the values at the start, half-way and at the end repeatable. Expected fractions follow from the
// folder sizes, so changing a size in a tree means working them out again.
struct Animated : Diagram {
    std::shared_ptr<ManualAnimationClock> clock = std::make_shared<ManualAnimationClock>();
    // The clock has to be in place before any animation starts, because each one takes the clock
    // set at that time.
    Animated() { controller.animations().setAnimationClock(clock); }
    FolderSystemItem* rootNode() const { return controller.rootItem() ? controller.rootItem()->folderNode() : nullptr; }
};

// /r: big (6000 and 3000), mid (sub holding 2000, and 1000), f 500, empty (inner, both of size 0).
struct Tree {
    ItemRef<FolderSystemItem> root = rootFolder("/r");
    ItemRef<FolderSystemItem> big = folder(root.get(), "big");
    ItemRef<FolderSystemItem> mid = folder(root.get(), "mid");
    ItemRef<FolderSystemItem> sub = folder(mid.get(), "sub");
    ItemRef<FolderSystemItem> empty = folder(root.get(), "empty");
    ItemRef<FolderSystemItem> inner = folder(empty.get(), "inner");
    Tree() {
        file(big.get(), "a", 6000);
        file(big.get(), "b", 3000);
        file(sub.get(), "c", 2000);
        file(mid.get(), "d", 1000);
        file(root.get(), "f", 500);
        // Totals come first because the sort compares them: big 9000, mid 3000, f 500, empty 0,
        // together 12500. The start angles expected below depend on this order.
        root->calctotalsize();
        root->sortChildrenBySize(true);
    }
};

TEST(RadialAnimations, DrillInChangesTheRootAtItsEnd) {
    Tree t;
    Animated d;
    d.show(t.root);
    int completions = 0;
    d.controller.startDrillInAnimation(t.big.get(), [&] { ++completions; });
    // Read before the clock moves, so these are the values set by the start call itself.
    auto state = d.controller.animations().drillState();
    EXPECT_EQ(state.animating, 1);
    EXPECT_EQ(state.root, t.big.get());
    EXPECT_EQ(state.totalSize, 9000);
    // big holds only files, so a single ring lies below it.
    EXPECT_EQ(state.subLevels, 1);
    EXPECT_EQ(state.rootSubLevel, 1);
    EXPECT_DOUBLE_EQ(state.rootSkAngle, 0);
    // The hue argument is the middle of big's sector: 9000 / 2 of 12500.
    EXPECT_NEAR(state.rootHue, 0.36, 1e-6);
    // A drill in keeps the old root until its stop step.
    EXPECT_EQ(d.rootNode(), t.root.get());
    EXPECT_DOUBLE_EQ(d.controller.animations().rdAnimation()->duration(), 0.2);

    d.clock->advance(0.1);
    // Half of the 0.2 seconds has passed. The tolerance leaves room for the timing curve, which is
    // expected to cross 0.5 at its middle.
    EXPECT_NEAR(d.controller.animations().drillState().progress, 0.5, 1e-3);
    EXPECT_NEAR(d.controller.animations().drawAlpha(), 0.5, 1e-3);
    // Shows that the frame's value was applied with the view's updates held.
    EXPECT_GT(d.view.suspensions, 0);
    d.clock->advance(0.1);
    EXPECT_FALSE(d.controller.animations().isDrillAnimating());
    EXPECT_FALSE(d.controller.isRDAnimating());
    EXPECT_EQ(d.rootNode(), t.big.get());
    EXPECT_EQ(completions, 1);
}

TEST(RadialAnimations, DrillIntoAnEmptyFolderUsesATotalOfOne) {
    Tree t;
    Animated d;
    d.show(t.root);
    d.controller.animations().startDrillInAnimation(t.empty.get(), 1, 0.8);
    // The folder's size is 0, and the start raises it to 1.
    EXPECT_EQ(d.controller.animations().drillState().totalSize, 1);
    d.clock->advance(0.2);
    EXPECT_EQ(d.rootNode(), t.empty.get());
}

TEST(RadialAnimations, DrillOutShowsTheAncestorAtOnceAndShrinksTheOldRoot) {
    Tree t;
    Animated d;
    d.show(t.sub);
    d.controller.startDrillOutAnimation(t.root.get());
    const auto state = d.controller.animations().drillState();
    // The clock has not moved yet, so the root was changed by the start call and not by the stop
    // step.
    EXPECT_EQ(d.rootNode(), t.root.get());
    EXPECT_EQ(state.animating, 2);
    EXPECT_EQ(state.root, t.sub.get());
    // Two steps up: from sub to mid, then from mid to the root.
    EXPECT_EQ(state.rootSubLevel, 2);
    EXPECT_EQ(state.totalSize, 2000);
    // sub starts after big (9000) in the root's 12500.
    EXPECT_NEAR(state.rootSkAngle, 9000.0 / 12500, 1e-9);
    EXPECT_NEAR(state.rootHue, (1000.0 + 9000) / 12500, 1e-6);
    d.clock->advance(0.2);
    EXPECT_FALSE(d.controller.animations().isDrillAnimating());
    EXPECT_EQ(d.rootNode(), t.root.get());
}

// Each case meets a different guard: a target total below 1, a current root with no folder node,
// and a distance of 0 levels. All must change the root and complete without the clock moving.
TEST(RadialAnimations, DrillOutsThatJumpWithoutAnimation) {
    Tree t;
    const auto location = FolderItem::initWithPath("/r", "r", 0, 0, 0);
    struct Case {
        const char* name;
        std::shared_ptr<VolumeFolderProtocol> from;
        FolderSystemItem* to;
    } const cases[] = {
        {"to an ancestor of size 0", VolumeFolderProtocol::forFolder(t.inner), t.empty.get()},
        {"from an unscanned location", VolumeFolderProtocol::forLocation(location), t.mid.get()},
        {"to the root itself", VolumeFolderProtocol::forFolder(t.mid), t.mid.get()},
    };
    for (const Case& c : cases) {
        // A fresh controller for each case keeps one case's root from affecting the next.
        Animated d;
        d.controller.setRoot(c.from);
        int completions = 0;
        d.controller.startDrillOutAnimation(c.to, [&] { ++completions; });
        EXPECT_FALSE(d.controller.isRDAnimating()) << c.name;
        EXPECT_EQ(d.rootNode(), c.to) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
    }
}

TEST(RadialAnimations, ADrillDuringADrillCompletesTheFirst) {
    Tree t;
    Animated d;
    d.show(t.root);
    int first = 0, second = 0;
    d.controller.startDrillInAnimation(t.mid.get(), [&] { ++first; });
    d.clock->advance(0.1);
    // Starting the second drill stops the first half-way, which runs its stop step and its
    // completion before the new state is recorded.
    d.controller.animations().startDrillInAnimation(t.sub.get(), 1, 0, [&] { ++second; });
    EXPECT_EQ(first, 1);
    // The interrupted drill still lands on its own target, so mid is the root while the drill
    // towards sub runs.
    EXPECT_EQ(d.rootNode(), t.mid.get());
    EXPECT_EQ(d.controller.animations().drillState().root, t.sub.get());
    d.clock->advance(0.2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(d.rootNode(), t.sub.get());
}

TEST(RadialAnimations, TogglingTheFreeSectorTwiceCompletesTheFirstAtItsFinalValue) {
    auto volume = VolumeSystemItem::initWithPath("/v", 10'000, 6'000);
    // The files add up to 4000, the 10000 of the volume less its 6000, so the full ratio is 0.4.
    file(volume.get(), "x", 3'000);
    file(volume.get(), "y", 1'000);
    volume->calctotalsizeex();
    volume->sortChildrenBySize(true);
    Animated d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(volume));
    ASSERT_EQ(d.controller.totalSize(), 4'000);

    d.controller.animations().setDrawFreeSector();
    EXPECT_TRUE(d.controller.drawFreeSector());
    EXPECT_TRUE(volume->getUseFreeSector());
    d.clock->advance(0.1);
    // Half-way on the curve the total lies half-way between the occupied and the volume size in
    // ratio: 4000 / (0.7).
    EXPECT_EQ(d.controller.totalSize(), static_cast<std::int64_t>(4'000 / 0.7));
    d.controller.animations().setDrawFreeSector();
    EXPECT_FALSE(d.controller.drawFreeSector());
    // The first toggle was forced to its end, where the ratio is 0.4 and the total 4000 / 0.4 =
    // 10000. The second starts from there and not from the half-way 5714.
    EXPECT_EQ(d.controller.totalSize(), 10'000);
    d.clock->advance(0.2);
    EXPECT_FALSE(d.controller.isRDAnimating());
    // With the sector gone the ratio is back at 1, and the total is the occupied size alone.
    EXPECT_EQ(d.controller.totalSize(), 4'000);
    EXPECT_DOUBLE_EQ(d.controller.fullRatio(), 1.0);
    EXPECT_FALSE(volume->getUseFreeSector());
}

TEST(RadialAnimations, RingsDuringAScanComeOnePerSecond) {
    const std::int64_t total = 1'000'000;
    struct Step {
        double after;
        int rings;
    };
    struct Case {
        const char* name;
        MaxSizesByLevels sizes;
        std::vector<Step> steps;
        int afterStop;
    } const cases[] = {
        {"deep sizes", sizesDownTo(5, total), {{0, 1}, {0.5, 1}, {0.5, 2}, {1, 3}}, 5},
        {"sizes allowing 2", sizesDownTo(2, total), {{0, 1}, {1, 2}, {1, 2}, {3, 2}}, 2},
    };
    for (const Case& c : cases) {
        Animated d;
        // The scan's start time is taken here, so the seconds are counted from this call.
        d.controller.StartAnimation();
        d.controller.setRoot(std::make_shared<SizesRoot>(total, c.sizes));
        for (const Step& step : c.steps) {
            d.clock->advance(step.after);
            d.controller.initCountOfSublevels();
            EXPECT_EQ(d.controller.subLevels(), step.rings) << c.name << " after +" << step.after;
        }
        d.controller.StopAnimation();
        // Once the scan has stopped, the limit by time no longer applies and the count goes
        // straight to what the sizes allow.
        d.controller.initCountOfSublevels();
        EXPECT_EQ(d.controller.subLevels(), c.afterStop) << c.name;
    }
}

TEST(RadialAnimations, CutLowersTotalsByTheRemovedSizeAndSortsAtTheEnd) {
    auto root = rootFolder("/r");
    auto a = folder(root.get(), "a");
    file(a.get(), "x", 4'000);
    file(a.get(), "y", 1'000);
    file(root.get(), "b", 3'000);
    auto gone = file(root.get(), "gone", 200);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    std::vector<ItemRef<FileSystemItem>> removing;
    ASSERT_TRUE(root->updateRemovingItemsByPaths({"/r/a/x", "/r/gone"}, removing));
    ASSERT_EQ(removing.size(), 2u);
    // One removed item has already left its tree: it is skipped.
    root->removeChildAndRecalc(removing[1].get());
    ASSERT_EQ(root->gettotalsize(), 8'000);

    Animated d;
    d.show(root);
    d.controller.animations().setCutItems(removing, {});
    d.controller.startCutAnimation();
    EXPECT_TRUE(d.view.inputBlocked);
    EXPECT_DOUBLE_EQ(d.controller.animations().rdAnimation()->duration(), 1.0);
    for (int i = 0; i < 9; ++i) {
        d.clock->advance(0.1);
        // Both folders lose what x lost, and nothing moves before the end.
        EXPECT_EQ(8'000 - root->gettotalsize(), 5'000 - a->gettotalsize());
        EXPECT_EQ(root->children().front(), a.get());
    }
    // a is now smaller than b's 3000 yet was still first in the last pass, which proves that no
    // sorting happened during the cut.
    EXPECT_LT(a->gettotalsize(), 3'000);
    d.clock->advance(0.1);
    EXPECT_FALSE(d.controller.isRDAnimating());
    EXPECT_FALSE(d.view.inputBlocked);
    EXPECT_EQ(a->gettotalsize(), 1'000);
    EXPECT_EQ(root->gettotalsize(), 4'000);
    ASSERT_EQ(a->children().size(), 1u);
    EXPECT_EQ(a->children().front()->getFullPath(), "/r/a/y");
    ASSERT_EQ(root->children().size(), 2u);
    // The final sort puts b with 3000 ahead of a, which is left with 1000.
    EXPECT_EQ(root->children().front()->getFullPath(), "/r/b");
    EXPECT_EQ(d.shell.listRoots.back(), root.get());
}

}  // namespace
