/*
 * Runs the cacher with calculations that block until the test releases them, so joining, start
 * order and the limit can be checked while work is in flight. A test requests keys, waits for the
 * starts it expects, releases keys, then waits for completions that were recorded with their
 * value, arrival order and queue. The condition waits give up after ten seconds, so a missing
 * start or completion shows up as a failed assertion. Both helper classes guard their records with
 * a mutex, because worker and completion queues write them while the test thread reads.
 */
#include "foundation/calculation_cacher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch.h"

namespace {

using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::QualityOfService;
using Cacher = VXCalculationCacher<std::string, std::string>;

// A calculation whose runs the test releases one key at a time, recording what happened.
class ControlledCalculation {
public:
    // Blocks its worker until the key has a release to use up. The result carries the position of
    // this run among all starts, so two runs of "k" give "k#1" and "k#2" and a test can tell whose
    // value was delivered.
    std::string operator()(const std::string& key) {
        std::unique_lock guard(mutex_);
        started_.push_back(key);
        ++running_;
        maxRunning_ = std::max(maxRunning_, running_);
        // Taken before the wait: the wait gives up the mutex, and later starts would then raise
        // the size.
        const int run = static_cast<int>(started_.size());
        changed_.notify_all();
        // Releases are counted per key rather than signalled, so one made before the calculation
        // starts is not lost. Asking count() first keeps the check from inserting an entry.
        changed_.wait_for(guard, 10s, [&] { return released_.count(key) > 0 && released_[key] > 0; });
        --released_[key];
        --running_;
        return key + "#" + std::to_string(run);
    }

