/*
 * Drives a SearcherManager with fake searchers and a hand-moved clock, so that a day's expiry runs
 * in moments. The fixture hands the manager the fake time's clock and scheduler and a factory
 * whose searchers only count their starts. A test starts the manager, turns the main loop, and
 * then plays the searchers' part by calling the report methods itself. What it checks is the start
 * counts, the infos the finder recorded, the total size and the timers still live.
 */
#include "search/background/searcher_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "search/background/background_test_support.h"

using namespace searchertest;
using platform::PlistValue;

namespace {

// Counts its starts; reports only when the test says so.
class FakeSearcher : public CoreSearcher {
public:
    // The counters belong to the fixture and are held by reference, so they keep adding up across
    // searchers the manager makes for the same kind.
    FakeSearcher(int kind, std::array<int, 4>& starts) : CoreSearcher({}), kind_(kind), starts_(starts) {}
    void start(std::weak_ptr<SearcherManager>) override { ++starts_[static_cast<std::size_t>(kind_)]; }

private:
    int kind_;
    std::array<int, 4>& starts_;
};

class SearcherManagerTest : public ::testing::Test {
protected:
    // Cleared before and after each test, because a rescan time stored by one test would otherwise
    // change the expiry the next one sees.
    SearcherManagerTest() { platform::UserDefaults::resetForTesting(); }
    ~SearcherManagerTest() override { platform::UserDefaults::resetForTesting(); }

    // Moving `time_.now` changes the age of results but runs no scheduled block; a test calls the
    // block itself. The factory captures the fixture, so a manager must not outlive it.
    std::shared_ptr<SearcherManager> makeManager() {
        SearcherContext context;
        context.now = time_.clock();
        return SearcherManager::make(context, time_.scheduler(), [this](int kind) {
            return std::make_shared<FakeSearcher>(kind, starts_);
        });
    }
    // The junk searcher starts from the main loop.
    void turnLoop() { platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05)); }
    // One report per kind, with sizes that stay readable in a sum: 1 + 2 + 4 = 7 for junk, 100 +
    // 200 = 300 for applications, then 1000 and 10000, 11307 together.
    void reportAll(SearcherManager& manager) {
        manager.onCacheAndDownloadsSearcherDoneWithDict(
            {{"CachesSize", PlistValue(1)}, {"DownloadsSize", PlistValue(2)}, {"TrashSize", PlistValue(4)}});
        manager.onSpotlightAppsSearcherDoneWithApps({{"/a.app", 100, {}}, {"/b.app", 200, {}}});
        manager.onSpotlightLargeOldSearcherDoneWithFiles({{"/big", 1000, {}}});
        manager.onDuplicatesSearcherDoneWithDict({{"Size", PlistValue(10000)}, {"Count", PlistValue(2)}});
    }

    testsupport::ScopedHome home_;
    FakeTime time_;
    std::array<int, 4> starts_{};
};

TEST_F(SearcherManagerTest, KeepsResultsForADayAndReportsThemAgain) {
    auto manager = makeManager();
    auto finder = std::make_shared<RecordingFinder>();
    EXPECT_EQ(manager->rescanTime(), 86400.0f);
    manager->startSearchWithDelegate(finder, false);
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{1, 1, 1, 1}));

    // Nothing counts until all four have reported.
    manager->onCacheAndDownloadsSearcherDoneWithDict(
        {{"CachesSize", PlistValue(1)}, {"DownloadsSize", PlistValue(2)}, {"TrashSize", PlistValue(4)}});
    EXPECT_EQ(manager->getTotalCalculatedSize(), 0u);
    reportAll(*manager);
    EXPECT_EQ(manager->getTotalCalculatedSize(), 7u + 300 + 1000 + 10000);
    // The single junk report plus the four of reportAll: indexes 0 and 1 are both junk, 2
    // applications, 3 large and old, 4 duplicates.
    ASSERT_EQ(finder->infos.size(), 5u);
    EXPECT_EQ(finder->infos[2].fileCategory(), DiskUsageCategoryType::applications);
    EXPECT_EQ(finder->infos[2].count(), 2u);
    EXPECT_EQ(finder->infos[2].size(), 300u);
    EXPECT_EQ(finder->infos[3].fileCategory(), DiskUsageCategoryType::largeAndOld);
    EXPECT_EQ(finder->infos[4].getTotalSize(), 10000u);

    // Within the day: the kept results again, no searcher.
    finder->infos.clear();
    time_.now += std::chrono::hours(23);
    manager->startSearchForced(false);
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{1, 1, 1, 1}));
    ASSERT_EQ(finder->infos.size(), 4u);
    EXPECT_EQ(finder->infos[0].getTotalSize(), 7u);

    // Forced: all four again, and nothing kept.
    manager->startSearchForced(true);
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{2, 2, 2, 2}));
    // The fakes have not reported since the forced start, so a total other than 0 would mean old
    // results survived it.
    EXPECT_EQ(manager->getTotalCalculatedSize(), 0u);
}

TEST_F(SearcherManagerTest, ResultsExpireAndTheRestartComesAfterTheRescanTime) {
    // Stored before the manager is made, because the interval is expected to be 60 right after
    // construction.
    platform::UserDefaults::standard()->setInteger(60, SearcherManager::kRescanTimeKey);
    auto manager = makeManager();
    auto finder = std::make_shared<RecordingFinder>();
    EXPECT_EQ(manager->rescanTime(), 60.0f);
    manager->startSearchWithDelegate(finder, false);
    turnLoop();
    reportAll(*manager);

    ASSERT_EQ(time_.live().size(), 1u);
    EXPECT_EQ(time_.live()[0]->seconds, 60.0);
    time_.now += std::chrono::seconds(60);
    manager->startSearchForced(false);  // exactly 60 s: still kept
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{1, 1, 1, 1}));
    ASSERT_EQ(time_.live().size(), 1u);  // the earlier restart was cancelled

    time_.now += std::chrono::seconds(1);
    // 61 s after the first search. The start at 60 s only repeated kept results and must not have
    // renewed their age, or this one would not search.
    manager->startSearchForced(false);
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{2, 2, 2, 2}));

    // The scheduled restart searches everything.
    const auto restart = time_.live();
    ASSERT_EQ(restart.size(), 1u);
    // The clock has not moved since the last search, so a third round of starts shows that the
    // scheduled restart is a forced one.
    restart[0]->block();
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{3, 3, 3, 3}));
}

TEST_F(SearcherManagerTest, OtherKindNumbersDoNothingAndReportsNeedADelegate) {
    auto manager = makeManager();
    manager->startSearchForType(4);
    manager->startSearchForType(-1);
    turnLoop();
    EXPECT_EQ(starts_, (std::array<int, 4>{0, 0, 0, 0}));

    auto finder = std::make_shared<RecordingFinder>();
    manager->startSearchWithDelegate(finder, false);
    manager->notifyDelegatAboutInfo({{"Size", PlistValue(5)}}, 7);
    EXPECT_TRUE(finder->infos.empty());
    // Drops the only strong reference, so the manager's weak delegate is expired when the reports
    // arrive.
    finder.reset();
    reportAll(*manager);  // no listener: kept, not reported
    EXPECT_EQ(manager->getTotalCalculatedSize(), 7u + 300 + 1000 + 10000);
}

}  // namespace
