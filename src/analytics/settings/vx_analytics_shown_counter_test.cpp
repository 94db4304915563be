/*
 * Drives the counter through its shared instance and compares both the answers and the dictionary
 * left in the user defaults. The tests cover separate categories, a restart, unusable stored data
 * and many threads at once.
 */
#include "analytics/settings/vx_analytics_shown_counter.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "analytics/settings/analytics_test_support.h"

namespace {

using platform::PlistValue;

using VXAnalyticsShownCounterTest = AnalyticsDefaultsTest;

TEST_F(VXAnalyticsShownCounterTest, CategoriesCountApartAndAcrossRuns) {
    auto counter = VXAnalyticsShownCounter::shared();
    EXPECT_EQ(counter->increment("rate"), 1);
    EXPECT_EQ(counter->increment("news"), 1);
    EXPECT_EQ(counter->increment("rate"), 2);
    EXPECT_EQ(counter->increment("news"), 2);
    EXPECT_EQ(counter->increment("rate"), 3);

    restart();
    // The object is a new one, yet "news" goes on from 2 to 3, so the count came from the stored
    // dictionary and not from memory.
    EXPECT_NE(VXAnalyticsShownCounter::shared(), counter);
    EXPECT_EQ(VXAnalyticsShownCounter::shared()->increment("news"), 3);
    EXPECT_EQ(standard()->dictionaryForKey("a:shown_counts"), (PlistValue::Dictionary {{"news", 3}, {"rate", 3}}));
}

TEST_F(VXAnalyticsShownCounterTest, StoredCountsThatAreNotAllIntegersStartAgainFromEmpty) {
    struct Case {
        const char* name;
        PlistValue stored;
    };
    // One bad value costs the good ones too: in the first two cases the stored 5 for "rate" is
    // dropped with its neighbour, so the next answer is 1 and not 6.
    const Case cases[] = {
        {"one text among integers", PlistValue::Dictionary {{"rate", 5}, {"news", "seven"}}},
        {"a real", PlistValue::Dictionary {{"rate", 5}, {"news", 2.0}}},
        {"not a dictionary", PlistValue::Array {PlistValue(4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standard()->setObject(c.stored, "a:shown_counts");
        EXPECT_EQ(VXAnalyticsShownCounter::shared()->increment("rate"), 1);
        EXPECT_EQ(standard()->dictionaryForKey("a:shown_counts"), (PlistValue::Dictionary {{"rate", 1}}));
    }
}

TEST_F(VXAnalyticsShownCounterTest, CountsFromManyThreadsAddUpExactly) {
    constexpr int kThreads = 8;
    constexpr int kEach = 250;
    // Sized before the threads start, and each thread appends only to its own inner vector, so the
    // answers need no lock.
    std::vector<std::vector<std::int64_t>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                answers[t].push_back(VXAnalyticsShownCounter::shared()->increment("popup"));
                // A second category shares the same stored dictionary, so an overlapping write
                // would lose counts of either. The totals must be 2000 for "popup" and 1000 each
                // for "even" and "odd".
                VXAnalyticsShownCounter::shared()->increment(t % 2 ? "odd" : "even");
            }
        });
    }
    for (auto& t : threads) t.join();

    std::set<std::int64_t> distinct;
    for (const auto& a : answers) distinct.insert(a.begin(), a.end());
    EXPECT_EQ(distinct.size(), std::size_t {kThreads * kEach});  // no count answered twice
    EXPECT_EQ(standard()->dictionaryForKey("a:shown_counts"),
              (PlistValue::Dictionary {{"even", kThreads / 2 * kEach}, {"odd", kThreads / 2 * kEach}, {"popup", kThreads * kEach}}));
}

}  // namespace
