/*
 * Runs blocks through a performer that makes the caller wait no longer than a limit in seconds and
 * answers either the block's value or none. Most tests hold a block on a gate, so the time-out is
 * certain and does not depend on how fast the machine is. Outcomes are read from the returned
 * optional, the logger's message list and the worker thread count. Later tests lower the thread
 * cap or the idle time to reach the waiting line and the ending of threads, and the series tests
 * repeat these cases through performEach.
 */
#include "foundation/limited_time_performer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <regex>
#include <stdexcept>
#include <thread>

#include "foundation/vx_paths_manager.h"

namespace {

// The callback drops the function it is handed, so no work passed to it ever runs; the tests read
// messages() instead of a file.
std::shared_ptr<VXLoger> memoryLogger() {
    return std::make_shared<VXLoger>("/nonexistent/unused.log", false, 1.0, [](double, std::function<void()>) {});
}

// A gate that blocks the work until the test opens it.
struct Gate {
    std::promise<void> promise;
    // Initialised after promise because members are built in declaration order. get_future may be
    // called only once, so the future is shared and copied to each block that waits.
    std::shared_future<void> future = promise.get_future().share();
    // A second set_value on the same promise throws std::future_error, so a gate is opened once.
    void open() { promise.set_value(); }
};

TEST(LimitedTimePerformerTest, QuickBlockGivesItsValueAndLogsNothing) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    // Comparing the optional with a plain value also proves that it is not none.
    EXPECT_EQ(performer.perform(5.0, std::string("id"), [] { return 42; }), 42);
    EXPECT_EQ(performer.perform(5.0, std::nullopt, [] { return std::string("text"); }), "text");
    EXPECT_TRUE(logger->messages().empty());
}

TEST(LimitedTimePerformerTest, SlowBlockAnswersNoneAndLogsOneLine) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    Gate gate;
    // The late handler writes to this local promise by reference; the wait further down holds the
    // test until the value has arrived.
    std::promise<int> late;
    auto lateValue = late.get_future();
    // Blocks capture their own copy of the future, because a timed-out block goes on running after
    // perform has returned.
    auto f = gate.future;
    auto result = performer.perform(
        0.05, std::string("walk:open:/mnt/hung"), [f] { f.wait(); return 7; },
        [&late](int&& v) { late.set_value(v); });
    EXPECT_EQ(result, std::nullopt);
    // The line is the fixed prefix followed by the identifier, unchanged.
    EXPECT_EQ(logger->messages(), std::vector<std::string>{"LimitedTimePerformer::walk:open:/mnt/hung"});
    // The late value goes to the late handler, never to the caller; nothing more is logged.
    gate.open();
    ASSERT_EQ(lateValue.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(lateValue.get(), 7);
    EXPECT_EQ(logger->messages().size(), 1u);
}

TEST(LimitedTimePerformerTest, TimeOutWithoutIdentifierLogsNothing) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    Gate gate;
    auto f = gate.future;
    // The answer is none as for a named call; only the identifier decides whether a time-out
    // leaves a line in the log.
    EXPECT_EQ(performer.perform(0.02, std::nullopt, [f] { f.wait(); return true; }), std::nullopt);
    EXPECT_TRUE(logger->messages().empty());
    gate.open();
}

TEST(LimitedTimePerformerTest, ZeroAndNegativeLimitsEndTheWaitAtOnce) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    Gate gate;
    auto f = gate.future;
    // Every ordered comparison with NaN is false, so a check such as limit <= 0 alone would miss
    // it. The block stays on the gate, so a wait without an end would hang the test here.
    for (double limit : {0.0, -3.0, std::nan("")})
        EXPECT_EQ(performer.perform(limit, std::string("z"), [f] { f.wait(); return 1; }), std::nullopt) << limit;
    EXPECT_EQ(logger->messages().size(), 3u);
    gate.open();
}

TEST(LimitedTimePerformerTest, FormatCharactersAreLoggedLiterally) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    Gate gate;
    auto f = gate.future;
    // Used as a printf format, this text would ask for arguments that do not exist. The returned
    // none is ignored, as only the log line matters.
    performer.perform(0.01, std::string("read:%s%n%d:/x/100%"), [f] { f.wait(); return 0; });
    EXPECT_EQ(logger->messages(), std::vector<std::string>{"LimitedTimePerformer::read:%s%n%d:/x/100%"});
    gate.open();
}

