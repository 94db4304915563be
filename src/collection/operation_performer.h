#pragma once

// Performers carry out one run of an action on the collected items. The base owns the
// progress: it reports the sum of its tasks from a serial queue once a second and whenever a
// task completes, and 0.35 s after the first report of exactly 1.0 lets the subclass make its
// completion call. Every listener call comes on that queue, never on the main thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "collection/operation_item.h"
#include "collection/progress_task.h"
#include "platform/dispatch.h"

class OperationPerformer;
using OperationItems = std::vector<std::shared_ptr<OperationItem>>;

class OperationPerformerListener {
public:
    virtual ~OperationPerformerListener() = default;
    virtual void operationPerformerDidUpdateProgress(OperationPerformer& performer, double progress) = 0;
    // The items given to start, the paths no longer at their place, and the paths processed.
    virtual void operationPerformerDidComplete(const OperationItems& items, const std::vector<std::string>& removedPaths,
                                               const std::vector<std::string>& processedPaths) = 0;
};

class OperationPerformer {
public:
    virtual ~OperationPerformer() = default;
    // Once per performer, on the main thread. The listener is held weakly.
    virtual void start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) = 0;
    virtual std::shared_ptr<OperationPerformerListener> listener() const = 0;
    virtual void setListener(std::weak_ptr<OperationPerformerListener> listener) = 0;
    virtual const std::string& destinationFolder() const = 0;
};

class BaseOperationPerformer : public OperationPerformer, public std::enable_shared_from_this<BaseOperationPerformer> {
public:
    static constexpr double kProgressInterval = 1.0;
    static constexpr double kCompletionDelay = 0.35;

    explicit BaseOperationPerformer(std::string destinationFolder);
    ~BaseOperationPerformer() override;

    // The base part: listener, tasks, timer and a first report. A subclass calls it first.
    void start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) override;
    std::shared_ptr<OperationPerformerListener> listener() const override;
    void setListener(std::weak_ptr<OperationPerformerListener> listener) override;
    const std::string& destinationFolder() const override { return destinationFolder_; }

    // Queues one report; from any thread.
    void updateProgress();
    const platform::DispatchQueue& notificationQueue() const { return notificationQueue_; }

protected:
    virtual std::vector<std::shared_ptr<ProgressTask>> makeProgressTasks(std::size_t itemsCount);
    // On the notification queue, once, 0.35 s after the run reached 1.0.
    virtual void didCompleteAllTasks();

private:
    void report();

    mutable std::mutex listenerMutex_;
    std::weak_ptr<OperationPerformerListener> listener_;
    std::string destinationFolder_;
    // Written in start, afterwards only on the notification queue.
    std::optional<platform::DispatchTimer> timer_;
    std::vector<std::shared_ptr<ProgressTask>> progressTasks_;
    // A run whose tasks cannot add up to 1.0 ends at its first report.
    bool canReachTheEnd_ = true;
    platform::DispatchQueue notificationQueue_;
};

// The performer of the action: remove, move or copy.
class OperationPerformerBuilder {
public:
    static std::shared_ptr<OperationPerformer> performer(CollectionAction action, const std::string& destinationFolder);
};
