/*
 * Exercises operations and their queues: cancellation, the limit on parallelism, single execution,
 * life beyond the queue, and dependencies within and across queues. An operation that polls until
 * cancelled serves to occupy a thread for as long as a test needs, which makes the state of the
 * others predictable. Most tests then wait for the queue to drain before checking results, because
 * the bodies write to locals of the test.
 */
#include "platform/operation_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::BlockOperation;
using platform::Operation;
using platform::OperationQueue;

namespace {

// Runs until cancelled, the way a walk polls its state.
class PollingOperation : public Operation {
public:
    // Set by the body itself, so it stays false for an operation cancelled before its start.
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};

protected:
    void main() override {
        started = true;
        while (!isCancelled()) std::this_thread::sleep_for(1ms);
        sawCancel = true;
    }
};

}  // namespace

TEST(OperationQueueTest, ACancelledOperationReportsCancelledSkipsItsBodyAndStillCompletes) {
    OperationQueue queue;
    // One slot, which the blocker holds until it is cancelled, so the second operation stays
    // waiting.
    queue.setMaxConcurrentOperationCount(1);
    auto blocker = std::make_shared<PollingOperation>();
    queue.addOperation(blocker);

    std::atomic<bool> bodyRan{false}, completed{false};
    auto waiting = std::make_shared<BlockOperation>([&] { bodyRan = true; });
    waiting->setCompletionBlock([&] { completed = true; });
    queue.addOperation(waiting);
    // Exact at this point, because neither operation can finish yet.
    EXPECT_EQ(queue.operationCount(), 2u);
    while (!blocker->started) std::this_thread::sleep_for(1ms);

    waiting->cancel();
    EXPECT_TRUE(waiting->isCancelled());
    // Cancelling only sets a flag; the operation finishes when a thread calls start() on it, and
    // the sole slot is still taken.
    EXPECT_FALSE(waiting->isFinished());
    blocker->cancel();
    queue.waitUntilAllOperationsAreFinished();

    EXPECT_EQ(queue.operationCount(), 0u);
    EXPECT_TRUE(blocker->sawCancel);
    EXPECT_TRUE(blocker->isFinished());
    EXPECT_FALSE(bodyRan);
    EXPECT_TRUE(waiting->isCancelled());
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_FALSE(waiting->isExecuting());
    EXPECT_TRUE(completed);  // completion hooks have run when the wait returns
}

TEST(OperationQueueTest, CancelAllOperationsReachesRunningAndWaitingOperations) {
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(2);
    std::vector<std::shared_ptr<PollingOperation>> operations;
    for (int i = 0; i < 5; ++i) {
        operations.push_back(std::make_shared<PollingOperation>());
        queue.addOperation(operations.back());
    }
    while (!(operations[0]->started && operations[1]->started)) std::this_thread::sleep_for(1ms);
    // The executing flag is set before the body runs and cleared after it, and this body cannot
    // end before the cancel below.
    EXPECT_TRUE(operations[0]->isExecuting());
    EXPECT_EQ(queue.operationCount(), 5u);
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(operations[static_cast<std::size_t>(i)]->isCancelled()) << i;
        EXPECT_TRUE(operations[static_cast<std::size_t>(i)]->isFinished()) << i;
        // Operations start in order, so 0 and 1 got the two slots. Operations 2 to 4 were
        // cancelled while waiting and finished without running their bodies.
        EXPECT_EQ(operations[static_cast<std::size_t>(i)]->started.load(), i < 2) << i;
    }
}