TEST(LimitedTimePerformerTest, HungCallsPinAtMostTheCapOfThreads) {
    auto logger = memoryLogger();
    // The second argument caps the worker threads at two, and the two calls below occupy both
    // until the gate opens.
    LimitedTimePerformer performer(logger, 2);
    Gate gate;
    auto f = gate.future;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(performer.perform(0.01, std::string("hung"), [f] { f.wait(); return 0; }), std::nullopt);
    EXPECT_EQ(performer.workerThreadCount(), 2u);

    // At the cap a call waits in line; no thread frees up within its limit, so it answers none
    // and its block never runs, not even when threads free up later.
    std::atomic<bool> ran{false};
    EXPECT_EQ(performer.perform(0.05, std::string("queued"), [&ran] { ran = true; return 1; }), std::nullopt);
    EXPECT_EQ(performer.workerThreadCount(), 2u);
    gate.open();
    // This call can only be answered by a thread that has become free, which gives the check on
    // ran below its meaning.
    EXPECT_EQ(performer.perform(10.0, std::string("after"), [] { return 5; }), 5);
    EXPECT_FALSE(ran.load());
    EXPECT_LE(performer.workerThreadCount(), 2u);
    // Two lines from "hung" and one from "queued"; "after" finished in time and adds none.
    EXPECT_EQ(logger->messages().size(), 3u);
}

TEST(LimitedTimePerformerTest, QueuedCallRunsWhenAThreadFreesUpInTime) {
    LimitedTimePerformer performer(memoryLogger(), 1);
    Gate gate;
    auto f = gate.future;
    EXPECT_EQ(performer.perform(0.01, std::string("hung"), [f] { f.wait(); return 0; }), std::nullopt);
    // The main thread is blocked inside perform below, so another thread has to open the gate.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open();
    });
    EXPECT_EQ(performer.perform(10.0, std::string("next"), [] { return 9; }), 9);
    // The opener uses the gate by reference, and destroying a thread that is still joinable would
    // terminate the program.
    opener.join();
}

TEST(LimitedTimePerformerTest, ConcurrentCallersGetTheirOwnValues) {
    LimitedTimePerformer performer(memoryLogger());
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Each value names its caller and round, for example 3012 for thread 3 in round 12.
            // With i below 50 no two callers share a value, so a mixed-up answer, or none, counts
            // as wrong.
            for (int i = 0; i < 50; ++i)
                if (performer.perform(10.0, std::nullopt, [t, i] { return t * 1000 + i; }) != t * 1000 + i) ++wrong;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A wake-up whose task a returning worker took first once miscounted the parked threads, and
// after the threads lingered out no call ever ran again.
TEST(LimitedTimePerformerTest, CallsStillRunAfterBurstsAndIdleThreadsEnding) {
    using namespace std::chrono_literals;
    // Six callers stay below the cap of 8, and an idle time of 20 ms lets threads end soon after a
    // burst.
    LimitedTimePerformer performer(memoryLogger(), 8, 20ms);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::thread> callers;
        for (int t = 0; t < 6; ++t)
            callers.emplace_back([&] {
                for (int i = 0; i < 20; ++i) performer.perform(5.0, std::nullopt, [] { return 1; });
            });
        for (auto& c : callers) c.join();
    }
    // Polls for at most 200 x 10 ms, about two seconds, and stops as soon as no thread is left.
    for (int i = 0; i < 200 && performer.workerThreadCount() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(performer.workerThreadCount(), 0u);
    // With no thread left, the first of these calls has to start a new one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(performer.perform(5.0, std::nullopt, [] { return 7; }), 7);
}

std::optional<std::string> seriesId(std::size_t i) { return "name:" + std::to_string(i); }

// The limit holds for each block, not for the series.
TEST(LimitedTimePerformerTest, SeriesGivesEachBlockItsOwnLimit) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    // Six blocks of 40 ms take about 240 ms, more than the 0.2 s limit, so a limit on the whole
    // series would lose the last values.
    const auto values = performer.performEach(0.2, 6, seriesId, [](std::size_t i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return static_cast<int>(i) * 10;
    });
    EXPECT_EQ(values, (std::vector<std::optional<int>>{0, 10, 20, 30, 40, 50}));
    EXPECT_TRUE(logger->messages().empty());
    EXPECT_TRUE(performer.performEach(0.2, 0, seriesId, [](std::size_t) { return 1; }).empty());
}

