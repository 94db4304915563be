#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/temp_home.h"

using namespace std::chrono_literals;
using platform::DispatchGroup;
using platform::DispatchQueue;
using platform::DispatchSemaphore;
using platform::DispatchTimer;
using platform::QualityOfService;
using platform::RunLoop;

namespace {

// Waits (without servicing any loop) until the condition holds or 10 s pass.
template <typename F>
bool eventually(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

TEST(DispatchSerialQueue, RunsBlocksOneAtATimeInSubmissionOrder) {
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.serial", QualityOfService::Utility);
    EXPECT_EQ(queue.label(), "com.velmora.test.serial");
    EXPECT_EQ(queue.qualityOfService(), QualityOfService::Utility);
    EXPECT_TRUE(queue.isSerial());

    std::mutex submitOrder;
    int submitted = 0;
    std::vector<int> ran;  // touched only by the queue's blocks
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> offQueue{false};
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t) {
        submitters.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                std::lock_guard lock(submitOrder);
                int n = submitted++;
                queue.async([&, n] {
                    if (++inside > 1) overlapped = true;
                    if (!queue.isCurrent()) offQueue = true;
                    ran.push_back(n);
                    --inside;
                });
            }
        });
    }
    for (auto& s : submitters) s.join();
    std::vector<int> seen;
    queue.sync([&] { seen = ran; });  // sync comes after everything submitted before it
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(offQueue);
    EXPECT_FALSE(queue.isCurrent());
    ASSERT_EQ(seen.size(), 800u);
    for (int i = 0; i < 800; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(DispatchSerialQueue, SyncFromItsOwnBlockRunsInlineAndWorkOutlivesTheLastHandle) {
    std::atomic<int> steps{0};
    {
        DispatchQueue queue = DispatchQueue::serial("com.velmora.test.reentrant");
        queue.sync([&] {
            queue.sync([&] { ++steps; });  // would deadlock if it waited for itself
            ++steps;
        });
        EXPECT_EQ(steps.load(), 2);
        queue.async([&] {
            std::this_thread::sleep_for(20ms);
            ++steps;
        });
        queue.asyncAfter(30ms, [&] { ++steps; });
    }  // the handle is gone; queued and delayed work still runs
    EXPECT_TRUE(eventually([&] { return steps == 4; }));
}

TEST(DispatchQueueDelay, AsyncAfterRunsNoEarlierThanTheDelay) {
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.after");
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> elapsedMs{-1};
    std::vector<int> order;
    // The later deadline lies far enough out that a loaded machine still schedules the second call first.
    queue.asyncAfter(400ms, [&] { order.push_back(2); });
    queue.asyncAfter(40ms, [&] {
        elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        order.push_back(1);
    });
    ASSERT_TRUE(eventually([&] {
        std::size_t n = 0;
        queue.sync([&] { n = order.size(); });
        return n == 2;
    }));
    EXPECT_GE(elapsedMs.load(), 40);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(DispatchGlobalQueue, RunsBlocksConcurrentlyOnABoundedPool) {
    DispatchQueue queue = DispatchQueue::global(QualityOfService::UserInitiated);
    EXPECT_FALSE(queue.isSerial());
    EXPECT_TRUE(DispatchQueue::global(QualityOfService::UserInitiated) == queue);

    // Four blocks that each wait for all four: only a concurrent queue lets them finish.
    DispatchGroup group;
    std::atomic<int> arrived{0};
    std::atomic<bool> offQueue{false};
    for (int i = 0; i < 4; ++i) {
        group.async(queue, [&] {
            if (!queue.isCurrent()) offQueue = true;
            ++arrived;
            eventually([&] { return arrived == 4; });
        });
    }
    EXPECT_TRUE(group.wait(10s));
    EXPECT_FALSE(offQueue);

    // Many short blocks over every quality of service never use more than the pool's threads.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 400; ++i) {
        auto qos = static_cast<QualityOfService>(i % 5);
        group.async(DispatchQueue::global(qos), [&] {
            std::this_thread::sleep_for(100us);
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    }
    EXPECT_TRUE(group.wait(20s));
    EXPECT_LE(threads.size(), 16u);
}

TEST(DispatchMainQueue, RunsBlocksOnTheMainThreadThroughTheRunLoop) {
    DispatchQueue main = DispatchQueue::main();
    EXPECT_TRUE(main.isCurrent());
    std::atomic<int> onMain{0};
    std::atomic<bool> syncReturned{false};
    std::thread worker([&] {
        EXPECT_FALSE(main.isCurrent());
        main.async([&] { onMain += RunLoop::isMainThread() ? 1 : 100; });
        main.sync([&] { onMain += RunLoop::isMainThread() ? 1 : 100; });
        syncReturned = true;
    });
    main.asyncAfter(10ms, [&] { onMain += RunLoop::isMainThread() ? 1 : 100; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return onMain >= 3 && syncReturned; }, 10s));
    worker.join();
    EXPECT_EQ(onMain.load(), 3);

    int inline_ = 0;
    main.sync([&] { ++inline_; });  // on the main thread: runs at once
    EXPECT_EQ(inline_, 1);
}

TEST(DispatchGroupTest, WaitTimesOutWhileATaskIsInsideAndLaterSucceeds) {
    DispatchGroup group;
    EXPECT_TRUE(group.wait(0s));  // empty
    group.leave();                // unbalanced: ignored
    DispatchSemaphore release;
    group.async(DispatchQueue::global(), [&] { release.wait(); });
    group.enter();

    std::atomic<int> notified{0};
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.notify");
    group.notify(queue, [&] { ++notified; });

    EXPECT_FALSE(group.wait(50ms));
    release.signal();
    EXPECT_FALSE(group.wait(30ms));  // the manual entry is still inside
    EXPECT_EQ(notified.load(), 0);
    std::thread([&] { group.leave(); }).join();
    EXPECT_TRUE(group.wait(10s));
    EXPECT_TRUE(eventually([&] { return notified == 1; }));

    // Once empty, a notify fires at once, and earlier ones do not fire again.
    group.notify(queue, [&] { ++notified; });
    EXPECT_TRUE(eventually([&] { return notified == 2; }));
    group.enter();
    group.leave();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(notified.load(), 2);
}

TEST(DispatchSemaphoreTest, CountsAndAnswersTimeouts) {
    DispatchSemaphore two(2);
    EXPECT_TRUE(two.wait(0s));
    EXPECT_TRUE(two.wait(0s));
    EXPECT_FALSE(two.wait(20ms));

    DispatchSemaphore zero;
    std::atomic<bool> taken{false};
    std::thread waiter([&] { taken = zero.wait(10s); });
    std::thread([&] { zero.signal(); }).join();
    waiter.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(zero.wait(0s));
}

TEST(DispatchTimerTest, TicksAtOnceThenEveryIntervalUntilCancelled) {
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.timer");
    std::atomic<int> ticks{0};
    DispatchTimer timer(queue, [&] { ++ticks; });
    timer.start(0s, 10ms);
    EXPECT_TRUE(eventually([&] { return ticks >= 3; }));
    timer.cancel();
    EXPECT_TRUE(timer.isCancelled());
    int atCancel = ticks;
    std::this_thread::sleep_for(60ms);
    // A tick that had begun may finish; none begins afterwards.
    EXPECT_LE(ticks.load(), atCancel + 1);
    int settled = ticks;
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(ticks.load(), settled);

    timer.start(0s, 10ms);  // a cancelled timer stays cancelled
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(ticks.load(), settled);
}

TEST(DispatchTimerTest, NoTickBeginsAfterCancelOrDestructionReturns) {
    // Cancel races against ticks on a concurrent queue; a tick beginning after cancel() returned
    // would see the flag set.
    struct Counts {
        std::atomic<bool> cancelled{false};
        std::atomic<int> begunAfterCancel{0};
        std::atomic<int> ticks{0};
    };
    for (int round = 0; round < 20; ++round) {
        // Shared with the handler: a tick that had begun may still be running after the round.
        auto counts = std::make_shared<Counts>();
        auto timer = std::make_unique<DispatchTimer>(DispatchQueue::global(), [counts] {
            ++counts->ticks;
            if (counts->cancelled) ++counts->begunAfterCancel;
        });
        timer->start(0s, 1ms);
        eventually([&] { return counts->ticks >= 2; });
        if (round % 2 == 0) {
            timer->cancel();
        } else {
            timer.reset();  // destruction cancels
        }
        int atCancel = counts->ticks;
        counts->cancelled = true;
        std::this_thread::sleep_for(10ms);
        EXPECT_LE(counts->begunAfterCancel.load(), 1);  // only one that had begun before the flag
        EXPECT_LE(counts->ticks.load(), atCancel + 1);
    }
}

TEST(DispatchTimerTest, TicksNeverOverlapAndCancelFromTheHandlerWorks) {
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> ticks{0};
    DispatchTimer* self = nullptr;
    DispatchTimer timer(DispatchQueue::global(), [&] {
        if (++inside > 1) overlapped = true;
        std::this_thread::sleep_for(5ms);  // longer than the interval
        if (++ticks == 5) self->cancel();
        --inside;
    });
    self = &timer;
    timer.start(0s, 1ms);
    EXPECT_TRUE(eventually([&] { return timer.isCancelled(); }));
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(ticks.load(), 5);
}

TEST(DispatchTimerTest, DelayedFirstTickAndRescheduling) {
    DispatchQueue queue = DispatchQueue::serial("com.velmora.test.timer2");
    std::atomic<int> ticks{0};
    std::atomic<std::chrono::steady_clock::time_point> firstTick{};
    DispatchTimer timer(queue, [&] {
        // The time is stored before the count, which the test thread waits on, moves.
        if (ticks.load() == 0) firstTick = std::chrono::steady_clock::now();
        ++ticks;
    });
    timer.start(10s, 0s);  // replaced below before it comes
    const auto started = std::chrono::steady_clock::now();
    timer.start(20ms, 0s);  // one shot
    EXPECT_TRUE(eventually([&] { return ticks == 1; }));
    EXPECT_GE(firstTick.load() - started, 20ms) << "not before its delay";
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(ticks.load(), 1);
    timer.start(0s, 0s);  // restart: the tick comes at once
    EXPECT_TRUE(eventually([&] { return ticks == 2; }));
}

// The end of dispatching stops it for good, so each case runs in a child process of its own.
namespace {

constexpr const char* kExitCase = "ORDWELL_DISPATCH_EXIT_CASE";

bool isExitCase(const char* name) {
    const char* value = std::getenv(kExitCase);
    return value && std::string(value) == name;
}

// Set once the static object below is destroyed; a plain flag outlives it.
std::atomic<bool> exitWitnessDestroyed{false};

// The threads of this process now.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

struct ExitWitness {
    ~ExitWitness() {
        exitWitnessDestroyed = true;
        // Gives a block that is still running time to run into the destroyed object.
        std::this_thread::sleep_for(500ms);
    }
};

}  // namespace

TEST(DispatchExitCase, WorkLeftRunningWhenTheTestsEnd) {
    if (!isExitCase("left")) GTEST_SKIP() << "only run as a child process";
    static ExitWitness witness;  // destroyed by exit(), as the statics blocks use are
    DispatchQueue::global().async([] {
        std::this_thread::sleep_for(100ms);
        if (exitWitnessDestroyed) _exit(3);
    });
}

TEST(DispatchExitCase, WaitingAndRunningBlocksFinishThenNoneStarts) {
    if (!isExitCase("finish")) GTEST_SKIP() << "only run as a child process";
    // A thread checker starts a thread of its own with the first thread the process makes.
    std::thread([] {}).join();
    const std::size_t threadsBefore = threadCount();
    std::atomic<int> finished{0};
    DispatchQueue serial = DispatchQueue::serial("com.velmora.test.exit");
    // A block that waits on the outside ends once it is told to give up.
    DispatchSemaphore answer;
    std::atomic<int> gaveUp{0};
    platform::whenDispatchedWorkEnds([&] {
        ++gaveUp;
        answer.signal();
    });
    DispatchQueue::global(platform::QualityOfService::Background).async([&] {
        if (answer.wait(60s)) ++finished;
    });
    // The scheduler's thread has started and is idle.
    std::atomic<bool> delayed{false};
    DispatchQueue::global().asyncAfter(1ms, [&] { delayed = true; });
    ASSERT_TRUE(eventually([&] { return delayed.load(); }));
    for (int i = 0; i < 3; ++i) {
        serial.async([&] {
            std::this_thread::sleep_for(30ms);
            ++finished;
        });
        DispatchQueue::global().async([&] {
            std::this_thread::sleep_for(30ms);
            ++finished;
        });
    }
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(platform::finishDispatchedWorkForExit(10s));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "the waiting block was not told to give up";
    EXPECT_EQ(finished.load(), 7);
    EXPECT_EQ(gaveUp.load(), 1);
    // Idle serial, pool and scheduler threads alike have ended and been joined.
    // A joined thread leaves the process's list a moment after the join returns.
    EXPECT_TRUE(eventually([&] { return threadCount() == threadsBefore; })) << threadCount();

    std::atomic<int> late{0};
    serial.async([&] { ++late; });
    DispatchQueue::serial("com.velmora.test.exit.new").async([&] { ++late; });
    DispatchQueue::global().async([&] { ++late; });
    serial.asyncAfter(0s, [&] { ++late; });
    DispatchTimer timer(DispatchQueue::global(), [&] { ++late; });
    timer.start(0s, 10ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(late.load(), 0);
    // A destructor that waits for its queue this way must not hang the exit.
    serial.sync([&] { ++late; });
    EXPECT_EQ(late.load(), 1);
    EXPECT_TRUE(platform::finishDispatchedWorkForExit(10s)) << "a second call answers at once";
    EXPECT_EQ(gaveUp.load(), 1);
    EXPECT_EQ(threadCount(), threadsBefore) << "no thread started after the exit";
}

TEST(DispatchExitCase, ABlockThatDoesNotEndIsWaitedForOnlyUntilTheTimeOut) {
    if (!isExitCase("timeout")) GTEST_SKIP() << "only run as a child process";
    DispatchSemaphore never;
    std::atomic<bool> started{false};
    DispatchQueue::global().async([&] {
        started = true;
        never.wait();
    });
    ASSERT_TRUE(eventually([&] { return started.load(); }));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::finishDispatchedWorkForExit(200ms));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    never.signal();  // the test main's own check then finds nothing running
    ASSERT_TRUE(eventually([&] { return platform::finishDispatchedWorkForExit(0s); }));
}

TEST(DispatchExitCase, AThreadThatEndedOnItsOwnIsNotLeftUnjoinedWithoutTheExitStep) {
    if (!isExitCase("noexit")) GTEST_SKIP() << "only run as a child process";
    std::atomic<bool> ran{false};
    // No handle is left: the queue's thread ends once the block has run.
    DispatchQueue::serial("com.velmora.test.exit.idle").async([&] { ran = true; });
    ASSERT_TRUE(eventually([&] { return ran.load(); }));
    std::this_thread::sleep_for(200ms);
    // Ends as a program that never takes the exit step; a thread checker reports an ended thread
    // that nothing joined or let go.
    std::exit(0);
}

TEST(DispatchExit, BlocksEndBeforeTheProcessDestroysItsStatics) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::pair<const char*, const char*> cases[] = {
        {"left", "WorkLeftRunningWhenTheTestsEnd"},
        {"finish", "WaitingAndRunningBlocksFinishThenNoneStarts"},
        {"timeout", "ABlockThatDoesNotEndIsWaitedForOnlyUntilTheTimeOut"},
        {"noexit", "AThreadThatEndedOnItsOwnIsNotLeftUnjoinedWithoutTheExitStep"},
    };
    for (const auto& [name, test] : cases) {
        EXPECT_EQ(testsupport::runTestInChildProcess(self, std::string("DispatchExitCase.") + test,
                                                     std::string(kExitCase) + "=" + name),
                  0)
            << name;
    }
}
