#include "foundation/vx_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts ticks and lets a test wait for a number of them.
class Ticks {
public:
    void tick() {
        std::lock_guard guard(mutex_);
        ++count_;
        thread_ = std::this_thread::get_id();
        changed_.notify_all();
    }
    // Generous: these waits only bound a hang, they measure nothing.
    bool waitFor(int count, std::chrono::milliseconds limit = 5000ms) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return count_ >= count; });
    }
    int count() {
        std::lock_guard guard(mutex_);
        return count_;
    }
    std::thread::id thread() {
        std::lock_guard guard(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
    std::thread::id thread_;
};

// An interval far longer than any wait below, so a second tick can only be an immediate one.
constexpr double kLong = 60.0;

TEST(VXTimer, StartTicksAtOnceOnItsOwnThreadAndASecondStartChangesNothing) {
    Ticks ticks;
    VXTimer timer([&] { ticks.tick(); }, kLong);
    EXPECT_FALSE(timer.isRunning());
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ticks.count(), 0) << "construction schedules nothing";

    timer.start();
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    ASSERT_TRUE(ticks.waitFor(1));
    EXPECT_NE(ticks.thread(), std::this_thread::get_id());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(ticks.count(), 1) << "a second start must not add a source";
}

TEST(VXTimer, RestartTicksAtOnceAndStopOnStoppedTimerChangesNothing) {
    Ticks ticks;
    VXTimer timer([&] { ticks.tick(); }, kLong);
    timer.stop();
    EXPECT_FALSE(timer.isRunning());

    timer.start();
    ASSERT_TRUE(ticks.waitFor(1));
    timer.stop();
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    EXPECT_TRUE(ticks.waitFor(2)) << "the first tick after a restart comes at once";
}

TEST(VXTimer, RepeatsAtTheIntervalUntilStopped) {
    Ticks ticks;
    VXTimer timer([&] { ticks.tick(); }, 0.01);
    timer.start();
    ASSERT_TRUE(ticks.waitFor(3));
    timer.stop();
    int atStop = ticks.count();
    std::this_thread::sleep_for(100ms);
    // A tick already under way when stop was called may still land.
    EXPECT_LE(ticks.count(), atStop + 1);
}

TEST(VXTimer, StartThenStopAtOnceRunsAtMostOnce) {
    for (int round = 0; round < 20; ++round) {
        Ticks ticks;
        // Half a second apart: only the first tick may come, however long the thread is held
        // between start and stop on a loaded machine.
        VXTimer timer([&] { ticks.tick(); }, 0.5);
        timer.start();
        timer.stop();
        std::this_thread::sleep_for(20ms);
        ASSERT_LE(ticks.count(), 1) << "round " << round;
    }
}

TEST(VXTimer, DestroyedTimerNeverTicksAgain) {
    auto ticks = std::make_shared<Ticks>();
    auto timer = std::make_unique<VXTimer>([ticks] { ticks->tick(); }, 0.005);
    timer->start();
    ASSERT_TRUE(ticks->waitFor(2));
    timer.reset();  // waits for a running tick
    int atDestruction = ticks->count();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(ticks->count(), atDestruction);
}

TEST(VXTimer, DestructionWaitsForARunningTick) {
    std::atomic<bool> inTick{false};
    std::atomic<bool> finished{false};
    auto timer = std::make_unique<VXTimer>(
        [&] {
            inTick = true;
            std::this_thread::sleep_for(50ms);
            finished = true;
        },
        kLong);
    timer->start();
    while (!inTick) std::this_thread::yield();
    timer.reset();
    EXPECT_TRUE(finished) << "the action may use its owner until the destructor returns";
}

TEST(VXTimer, ActionMayDestroyItsOwnTimer) {
    // Shared with the action, which may still be unwinding when the test ends.
    struct State {
        Ticks ticks;
        std::mutex mutex;
        std::unique_ptr<VXTimer> timer;
    };
    auto state = std::make_shared<State>();
    state->timer = std::make_unique<VXTimer>(
        [state] {
            {
                std::lock_guard guard(state->mutex);
                state->timer.reset();
            }
            state->ticks.tick();
        },
        0.005);
    {
        std::lock_guard guard(state->mutex);
        state->timer->start();
    }
    ASSERT_TRUE(state->ticks.waitFor(1));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(state->ticks.count(), 1);
}

}  // namespace