// A hung block is answered none at its limit and keeps its thread; the blocks after it run once
// each, on another thread.
TEST(LimitedTimePerformerTest, SeriesGoesOnPastHungAndThrowingBlocks) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger);
    Gate gate;
    auto f = gate.future;
    // Shared ownership keeps the counters alive for blocks that are still on a worker thread.
    auto runs = std::make_shared<std::array<std::atomic<int>, 6>>();
    const auto values = performer.performEach(0.05, 6, seriesId, [f, runs](std::size_t i) {
        // Counted before the wait and the throw, so hung and throwing blocks are counted too.
        ++(*runs)[i];
        if (i == 1 || i == 4) f.wait();
        // An exception is answered like a time-out: none for the caller and one line in the log.
        if (i == 3) throw std::runtime_error("unreadable");
        return static_cast<int>(i);
    });
    EXPECT_EQ(values, (std::vector<std::optional<int>>{0, std::nullopt, 2, std::nullopt, std::nullopt, 5}));
    EXPECT_EQ(logger->messages(), (std::vector<std::string>{"LimitedTimePerformer::name:1",
                                                            "LimitedTimePerformer::name:3",
                                                            "LimitedTimePerformer::name:4"}));
    // Blocks 1 and 4 each still hold a thread, and a third one ran the others.
    EXPECT_EQ(performer.workerThreadCount(), 3u);
    gate.open();
    EXPECT_EQ(performer.perform(10.0, std::nullopt, [] { return 1; }), 1);
    for (std::size_t i = 0; i < runs->size(); ++i) EXPECT_EQ((*runs)[i].load(), 1) << i;
}

// At the cap, the blocks after a hung one wait in line for a thread and, as single calls
// would, are answered none at their limits without ever running.
TEST(LimitedTimePerformerTest, SeriesAtTheCapRunsNothingLate) {
    auto logger = memoryLogger();
    LimitedTimePerformer performer(logger, 1);
    Gate gate;
    auto f = gate.future;
    auto ran = std::make_shared<std::atomic<int>>(0);
    const auto values = performer.performEach(0.03, 3, seriesId, [f, ran](std::size_t i) {
        if (i == 0) f.wait();
        // Counted after the wait, so block 0 adds its one only once the gate is open.
        ++*ran;
        return 1;
    });
    EXPECT_EQ(values, (std::vector<std::optional<int>>(3)));
    EXPECT_EQ(logger->messages().size(), 3u);
    gate.open();
    // The only thread must finish block 0 before it can take these, so ran is settled when they
    // return.
    EXPECT_EQ(performer.performEach(10.0, 2, seriesId, [](std::size_t i) { return i; }),
              (std::vector<std::optional<std::size_t>>{0, 1}));
    EXPECT_EQ(ran->load(), 1) << "a block that had waited in line ran";
}

TEST(LimitedTimePerformerTest, DefaultLogFileIsNamedAfterItsCreationTime) {
    const std::string folder = VXPathsManager::shared().applicationSafeLogsFolder();
    auto a = LimitedTimePerformer::makeDefaultLogger();
    auto b = LimitedTimePerformer::makeDefaultLogger();
    EXPECT_TRUE(a->includingDate());
    // The folder's special characters are escaped first, so "a.b" becomes "a\.b" and matches only
    // itself. The optional number at the end allows for a second logger made within the same
    // second.
    const std::regex name(std::regex_replace(folder, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                          R"(/LimitedTimePerformer_\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+0000( \d+)?\.log)");
    EXPECT_TRUE(std::regex_match(a->logURL(), name)) << a->logURL();
    EXPECT_TRUE(std::regex_match(b->logURL(), name)) << b->logURL();
    // Two performers made within one second never share (and overwrite) one file.
    EXPECT_NE(a->logURL(), b->logURL());
}

}  // namespace
