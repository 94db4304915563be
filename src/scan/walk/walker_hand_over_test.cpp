// The walkers' hand-over to the main thread: blocks run in the order they were queued, a turn
// that has spent its time lets the main thread's other work run before the rest, and the end
// of a walk runs everything at once.

#include "scan/walk/walker_hand_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/run_loop.h"

namespace {

using namespace std::chrono_literals;

TEST(WalkerHandOver, BlocksOfSeveralThreadsRunOnTheMainThreadEachThreadsInItsOrder) {
    auto handOver = std::make_shared<WalkerHandOver>();
    constexpr int kThreads = 8;
    constexpr int kBlocks = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> ran{0};
    bool offMain = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i) {
                handOver->push([&, t, i] {
                    offMain |= !platform::RunLoop::isMainThread();
                    seen[t].push_back(i);
                    ++ran;
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ran == kThreads * kBlocks; }, platform::Seconds(10)));
    EXPECT_FALSE(offMain);
    for (const auto& order : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kBlocks));
        for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(order[i], i);
    }
    EXPECT_TRUE(handOver->empty());
}

TEST(WalkerHandOver, ATurnThatHasSpentItsTimeLetsWhatWasPostedMeanwhileRunFirst) {
    auto handOver = std::make_shared<WalkerHandOver>(3ms);
    std::vector<char> order;
    for (int i = 0; i < 6; ++i) {
        handOver->push([&] {
            std::this_thread::sleep_for(2ms);
            order.push_back('w');
        });
    }
    platform::RunLoop::main().post([&] { order.push_back('E'); });  // an event behind the first turn
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return order.size() == 7; }, platform::Seconds(10)));
    // The first turn ran two blocks at most (each takes 2 ms of its 3), the event came next.
    const auto event = std::find(order.begin(), order.end(), 'E') - order.begin();
    EXPECT_GE(event, 1);
    EXPECT_LE(event, 2);
    EXPECT_TRUE(handOver->empty());
}

TEST(WalkerHandOver, DrainAllRunsEverythingQueuedAndWhatItQueuesAndALateTurnFindsNothing) {
    auto handOver = std::make_shared<WalkerHandOver>(0ms);
    std::vector<int> order;
    handOver->push([&] {
        order.push_back(1);
        handOver->push([&] { order.push_back(3); });
    });
    handOver->push([&] { order.push_back(2); });
    handOver->drainAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The turn posted by the first push still runs, finds nothing and lets the next push post.
    platform::RunLoop::main().processPending();
    handOver->push([&] { order.push_back(4); });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return order.size() == 4; }, platform::Seconds(10)));
}

TEST(WalkerHandOver, WhileStartedTheTimerTakesTheBlocksAndNoPushPostsAndStopHandsOnWhatWaits) {
    auto handOver = std::make_shared<WalkerHandOver>();
    handOver->start(std::chrono::hours(1));
    int ran = 0;
    handOver->push([&] { ++ran; });
    platform::RunLoop::main().processPending();
    EXPECT_EQ(ran, 0);  // nothing posted, and the timer is not due
    handOver->stop();
    platform::RunLoop::main().processPending();
    EXPECT_EQ(ran, 1);

    handOver->start(1ms);
    for (int i = 0; i < 3; ++i) handOver->push([&] { ++ran; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ran == 4; }, platform::Seconds(10)));
    handOver->stop();
}

TEST(WalkerHandOver, ATickThatLeavesBlocksGoesOnAtOnceInTurnsPostedBehindOtherWork) {
    // Turns of one block each, a tick every 200 ms: waiting for the ticks would run five of
    // the hundred blocks by the time the mark is looked at.
    auto handOver = std::make_shared<WalkerHandOver>(0ms);
    handOver->start(200ms);
    int ran = 0;
    for (int i = 0; i < 100; ++i) handOver->push([&] { ++ran; });
    int ranAtMark = -1;
    platform::RunLoopTimer mark = platform::RunLoop::main().after(platform::Seconds(1.0), [&] { ranAtMark = ran; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ranAtMark >= 0; }, platform::Seconds(10)));
    EXPECT_EQ(ranAtMark, 100);
    handOver->stop();
    EXPECT_TRUE(handOver->empty());
}

TEST(WalkerHandOver, ATurnPostedForAHandOverThatIsGoneDoesNothing) {
    bool ran = false;
    {
        auto handOver = std::make_shared<WalkerHandOver>();
        handOver->push([&] { ran = true; });
    }
    platform::RunLoop::main().processPending();
    EXPECT_FALSE(ran);
}

}  // namespace
