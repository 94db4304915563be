/*
 * Drives PathLookup::run with looks that either return at once or block on a gate, and counts
 * which completion ran. The looks run on worker threads and the completions on the main loop, so
 * the counters are plain ints while the gate is atomic. Running the loop with a condition that is
 * never true lets a set time pass, giving an unwanted completion its chance to show up.
 */
#include "platform/path_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/run_loop.h"

namespace {

using platform::PathLookup;
using platform::RunLoop;
using platform::Seconds;

// A look held until the test lets it go, as a call on a mount that stopped answering.
struct Gate {
    std::atomic<bool> open{false};
    void waitUntilOpen() const {
        while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

struct Heard {
    int answered = 0;
    int unanswered = 0;
    int value = 0;
};

// A null gate makes the look answer at once. Gate and counters are held by shared pointers, so a
// worker or completion that outlasts the test body still has them.
void look(const std::string& key, const std::shared_ptr<Gate>& gate, const std::shared_ptr<Heard>& heard, int value,
          double limit = 0.3) {
    PathLookup::run<int>(
        key,
        [gate, value] {
            if (gate) gate->waitUntilOpen();
            return value;
        },
        [heard](int v) {
            ++heard->answered;
            heard->value = v;
        },
        [heard] { ++heard->unanswered; }, limit);
}

TEST(PathLookup, AnAnswerInTimeComesBeforeRunReturnsAndOnlyOnce) {
    auto heard = std::make_shared<Heard>();
    look("quick", nullptr, heard, 7);
    EXPECT_EQ(heard->answered, 1);
    EXPECT_EQ(heard->value, 7);
    RunLoop::main().runUntil([] { return false; }, Seconds(0.5));
    EXPECT_EQ(heard->answered, 1);
    EXPECT_EQ(heard->unanswered, 0);
}

TEST(PathLookup, AHeldLookGivesUpAtItsLimitItsLateAnswerIsDroppedAndTheKeyWorksAgainAfterIt) {
    auto gate = std::make_shared<Gate>();
    auto held = std::make_shared<Heard>();
    const auto asked = std::chrono::steady_clock::now();
    look("held", gate, held, 1);
    // 290 ms lies between the 200 ms inline wait and this look's 300 ms limit.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(290)) << "run() waited to its limit";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return held->unanswered == 1; }, Seconds(5)));

    // Asked again while the first still hangs: given up at once, without a second thread.
    auto again = std::make_shared<Heard>();
    look("held", nullptr, again, 2);
    // 0.1 s is shorter than the 0.3 s limit, so a give-up that came from the timer would be too
    // late here.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return again->unanswered == 1; }, Seconds(0.1)));
    EXPECT_EQ(again->answered, 0);

    gate->open = true;
    // The loop has to turn for the ended worker to release the key; until then the next look at
    // "held" would be given up.
    RunLoop::main().runUntil([] { return false; }, Seconds(0.3));
    EXPECT_EQ(held->answered, 0) << "a late answer ran";
    EXPECT_EQ(held->unanswered, 1);

    auto after = std::make_shared<Heard>();
    look("held", nullptr, after, 3);
    EXPECT_EQ(after->answered, 1);
    EXPECT_EQ(after->value, 3);
}

TEST(PathLookup, AnAnswerAfterTheInlineWaitButBeforeTheLimitComesThroughTheLoop) {
    auto gate = std::make_shared<Gate>();
    auto heard = std::make_shared<Heard>();
    look("slow", gate, heard, 5, 5.0);
    EXPECT_EQ(heard->answered, 0);
    gate->open = true;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard->answered == 1; }, Seconds(5)));
    EXPECT_EQ(heard->value, 5);
    RunLoop::main().runUntil([] { return false; }, Seconds(0.2));
    EXPECT_EQ(heard->unanswered, 0);
}

}  // namespace
