/*
 * Exercises the loop through its public calls: posting from several threads, timers, cancelling,
 * stopping, nested servicing and the wake descriptor. The first test uses the shared main loop,
 * and each of the others builds its own, so nothing queued carries over between them. The test
 * thread does the servicing, which lets blocks and ticks write plain local variables without a
 * lock. Time-outs of several seconds are ceilings for slow machines; a passing run normally ends
 * much sooner.
 */
#include "platform/run_loop.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::RunLoop;

namespace {

// A timeoutMs of 0 asks about this moment without waiting. poll() answers 1 when the descriptor is
// ready and 0 when the time ran out.
bool readable(int fd, int timeoutMs) {
    pollfd pfd{fd, POLLIN, 0};
    return poll(&pfd, 1, timeoutMs) == 1;
}

}  // namespace

TEST(RunLoop, BlocksPostedFromSeveralThreadsRunOnTheMainThreadInPostingOrder) {
    RunLoop& loop = RunLoop::main();
    ASSERT_TRUE(RunLoop::isMainThread());
    constexpr int threads = 4, perThread = 250;
    std::mutex postingOrder;  // makes the order in which posts happen observable
    int posted = 0;
    std::vector<int> ran;
    std::atomic<int> offMain{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            EXPECT_FALSE(RunLoop::isMainThread());
            for (int i = 0; i < perThread; ++i) {
                // Held over both taking the number and posting, so that number n is also the nth
                // block in the queue; otherwise two workers could post in the opposite order to
                // their numbers.
                std::lock_guard lock(postingOrder);
                int n = posted++;
                loop.post([&ran, &offMain, n] {
                    if (!RunLoop::isMainThread()) ++offMain;
                    ran.push_back(n);
                });
            }
        });
    }
    // Servicing runs alongside the workers, so the 1000 blocks arrive over many batches and order
    // has to hold across them.
    EXPECT_TRUE(loop.runUntil([&] { return ran.size() == threads * perThread; }, 10s));
    for (auto& w : workers) w.join();
    EXPECT_EQ(offMain.load(), 0);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(threads * perThread));
    for (int i = 0; i < threads * perThread; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST(RunLoop, RunUntilAnswersWhetherTheConditionBecameTrue) {
    RunLoop loop;
    // Nothing is queued, so this waits out the whole 30 ms and then answers false.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 30ms));

    bool set = false;
    // The worker only posts; the block that sets the flag runs on this thread inside runUntil(),
    // and the post is what wakes it.
    std::thread worker([&] { loop.post([&] { set = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return set; }, 10s));
    worker.join();

    // Already true: nothing is serviced.
    bool ranBlock = false;
    loop.post([&] { ranBlock = true; });
    EXPECT_TRUE(loop.runUntil([] { return true; }, 0s));
    EXPECT_FALSE(ranBlock);
    loop.processPending();
    EXPECT_TRUE(ranBlock);
}

TEST(RunLoop, OneShotTimersRunNoEarlierThanTheirDelayAndInDeadlineOrder) {
    RunLoop loop;
    std::vector<int> order;
    // Taken before the timers are scheduled, so the measured time cannot come out shorter than the
    // real delay.
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration firstAt{};
    loop.after(60ms, [&] { order.push_back(2); });
    loop.after(20ms, [&] {
        firstAt = std::chrono::steady_clock::now() - start;
        order.push_back(1);
    });
    loop.post([&] { order.push_back(0); });
    // A zero delay comes after the blocks already posted.
    loop.after(0s, [&] { order.push_back(-1); });
    loop.post([&] { order.push_back(0); });
    EXPECT_TRUE(loop.runUntil([&] { return order.size() == 5; }, 10s));
    // Both blocks run before any timer, although the second was posted after the zero-delay timer;
    // then the timers follow by deadline: 0, 20 and 60 ms.
    EXPECT_EQ(order, (std::vector<int>{0, 0, -1, 1, 2}));
    EXPECT_GE(firstAt, 20ms);
}

TEST(RunLoop, CancelledTimersNeverRunAgain) {
    RunLoop loop;
    // Cancelled before it is due.
    bool oneShotRan = false;
    platform::RunLoopTimer oneShot = loop.after(10ms, [&] { oneShotRan = true; });
    EXPECT_TRUE(oneShot.isValid());
    oneShot.cancel();
    EXPECT_FALSE(oneShot.isValid());

    // A repeating timer cancelled from its own third tick.
    int ticks = 0;
    // Declared before it is assigned because the tick captures it by reference in order to cancel
    // itself.
    platform::RunLoopTimer repeating;
    repeating = loop.every(5ms, [&] {
        // Cancels while the tick is running, the case in which the loop, not cancel(), releases
        // the function.
        if (++ticks == 3) repeating.cancel();
    });
    // Cancelled from another thread while it ticks: a tick that had already begun may still
    // count itself, no later one may.
    std::atomic<int> otherTicks{0};
    std::atomic<bool> cancelReturned{false};
    int ticksAtCancel = 0;
    platform::RunLoopTimer other = loop.every(2ms, [&] { ++otherTicks; });
    std::thread canceller([&] {
        while (otherTicks < 2) std::this_thread::sleep_for(1ms);
        other.cancel();
        // Written by the canceller and read after join(), which orders the two, so a plain int is
        // enough.
        ticksAtCancel = otherTicks;
        cancelReturned = true;
    });
    EXPECT_TRUE(loop.runUntil([&] { return cancelReturned.load(); }, 10s));
    canceller.join();
    // Services for 60 ms more, about twelve periods of the 5 ms timer, so that a cancelled timer
    // that still ticked would show in the counts.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 60ms));
    EXPECT_FALSE(oneShotRan);
    EXPECT_EQ(ticks, 3);
    // If a tick had begun but not yet counted when cancel() returned with 2 counted, the total may
    // reach 3, but not 4.
    EXPECT_LE(otherTicks.load(), ticksAtCancel + 1);
    EXPECT_FALSE(repeating.isValid());
    EXPECT_FALSE(other.isValid());
}

TEST(RunLoop, StopEndsRunFromAnyThreadAndIsRememberedWhenNothingRuns) {
    RunLoop loop;
    int ran = 0;
    loop.post([&] { ++ran; });
    loop.stop();
    // The stop is already recorded, so run() takes it first, services the waiting block and
    // returns without waiting.
    loop.run();  // services what was pending, then returns
    EXPECT_EQ(ran, 1);

    std::thread worker([&] {
        loop.post([&] { ++ran; });
        loop.stop();
    });
    // The worker may post and stop before or after run() begins; both orders must end with the
    // block run.
    loop.run();
    worker.join();
    // A block posted before stop() has run by the time run() returns.
    EXPECT_EQ(ran, 2);

    // A timer keeps run() going until its block stops it.
    loop.after(10ms, [&] { loop.stop(); });
    loop.run();
}

// The outer servicing starts with a batch of three. Its first block records 1 and posts the block
// for 4, leaving 2, 3 and 4 queued, and the nested runUntil() runs them in that order. Back
// outside, the batch count still says two to go but the queue is empty, which must end the batch
// quietly.
TEST(RunLoop, NestedServicingKeepsPostingOrder) {
    RunLoop loop;
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        loop.post([&] { order.push_back(4); });
        loop.runUntil([&] { return order.size() == 4; }, 10s);
    });
    loop.post([&] { order.push_back(2); });
    loop.post([&] { order.push_back(3); });
    EXPECT_TRUE(loop.runUntil([&] { return order.size() == 4; }, 10s));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(RunLoop, WakeFdSignalsPendingBlocksAndDueTimers) {
    RunLoop loop;
    EXPECT_FALSE(readable(loop.wakeFd(), 0));

    int ran = 0;
    // Joined at once, so the post has happened before the descriptor is looked at.
    std::thread([&] { loop.post([&] { ++ran; }); }).join();
    EXPECT_TRUE(readable(loop.wakeFd(), 0));
    loop.processPending();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(readable(loop.wakeFd(), 0));

    // A block that posts another leaves the descriptor readable for it.
    loop.post([&] { loop.post([&] { ++ran; }); });
    loop.processPending();
    // Only the outer block has run: the inner one was posted after the batch was counted.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(readable(loop.wakeFd(), 0));
    loop.processPending();
    EXPECT_EQ(ran, 2);

    loop.after(30ms, [&] { ++ran; });
    // Scheduling arms the timerfd but must not make the descriptor readable before the 30 ms are
    // up.
    EXPECT_FALSE(readable(loop.wakeFd(), 0));
    EXPECT_TRUE(readable(loop.wakeFd(), 5000));
    loop.processPending();
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(readable(loop.wakeFd(), 0));
}