    // Each release lets one run of the key end; two runs need two calls or `times` = 2.
    void release(const std::string& key, int times = 1) {
        std::lock_guard guard(mutex_);
        released_[key] += times;
        // Calculations of all keys and waitForStarts() share this condition. Waking just one
        // waiter could pick one whose condition is still false and leave the right one asleep.
        changed_.notify_all();
    }
    // Counts starts of all keys together, from the beginning of the test; false when the count is
    // not reached in time.
    bool waitForStarts(std::size_t count) {
        std::unique_lock guard(mutex_);
        return changed_.wait_for(guard, 10s, [&] { return started_.size() >= count; });
    }
    std::vector<std::string> started() {
        std::lock_guard guard(mutex_);
        return started_;
    }
    int maxRunning() {
        std::lock_guard guard(mutex_);
        return maxRunning_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> started_;
    std::map<std::string, int> released_;
    // Calculations that have started and not yet returned, including those blocked in the wait.
    int running_ = 0;
    int maxRunning_ = 0;
};

// Collects completions: their values, in arrival order, and whether each ran on the queue it
// was asked for.
class Completions {
public:
    // The returned block keeps a pointer to this object, which must therefore outlive every
    // completion made from it. An arrival is stored as tag and value, for example "a=k#1".
    Cacher::Completion make(const std::string& tag, DispatchQueue expectedQueue) {
        return [this, tag, expectedQueue](const std::string& value) {
            std::lock_guard guard(mutex_);
            arrived_.push_back(tag + "=" + value);
            // Never cleared, so a single completion on a wrong queue is still visible at the end.
            if (!expectedQueue.isCurrent()) wrongQueue_ = true;
            changed_.notify_all();
        };
    }
    bool waitFor(std::size_t count) {
        std::unique_lock guard(mutex_);
        return changed_.wait_for(guard, 10s, [&] { return arrived_.size() >= count; });
    }
    std::vector<std::string> arrived() {
        std::lock_guard guard(mutex_);
        return arrived_;
    }
    bool wrongQueue() {
        std::lock_guard guard(mutex_);
        return wrongQueue_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> arrived_;
    bool wrongQueue_ = false;
};

// A calculation hands its place on after its completions are submitted, so the count settles
// shortly after the last completion arrives.
bool settlesToNoRunningCalculation(const Cacher& cacher) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls, because the cacher offers the count but no signal when it changes.
    while (cacher.runningCalculations() != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The cacher refers to the calculation without owning it, so the tests declare the calculation
// first.
std::shared_ptr<Cacher> controlledCacher(ControlledCalculation& calculation) {
    return Cacher::create([&calculation](const std::string& key) { return calculation(key); });
}

TEST(CalculationCacher, ConcurrentRequestsOfOneKeyAndLaneShareOneCalculation) {
    ControlledCalculation calculation;
    auto cacher = controlledCacher(calculation);
    const auto work = DispatchQueue::serial("work");
    const auto first = DispatchQueue::serial("first");
    const auto second = DispatchQueue::serial("second");
    Completions completions;

    cacher->requestValueOnQueue("k", work, "", first, completions.make("a", first));
    // Once the calculation is running, the next two requests must join it; they cannot be answered
    // from the cache, since nothing is stored before the release.
    ASSERT_TRUE(calculation.waitForStarts(1));
    cacher->requestValueOnQueue("k", work, "", second, completions.make("b", second));
    cacher->requestValueOnQueue("k", work, "", first, completions.make("c", first));
    calculation.release("k");
    ASSERT_TRUE(completions.waitFor(3));

    EXPECT_EQ(calculation.started().size(), 1u);
    EXPECT_FALSE(completions.wrongQueue());
    // "b" is delivered on a queue of its own, so its place among the three is not fixed. Without
    // it the order is certain: waiters are served in request order and "first" is serial.
    auto arrived = completions.arrived();
    // On the shared queue the first request's completion comes first.
    arrived.erase(std::remove(arrived.begin(), arrived.end(), "b=k#1"), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"a=k#1", "c=k#1"}));
    EXPECT_EQ(completions.arrived().size(), 3u);
    EXPECT_EQ(cacher->cachedValue("k"), "k#1");
}

TEST(CalculationCacher, TwoLanesCalculateTwiceAndBothDeliverTheFirstStoredValue) {
    ControlledCalculation calculation;
    auto cacher = controlledCacher(calculation);
    // Must be concurrent: on a serial queue the second lane could not start while the first one is
    // blocked.
    const auto work = DispatchQueue::global();
    const auto done = DispatchQueue::serial("done");
    Completions completions;

    cacher->requestValueOnQueue("k", work, "list", done, completions.make("list", done));
    cacher->requestValueOnQueue("k", work, "diagram", done, completions.make("diagram", done));
    ASSERT_TRUE(calculation.waitForStarts(2));
    calculation.release("k");  // one of the two ends and stores its value first
    ASSERT_TRUE(completions.waitFor(1));
    // The value is stored before completions are submitted, so it is present once one has arrived.
    // It may be "k#1" or "k#2", depending on which run ended first; the other run's own result is
    // discarded.
    const auto stored = cacher->cachedValue("k");
    ASSERT_TRUE(stored);
    calculation.release("k");
    ASSERT_TRUE(completions.waitFor(2));

    EXPECT_EQ(calculation.started().size(), 2u);
    for (const std::string& arrival : completions.arrived()) {
        EXPECT_EQ(arrival.substr(arrival.find('=') + 1), *stored) << arrival;
    }
    EXPECT_EQ(cacher->cachedValue("k"), stored);
}

// Makes the requests from a block on the very queue that receives the completions. That serial
// queue cannot run a completion until the block ends, so both "returned" events must come first
// unless a completion is called directly.
TEST(CalculationCacher, CompletionsAreAlwaysAsynchronous) {
    std::atomic<int> calculations = 0;
    auto cacher = Cacher::create([&](const std::string& key) {
        ++calculations;
        return key + "!";
    });
    EXPECT_EQ(cacher->value("cached"), "cached!");  // the synchronous form fills the cache

    const auto queue = DispatchQueue::serial("caller");
    std::mutex mutex;
    std::vector<std::string> events;
    auto record = [&](const std::string& event) {
        std::lock_guard guard(mutex);
        events.push_back(event);
    };
    platform::DispatchSemaphore delivered;
    queue.sync([&] {
        // The two keys cover both paths: "cached" is answered from the cache without the
        // scheduler, "fresh" is calculated during the request.
        for (const char* key : {"cached", "fresh"}) {
            cacher->requestValue(
                key, "", queue,
                [&, key](const std::string& value) {
                    // Recorded before the signal, so after two waits all four events are in place.
                    record(std::string(key) + "=" + value);
                    delivered.signal();
                },
                [](Cacher::WorkItem work) { work(); });  // even a scheduler that runs at once
            record(std::string("returned ") + key);
        }
    });
    ASSERT_TRUE(delivered.wait(10s));
    ASSERT_TRUE(delivered.wait(10s));
    EXPECT_EQ(events, (std::vector<std::string>{"returned cached", "returned fresh", "cached=cached!",
                                                "fresh=fresh!"}));
    EXPECT_EQ(calculations, 2);  // the cached key was not calculated again
}

TEST(CalculationCacher, LimitRunsAtMostTwoAndStartsTheRestInRequestOrder) {
    ControlledCalculation calculation;
    auto cacher = controlledCacher(calculation);
    cacher->setConcurrencyLimit(2, QualityOfService::Utility);
    cacher->setConcurrencyLimit(5, QualityOfService::UserInteractive);  // ignored: the first limit stays
    // Used only as the scheduler's target; with a limit set, calculations go to the global queue
    // instead.
    const auto work = DispatchQueue::serial("unused work queue");
    const auto done = DispatchQueue::serial("done");
    Completions completions;

    const std::vector<std::string> keys = {"k1", "k2", "k3", "k4", "k5"};
    for (const auto& key : keys) cacher->requestValueOnQueue(key, work, "", done, completions.make(key, done));
    ASSERT_TRUE(calculation.waitForStarts(2));
    std::this_thread::sleep_for(50ms);  // room for a wrongly started third calculation
    EXPECT_EQ(calculation.started().size(), 2u);
    EXPECT_EQ(cacher->runningCalculations(), 2);
    // k1 and k2 hold the two places, which leaves k3, k4 and k5 pending.
    EXPECT_EQ(cacher->pendingCalculationCount(), 3u);

    // Ends one calculation at a time and waits for its successor. Releasing k1 must bring the
    // starts to 3, k2 to 4 and k3 to 5, where min() holds the number for the last two. Without the
    // wait, two successors could start together on the concurrent queue and swap their order.
    for (std::size_t finished = 0; finished < keys.size(); ++finished) {
        calculation.release(keys[finished]);
        ASSERT_TRUE(calculation.waitForStarts(std::min(keys.size(), finished + 3)));
    }
    ASSERT_TRUE(completions.waitFor(keys.size()));
    const auto started = calculation.started();
    // Stops here on a wrong size, because the lines below index the list and step two past its
    // beginning.
    ASSERT_EQ(started.size(), keys.size());
    // The first two start together, in either order; the rest one by one in request order.
    EXPECT_EQ((std::set<std::string>{started[0], started[1]}), (std::set<std::string>{"k1", "k2"}));
    EXPECT_EQ(std::vector<std::string>(started.begin() + 2, started.end()),
              (std::vector<std::string>{"k3", "k4", "k5"}));
    // Exactly 2 shows both that the calculations overlapped and that handing a place on never let
    // a third one in.
    EXPECT_EQ(calculation.maxRunning(), 2);
    EXPECT_TRUE(settlesToNoRunningCalculation(*cacher));
    EXPECT_EQ(cacher->pendingCalculationCount(), 0u);
}

TEST(CalculationCacher, CalculationStartedBeforeTheLimitTakesNoPlaceUnderIt) {
    ControlledCalculation calculation;
    auto cacher = controlledCacher(calculation);
    const auto work = DispatchQueue::global();
    const auto done = DispatchQueue::serial("done");
    Completions completions;

    cacher->requestValueOnQueue("early", work, "", done, completions.make("early", done));
    ASSERT_TRUE(calculation.waitForStarts(1));
    // Set while "early" is still blocked. That work item was made without a place, so "a" takes
    // the only one and "b" is left pending.
    cacher->setConcurrencyLimit(1, QualityOfService::Default);
    cacher->requestValueOnQueue("a", work, "", done, completions.make("a", done));
    cacher->requestValueOnQueue("b", work, "", done, completions.make("b", done));
    ASSERT_TRUE(calculation.waitForStarts(2));
    calculation.release("early");
    ASSERT_TRUE(completions.waitFor(1));
    // Time for "b" to start wrongly, should the end of "early" hand on a place it never held.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calculation.started().size(), 2u) << "b must wait for a, not for early";
    calculation.release("a");
    // May come before "b" has started; the counted release waits for it.
    calculation.release("b");
    ASSERT_TRUE(completions.waitFor(3));
    // The two are "early" and "a"; "b" starts only after the calculation of "a" has returned.
    EXPECT_EQ(calculation.maxRunning(), 2);
    EXPECT_TRUE(settlesToNoRunningCalculation(*cacher));
}

TEST(CalculationCacher, OperationQueueSchedulerRunsTheCalculation) {
    platform::OperationQueue operations;
    const auto done = DispatchQueue::serial("done");
    Completions completions;
    // Needs no release, as only the route through the operation queue is of interest here.
    auto cacher = Cacher::create([](const std::string& key) { return key + "!"; });
    cacher->requestValueOnOperationQueue("k", operations, "", done, completions.make("k", done));
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_EQ(completions.arrived(), std::vector<std::string>{"k=k!"});
}

TEST(CalculationCacher, CalculationsOutsideTheLockBothReturnTheFirstStoredValue) {
    ControlledCalculation calculation;
    auto cacher = controlledCacher(calculation);
    std::string first, second;
    std::thread a([&] { first = cacher->valueComputedOutsideLock("k"); });
    std::thread b([&] { second = cacher->valueComputedOutsideLock("k"); });
    ASSERT_TRUE(calculation.waitForStarts(2));  // both calculate at once
    // Both runs may now end in either order; the first to take the lock stores its value and the
    // other returns that one instead of its own.
    calculation.release("k", 2);
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(cacher->cachedValue("k"), first);
    EXPECT_EQ(cacher->cachedCount(), 1u);
    // The synchronous form answers from the cache from now on.
    EXPECT_EQ(cacher->value("k"), first);
    // Still two: value() found the key and did not calculate a third time.
    EXPECT_EQ(calculation.started().size(), 2u);
}

}  // namespace