// Each body counts itself in and out, and the highest count seen must equal the limit. The 5 ms
// sleep makes the bodies overlap long enough for three threads to meet.
TEST(OperationQueueTest, MaxConcurrentCountBoundsParallelism) {
    struct Case {
        int max;
        int expectedPeak;
    };
    for (Case c : {Case{1, 1}, Case{3, 3}}) {
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(c.max);
        EXPECT_EQ(queue.maxConcurrentOperationCount(), c.max);
        std::atomic<int> inside{0}, peak{0};
        std::vector<int> order;
        std::mutex orderMutex;
        for (int i = 0; i < 12; ++i) {
            queue.addOperationWithBlock([&, i] {
                int now = ++inside;
                int seen = peak;
                // Raises the peak without a lock. A failed exchange reloads `seen`: with now at 3
                // and seen at 1, if another thread stores 2 first, the loop retries against 2; had
                // it stored 3, the loop would end.
                while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                }
                {
                    std::lock_guard lock(orderMutex);
                    order.push_back(i);
                }
                std::this_thread::sleep_for(5ms);
                --inside;
            });
        }
        queue.waitUntilAllOperationsAreFinished();
        EXPECT_EQ(peak.load(), c.expectedPeak) << c.max;
        ASSERT_EQ(order.size(), 12u);
        // With several threads the order of the push_back calls is up to the scheduler, so only
        // the single-slot case checks it.
        if (c.max == 1) {
            for (int i = 0; i < 12; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST(OperationQueueTest, AnOperationRunsOnceAndKeepsItsThreadPriority) {
    OperationQueue first, second;
    std::atomic<int> runs{0};
    auto operation = std::make_shared<BlockOperation>([&] { ++runs; });
    EXPECT_DOUBLE_EQ(operation->threadPriority(), 0.5);
    operation->setThreadPriority(0.97);
    EXPECT_DOUBLE_EQ(operation->threadPriority(), 0.97);
    first.addOperation(operation);
    // Ignored whether or not the first run is already over, as is the add to the other queue
    // below.
    first.addOperation(operation);
    second.addOperation(operation);
    first.waitUntilAllOperationsAreFinished();
    second.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(runs.load(), 1);
    // The refused operation was never counted here, which is also why the wait on this queue
    // returned at once.
    EXPECT_EQ(second.operationCount(), 0u);
}

TEST(OperationQueueTest, OperationsOfADestroyedQueueStillFinish) {
    std::atomic<bool> done{false};
    // The test keeps its own reference so that it can ask for the result when the queue object is
    // gone.
    auto operation = std::make_shared<BlockOperation>([&] {
        // Long enough for the queue's scope to end, as a rule, while the body is still running.
        std::this_thread::sleep_for(20ms);
        done = true;
    });
    {
        OperationQueue queue;
        queue.addOperation(operation);
    }
    // There is no queue left to wait on, so the test polls, with a limit that turns a lost
    // operation into a failure.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!operation->isFinished() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(done);
    EXPECT_TRUE(operation->isFinished());
}

// One operation depends on four others: one that runs until cancelled, one cancelled before it
// starts, one on another queue and one already finished. The numbers recorded by the bodies show
// who ran and when.
TEST(OperationQueueTest, AnOperationWaitsForItsDependenciesCancelledOnesAndOtherQueuesToo) {
    OperationQueue queue;
    // Leaves room for all three operations of this queue, so the first is held back by its
    // dependencies and not by the limit.
    queue.setMaxConcurrentOperationCount(4);
    OperationQueue other;
    std::mutex mutex;
    std::vector<int> order;
    auto record = [&](int value) {
        std::lock_guard lock(mutex);
        order.push_back(value);
    };

    auto finishing = std::make_shared<BlockOperation>([&] { record(0); });
    auto slow = std::make_shared<PollingOperation>();
    // A -1 in the order would show that a cancelled body ran.
    auto cancelled = std::make_shared<BlockOperation>([&] { record(-1); });
    auto elsewhere = std::make_shared<BlockOperation>([&] {
        std::this_thread::sleep_for(20ms);
        record(2);
    });
    auto done = std::make_shared<BlockOperation>([&] { record(3); });
    // Records 3 before anything else and adds nothing to the pending count, which the loop below
    // therefore brings to 3.
    done->start();  // already finished: nothing to wait for
    for (const auto& dependency : std::vector<std::shared_ptr<Operation>>{slow, cancelled, elsewhere, done})
        finishing->addDependency(dependency);
    EXPECT_FALSE(finishing->isReady());

    queue.addOperation(finishing);  // added first, yet it must wait
    queue.addOperation(slow);
    cancelled->cancel();
    queue.addOperation(cancelled);
    other.addOperation(elsewhere);
    while (!slow->started) std::this_thread::sleep_for(1ms);
    // The other queue's operation ends on its own time; the slow one still holds the first back.
    while (!elsewhere->isFinished()) std::this_thread::sleep_for(1ms);
    {
        std::lock_guard lock(mutex);
        // The 3 came from the direct start and the 2 from the other queue. The cancelled operation
        // left no number, yet its finish still counts for the dependent.
        EXPECT_EQ(order, (std::vector<int>{3, 2}));
    }
    EXPECT_FALSE(finishing->isFinished());
    // Ends the last open dependency, which makes the first operation ready and wakes its queue.
    slow->cancel();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 0}));
    EXPECT_TRUE(finishing->isReady());
}

TEST(OperationQueueTest, ACancelledWaitingOperationNoLongerWaits) {
    OperationQueue queue;
    // Its finish callback never fires, so the dependent's pending count stays at 1.
    auto never = std::make_shared<BlockOperation>([] {});  // never added anywhere
    std::atomic<bool> bodyRan{false};
    auto waiting = std::make_shared<BlockOperation>([&] { bodyRan = true; });
    waiting->addDependency(never);
    queue.addOperation(waiting);
    // Gives the queue time to start the operation if it were going to; the count below shows it is
    // still held.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(queue.operationCount(), 1u);
    // Nothing was ready, so the queue has no thread at this point; the cancel itself has to get
    // one started.
    waiting->cancel();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_FALSE(bodyRan);
}

// All 40 dependencies are added before the dependent is queued, so its count falls from 40 to 0 as
// items finish. The last item reports its end from a worker thread that still counts as executing,
// and the thread this may add must stay within the limit as well.
TEST(OperationQueueTest, DependentsOfManyOperationsKeepTheWidthLimit) {
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(4);
    std::atomic<int> running{0}, most{0}, finishedBefore{0};
    auto finishing = std::make_shared<BlockOperation>([&] { finishedBefore = running.load(); });
    std::vector<std::shared_ptr<Operation>> items;
    for (int i = 0; i < 40; ++i) {
        auto item = std::make_shared<BlockOperation>([&] {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(1ms);
            --running;
        });
        finishing->addDependency(item);
        items.push_back(item);
    }
    for (const auto& item : items) queue.addOperation(item);
    queue.addOperation(finishing);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_LE(most.load(), 4);
    EXPECT_GE(most.load(), 2);
    // An item counts itself out before it finishes, so none can still be counted when the
    // dependent's body reads the number.
    EXPECT_EQ(finishedBefore.load(), 0);
    for (const auto& item : items) EXPECT_TRUE(item->isFinished());
}
