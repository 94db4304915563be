/*
 * Tests the purgeable-space cleaner against a scripted service and a clock moved by hand, so
 * periods of 300 s and 120 s take no real time. The fixture builds the cleaner; tests post
 * activation notices or call it directly, run the main loop until it is idle, then look at the
 * paths estimated, the tree's sizes and what the listener recorded. Vanished items are checked
 * against a real temporary folder.
 */
#include "sidebar/purgeable/purgeable_space_cleaner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scan/tree/folder_system_item.h"
#include "sidebar/purgeable/purgeable_test_support.h"
#include "testsupport/temp_home.h"

namespace {

using namespace purgeable_test;
using State = localization::DoCollectionCurrentOperationState;

// The order of the fields matters: the cleaner comes last, so it is destroyed first, while the
// notification centre it refers to is still alive.
struct CleanerTest : ::testing::Test {
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    platform::NotificationCenter center;
    RecordingListener listener;
    std::vector<QUrl> opened;
    std::shared_ptr<PurgeableSpaceCleaner> cleaner;

    // The empty default still counts as a given list, so no folder is searched; it does not select
    // the cleaner's own seven folders.
    void make(std::vector<std::string> folders = {}, int target = 0) {
        cleaner = PurgeableSpaceCleaner::make(
            {service, clock, &center, std::move(folders), target, [this](const QUrl& url) { opened.push_back(url); }});
        cleaner->setListener(&listener);
    }
    void TearDown() override {
        // The cleaner keeps a plain pointer to the listener, so that is cleared first; settle()
        // then runs what is still posted while the fixture exists.
        if (cleaner) cleaner->setListener(nullptr);
        settle();
    }
    bool idle() const { return cleaner->stackSize() == 0 && !cleaner->hasCurGetOperation(); }
    void waitIdle() { ASSERT_TRUE(runMainUntil([&] { return idle(); })); }
};

TEST_F(CleanerTest, PassesRunWhileActiveAtMostOncePer120SecondsInOrderAndOneAtATime) {
    make();
    VolumeTree a("/a"), b("/b"), c("/c");
    for (auto* tree : {&a, &b, &c}) {
        // 1000 equals the size VolumeTree gives its purgeable item by default, so the pass finds
        // no change.
        service->setEstimates(tree->root->path(), {1000});
        cleaner->startObserveFor(tree->purgeable.get());
    }
    // A later tree of the same volume replaces the earlier one.
    VolumeTree newerC("/c");
    cleaner->startObserveFor(newerC.root.get());
    EXPECT_EQ(cleaner->cachedVolumes().at("/c").get(), newerC.root.get());

    // Too soon after the cleaner was made: the timer starts, no pass.
    center.post(PurgeableSpaceCleaner::kDidBecomeActive);
    settle();
    EXPECT_TRUE(service->estimated().empty());
    EXPECT_EQ(clock->timersRunning(), 1u);

    // From here the time since the start runs 121, 181, 480, 482 s: the pass at 121 holds back the
    // activation at 181, whose new timer falls due at 481.
    clock->advance(121);
    center.post(PurgeableSpaceCleaner::kDidBecomeActive);
    EXPECT_EQ(clock->timersRunning(), 1u) << "each activation replaces the timer";
    waitIdle();
    EXPECT_EQ(service->estimated(), (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_TRUE(listener.results.empty()) << "unchanged estimates tell nobody";
    EXPECT_EQ(a.purgeable->gettotalsize(), 1000);

    // Active again within 120 s of that pass: no second pass.
    clock->advance(60);
    center.post(PurgeableSpaceCleaner::kDidBecomeActive);
    settle();
    EXPECT_EQ(service->estimated().size(), 3u);

    // The timer of the last activation ticks 300 s after it.
    clock->advance(299);
    settle();
    EXPECT_EQ(service->estimated().size(), 3u);
    clock->advance(2);
    // The tick is only queued on the main loop at this point, so idle() alone would hold too
    // early; the count of six shows that the second pass ran.
    ASSERT_TRUE(runMainUntil([&] { return service->estimated().size() == 6 && idle(); }));

    center.post(PurgeableSpaceCleaner::kDidResignActive);
    EXPECT_EQ(clock->timersRunning(), 0u);
    clock->advance(1000);
    settle();
    EXPECT_EQ(service->estimated().size(), 6u);
    // Becoming active long after the last pass passes at once.
    center.post(PurgeableSpaceCleaner::kDidBecomeActive);
    ASSERT_TRUE(runMainUntil([&] { return service->estimated().size() == 9 && idle(); }));
}

TEST_F(CleanerTest, SingleUpdatesQueueBehindTheWorkAndSkipWhatIsNoVolume) {
    make();
    VolumeTree a("/a"), b("/b");
    service->setEstimates("/a", {1000});
    service->setEstimates("/b", {1000});
    // A folder scan's tree and a root without pseudo-item are left out.
    ItemRef<FolderSystemItem> folderScan = FolderSystemItem::initWithPathSize("/home/docs", nullptr, 0, 0, false, false);
    ItemRef<FileSystemItem> inFolder = FileSystemItem::initWithPathSize("x", folderScan.get(), 5, 0, false, false);
    cleaner->updateValueFor(inFolder.get());
    cleaner->startObserveFor(folderScan.get());
    EXPECT_TRUE(idle());
    EXPECT_TRUE(cleaner->cachedVolumes().empty());
    ItemRef<VolumeSystemItem> bare = VolumeSystemItem::initWithPath("/bare", 10, 5);

    cleaner->updateValueFor(a.purgeable.get());
    // The root without a pseudo-item sits between two usable volumes to show that it is skipped
    // without holding up the one behind it; an estimate for it would add /bare to the list.
    cleaner->updateValueFor(bare.get());
    cleaner->updateValueFor(b.root.get());
    waitIdle();
    EXPECT_EQ(service->estimated(), (std::vector<std::string>{"/a", "/b"}));
}

TEST(PurgeableSpaceCleanerRule, OnlyTheEndOfAMoveRemoveOrCopyAsksForAnUpdate) {
    for (int oldState = 0; oldState <= 4; ++oldState) {
        for (int newState = 0; newState <= 4; ++newState) {
            // Of the 25 pairs three are true: 1, 2 or 3 going to 0. State 4 going to 0 is false,
            // and so is a change between two busy states such as 1 to 2.
            const bool expected = newState == 0 && (oldState == 1 || oldState == 2 || oldState == 3);
            EXPECT_EQ(PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(State(oldState), State(newState)),
                      expected)
                << oldState << " -> " << newState;
        }
    }
}

// A volume whose cache folder holds what is still on disk and what has gone.
struct ScannedCaches {
    // Initialisers below use fields declared above them, so the order must stay: folder on disk,
    // paths, tree, then the nodes inside the tree.
    testsupport::TempDir dir;
    std::string volume = dir.path().string() + "/vol";
    std::string caches = volume + "/Caches";
    VolumeTree tree{volume, 10'000};
    ItemRef<FolderSystemItem> cachesNode = FolderSystemItem::initWithPathSize("Caches", tree.root.get(), 0, 0, false, false);
    ItemRef<FolderSystemItem> keptDir = FolderSystemItem::initWithPathSize("kept", cachesNode.get(), 0, 0, false, false);
    ItemRef<FolderSystemItem> goneDir = FolderSystemItem::initWithPathSize("gone", cachesNode.get(), 0, 0, false, false);
    const std::string oddName = "\xff\xfe-gone.bin";  // not UTF-8

    ScannedCaches() {
        // Only kept is made on disk; gone exists in the tree alone, so the search should name that
        // folder once, with 500 + 600 = 1100, and not its two files.
        std::filesystem::create_directories(caches + "/kept");
        file(cachesNode.get(), "kept.bin", 100, true);
        file(cachesNode.get(), oddName, 200, false);
        file(cachesNode.get(), "\xff-kept.bin", 300, true);
        file(keptDir.get(), "inner-gone.bin", 400, false);
        file(goneDir.get(), "a.bin", 500, false);
        file(goneDir.get(), "b.bin", 600, false);
        // A link whose target has gone is still there.
        file(cachesNode.get(), "dangling", 700, false);
        EXPECT_EQ(::symlink((caches + "/nowhere").c_str(), (caches + "/dangling").c_str()), 0);
        // Runs after the last file is added, because the search takes folder sizes from the tree's
        // totals.
        tree.root->calctotalsize();
    }
    void file(FolderSystemItem* parent, const std::string& name, std::int64_t size, bool onDisk) {
        nodes.push_back(FileSystemItem::initWithPathSize(name, parent, size, 0, false, false));
        // One byte is written whatever the size in the tree: the disk is asked only whether the
        // item exists, and sizes come from the tree.
        if (onDisk) std::ofstream(parent->getFullPath() + "/" + name) << "x";
    }
    std::vector<std::string> folders() const { return {caches + "/", volume + "/NotScanned/"}; }
    std::vector<ItemRef<FileSystemItem>> nodes;
};

TEST_F(CleanerTest, ADroppedEstimateFindsWhatVanishedAndTellsTheDiagramOnlyWhenItShowsTheVolume) {
    struct Case {
        const char* name;
        std::uint64_t estimate;
        bool onScreen;
        std::vector<std::string> paths;  // relative to Caches; empty: no search or nothing told
        std::int64_t deleted;
    };
    const Case cases[] = {
        {"grown, on screen: no search", 15'000, true, {}, 0},
        {"dropped, on screen", 4'000, true, {"\xff\xfe-gone.bin", "gone", "kept/inner-gone.bin"}, 200 + 1100 + 400},
        {"dropped, elsewhere", 4'000, false, {}, 0},
    };
    for (const Case& c : cases) {
        ScannedCaches scanned;
        make(scanned.folders());
        listener = RecordingListener();
        listener.onScreen = c.onScreen ? scanned.tree.purgeable.get() : nullptr;
        service->setEstimates(scanned.volume, {c.estimate});
        // Read before the update, since the recording listener applies the new sizes as soon as it
        // is told.
        const std::int64_t unscannedBefore = scanned.tree.unscanned->gettotalsize();

        cleaner->updateValueFor(scanned.tree.root.get());
        waitIdle();
        EXPECT_EQ(scanned.tree.purgeable->gettotalsize(), std::int64_t(c.estimate)) << c.name;
        if (!c.onScreen) {
            EXPECT_TRUE(listener.results.empty()) << c.name;
            EXPECT_EQ(scanned.cachesNode->children().size(), 6u) << c.name << ": the tree keeps its items";
            continue;
        }
        // The grown case is told too, with an empty list of paths.
        ASSERT_EQ(listener.cleanedPaths.size(), 1u) << c.name;
        std::vector<std::string> expected;
        for (const std::string& path : c.paths) expected.push_back(scanned.caches + "/" + path);
        std::vector<std::string> got = listener.cleanedPaths.front();
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.name;
        // Space the deleted items do not account for shows up as unscanned space.
        const std::int64_t freed = 10'000 - std::int64_t(c.estimate);
        // Dropped: 10000 - 4000 = 6000 freed, of which 1700 is deleted items, so unscanned space
        // grows by 4300. Grown: 10000 - 15000 is negative, and max() makes the expected growth 0.
        EXPECT_EQ(scanned.tree.unscanned->gettotalsize() - unscannedBefore, std::max<std::int64_t>(freed - c.deleted, 0))
            << c.name;
        cleaner->setListener(nullptr);
    }
}

TEST_F(CleanerTest, NoPurgeableSpaceHereMeansNoTimerNoCacheNoEstimate) {
    EXPECT_FALSE(platform::PurgeableSpaceService::shared()->isSupported());
    service->supported = false;
    make();
    VolumeTree a("/a");
    cleaner->startObserveFor(a.root.get());
    EXPECT_TRUE(cleaner->cachedVolumes().empty());
    // Well past the 120 s minimum, so the interval between passes cannot be what keeps the
    // estimates away.
    clock->advance(500);
    center.post(PurgeableSpaceCleaner::kDidBecomeActive);
    cleaner->updateValueFor(a.root.get());
    cleaner->freeUpPurgeableSpace(*a.purgeable);
    settle();
    // Counts timers ever scheduled, so one started and cancelled again would show as well.
    EXPECT_EQ(clock->timersScheduled(), 0u);
    EXPECT_TRUE(service->estimated().empty());
    EXPECT_FALSE(cleaner->specialItem());
    EXPECT_TRUE(idle());
}

TEST(PurgeableSpaceService, TheSystemsServiceHereHasNoneAndFailsARecovery) {
    const auto service = platform::PurgeableSpaceService::shared();
    EXPECT_FALSE(service->isSupported());
    EXPECT_EQ(service->recoveryEstimate("/"), 0u);
    EXPECT_TRUE(service->availableCapacity("/").has_value());
    EXPECT_FALSE(service->availableCapacity("/no/such/place").has_value());
    const auto queue = platform::DispatchQueue::serial("test.recovery");
    std::optional<std::string> error;
    std::atomic<bool> onQueue{false}, called{false};
    service->startRecovery("/", 100, queue, [&](std::optional<std::string> e) {
        error = std::move(e);
        onQueue = queue.isCurrent();
        // error is a plain variable written on the recovery queue; the atomic store to called
        // comes last, so the main thread may read error once it sees true.
        called = true;
    });
    ASSERT_TRUE(runMainUntil([&] { return called.load(); }));
    EXPECT_TRUE(onQueue);
    EXPECT_TRUE(error.has_value());
}

}  // namespace
