#include "platform/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/dispatch.h"

namespace platform {
namespace {

TEST(ParallelForTest, RunsEveryTaskOnceAndReturnsAfterTheLast) {
    for (std::size_t count : {0u, 1u, 2u, 7u, 10000u}) {
        std::vector<std::atomic<int>> runs(count);
        parallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " tasks, task " << i;
    }
}

TEST(ParallelForTest, UsesSeveralThreads) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    parallelFor(64, [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard guard(mutex);
        threads.insert(std::this_thread::get_id());
    }, 4);
    EXPECT_GT(threads.size(), 1u);
    EXPECT_LE(threads.size(), 5u);  // four helpers and the caller
}

// Every pool thread is held up: the caller runs the whole loop itself instead of waiting.
TEST(ParallelForTest, FinishesWhileThePoolIsBusy) {
    DispatchSemaphore release;
    DispatchGroup blockers;
    constexpr int kBlockers = 32;  // more than the pool has threads
    for (int i = 0; i < kBlockers; ++i) {
        blockers.async(DispatchQueue::global(QualityOfService::UserInteractive), [release] { release.wait(); });
    }
    std::atomic<int> ran{0};
    parallelFor(100, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 100);
    for (int i = 0; i < kBlockers; ++i) release.signal();
    EXPECT_TRUE(blockers.wait(Seconds(10)));
}

// Loops run from pool blocks inside loops never wait on one another.
TEST(ParallelForTest, NestedLoopsFinish) {
    std::atomic<int> ran{0};
    parallelFor(16, [&](std::size_t) { parallelFor(16, [&](std::size_t) { ++ran; }); });
    EXPECT_EQ(ran.load(), 256);
}

}  // namespace
}  // namespace platform
