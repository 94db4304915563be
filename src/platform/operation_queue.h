#pragma once

// Operations and operation queues: cancellable units of work run on threads of the queue.
//
// An OperationQueue starts up to maxConcurrentOperationCount() threads of its own while it has
// operations waiting and lets them end once it is empty, so long operations (a walk) never
// occupy the shared dispatch pool. Operations start in the order they were added.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class OperationQueue;

class Operation : public std::enable_shared_from_this<Operation> {
public:
    Operation();
    virtual ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Asks the operation to stop. One that has not started yet will not run its body (it still
    // finishes, and its completion block runs); a running body checks isCancelled() itself.
    void cancel();
    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;

    // Kept for the body to apply to its own threads (0 to 1, 0.5 unless set).
    double threadPriority() const;
    void setThreadPriority(double priority);

    // Runs once on the operation's thread after it has finished (cancelled or not).
    void setCompletionBlock(std::function<void()> block);

    // A queue starts this operation only once `dependency` has finished, cancelled or not (a
    // cancelled operation waits for nothing). Add dependencies before the operation starts; a
    // dependency that never runs, or a cycle, keeps it waiting. start() itself does not wait.
    void addDependency(const std::shared_ptr<Operation>& dependency);
    // Not cancelled-or-waiting: no dependency left unfinished, or cancelled.
    bool isReady() const;

    // Runs the operation on the calling thread: the body unless cancelled, then finishes. Used
    // by the queue; an operation runs at most once.
    void start();

protected:
    // The body.
    virtual void main() = 0;

private:
    friend class OperationQueue;
    void dependencyFinished();

    mutable std::mutex mutex_;
    int pendingDependencies_ = 0;
    std::vector<std::function<void()>> finishObservers_;
    std::function<void()> wakeQueue_;  // set when a queue holds it
    bool cancelled_ = false;
    bool executing_ = false;
    bool finished_ = false;
    bool started_ = false;
    bool enqueued_ = false;
    double threadPriority_ = 0.5;
    std::function<void()> completionBlock_;
};

// An operation whose body is a block.
class BlockOperation : public Operation {
public:
    explicit BlockOperation(std::function<void()> block);

protected:
    void main() override;

private:
    std::function<void()> block_;
};

class OperationQueue {
public:
    // No limit set: up to as many operations at once as the machine has cores (at least 2).
    static constexpr int DefaultMaxConcurrentOperationCount = -1;

    OperationQueue();
    // Does not wait: operations already added still run to their end on the queue's threads.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // Adds an operation; one that was already added to a queue (or has run) is ignored.
    void addOperation(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> addOperationWithBlock(std::function<void()> block);

    int maxConcurrentOperationCount() const;
    // A count of 0 or less other than -1 is taken as 1.
    void setMaxConcurrentOperationCount(int count);

    // Cancels every operation that is waiting or running.
    void cancelAllOperations();
    // Blocks until every operation added so far has finished. Do not call from an operation of
    // this queue.
    void waitUntilAllOperationsAreFinished();
    // Operations added and not yet finished (waiting or running).
    std::size_t operationCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
