/*
 * Pins down two ways of reporting progress scaled by a part of some larger total: one counts
 * finished units against a total, the other estimates from elapsed time. The cases cover missing
 * or unusable totals and parts, and a completion that must run once even when threads race. The
 * timed cases read a local variable through an injected clock, so time moves only when a test
 * assigns it.
 */
#include "collection/progress_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(OperationCountProgressTaskTest, CountsUnitsAgainstItsTotalAndPart) {
    OperationCountProgressTask task(0.7);
    EXPECT_EQ(task.progress(), 0.0);  // no total yet
    task.setTotalCount(3);
    task.markCompleted(1);
    // One unit of three with a part of 0.7 gives 0.7 x 1/3, about 0.2333.
    EXPECT_NEAR(task.progress(), 0.2333, 0.0001);
    task.markCompleted(2);
    EXPECT_EQ(task.progress(), 0.7);
    EXPECT_EQ(task.completed(), 3);

    struct Case {
        std::int64_t total;
        double part;
    };
    // A total or part that is zero or negative keeps progress at 0 and rules out completion, even
    // after a unit is marked.
    for (const Case& c : {Case{0, 1.0}, Case{-2, 1.0}, Case{3, 0.0}, Case{3, -1.0}}) {
        OperationCountProgressTask other(c.part);
        other.setTotalCount(c.total);
        other.markCompleted(1);
        EXPECT_EQ(other.progress(), 0.0) << c.total << " " << c.part;
        EXPECT_FALSE(other.canComplete());
    }
}

TEST(OperationCountProgressTaskTest, OnlyTheUnitThatReachesTheTotalCallsTheCompletion) {
    OperationCountProgressTask task(1.0);
    task.setTotalCount(2);
    int calls = 0;
    task.setCompletion([&] {
        ++calls;
        EXPECT_EQ(task.progress(), task.completed() >= 2 ? 1.0 : 0.5);  // no deadlock: called unlocked
    });
    task.markCompleted(1);
    EXPECT_EQ(calls, 0);
    task.markCompleted(1);
    EXPECT_EQ(calls, 1);
    task.markCompleted(1);
    EXPECT_EQ(calls, 1);
}

TEST(OperationCountProgressTaskTest, TwoThreadsAddingTheLastUnitsCompleteItOnce) {
    for (int round = 0; round < 200; ++round) {
        OperationCountProgressTask task(1.0);
        task.setTotalCount(2);
        std::atomic<int> calls{0};
        task.setCompletion([&] { ++calls; });
        std::atomic<bool> go{false};
        // Both threads spin until the flag is set, so their calls land as close together as
        // possible; the 200 rounds give a rare interleaving more chances to occur.
        auto mark = [&] {
            while (!go) std::this_thread::yield();
            task.markCompleted(1);
        };
        std::thread first(mark), second(mark);
        go = true;
        first.join();
        second.join();
        ASSERT_EQ(calls.load(), 1) << round;
    }
}

TEST(OperationTimerProgressTaskTest, EstimatesFromTheElapsedTime) {
    double now = 100.0;
    auto clock = [&] { return now; };
    OperationTimerProgressTask task(10.0, 0.5, clock);
    EXPECT_EQ(task.progress(), 0.0);  // never started
    task.start();
    EXPECT_EQ(task.state(), OperationTimerProgressTask::State::inProgress);
    struct Case {
        double at;
        double expected;
    };
    // Four of ten seconds give 0.4 x 0.5 = 0.2; past the estimated duration the value stays at the
    // part, 0.5.
    for (const Case& c : {Case{100.0, 0.0}, Case{104.0, 0.2}, Case{110.0, 0.5}, Case{500.0, 0.5}}) {
        now = c.at;
        EXPECT_DOUBLE_EQ(task.progress(), c.expected) << c.at;
    }
    now = 200.0;
    task.start();  // the first start counts
    now = 104.0;
    EXPECT_DOUBLE_EQ(task.progress(), 0.2);

    int calls = 0;
    task.setCompletion([&] { ++calls; });
    now = 101.0;
    // Only one second has elapsed, yet finishing reports the whole part instead of the estimate of
    // 0.05.
    task.finish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(task.progress(), 0.5);

    OperationTimerProgressTask partless(10.0, std::nullopt, clock);
    EXPECT_EQ(partless.partOfTotalProgress(), -1.0);
    partless.finish();
    EXPECT_EQ(partless.progress(), 0.0);

    OperationTimerProgressTask unstarted(10.0, 0.5, clock);
    unstarted.setState(OperationTimerProgressTask::State::inProgress);
    EXPECT_EQ(unstarted.progress(), 1.0);  // in progress without a start time
}
